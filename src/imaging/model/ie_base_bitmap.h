#pragma once
#include <cstdint>

#include "imaging/model/ie_pixel_format.h"

namespace vantrel {

// The row-access interface shared by the imaging library's bitmaps.
class TIEBaseBitmap {
public:
    virtual ~TIEBaseBitmap() = default;

    // Access bits handed to file views: kViewRead (1) and kViewWrite (2).
    uint8_t Access = 3;

    // The first byte of row `row` (0 the top row); rows are not checked.
    virtual uint8_t* GetScanLine(int row) = 0;
    virtual int GetBitCount() = 0;
    virtual int GetHeight() = 0;
    virtual int GetWidth() = 0;
    virtual TIEPixelFormat GetPixelFormat() = 0;
    // Bytes per row, padding included.
    virtual int GetRowLen() = 0;
    // Leaves color untouched for an index outside the palette.
    virtual void GetPaletteEntry(int index, TBGRPixel& color) = 0;
    // Ignores an index outside the palette; color is a packed TBGRPixel.
    virtual void SetPaletteEntry(int index, uint32_t color) = 0;
    virtual int GetPaletteLength() = 0;
    virtual void Allocate(int width, int height, TIEPixelFormat format) = 0;
    // Copies a bitmap of the same class; others are ignored.
    virtual void Assign(TIEBaseBitmap& source) = 0;
};

}  // namespace vantrel
