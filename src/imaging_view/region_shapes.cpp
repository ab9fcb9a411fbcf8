#include "imaging_view/region_shapes.h"

#include <algorithm>

#include <QPainterPath>
#include <QPolygon>

namespace vantrel {
namespace {

QRect OrderedRect(const TRect& r) {
    const int left = std::min(r.Left, r.Right), top = std::min(r.Top, r.Bottom);
    return QRect(left, top, std::max(r.Left, r.Right) - left, std::max(r.Top, r.Bottom) - top);
}

}  // namespace

// Halves are united first so that every merge joins regions of like size, which keeps a union
// of thousands of strips and cells fast.
QRegion RectsRegion(std::span<const TRect> rects) {
    if (rects.empty()) return {};
    if (rects.size() == 1) return QRegion(OrderedRect(rects.front()));
    const size_t half = rects.size() / 2;
    return RectsRegion(rects.first(half)).united(RectsRegion(rects.subspan(half)));
}

QRegion PolygonRegion(const std::vector<TPoint>& points) {
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const TPoint& point : points) polygon << QPoint(point.X, point.Y);
    return QRegion(polygon, Qt::WindingFill);
}

QRegion RoundRectRegion(const TRect& rect, int32_t ellipseWidth, int32_t ellipseHeight) {
    const QRect box = OrderedRect(rect);
    if (ellipseWidth <= 0 || ellipseHeight <= 0) return QRegion(box);
    QPainterPath path;
    path.addRoundedRect(QRectF(box), ellipseWidth / 2.0, ellipseHeight / 2.0);
    return QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill);
}

}  // namespace vantrel
