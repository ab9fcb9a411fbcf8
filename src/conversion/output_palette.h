#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "coding/bgr_triple.h"
#include "engine/quantize/logical_palette.h"
#include "platform/gdi/platform_color.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

// Palettes for indexed output (BMP at 4 and 8 bits, GIF, indexed PNG, Save For Web): the
// median-cut palette of a picture, palettes of five kinds made from a list of colours, and
// error diffusion of a 24-bit picture into a palettized bitmap.

// Palette kinds of CreatePaletteByType, as Save For Web lists them.
enum TOutputPaletteType : int32_t {
    kPaletteAdaptive = 0,
    kPaletteWeb216 = 1,
    kPaletteSystem = 2,  // the fixed VGA table
    kPaletteMacOS = 3,
    kPaletteGrayScale = 5,
};

// The median-cut palette of at most count colours (held to 1..256) of the bitmap, which is
// converted to 24 bits per pixel; count becomes the number of colours found.
void BuildOptimalPalette(TBitmap& bitmap, int32_t& count, std::vector<TBgrTriple>& colors);

// A palette of the type from the first count colours (types 4 and above 5: none).
std::optional<TLogicalPalette> CreatePaletteByType(int32_t type, int32_t count, std::span<const TBgrTriple> colors);
TLogicalPalette CreateAdaptivePalette(std::span<const TBgrTriple> colors, int32_t count);
TLogicalPalette CreateWebPalette(std::span<const TBgrTriple> colors, int32_t count);
TLogicalPalette CreateSystemPalette(std::span<const TBgrTriple> colors, int32_t count);
TLogicalPalette CreateMacPalette(std::span<const TBgrTriple> colors, int32_t count);
TLogicalPalette CreateGrayscalePalette(std::span<const TBgrTriple> colors, int32_t count);
// The 256 entries of the VGA standard's default palette.
void FillSystemLogPalette(TLogicalPalette& palette);

// Dithers source (24 bits per pixel) into dest, a palettized bitmap of the same size, by
// Floyd-Steinberg diffusion of strength x 0.8 % of each error (strength held to 0..100).
void ErrorDiffuseToPalette(TBitmap& source, TBitmap& dest, int32_t strength);

// Web-safe colours: every channel a multiple of 51.
bool IsWebSafeColor(PlatformColor color);
int32_t SnapToWebLevel(int32_t value);
PlatformColor SnapToWebColor(PlatformColor color);
// The Mac OS palette's level of one channel (0 red, 1 green, 2 blue) of a colour.
int32_t SnapToMacLevel(int32_t channel, int32_t red, int32_t green, int32_t blue);

constexpr int32_t ClampInt(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

}  // namespace vantrel
