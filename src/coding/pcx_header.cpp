/*
 * Converts the 128-byte PCX header to and from TPcxHeader using fixed offsets, with each 16-bit
 * field little-endian. It also reads one pixel's colour index from decoded plane rows. Parsing
 * turns the stored window corners into sides, while encoding writes the window back from 0, 0. A
 * parse followed by an encode therefore keeps the sides but not the origin.
 */
#include "coding/pcx_header.h"

#include <algorithm>

#include "coding/little_endian.h"

namespace vantrel {

std::optional<TPcxHeader> ParsePcxHeader(std::span<const uint8_t> bytes) {
    if (bytes.size() < static_cast<size_t>(kPcxHeaderSize)) return std::nullopt;
    const uint8_t* b = bytes.data();
    TPcxHeader h;
    h.Manufacturer = b[0];
    h.Version = b[1];
    h.Encoding = b[2];
    h.BitsPerPlane = b[3];
    // Sides are inclusive, so a window from 0 to 639 gives 640; the int32_t arithmetic keeps a
    // backwards window negative instead of wrapping.
    h.Width = int32_t{GetLE16(b + 8)} - GetLE16(b + 4) + 1;
    h.Height = int32_t{GetLE16(b + 10)} - GetLE16(b + 6) + 1;
    h.XResolution = GetLE16(b + 12);
    h.YResolution = GetLE16(b + 14);
    std::copy_n(b + 16, h.Palette16.size(), h.Palette16.begin());
    h.Planes = b[65];
    h.BytesPerLine = GetLE16(b + 66);
    h.PaletteInfo = GetLE16(b + 68);
    return h;
}

std::array<uint8_t, kPcxHeaderSize> EncodePcxHeader(const TPcxHeader& header) {
    std::array<uint8_t, kPcxHeaderSize> bytes{};
    uint8_t* b = bytes.data();
    b[0] = header.Manufacturer;
    b[1] = header.Version;
    b[2] = header.Encoding;
    b[3] = header.BitsPerPlane;
    // The left and top edges stay 0 from the zeroed array, so Width 640 is stored as a right edge
    // of 639.
    PutLE16(b + 8, static_cast<uint16_t>(header.Width - 1));
    PutLE16(b + 10, static_cast<uint16_t>(header.Height - 1));
    PutLE16(b + 12, header.XResolution);
    PutLE16(b + 14, header.YResolution);
    std::copy(header.Palette16.begin(), header.Palette16.end(), b + 16);
    b[65] = header.Planes;
    PutLE16(b + 66, header.BytesPerLine);
    PutLE16(b + 68, header.PaletteInfo);
    return bytes;
}

int PcxPixelIndex(const TPcxHeader& header, const uint8_t* planeRows, int64_t x) {
    const int bits = header.BitsPerPlane;
    const int64_t bit = x * bits;
    // The shift counts from the high end of the byte: with 2 bits per plane, x = 5 starts at bit
    // 10, which is byte 1, and the shift is 8 - 2 - 2 = 4.
    const int shift = static_cast<int>(8 - bits - bit % 8);
    int index = 0;
    // The planes are walked from last to first, so each step shifts the earlier planes up and the
    // first plane ends in the lowest bits.
    for (int plane = header.Planes - 1; plane >= 0; --plane) {
        const uint8_t byte = planeRows[plane * int64_t{header.BytesPerLine} + bit / 8];
        index = index << bits | ((byte >> shift) & ((1 << bits) - 1));
    }
    return index;
}

}  // namespace vantrel
