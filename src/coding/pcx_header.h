#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace vantrel {

constexpr int64_t kPcxHeaderSize = 128;
// The byte before the 256-colour palette at the end of a file.
inline constexpr uint8_t kPcxPaletteMarker = 12;

// The fixed header at the start of a PCX file, its fields as stored. Each reader decides
// which of them it accepts.
struct TPcxHeader {
    uint8_t Manufacturer = 0;
    uint8_t Version = 0;
    uint8_t Encoding = 0;
    uint8_t BitsPerPlane = 0;
    // From the picture's window; 0 or less when its bounds run backwards.
    int32_t Width = 0;
    int32_t Height = 0;
    uint16_t XResolution = 0;
    uint16_t YResolution = 0;
    // The 16-colour map: red, green, blue of each entry.
    std::array<uint8_t, 48> Palette16{};
    uint8_t Planes = 0;
    uint16_t BytesPerLine = 0;
    uint16_t PaletteInfo = 0;

    bool Is(int planes, int bits) const { return Planes == planes && BitsPerPlane == bits; }
    // True when a plane's row holds the bits of every pixel of the row.
    bool RowHoldsWidth() const { return int64_t{BytesPerLine} * 8 >= int64_t{Width} * BitsPerPlane; }
    // The bytes of one row of every plane.
    int64_t RowBytes() const { return int64_t{BytesPerLine} * Planes; }
};

// The header of the PCX file that starts with these bytes; none when they are too few.
std::optional<TPcxHeader> ParsePcxHeader(std::span<const uint8_t> bytes);
// The stored form of a header, its window starting at 0, 0; the reserved bytes are 0.
std::array<uint8_t, kPcxHeaderSize> EncodePcxHeader(const TPcxHeader& header);

// The colour index of pixel x in one decoded row of every plane (BytesPerLine bytes each):
// the pixel's bits of each plane, packed from the high end of a byte, with the first plane
// lowest.
int PcxPixelIndex(const TPcxHeader& header, const uint8_t* planeRows, int64_t x);

}  // namespace vantrel
