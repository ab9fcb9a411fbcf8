/*
 * Computes, row by row, the columns of a rectangle with quarter-ellipse corners: the constructor
 * fixes the corner radii, and RowSpan insets each row by the corner arc it meets.
 */
#include "platform/gdi/rounded_shape.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

RoundedShape::RoundedShape(int left, int top, int right, int bottom, int cornerWidth,
                           int cornerHeight)
    : left_(left), top_(top), right_(right), bottom_(bottom) {
    const double width = std::max(0.0, right_ - left_);
    const double height = std::max(0.0, bottom_ - top_);
    radiusX_ = std::clamp(static_cast<double>(cornerWidth), 0.0, width) / 2;
    radiusY_ = std::clamp(static_cast<double>(cornerHeight), 0.0, height) / 2;
    // Corners larger than the figure are cut to it; a zero radius on either axis makes all corners
    // square.
    if (radiusX_ == 0 || radiusY_ == 0) radiusX_ = radiusY_ = 0;
}

RoundedShape::Span RoundedShape::RowSpan(int y) const {
    const double centreY = y + 0.5;
    if (Empty() || centreY < top_ || centreY > bottom_) return {};
    double intoCorner = 0;  // vertical distance past the start of a corner arc
    if (centreY < top_ + radiusY_) {
        intoCorner = top_ + radiusY_ - centreY;
    } else if (centreY > bottom_ - radiusY_) {
        intoCorner = centreY - (bottom_ - radiusY_);
    }
    double inset = 0;
    if (intoCorner > 0) {
        const double t = intoCorner / radiusY_;
        // The inset follows the ellipse, x = rx(1 - sqrt(1 - t²)). With radii 4 and top 0, row 0
        // has t = 3.5 / 4, so the inset is about 2.06 and the first column is 2.
        inset = radiusX_ * (1 - std::sqrt(std::max(0.0, 1 - t * t)));
    }
    // Pixels whose centre x + 0.5 lies within [left + inset, right - inset].
    const int first = static_cast<int>(std::ceil(left_ + inset - 0.5));
    const int last = static_cast<int>(std::floor(right_ - inset - 0.5)) + 1;
    return {first, last};
}

}  // namespace vantrel
