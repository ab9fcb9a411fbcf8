#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/proc/ie_resample.h"

namespace vantrel {

class TCanvas;
class TIEBitmap;

// A source rectangle of a picture shown in a destination rectangle (zoom = the ratio of the
// extents).
struct TIERenderRects {
    int XDst = 0, YDst = 0, DxDst = 0, DyDst = 0;
    int XSrc = 0, YSrc = 0, DxSrc = 0, DySrc = 0;
};

// Destination pixels outside X1..X2, Y1..Y2 (inclusive) are not drawn.
struct TIEClipRect {
    int X1 = -2147483646, Y1 = -2147483646, X2 = 2147483646, Y2 = 2147483646;
};

// Column and row lookup tables a view keeps between paints of the same geometry.
struct TIERenderTables {
    std::vector<int> Columns;  // source column of each visible destination column
    std::vector<int> Rows;
    std::vector<int> Key;      // the geometry the tables were built for
};

struct TIERenderOptions {
    const TIEClipRect* Clip = nullptr;
    // Blend by the source's alpha channel (when it has one that is not Full).
    bool EnableAlpha = true;
    // Copy a destination row whole when it shows the same source row as the one before.
    bool ReuseRows = false;
    uint8_t Transparency = 255;
    TResampleFilter Filter = rfNone;
    uint8_t Operation = 0;  // IECombinePixel operation of ie24RGB and ieRGB48 sources
    // Tables kept by the caller between calls; nullptr builds and frees them in the call.
    TIERenderTables* Tables = nullptr;
};

// The byte values corrected by a gamma above 0: 255 x (v / 255)^(1 / gamma), rounded.
std::array<uint8_t, 256> IEGammaTable(double gamma);

// Draws the source rectangle (x, y, width, height) of a packed DIB stretched into the
// destination rectangle of the canvas.
void IEDrawDIBHandle(TCanvas& canvas, std::span<const uint8_t> dib, int xSrc, int ySrc, int srcWidth, int srcHeight,
                     int xDst, int yDst, int dstWidth, int dstHeight);
// Draws a rectangle of the picture 1:1 on the canvas at (xDst, yDst).
void IEDrawBitmapBand(TCanvas& canvas, int xDst, int yDst, TIEBitmap& bitmap, int xSrc, int ySrc, int width, int height);

}  // namespace vantrel
