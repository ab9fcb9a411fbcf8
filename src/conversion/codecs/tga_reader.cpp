#include <algorithm>
#include <array>
#include <vector>

#include "conversion/codecs/bit_routines.h"
#include "coding/buffered_reader.h"
#include "coding/little_endian.h"
#include "conversion/codecs/tga_codec.h"
#include "platform/guarded_read.h"
#include "platform/picture_limits.h"
#include "platform/read_cut_short.h"

namespace vantrel {

namespace {

constexpr int kHeaderSize = 18;

struct TgaHeader {
    uint8_t idLength = 0;
    uint8_t colorMapType = 0;
    uint8_t imageType = 0;
    uint16_t firstMapIndex = 0;
    uint16_t mapLength = 0;
    uint8_t mapEntrySize = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t depth = 0;
    uint8_t descriptor = 0;

    bool RunLength() const { return imageType >= 9; }
    bool TopDown() const { return (descriptor & 0x20) != 0; }
    bool RightToLeft() const { return (descriptor & 0x10) != 0; }
    // Bytes of one packet unit: a pixel, or a byte of packed pixels below 8 bits.
    int UnitBytes() const { return depth >= 8 ? depth / 8 : 1; }
    int64_t RowBytes() const { return depth >= 8 ? int64_t{width} * UnitBytes() : (int64_t{width} * depth + 7) / 8; }
};

TgaHeader ParseHeader(const uint8_t* b) {
    TgaHeader h;
    h.idLength = b[0];
    h.colorMapType = b[1];
    h.imageType = b[2];
    h.firstMapIndex = GetLE16(b + 3);
    h.mapLength = GetLE16(b + 5);
    h.mapEntrySize = b[7];
    h.width = GetLE16(b + 12);
    h.height = GetLE16(b + 14);
    h.depth = b[16];
    h.descriptor = b[17];
    return h;
}

bool Acceptable(const TgaHeader& h) {
    const bool knownType = (h.imageType >= 1 && h.imageType <= 3) || (h.imageType >= 9 && h.imageType <= 11);
    const bool knownDepth = h.depth == 1 || h.depth == 4 || h.depth == 8 || h.depth == 16 || h.depth == 24 || h.depth == 32;
    return knownType && knownDepth;
}

TBgrTriple FromWord(uint16_t w) {
    return TBgrTriple{static_cast<uint8_t>((w & 31) * 8), static_cast<uint8_t>(((w >> 5) & 31) * 8),
                      static_cast<uint8_t>(((w >> 10) & 31) * 8)};
}

// A colour from a map entry or pixel of 2, 3 or 4 bytes.
TBgrTriple ColourOf(const uint8_t* p, int bytes) {
    if (bytes == 2) return FromWord(GetLE16(p));
    return TBgrTriple{p[0], p[1], p[2]};
}

using Palette = std::array<TBgrTriple, 256>;

Palette ReadPalette(TBufferedReader& reader, const TgaHeader& h) {
    Palette palette;
    for (int i = 0; i < 256; ++i) {
        palette[i] = TBgrTriple{static_cast<uint8_t>((i & 3) * 64 + 60), static_cast<uint8_t>(((i >> 2) & 7) * 32 + 28),
                                static_cast<uint8_t>((i >> 5) * 32 + 28)};
    }
    if (h.colorMapType == 1) {
        const int entryBytes = (h.mapEntrySize + 7) / 8;
        const bool readable = h.mapEntrySize == 15 || h.mapEntrySize == 16 || h.mapEntrySize == 24 || h.mapEntrySize == 32;
        std::vector<uint8_t> map(static_cast<size_t>(entryBytes) * h.mapLength);
        reader.ReadOrZero(map.data(), static_cast<int64_t>(map.size()));
        // A map of another entry size is passed over by its length and leaves the default.
        for (int i = 0; readable && i < h.mapLength && h.firstMapIndex + i < 256; ++i) {
            palette[h.firstMapIndex + i] = ColourOf(map.data() + i * entryBytes, entryBytes);
        }
    } else if (h.depth == 8) {
        for (int i = 0; i < 256; ++i) palette[i] = TBgrTriple{uint8_t(i), uint8_t(i), uint8_t(i)};
    } else if (h.depth == 1) {
        palette[0] = TBgrTriple{0, 0, 0};
        palette[1] = TBgrTriple{255, 255, 255};
    }
    return palette;
}

// Delivers the stored bytes of each row, undoing the run-length coding; packets run on from
// one row into the next.
class RowSource {
public:
    RowSource(TBufferedReader& reader, const TgaHeader& h) : reader_(reader), header_(h) {
        unit_.resize(static_cast<size_t>(h.UnitBytes()));
    }

    void NextRow(std::vector<uint8_t>& row) {
        if (!header_.RunLength()) {
            reader_.ReadOrZero(row.data(), static_cast<int64_t>(row.size()));
            return;
        }
        const size_t unitBytes = unit_.size();
        for (size_t at = 0; at < row.size(); at += unitBytes) {
            if (left_ == 0) StartPacket();
            if (!repeat_) reader_.ReadOrZero(unit_.data(), static_cast<int64_t>(unitBytes));
            std::copy(unit_.begin(), unit_.end(), row.begin() + static_cast<long>(at));
            --left_;
        }
    }

    // True when nothing but zero bytes can follow.
    bool Exhausted() { return reader_.AtEnd() && (left_ == 0 || !repeat_); }

private:
    void StartPacket() {
        uint8_t head = 0;
        reader_.ReadOrZero(&head, 1);
        left_ = (head & 0x7F) + 1;
        repeat_ = (head & 0x80) != 0;
        if (repeat_) reader_.ReadOrZero(unit_.data(), static_cast<int64_t>(unit_.size()));
    }

    TBufferedReader& reader_;
    const TgaHeader& header_;
    std::vector<uint8_t> unit_;
    int left_ = 0;
    bool repeat_ = false;
};

void MirrorBits(uint8_t* row, int width) {
    for (int x = 0; x < width / 2; ++x) {
        const bool left = GetBitInRow(row, x);
        SetBitInRow(row, x, GetBitInRow(row, width - 1 - x));
        SetBitInRow(row, width - 1 - x, left);
    }
}

void MirrorPixels(uint8_t* row, int width) {
    for (int x = 0; x < width / 2; ++x) std::swap_ranges(row + 3 * x, row + 3 * x + 3, row + 3 * (width - 1 - x));
}

// Turns the stored bytes of a row into blue, green, red pixels.
void DecodeColourRow(const TgaHeader& h, const Palette& palette, const uint8_t* stored, uint8_t* dest) {
    for (int x = 0; x < h.width; ++x) {
        TBgrTriple c;
        switch (h.depth) {
            case 4: c = palette[(stored[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F]; break;
            case 8: c = palette[stored[x]]; break;
            default: c = ColourOf(stored + x * h.UnitBytes(), h.UnitBytes()); break;
        }
        dest[3 * x] = c.Blue;
        dest[3 * x + 1] = c.Green;
        dest[3 * x + 2] = c.Red;
    }
}

bool ReadTga(TStream& stream, TBitmap& bitmap, bool infoOnly) {
    TBufferedReader reader(stream);
    uint8_t headerBytes[kHeaderSize];
    if (reader.ReadBytes(headerBytes, kHeaderSize) != kHeaderSize) return false;
    const TgaHeader h = ParseHeader(headerBytes);
    if (!Acceptable(h)) return false;
    if (infoOnly) return true;
    const bool oneBit = h.depth == 1;
    if (!PictureBytes(h.width, h.height, oneBit ? 1 : 24)) return false;
    reader.Skip(h.idLength);
    const Palette palette = ReadPalette(reader, h);
    bitmap.SetSize(1, 1);
    bitmap.SetPixelFormat(oneBit ? pf1bit : pf24bit);
    if (oneBit) {
        const RGBQUAD colors[2] = {{palette[0].Blue, palette[0].Green, palette[0].Red, 0},
                                   {palette[1].Blue, palette[1].Green, palette[1].Red, 0}};
        bitmap.SetColors(colors);
    }
    bitmap.SetSize(h.width, h.height);
    RowSource source(reader, h);
    std::vector<uint8_t> stored(static_cast<size_t>(h.RowBytes()));
    int i = 0;
    for (; i < h.height && !source.Exhausted(); ++i) {
        uint8_t* row = bitmap.ScanLine(h.TopDown() ? i : h.height - 1 - i);
        source.NextRow(stored);
        if (oneBit) {
            std::copy(stored.begin(), stored.end(), row);
            if (h.RightToLeft()) MirrorBits(row, h.width);
        } else {
            DecodeColourRow(h, palette, stored.data(), row);
            if (h.RightToLeft()) MirrorPixels(row, h.width);
        }
    }
    if (i < h.height || reader.CameShort()) LastReadCutShort() = true;
    return true;
}

}  // namespace

bool ReadTgaStream(TStream& stream, TBitmap& bitmap, bool infoOnly) {
    return GuardedRead([&] { return ReadTga(stream, bitmap, infoOnly); });
}

}  // namespace vantrel
