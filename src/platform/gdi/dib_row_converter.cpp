/*
 * Builds byte-level row copies for pixel-format pairs that need no channel arithmetic.
 * DirectRowConverter picks a ConvertRow instance through ConverterFrom, by target depth and then
 * source depth. Each instance reads blue, green and red from a palette entry or from the first
 * three source bytes, and writes them as the first three bytes of each target pixel.
 */
#include "platform/gdi/dib_row_converter.h"

namespace vantrel {
namespace {

struct Bgr {
    uint8_t blue, green, red;
};

template <int Bits>
uint8_t IndexAt(const uint8_t* row, int x) {
    if constexpr (Bits == 8) return row[x];
    if constexpr (Bits == 4) return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    // Reached only for Bits 1, with the most significant bit first.
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

// The colour of pixel x of a source row with Bits per pixel.
template <int Bits>
Bgr SourcePixel(const DibPixels& source, const uint8_t* row, int x) {
    if constexpr (Bits <= 8) {
        const RGBQUAD& entry = source.ColorTable()[IndexAt<Bits>(row, x)];
        return {entry.rgbBlue, entry.rgbGreen, entry.rgbRed};
    } else {
        const uint8_t* pixel = row + x * (Bits / 8);
        return {pixel[0], pixel[1], pixel[2]};
    }
}

template <int SourceBits, int TargetBits>
void ConvertRow(const DibPixels& source, int sourceRow, const DibPixels& target, int targetRow) {
    const uint8_t* in = source.Row(sourceRow);
    uint8_t* out = target.Row(targetRow);
    // The output steps by the target's pixel size, so byte 3 of a 32-bit target is never written.
    for (int x = 0; x < source.Width(); ++x, out += TargetBits / 8) {
        const Bgr pixel = SourcePixel<SourceBits>(source, in, x);
        out[0] = pixel.blue;
        out[1] = pixel.green;
        out[2] = pixel.red;
    }
}

template <int TargetBits>
DibRowConverter ConverterFrom(int sourceBits) {
    switch (sourceBits) {
        case 1: return ConvertRow<1, TargetBits>;
        case 4: return ConvertRow<4, TargetBits>;
        case 8: return ConvertRow<8, TargetBits>;
        case 24: return ConvertRow<24, TargetBits>;
        case 32: return ConvertRow<32, TargetBits>;
        // 16-bit sources get no converter and go through colours instead.
        default: return nullptr;
    }
}

}  // namespace

DibRowConverter DirectRowConverter(const DibPixels& source, const DibPixels& target) {
    if (source.Packed() || target.Packed() || source.Width() != target.Width()) return nullptr;
    if (target.BitCount() == 24) return ConverterFrom<24>(source.BitCount());
    if (target.BitCount() == 32) return ConverterFrom<32>(source.BitCount());
    return nullptr;
}

}  // namespace vantrel
