/*
 * Reduces a bitmap to an 8-bit palettised copy. MakePalette chooses a palette together with a
 * colour lookup that maps pixels onto it. MakeEngine binds a dithering engine to that lookup by
 * reference. DitherRows then feeds every 24-bit source row through the engine into the writer's
 * 8-bit rows. Because the engine borrows the lookup owned by PaletteAndLookup, `chosen` must
 * outlive the engine. Every early exit returns the result bitmap still empty.
 */
#include "engine/quantize/reduce_bitmap_colors.h"

#include <algorithm>

#include "engine/gif/dib_writer.h"
#include "engine/quantize/color_lookup.h"
#include "engine/quantize/error_matrix_ditherer.h"
#include "engine/quantize/fixed_palettes.h"
#include "engine/quantize/octree_palette.h"

namespace vantrel {
namespace {

// Pixel count above which an early-returned result is set to 1 bit per pixel.
constexpr int64_t kLargePicturePixels = 500000;

struct PaletteAndLookup {
    TLogicalPalette palette;
    std::unique_ptr<TColorLookup> lookup;
};

// Used for lookups built by default construction, which take nothing from the palette; the palette
// only travels on to the writer.
template <class Lookup>
PaletteAndLookup With(TLogicalPalette palette) {
    return {std::move(palette), std::make_unique<Lookup>()};
}

PaletteAndLookup WithFastLookup(TLogicalPalette palette) {
    // The lookup is constructed from the palette before the palette is moved into the result, so
    // it reads the palette while it is still filled.
    auto lookup = std::make_unique<TFastColorLookup>(palette);
    return {std::move(palette), std::move(lookup)};
}

PaletteAndLookup MakePalette(uint8_t reduction, TDIBReader& reader, TBitmap& bitmap, int32_t colorBits, const TLogicalPalette* given) {
    constexpr int kTreeDepth = 8;
    switch (reduction) {
        case kReduceSystemDefault: return WithFastLookup(CreateSystemDefaultPalette());
        case kReduceHalftone: return WithFastLookup(CreateHalftonePalette());
        case kReduceFourGrays: return WithFastLookup(CreateFourGrayPalette());
        case kReduceBlackWhite: return With<TMonochromeLookup>(CreateBlackWhitePalette());
        case kReduceGrays: return With<TGrayScaleLookup>(CreateGray256Palette());
        case kReduceWebSafe: return With<TNetscapeColorLookup>(CreateWebSafePalette());
        case kReduceOctree: {
            // colorBits 1..8 gives 2..256 colours, for example 5 gives 32, while the tree depth
            // stays 8.
            const int32_t colors = 1 << std::clamp(colorBits, 1, 8);
            return WithFastLookup(CreateOctreePalette(PictureViewOf(reader, bitmap), colors, kTreeDepth, false));
        }
        case kReduceOctreeWithSystem:
            return WithFastLookup(CreateOctreePalette(PictureViewOf(reader, bitmap), TLogicalPalette::kMaxEntries, kTreeDepth, true));
        // Only kReduceGivenPalette reaches here, because kind 0 and kinds above it return earlier.
        // With no palette given, an empty palette is passed on, and the caller stops when the
        // lookup reports zero colours.
        default: return WithFastLookup(given ? *given : TLogicalPalette{});
    }
}

// Floyd-Steinberg at strength 0 spreads no error, which is mapping each pixel to its nearest
// colour: the plain engine does that without the error bookkeeping.
std::unique_ptr<TDitherEngine> MakeEngine(int32_t mode, int32_t width, TColorLookup& lookup, int32_t strength) {
    switch (mode) {
        case kDitherNearest: return std::make_unique<TDitherEngine>(width, lookup);
        case kDitherFloydSteinberg:
            if (strength <= 0) return std::make_unique<TDitherEngine>(width, lookup);
            return std::make_unique<TFloydSteinbergDitherer>(width, lookup);
        case kDitherStucki: return std::make_unique<TStuckiDitherer>(width, lookup);
        case kDitherSierra: return std::make_unique<TSierraDitherer>(width, lookup);
        case kDitherJarvisJudiceNinke: return std::make_unique<TJaJuNiDitherer>(width, lookup);
        case kDitherStevensonArce: return std::make_unique<TSteveArcheDitherer>(width, lookup);
        case kDitherBurkes: return std::make_unique<TBurkesDitherer>(width, lookup);
        default: return nullptr;
    }
}

// The engine, not this loop, moves the column: each DitherPixel call updates Column, and the row
// ends when Column leaves 0..width-1 on either side. r, g and b receive the engine's output colour
// and are not used here.
void DitherRows(TDIBReader& reader, TDIBWriter& writer, TDitherEngine& engine, int32_t width, int32_t height, int32_t strength) {
    uint8_t r, g, b;
    for (int32_t y = 0; y < height; ++y) {
        const auto* source = reinterpret_cast<const TRGBTriple*>(reader.RowAddress(y));
        uint8_t* target = writer.RowAddress(y);
        for (int32_t x = engine.Column; x >= 0 && x < width; x = engine.Column) {
            target[x] = engine.DitherPixel(source[x].rgbtRed, source[x].rgbtGreen, source[x].rgbtBlue, r, g, b, strength);
        }
        engine.StartNextRow();
    }
}

}  // namespace

std::unique_ptr<TBitmap> ReduceBitmapColorsEx(TBitmap& bitmap, uint8_t reduction, int32_t ditherMode, int32_t colorBits,
                                              const TLogicalPalette* palette, int32_t ditherStrength) {
    auto result = std::make_unique<TBitmap>();
    if (reduction == kReduceNone) {
        result->Assign(bitmap);
        result->SetPixelFormat(pf24bit);
        return result;
    }
    const int32_t width = bitmap.Width(), height = bitmap.Height();
    // Set before every later early return. The product is taken in 64 bits so that it cannot
    // overflow; for example, 800 x 700 = 560000 > 500000.
    if (int64_t{width} * height > kLargePicturePixels) result->SetPixelFormat(pf1bit);
    // Built before the kind is checked, so the source is converted to 24 bits even when an empty
    // result follows.
    TDIBReader reader(bitmap, pf24bit);
    if (reduction > kReduceGivenPalette || width <= 0 || height <= 0) return result;
    PaletteAndLookup chosen = MakePalette(reduction, reader, bitmap, colorBits, palette);
    // A palette without colours leaves nothing to map pixels to.
    if (chosen.lookup->ColorCount == 0) return result;
    const auto engine = MakeEngine(ditherMode, width, *chosen.lookup, ditherStrength);
    if (!engine) return result;
    // The writer fills the result at 8 bits with the chosen palette; its rows reach the bitmap
    // only at FlushToBitmap.
    TDIBWriter writer(*result, pf8bit, width, height, &chosen.palette);
    DitherRows(reader, writer, *engine, width, height, ditherStrength);
    writer.FlushToBitmap();
    return result;
}

std::unique_ptr<TBitmap> ReduceBitmapColors(TBitmap& bitmap, uint8_t reduction, int32_t ditherStrength, int32_t colorBits,
                                            const TLogicalPalette* palette) {
    return ReduceBitmapColorsEx(bitmap, reduction, kDitherFloydSteinberg, colorBits, palette, ditherStrength);
}

}  // namespace vantrel
