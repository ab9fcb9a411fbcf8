#pragma once
#include <cstdint>

#include "platform/graphics/bitmap.h"

namespace vantrel {

// Row access to a platform bitmap in one pixel format (pf8bit or pf24bit), row 0 at the top.
class TDIB {
public:
    TDIB(TBitmap& bitmap, TPixelFormat pixelFormat) : Bitmap(bitmap), PixelFormat(pixelFormat) {}
    virtual ~TDIB() = default;
    TDIB(const TDIB&) = delete;
    TDIB& operator=(const TDIB&) = delete;

    virtual uint8_t* RowAddress(int32_t row) = 0;

protected:
    TBitmap& Bitmap;
    TPixelFormat PixelFormat;
};

// Reads the rows of a bitmap, which it converts to the pixel format first.
class TDIBReader : public TDIB {
public:
    TDIBReader(TBitmap& bitmap, TPixelFormat pixelFormat) : TDIB(bitmap, pixelFormat) { bitmap.SetPixelFormat(pixelFormat); }
    uint8_t* RowAddress(int32_t row) override { return Bitmap.ScanLine(row); }
};

}  // namespace vantrel
