/*
 * Draws part of an image into a rectangle of a painter, mirroring it when needed. Ordered puts
 * each rectangle's edges in order and records which axes were swapped. The swaps of both
 * rectangles and the mirror flags combine by exclusive-or. When a flip remains, the painter is
 * scaled by -1 about the destination's centre for one draw.
 */
#include "imaging_view/smooth_stretch.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

// The rectangle with its edges in order, and whether they were swapped on each axis.
struct TOrderedRect {
    QRectF Rect;
    bool SwappedX = false;
    bool SwappedY = false;
};

TOrderedRect Ordered(const TRect& r) {
    const double left = std::min(r.Left, r.Right), top = std::min(r.Top, r.Bottom);
    return {QRectF(left, top, std::abs(static_cast<double>(r.Right) - r.Left), std::abs(static_cast<double>(r.Bottom) - r.Top)),
            r.Right < r.Left, r.Bottom < r.Top};
}

}  // namespace

void StretchRect(QPainter& painter, const TRect& dest, const QImage& image, const TRect& source,
                 bool mirrorHorizontally, bool mirrorVertically) {
    const TOrderedRect d = Ordered(dest), s = Ordered(source);
    if (d.Rect.isEmpty() || s.Rect.isEmpty()) return;
    // Example: dest and source both swapped on X cancel out, and mirrorHorizontally = true then
    // flips the picture.
    const bool flipX = (d.SwappedX != s.SwappedX) != mirrorHorizontally;
    const bool flipY = (d.SwappedY != s.SwappedY) != mirrorVertically;
    if (!flipX && !flipY) {
        painter.drawImage(d.Rect, image, s.Rect);
        return;
    }
    painter.save();
    // Scaling about the centre leaves the destination rectangle where it is. save and restore undo
    // the transform for later drawing.
    const QPointF centre = d.Rect.center();
    painter.translate(centre);
    painter.scale(flipX ? -1 : 1, flipY ? -1 : 1);
    painter.translate(-centre);
    painter.drawImage(d.Rect, image, s.Rect);
    painter.restore();
}

}  // namespace vantrel
