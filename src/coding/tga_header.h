#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "coding/bgr_triple.h"

namespace vantrel {

constexpr int64_t kTgaHeaderSize = 18;

// The fixed header at the start of a Targa file, its fields as stored. Each reader decides
// which of them it accepts.
struct TTgaHeader {
    uint8_t IdLength = 0;
    uint8_t ColorMapType = 0;
    uint8_t ImageType = 0;
    uint16_t FirstMapIndex = 0;
    uint16_t MapLength = 0;
    uint8_t MapEntrySize = 0;
    uint16_t XOrigin = 0;
    uint16_t YOrigin = 0;
    uint16_t Width = 0;
    uint16_t Height = 0;
    uint8_t Depth = 0;
    uint8_t Descriptor = 0;

    bool RunLength() const { return ImageType >= 9; }
    // Grey pictures (types 3 and 11): at 16 bits a pixel each holds a grey and an alpha byte.
    bool Grey() const { return (ImageType & 7) == 3; }
    bool TopDown() const { return (Descriptor & 0x20) != 0; }
    bool RightToLeft() const { return (Descriptor & 0x10) != 0; }
    // Bytes of one pixel, or of one byte of packed pixels below 8 bits: the unit of a packet.
    int PixelBytes() const { return (Depth + 7) / 8; }
    int MapEntryBytes() const { return (MapEntrySize + 7) / 8; }
    // Bytes of one row as stored, before run-length coding.
    int64_t RowBytes() const { return (int64_t{Width} * Depth + 7) / 8; }
};

// The header of the Targa file that starts with these bytes; none when they are too few.
std::optional<TTgaHeader> ParseTgaHeader(std::span<const uint8_t> bytes);
// The stored form of a header.
std::array<uint8_t, kTgaHeaderSize> EncodeTgaHeader(const TTgaHeader& header);

// The colour of a 15- or 16-bit pixel or map entry: 5 bits each, red highest, each widened to
// 8 bits as v x 255 / 31, rounded.
TBgrTriple TgaFiveBitColour(uint16_t value);

// The colour of a 16-bit pixel: the grey byte (stored first; the alpha byte after it is
// dropped) of a grey picture, else the 5-bit colour.
TBgrTriple TgaSixteenBitColour(const uint8_t* pixel, bool grey);

}  // namespace vantrel
