/*
 * Draws rectangles, ellipses and rounded rectangles as two RoundedShape figures: the bounds, and
 * the bounds inset by the pen width. In each row the brush fills the inner span and the pen fills
 * the rest of the outer span on both sides. The file also fills plain rectangles, reads and writes
 * single pixels and provides MulDiv.
 */
#include "platform/gdi/shapes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/gdi/dib_pixels.h"
#include "platform/gdi/rounded_shape.h"
#include "platform/gdi/span_painter.h"

namespace vantrel {

namespace {

// Far beyond any picture; figures are limited to it so their arithmetic cannot overflow.
constexpr int kCoordinateLimit = 1 << 28;

std::optional<DibPixels> Target(const DeviceContext& dc) {
    if (!dc.Bitmap()) return std::nullopt;
    return DibPixels::Of(*dc.Bitmap());
}

// The figure outlined with the selected pen (inside the bounds) and filled with the brush.
bool DrawFigure(DeviceContext& dc, int left, int top, int right, int bottom, int cornerWidth,
                int cornerHeight) {
    const auto pixels = Target(dc);
    if (!pixels) return false;
    auto limit = [](int value) { return std::clamp(value, -kCoordinateLimit, kCoordinateLimit); };
    // Clamping first keeps sums such as right - penWidth and 2 * penWidth within int.
    left = limit(left), top = limit(top), right = limit(right), bottom = limit(bottom);
    cornerWidth = limit(cornerWidth), cornerHeight = limit(cornerHeight);
    // Swapped bounds draw the same figure.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const PenHandle& pen = dc.Pen();
    const int penWidth =
        pen && pen->logPen.Style != PS_NULL ? std::min(pen->logPen.Width, kCoordinateLimit) : 0;
    const RoundedShape outer(left, top, right, bottom, cornerWidth, cornerHeight);
    // The inner corners shrink by twice the pen width, once for each side.
    const RoundedShape inner(left + penWidth, top + penWidth, right - penWidth,
                             bottom - penWidth, cornerWidth - 2 * penWidth,
                             cornerHeight - 2 * penWidth);
    const auto brushPainter = SpanPainter::OfBrush(dc, dc.Brush());
    const auto penPainter = penWidth > 0 ? SpanPainter::Of(dc, pen->logPen.Color) : std::nullopt;
    const int firstRow = std::max(top, 0);
    const int lastRow = std::min(bottom, pixels->Rows());
    for (int y = firstRow; y < lastRow; ++y) {
        const RoundedShape::Span span = outer.RowSpan(y);
        RoundedShape::Span inside = penWidth > 0 ? inner.RowSpan(y) : span;
        // Where the inner figure has no pixels in this row, as within the pen width of the top or
        // bottom, the pen takes the whole outer span and the brush gets none.
        if (inside.first >= inside.last) inside = {span.last, span.last};
        if (brushPainter) brushPainter->Fill(y, inside.first, inside.last);
        if (penPainter) {
            penPainter->Fill(y, span.first, inside.first);
            penPainter->Fill(y, inside.last, span.last);
        }
    }
    return true;
}

}  // namespace

void FillRect(DeviceContext& dc, const TRect& rect, const BrushHandle& brush) {
    const auto painter = SpanPainter::OfBrush(dc, brush);
    if (!painter) return;
    const int firstRow = std::max(rect.Top, 0);
    const int lastRow = std::min(rect.Bottom, painter->Rows());
    // Columns are left to the painter, which clips them to the picture and the clip rectangle.
    for (int y = firstRow; y < lastRow; ++y) painter->Fill(y, rect.Left, rect.Right);
}

bool Rectangle(DeviceContext& dc, int left, int top, int right, int bottom) {
    return DrawFigure(dc, left, top, right, bottom, 0, 0);
}

bool Ellipse(DeviceContext& dc, int left, int top, int right, int bottom) {
    auto extent = [](int from, int to) {
        return static_cast<int>(std::min<int64_t>(std::llabs(int64_t{to} - from), kCoordinateLimit));
    };
    // Corners as large as the figure make its four quarter ellipses meet, which draws the full
    // ellipse.
    return DrawFigure(dc, left, top, right, bottom, extent(left, right), extent(top, bottom));
}

bool RoundRect(DeviceContext& dc, int left, int top, int right, int bottom, int cornerWidth,
               int cornerHeight) {
    return DrawFigure(dc, left, top, right, bottom, cornerWidth, cornerHeight);
}

PlatformColor SetPixel(DeviceContext& dc, int x, int y, PlatformColor color) {
    const auto pixels = Target(dc);
    if (!pixels || x < 0 || y < 0 || x >= pixels->Width() || y >= pixels->Rows()) {
        return CLR_INVALID;
    }
    pixels->Set(x, y, color);
    // Reading back returns the colour actually stored, which for a palette bitmap can differ from
    // the one asked for.
    return pixels->Get(x, y);
}

PlatformColor GetPixel(const DeviceContext& dc, int x, int y) {
    const auto pixels = Target(dc);
    if (!pixels || x < 0 || y < 0 || x >= pixels->Width() || y >= pixels->Rows()) {
        return CLR_INVALID;
    }
    return pixels->Get(x, y);
}

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const int64_t product = static_cast<int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude = std::llabs(product);
    const int64_t divisor = std::llabs(static_cast<int64_t>(c));
    // Rounding works on magnitudes so that halves go away from zero: MulDiv(5, 3, 2) is 8 and
    // MulDiv(-5, 3, 2) is -8.
    const int64_t quotient = (magnitude + divisor / 2) / divisor;
    if (quotient > std::numeric_limits<int>::max()) return -1;
    return static_cast<int>(negative ? -quotient : quotient);
}

}  // namespace vantrel
