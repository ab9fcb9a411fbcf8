#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/quantize/logical_palette.h"

namespace vantrel {

// Maps a 24-bit colour to a palette index and the colour of that entry.
class TColorLookup {
public:
    virtual ~TColorLookup() = default;
    virtual uint8_t MapColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t& r, uint8_t& g, uint8_t& b) = 0;

    int32_t ColorCount = 0;
};

// Nearest entry of any palette (sum of absolute channel differences, the first on ties),
// remembered per 5-bit colour cell: every colour of a cell gets the answer of the first colour
// looked up in it, or of the first palette entry lying in it.
class TFastColorLookup : public TColorLookup {
public:
    explicit TFastColorLookup(const TLogicalPalette& palette);
    uint8_t MapColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t& r, uint8_t& g, uint8_t& b) override;

private:
    static int Cell(uint8_t red, uint8_t green, uint8_t blue) { return (blue >> 3) << 10 | (green >> 3) << 5 | (red >> 3); }
    int Nearest(uint8_t red, uint8_t green, uint8_t blue) const;

    std::array<PALETTEENTRY, TLogicalPalette::kMaxEntries> Entries{};
    // The entries' channels apart, so that the distances to all of them are computed together.
    std::array<int16_t, TLogicalPalette::kMaxEntries> Reds{}, Greens{}, Blues{};
    std::vector<int16_t> CellIndex;
};

// The 216 colours of the web-safe cube (the palette is not consulted).
class TNetscapeColorLookup : public TColorLookup {
public:
    TNetscapeColorLookup() { ColorCount = 216; }
    uint8_t MapColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t& r, uint8_t& g, uint8_t& b) override;
};

// 256 greys by luminance.
class TGrayScaleLookup : public TColorLookup {
public:
    TGrayScaleLookup() { ColorCount = 256; }
    uint8_t MapColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t& r, uint8_t& g, uint8_t& b) override;
};

// Black (index 0) and white (index 1) by a luminance threshold.
class TMonochromeLookup : public TColorLookup {
public:
    TMonochromeLookup() { ColorCount = 2; }
    uint8_t MapColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t& r, uint8_t& g, uint8_t& b) override;
};

}  // namespace vantrel
