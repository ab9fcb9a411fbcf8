#pragma once

namespace vantrel {

// The pixels of a rectangle with rounded corners: those whose centres lie inside the figure
// bounded by left..right and top..bottom (device pixels, right and bottom exclusive) whose
// corners are quarter ellipses of cornerWidth x cornerHeight (0: square corners).
class RoundedShape {
public:
    RoundedShape(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);

    bool Empty() const { return right_ <= left_ || bottom_ <= top_; }
    // Columns [first, last) of the figure in row y; first >= last when the row is outside.
    struct Span {
        int first = 0;
        int last = 0;
    };
    Span RowSpan(int y) const;

private:
    double left_, top_, right_, bottom_;
    double radiusX_, radiusY_;
};

}  // namespace vantrel
