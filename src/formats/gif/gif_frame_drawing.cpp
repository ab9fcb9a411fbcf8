// Drawing a frame onto a canvas: scaled or tiled, masked or not.
#include "formats/gif/gif_image.h"
#include "formats/gif/gif_sub_image.h"
#include "platform/gdi/transfer.h"
#include "platform/graphics/canvas.h"

namespace vantrel {

namespace {

// Maps a value on a scale of denominator to a scale of numerator, rounding halves away from zero.
// For example, 3 * 5 / 2 = 7.5 gives 8, and -7.5 gives -8. A zero denominator gives 0.
int32_t Scale(int64_t value, int64_t numerator, int64_t denominator) {
    if (denominator == 0) return 0;
    // Rounded to the nearest, as MulDiv rounds.
    const int64_t product = value * numerator;
    const int64_t half = denominator / 2;
    return static_cast<int32_t>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

// Without tiling, the frame's place on the logical screen is scaled into rect. With tiling,
// unscaled copies repeat every screen width and height, starting from the frame's offset, until
// they reach rect's right and bottom edges.
std::vector<TRect> TGIFSubImage::FramePlaces(const TRect& rect, bool tile) const {
    const int screenWidth = Image() ? Image()->Width() : width_;
    const int screenHeight = Image() ? Image()->Height() : height_;
    std::vector<TRect> places;
    if (!tile) {
        // Example: with a 100-wide screen drawn into a 200-wide rect, a frame at left 10 with
        // width 20 lands from rect.Left + 20 to rect.Left + 60.
        places.push_back(TRect{rect.Left + Scale(left_, rect.Width(), screenWidth),
                               rect.Top + Scale(top_, rect.Height(), screenHeight),
                               rect.Left + Scale(left_ + width_, rect.Width(), screenWidth),
                               rect.Top + Scale(top_ + height_, rect.Height(), screenHeight)});
        return places;
    }
    // A screen with no width or height would never advance the tiling loops.
    if (screenWidth <= 0 || screenHeight <= 0) return places;
    for (int64_t top = int64_t{rect.Top} + top_; top < rect.Bottom; top += screenHeight) {
        for (int64_t left = int64_t{rect.Left} + left_; left < rect.Right; left += screenWidth) {
            places.push_back(TRect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                                   static_cast<int32_t>(left + width_), static_cast<int32_t>(top + height_)});
        }
    }
    return places;
}

void TGIFSubImage::DrawFrame(TCanvas& canvas, const TRect& rect, bool tile, bool transparent) {
    TBitmap* bitmap = FrameBitmap();
    if (!bitmap) return;
    // Masking is used only when the caller asks for it, the frame is transparent and a mask
    // exists. Otherwise the bitmap is stretched without a mask.
    const bool masked = transparent && Transparent() && HasMask();
    bitmap = FrameBitmap();
    for (const TRect& place : FramePlaces(rect, tile)) {
        if (masked) {
            MaskedStretchBlt(canvas.Handle(), place.Left, place.Top, place.Width(), place.Height(), bitmap->Canvas().Handle(),
                             0, 0, width_, height_, mask_->Canvas().Handle());
        } else {
            canvas.StretchDraw(place, *bitmap);
        }
    }
}

}  // namespace vantrel
