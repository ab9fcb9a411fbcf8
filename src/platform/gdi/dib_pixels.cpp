/*
 * Decodes and encodes single pixels of uncompressed DIB memory. Of checks a header against its
 * memory once and records depth, stride, row order and channel masks for bit-field formats or
 * plain 16 bits (5-5-5). Row maps top-down coordinates to memory rows, Raw and Put move the stored
 * bits, and Get and Encode translate between those bits and platform colours through the colour
 * table or the channels. The view holds pointers into the header and the memory, so both must
 * outlive it.
 */
#include "platform/gdi/dib_pixels.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/nearest_color.h"

namespace vantrel {

int ReplicateBits(uint32_t value, int bits) {
    if (bits <= 0) return 0;
    if (bits > 8) return static_cast<int>((value >> (bits - 8)) & 0xFF);
    value &= (1u << bits) - 1;
    uint32_t result = 0;
    // Lays copies of the value from the top bit down, shifting the last copy right when it runs
    // past bit 0: a 3-bit 5 (101) gives 10100000, 00010100 and 10, so 182.
    for (int position = 8 - bits; position > -bits; position -= bits) {
        result |= position >= 0 ? value << position : value >> -position;
    }
    return static_cast<int>(result & 0xFF);
}

DibPixels::Channel DibPixels::ChannelOf(uint32_t mask) {
    Channel channel;
    channel.mask = mask;
    if (mask != 0) {
        // For 0x03E0 the shift is 5 and the width is 32 - 22 - 5 = 5.
        channel.shift = std::countr_zero(mask);
        channel.width = 32 - std::countl_zero(mask) - channel.shift;
    }
    return channel;
}

std::optional<DibPixels> DibPixels::Of(const BITMAPINFO& info, std::span<uint8_t> bits) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    const int bitCount = header.biBitCount;
    const bool validDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                            bitCount == 24 || bitCount == 32;
    const bool bitFields = header.biCompression == BI_BITFIELDS;
    if (!validDepth || header.biWidth <= 0 || header.biHeight == 0) return std::nullopt;
    if (header.biCompression != BI_RGB && !(bitFields && (bitCount == 16 || bitCount == 32))) {
        return std::nullopt;
    }
    const int64_t rows = std::llabs(static_cast<int64_t>(header.biHeight));
    const int64_t stride = DibStride(header.biWidth, bitCount);
    // Compared by division, so rows times stride is never formed and cannot overflow.
    if (rows > static_cast<int64_t>(bits.size()) / stride) return std::nullopt;

    DibPixels pixels;
    pixels.info_ = &info;
    pixels.bits_ = bits.data();
    pixels.width_ = header.biWidth;
    pixels.rows_ = static_cast<int>(rows);
    pixels.bitCount_ = bitCount;
    pixels.stride_ = stride;
    // A positive height stores the bottom row first, and a negative one stores the top row first.
    pixels.bottomUp_ = header.biHeight > 0;
    if (bitFields) {
        uint32_t masks[3];
        // With bit fields, the first three colour-table slots hold the red, green and blue masks.
        std::memcpy(masks, info.bmiColors, sizeof masks);
        pixels.red_ = ChannelOf(masks[0]);
        pixels.green_ = ChannelOf(masks[1]);
        pixels.blue_ = ChannelOf(masks[2]);
        pixels.packed_ = true;
    } else if (bitCount == 16) {
        pixels.red_ = ChannelOf(0x7C00);
        pixels.green_ = ChannelOf(0x03E0);
        pixels.blue_ = ChannelOf(0x001F);
        pixels.packed_ = true;
    }
    return pixels;
}

std::optional<DibPixels> DibPixels::Of(DibSection& section) {
    return Of(section.info, std::span<uint8_t>(section.bits));
}

uint8_t* DibPixels::Row(int y) const {
    // In a bottom-up picture of 10 rows, device row 0 is memory row 9.
    const int64_t memoryRow = bottomUp_ ? rows_ - 1 - y : y;
    return bits_ + memoryRow * stride_;
}

uint32_t DibPixels::Raw(int x, int y) const {
    const uint8_t* row = Row(y);
    switch (bitCount_) {
        // The leftmost pixel sits in the most significant bit, and at 4 bits an even x is the high
        // nibble.
        case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
        case 8: return row[x];
        case 16: return row[2 * x] | (row[2 * x + 1] << 8);
        case 24: return row[3 * x] | (row[3 * x + 1] << 8) | (uint32_t{row[3 * x + 2]} << 16);
        default: {
            uint32_t value;
            std::memcpy(&value, row + 4 * x, 4);
            return value;
        }
    }
}

PlatformColor DibPixels::Get(int x, int y) const {
    const uint32_t raw = Raw(x, y);
    if (bitCount_ <= 8) {
        // Raw answers at most 2^bpp - 1 at these depths.
        const RGBQUAD& entry = info_->bmiColors[raw];
        return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
    }
    if (!packed_) {  // blue, green, red bytes
        return RGB(static_cast<uint8_t>(raw >> 16), static_cast<uint8_t>(raw >> 8),
                   static_cast<uint8_t>(raw));
    }
    auto channel = [raw](const Channel& c) {
        return static_cast<uint8_t>(ReplicateBits((raw & c.mask) >> c.shift, c.width));
    };
    return RGB(channel(red_), channel(green_), channel(blue_));
}

uint8_t DibPixels::Alpha(int x, int y) const {
    return bitCount_ == 32 ? Row(y)[4 * x + 3] : 255;
}

uint32_t DibPixels::Encode(PlatformColor color) const {
    const uint8_t red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
    if (bitCount_ <= 8) {
        return static_cast<uint32_t>(
            NearestColorIndex(info_->bmiColors, (1 << bitCount_) - 1, red, green, blue));
    }
    if (!packed_) return blue | (green << 8) | (uint32_t{red} << 16);
    auto channel = [](const Channel& c, uint8_t value) -> uint32_t {
        if (c.width == 0) return 0;
        // Narrow channels keep the top bits of the 8-bit value, so 200 into 5 bits is 25 and 255
        // is 31; wider channels shift the value up.
        const uint32_t scaled = c.width >= 8 ? uint32_t{value} << (c.width - 8)
                                             : uint32_t{value} >> (8 - c.width);
        return (scaled << c.shift) & c.mask;
    };
    return channel(red_, red) | channel(green_, green) | channel(blue_, blue);
}

void DibPixels::Put(int x, int y, uint32_t encoded) const {
    uint8_t* row = Row(y);
    switch (bitCount_) {
        case 1: {
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
            row[x >> 3] = static_cast<uint8_t>(encoded & 1 ? row[x >> 3] | bit : row[x >> 3] & ~bit);
            break;
        }
        case 4: {
            uint8_t& byte = row[x >> 1];
            byte = (x & 1) ? static_cast<uint8_t>((byte & 0xF0) | (encoded & 0x0F))
                           : static_cast<uint8_t>((byte & 0x0F) | (encoded << 4));
            break;
        }
        case 8: row[x] = static_cast<uint8_t>(encoded); break;
        case 16:
            row[2 * x] = static_cast<uint8_t>(encoded);
            row[2 * x + 1] = static_cast<uint8_t>(encoded >> 8);
            break;
        case 24:
            row[3 * x] = static_cast<uint8_t>(encoded);
            row[3 * x + 1] = static_cast<uint8_t>(encoded >> 8);
            row[3 * x + 2] = static_cast<uint8_t>(encoded >> 16);
            break;
        default:
            // Packed words are written whole, so byte 3 takes whatever the masks put there, and 0
            // when no mask covers it.
            if (packed_) {
                std::memcpy(row + 4 * x, &encoded, 4);
            } else {  // plain 32 bits: byte 3 keeps its value
                row[4 * x] = static_cast<uint8_t>(encoded);
                row[4 * x + 1] = static_cast<uint8_t>(encoded >> 8);
                row[4 * x + 2] = static_cast<uint8_t>(encoded >> 16);
            }
    }
}

}  // namespace vantrel
