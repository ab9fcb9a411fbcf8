#pragma once
#include <cstdint>
#include <vector>

#include "engine/gif/dib_reader.h"
#include "engine/quantize/logical_palette.h"
#include "platform/bitmap_info.h"

namespace vantrel {

// Collects rows of an 8-bit (with a palette) or 24-bit image in memory and, on FlushToBitmap,
// loads them into the target bitmap through an in-memory BMP file. A writer whose rows were
// never asked for allocates nothing and leaves the target as it was.
class TDIBWriter : public TDIB {
public:
    // Raises GIFException "Unsupported PixelFormat" for formats but pf8bit and pf24bit, then
    // "Invalid image dimensions" for a width or height of 0 or less; pictures beyond the limits
    // raise EPictureTooLarge when the rows are first asked for.
    TDIBWriter(TBitmap& bitmap, TPixelFormat pixelFormat, int32_t width, int32_t height, const TLogicalPalette* palette);

    // Row 0 is the top row; rows outside the image raise EInvalidGraphicOperation.
    uint8_t* RowAddress(int32_t row) override;
    void EnsureDIB();
    void AllocateDIB();
    void ReleaseDIB();
    // Loads the written image, with its palette, into the target bitmap (when rows exist).
    void FlushToBitmap();

    int32_t InfoSize() const { return infoSize_; }
    int64_t PixelBitsSize() const { return static_cast<int64_t>(pixelBits_.size()); }
    const BITMAPINFO& InfoBlock() const { return infoBlock_; }

private:
    int BitCount() const { return PixelFormat == pf8bit ? 8 : 24; }
    int64_t RowBytes() const;

    BITMAPINFO infoBlock_{};
    std::vector<uint8_t> pixelBits_;
    int32_t infoSize_ = 0;
    const TLogicalPalette* palette_;
    int32_t height_;
    int32_t width_;
};

}  // namespace vantrel
