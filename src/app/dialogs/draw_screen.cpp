/*
 * Backs the surface with an RGB32 QImage and caches each scan line's address; every resize ends by
 * blackening the image and refreshing those addresses.
 */
#include "app/dialogs/draw_screen.h"

#include <algorithm>

namespace vantrel {

TDrawScreen::TDrawScreen(int32_t width, int32_t height) { SetSize(width, height); }

void TDrawScreen::SetSize(int32_t width, int32_t height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    Recreate();
}

void TDrawScreen::Recreate() {
    bitmap_ = QImage(width_, height_, QImage::Format_RGB32);
    Clear();
}

void TDrawScreen::Clear() {
    rows_.resize(static_cast<size_t>(height_));
    for (int32_t row = 0; row < height_; ++row) {
        // Taken afresh after each new image, because the old addresses point into the replaced
        // bitmap.
        rows_[static_cast<size_t>(row)] = reinterpret_cast<uint32_t*>(bitmap_.scanLine(row));
        std::fill_n(rows_[static_cast<size_t>(row)], width_, 0u);
    }
}

}  // namespace vantrel
