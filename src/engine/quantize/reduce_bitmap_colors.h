#pragma once
#include <cstdint>
#include <memory>

#include "engine/quantize/logical_palette.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

// Kinds of colour reduction: the palette the picture is reduced to.
enum TReductionKind : uint8_t {
    kReduceNone = 0,                // a 24-bit copy
    kReduceSystemDefault = 1,       // the 20 static colours
    kReduceHalftone = 2,
    kReduceFourGrays = 3,
    kReduceBlackWhite = 4,
    kReduceGrays = 5,               // 256 greys
    kReduceWebSafe = 6,             // 216 colours
    kReduceOctree = 7,              // 2^colorBits optimised colours
    kReduceOctreeWithSystem = 8,    // 236 optimised and the 20 static colours
    kReduceGivenPalette = 9,
};

// Dithering engines of ReduceBitmapColorsEx.
enum TDitherMode : int32_t {
    kDitherNearest = 0,
    kDitherFloydSteinberg = 1,
    kDitherStucki = 2,
    kDitherSierra = 3,
    kDitherJarvisJudiceNinke = 4,
    kDitherStevensonArce = 5,
    kDitherBurkes = 6,
};

// A new 8-bit bitmap of the picture reduced to the kind's palette with Floyd-Steinberg
// dithering of ditherStrength percent. The source bitmap is converted to 24 bits per pixel
// (except for kReduceNone, which returns a 24-bit copy). An unknown kind, a missing or empty
// palette or an empty source gives an empty bitmap (set to 1 bit per pixel when the source has
// more than 500000 pixels). colorBits is held to 1..8.
std::unique_ptr<TBitmap> ReduceBitmapColors(TBitmap& bitmap, uint8_t reduction, int32_t ditherStrength, int32_t colorBits,
                                            const TLogicalPalette* palette);

// The same with a choice of dithering engine; an unknown mode gives an empty bitmap.
std::unique_ptr<TBitmap> ReduceBitmapColorsEx(TBitmap& bitmap, uint8_t reduction, int32_t ditherMode, int32_t colorBits,
                                              const TLogicalPalette* palette, int32_t ditherStrength);

}  // namespace vantrel
