/*
 * Turns a validated header, its colour table and its pixel bytes into a new DIB section.
 * TargetInfo picks the section's depth, masks and table. DecodeDib then sends the bytes to the
 * run-length decoder, to a row copy for layouts kept as they are, or to a per-pixel expansion of
 * other bit fields into 32 bits. Both copiers turn top-down files into the section's bottom-up
 * rows through MemoryRow, and both check the data length before writing.
 */
#include "platform/graphics/dib_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/errors.h"
#include "platform/graphics/dib_masks.h"
#include "platform/graphics/rle_decoder.h"

namespace vantrel {

namespace {

bool HasRgbMasks(const DibHeader& header, const RgbMasks& masks) {
    // Only the three colour masks are compared; the alpha mask in masks[3] plays no part.
    return header.masks[0] == masks[0] && header.masks[1] == masks[1] && header.masks[2] == masks[2];
}

// Bit fields that are stored as they are: 5-5-5 and 5-6-5 at 16 bits, 8-8-8 at 32.
bool KeepsPixels(const DibHeader& header) {
    if (header.compression != BI_BITFIELDS) return true;
    if (header.bitCount == 16) return HasRgbMasks(header, kMasks555) || HasRgbMasks(header, kMasks565);
    return HasRgbMasks(header, kMasks888);
}

BITMAPINFO TargetInfo(const DibHeader& header, const std::vector<RGBQUAD>& colors) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = header.width;
    // A positive height makes the section bottom-up whatever the file's row order.
    info.bmiHeader.biHeight = header.Rows();
    info.bmiHeader.biBitCount = KeepsPixels(header) ? header.bitCount : 32;
    // 5-6-5 needs its masks written into the section, since a 16-bit section without bit fields is
    // read as 5-5-5; 5-5-5 and 8-8-8 need none.
    if (header.bitCount == 16 && HasRgbMasks(header, kMasks565) && header.compression == BI_BITFIELDS) {
        SetDibMasks(info, kMasks565);
    }
    if (header.bitCount <= 8) {
        std::copy(colors.begin(), colors.end(), info.bmiColors);
        info.bmiHeader.biClrUsed = static_cast<uint32_t>(colors.size());
    }
    return info;
}

// The memory row (bottom-up) that holds the file's row i.
int64_t MemoryRow(const DibHeader& header, int64_t i) { return header.TopDown() ? header.Rows() - 1 - i : i; }

void CopyRows(const DibHeader& header, std::span<const uint8_t> pixels, DibSection& target) {
    const int64_t stride = target.Stride();
    const int64_t rows = target.Rows();
    // Row bytes without padding: width 3 at 4 bits is (12 + 7) / 8 = 2 bytes, against a stride of
    // 4.
    const int64_t rowBytes = (static_cast<int64_t>(header.width) * header.bitCount + 7) / 8;
    // Only the last row may lack its padding, so the data must reach its rowBytes; every earlier
    // row needs a full stride.
    if (static_cast<int64_t>(pixels.size()) < stride * (rows - 1) + rowBytes) {
        throw EInvalidGraphic("Bitmap pixel data past the end of the data");
    }
    for (int64_t i = 0; i < rows; ++i) {
        // For the last row this can be less than the stride, but by the check above it is at least
        // rowBytes.
        const int64_t available = std::min<int64_t>(stride, static_cast<int64_t>(pixels.size()) - i * stride);
        std::memcpy(target.bits.data() + MemoryRow(header, i) * stride, pixels.data() + i * stride,
                    static_cast<size_t>(available));
    }
}

// One channel of a bit-field pixel scaled to 0..255; 0 for an empty mask.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    // For mask 0x7C00 the shift is 10 and the maximum 31, so a field value of 31 becomes 255 and
    // 16 becomes 16 * 255 / 31 = 131.
    const int shift = std::countr_zero(mask);
    const uint64_t maximum = mask >> shift;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / maximum);
}

void ExpandBitFields(const DibHeader& header, std::span<const uint8_t> pixels, DibSection& target) {
    const int64_t sourceStride = DibStride(header.width, header.bitCount);
    const int64_t rows = target.Rows();
    // Bit fields pass validation only at 16 and 32 bits, so this is 2 or 4.
    const int bytesPerPixel = header.bitCount / 8;
    // The same rule as CopyRows: the last row need hold only its pixels, not its padding.
    if (static_cast<int64_t>(pixels.size()) < sourceStride * (rows - 1) + int64_t{header.width} * bytesPerPixel) {
        throw EInvalidGraphic("Bitmap pixel data past the end of the data");
    }
    for (int64_t i = 0; i < rows; ++i) {
        const uint8_t* source = pixels.data() + i * sourceStride;
        uint8_t* row = target.bits.data() + MemoryRow(header, i) * target.Stride();
        for (int64_t x = 0; x < header.width; ++x, source += bytesPerPixel) {
            // Pixels are little-endian; a 16-bit pixel leaves the upper bits zero for the masks.
            uint32_t pixel = source[0] | (source[1] << 8);
            if (bytesPerPixel == 4) pixel |= (uint32_t{source[2]} << 16) | (uint32_t{source[3]} << 24);
            uint8_t* out = row + x * 4;
            // The section stores blue, green, red, alpha, while the masks are held as red, green,
            // blue, alpha.
            out[0] = Channel(pixel, header.masks[2]);
            out[1] = Channel(pixel, header.masks[1]);
            out[2] = Channel(pixel, header.masks[0]);
            out[3] = Channel(pixel, header.masks[3]);
        }
    }
}

}  // namespace

BitmapHandle DecodeDib(const DibHeader& header, const std::vector<RGBQUAD>& colors, std::span<const uint8_t> pixels) {
    BitmapHandle section = CreateDIBSection(TargetInfo(header, colors));
    if (header.compression == BI_RLE8 || header.compression == BI_RLE4) {
        // Run-length data is cut to the largest useful length, so trailing bytes are never
        // scanned.
        DecodeRle(pixels.first(std::min<size_t>(pixels.size(), PixelDataBound(header))), *section);
    } else if (KeepsPixels(header)) {
        CopyRows(header, pixels, *section);
    } else {
        ExpandBitFields(header, pixels, *section);
    }
    return section;
}

}  // namespace vantrel
