/*
 * Converts the fixed TGA header to and from TTgaHeader using fixed offsets, with each 16-bit field
 * little-endian. It also turns 16-bit TGA pixels into TBgrTriple colours. Parsing needs at least
 * kTgaHeaderSize bytes. Encoding writes each field at the same offset parsing reads it from, so a
 * header survives the round trip.
 */
#include "coding/tga_header.h"

#include "coding/little_endian.h"

namespace vantrel {

std::optional<TTgaHeader> ParseTgaHeader(std::span<const uint8_t> bytes) {
    if (bytes.size() < static_cast<size_t>(kTgaHeaderSize)) return std::nullopt;
    const uint8_t* b = bytes.data();
    TTgaHeader h;
    h.IdLength = b[0];
    h.ColorMapType = b[1];
    h.ImageType = b[2];
    h.FirstMapIndex = GetLE16(b + 3);
    h.MapLength = GetLE16(b + 5);
    h.MapEntrySize = b[7];
    h.XOrigin = GetLE16(b + 8);
    h.YOrigin = GetLE16(b + 10);
    h.Width = GetLE16(b + 12);
    h.Height = GetLE16(b + 14);
    h.Depth = b[16];
    h.Descriptor = b[17];
    return h;
}

std::array<uint8_t, kTgaHeaderSize> EncodeTgaHeader(const TTgaHeader& header) {
    std::array<uint8_t, kTgaHeaderSize> bytes{};
    uint8_t* b = bytes.data();
    b[0] = header.IdLength;
    b[1] = header.ColorMapType;
    b[2] = header.ImageType;
    PutLE16(b + 3, header.FirstMapIndex);
    PutLE16(b + 5, header.MapLength);
    b[7] = header.MapEntrySize;
    PutLE16(b + 8, header.XOrigin);
    PutLE16(b + 10, header.YOrigin);
    PutLE16(b + 12, header.Width);
    PutLE16(b + 14, header.Height);
    b[16] = header.Depth;
    b[17] = header.Descriptor;
    return bytes;
}

namespace {

constexpr unsigned kFiveBitMax = 31;

uint8_t WidenFiveBits(unsigned value) {
    // Scales 0..31 to 0..255 with rounding: 16 gives (16 * 255 + 15) / 31 = 4095 / 31 = 132, and
    // 31 gives 255.
    return static_cast<uint8_t>(((value & kFiveBitMax) * 255 + kFiveBitMax / 2) / kFiveBitMax);
}

}  // namespace

TBgrTriple TgaFiveBitColour(uint16_t value) {
    // The low five bits fill the first member, bits 5..9 the second and bits 10..14 the third; bit
    // 15 is not used.
    return TBgrTriple{WidenFiveBits(value), WidenFiveBits(value >> 5u), WidenFiveBits(value >> 10u)};
}

TBgrTriple TgaSixteenBitColour(const uint8_t* pixel, bool grey) {
    // For grey, the first byte is the level of all three channels, and the second byte is not
    // read.
    if (grey) return TBgrTriple{pixel[0], pixel[0], pixel[0]};
    return TgaFiveBitColour(GetLE16(pixel));
}

}  // namespace vantrel
