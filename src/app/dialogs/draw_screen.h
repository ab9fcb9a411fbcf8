#pragma once
#include <QImage>
#include <cstdint>
#include <vector>

namespace vantrel {

// An off-screen 32-bit surface (pixels 0x00RRGGBB) with the address of every row, for
// animations that read and write pixels directly. Pixel access is unchecked: callers keep
// 0 <= col < Width and 0 <= row < Height.
class TDrawScreen {
public:
    TDrawScreen(int32_t width, int32_t height);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    QImage& Bitmap() { return bitmap_; }

    void SetPixel(int32_t col, int32_t row, uint32_t value) { rows_[row][col] = value; }
    uint32_t GetPixel(int32_t col, int32_t row) const { return rows_[row][col]; }
    uint32_t* Row(int32_t row) { return rows_[row]; }

    void SetSize(int32_t width, int32_t height);
    // A new black bitmap of the size.
    void Recreate();
    // Every pixel black.
    void Clear();

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    QImage bitmap_;
    std::vector<uint32_t*> rows_;
};

}  // namespace vantrel
