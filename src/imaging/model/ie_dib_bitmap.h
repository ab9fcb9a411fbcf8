#pragma once
#include <cstdint>
#include <memory>

#include "imaging/model/ie_base_bitmap.h"
#include "platform/bitmap_info.h"
#include "platform/dib_section.h"
#include "platform/gdi/device_context.h"

namespace vantrel {

// A bitmap whose pixels are a DIB section selected into its own memory device context, so that
// the drawing calls paint into it. Rows are bottom-up; 1 or 24 bits per pixel (8 through
// AllocateBits).
class TIEDibbitmap : public TIEBaseBitmap {
public:
    TIEDibbitmap();
    ~TIEDibbitmap() override;

    // Nothing for a zero size. Raises EPictureTooLarge beyond the picture limits, leaving the
    // bitmap as it was; a section that cannot be made leaves DIBBits nullptr.
    void AllocateBits(int width, int height, int bitCount);
    void FreeDIB();

    uint8_t* GetScanLine(int row) override { return DIBBits + static_cast<int64_t>(height_ - 1 - row) * rowLen_; }
    int GetBitCount() override { return bitCount_; }
    int GetHeight() override { return height_; }
    int GetWidth() override { return width_; }
    // ie1g for 1 bit, ie24RGB for 24, ieNull otherwise.
    TIEPixelFormat GetPixelFormat() override;
    int GetRowLen() override { return rowLen_; }
    // Black; there is no palette.
    void GetPaletteEntry(int, TBGRPixel& color) override { color = TBGRPixel{}; }
    void SetPaletteEntry(int, uint32_t) override {}
    int GetPaletteLength() override { return 0; }
    // ie1g and ie24RGB allocate; other formats are ignored.
    void Allocate(int width, int height, TIEPixelFormat format) override;
    // Copies another TIEDibbitmap that holds a DIB; anything else changes nothing.
    void Assign(TIEBaseBitmap& source) override;

    DeviceContext* DIBDC() { return dibDC_.get(); }
    const BitmapHandle& DIBHandle() const { return dibHandle_; }
    const BITMAPINFO& DIBHeader() const { return dibHeader_; }
    uint8_t* DIBBits = nullptr;

private:
    int width_ = 0;
    int height_ = 0;
    int bitCount_ = 0;
    int rowLen_ = 0;
    std::unique_ptr<DeviceContext> dibDC_;
    BitmapHandle dibHandle_;
    BITMAPINFO dibHeader_{};
};

// A plain heap raster used as scratch space, rows bottom-up. The block is kept while the size
// and depth stay the same.
class TIEWorkBitmap {
public:
    TIEWorkBitmap() = default;
    // Allocates when width and height are positive.
    TIEWorkBitmap(int width, int height, int bitCount);

    // Nothing when all three are unchanged; otherwise a new block (contents undefined). Raises
    // EPictureTooLarge beyond the picture limits, leaving the bitmap as it was.
    void AllocateBits(int width, int height, int bitCount);
    void FreeBits();
    uint8_t* GetScanLine(int row) { return Bits() + static_cast<int64_t>(height_ - 1 - row) * rowLen_; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitCount() const { return bitCount_; }
    int RowLen() const { return rowLen_; }
    uint8_t* Bits() { return bits_.get(); }

private:
    int width_ = 0;
    int height_ = 0;
    int bitCount_ = 0;
    int rowLen_ = 0;
    std::unique_ptr<uint8_t[]> bits_;
};

}  // namespace vantrel
