#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/cn_font.h"
#include "platform/gdi/geometry.h"

namespace vantrel {

// An 8-bit coverage picture, row 0 at the top: 0 is black, 255 fully covered.
struct TGreyCanvas {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Pixels;  // Width x Height bytes

    void Reset(int32_t width, int32_t height);  // black, negative sizes as 0
    uint8_t* Row(int32_t row) { return Pixels.data() + static_cast<size_t>(row) * Width; }
    const uint8_t* Row(int32_t row) const { return Pixels.data() + static_cast<size_t>(row) * Width; }
};

// The font's em height in device pixels when drawn `scale` times its size: its Height, or its
// Size at 96 pixels per inch; from 1 to 4096.
int32_t FontEmPixels(const TCnFont& font, int32_t scale);

// The extent of a line of text in the font drawn `scale` times its size: the sum of the glyph
// advances by the line height of the face. Empty text measures 0 x 0.
TSize TextExtent(const TCnFont& font, int32_t scale, std::string_view utf8);

// The height of the font's line cell above its baseline, in the font drawn `scale` times its
// size; 0 when no face can be opened.
int32_t TextAscent(const TCnFont& font, int32_t scale);

// Writes the text white on black into the canvas with the top-left of its line cell at
// origin, in the font drawn `scale` times its size: the filled glyphs when strokeWidth is 0,
// otherwise their outlines stroked with a pen of that width. Coverage only grows.
void RasterizeText(const TCnFont& font, int32_t scale, std::string_view utf8, TPoint origin,
                   int32_t strokeWidth, TGreyCanvas& canvas);

}  // namespace vantrel
