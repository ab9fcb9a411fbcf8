// Drawing of the vector objects: over the back buffer in screen coordinates, or onto an image
// in bitmap coordinates; with antialiasing each object is drawn at twice the size on its own
// transparent layer and scaled down, which also carries its soft shadow.
#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "imaging/model/saturated_int.h"
#include "imaging/proc/ie_grey_filters.h"
#include "imaging_view/ie_bitmap_qimage.h"
#include "imaging_view/ievect_measure.h"
#include "imaging_view/ievect_qt_styles.h"
#include "imaging_view/zozoz_ud_vect.h"

namespace vantrel {

struct TZozozUdVect::DrawContext {
    bool Screen = true;  // screen coordinates, else bitmap pixels
    double ZX = 1, ZY = 1;
    QRect Visible;       // output area objects must touch to be drawn (screen only)

    QPoint Map(const TZozozUdVect& view, int x, int y) const {
        return Screen ? QPoint(view.BitmapToScreenX(x), view.BitmapToScreenY(y)) : QPoint(x, y);
    }
};

namespace {

constexpr int kGripHalf = 4;

// The rectangle whose outline covers the pixels of box, edges included (Qt draws one pixel
// beyond the rectangle's right and bottom edges).
QRect Outline(const QRect& box) { return box.adjusted(0, 0, -1, -1); }

// Filled triangle at the end point: 1 base on the end, 2 arrow head with its tip on the end.
void DrawLineEndShape(QPainter& painter, int shape, QPointF end, QPointF other, double width, double length) {
    if (shape != 1 && shape != 2) return;
    const double dx = other.x() - end.x(), dy = other.y() - end.y();
    const double distance = std::hypot(dx, dy);
    if (distance == 0) return;
    const QPointF unit(dx / distance, dy / distance), across(-unit.y() * width / 2, unit.x() * width / 2);
    const QPointF inner = end + unit * length;
    const QPointF base = shape == 1 ? end : inner, apex = shape == 1 ? inner : end;
    const QPointF corners[] = {base + across, base - across, apex};
    painter.drawPolygon(corners, 3);
}

// The box of the pixels of an image that are not fully transparent; empty for none.
QRect InkBounds(const QImage& layer) {
    int left = layer.width(), right = -1, top = -1, bottom = -1;
    for (int y = 0; y < layer.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        int first = 0;
        while (first < layer.width() && qAlpha(row[first]) == 0) ++first;
        if (first == layer.width()) continue;
        int last = layer.width() - 1;
        while (qAlpha(row[last]) == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0) top = y;
        bottom = y;
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The part of an object's layer around its ink with the soft shadow added under the object.
QImage ShadowedPart(const QImage& layer, const QRect& ink, const TIEVSoftShadow& shadow, int factor, QRect& area) {
    const double radius = shadow.Radius * factor;
    const int offsetX = shadow.OffsetX * factor, offsetY = shadow.OffsetY * factor;
    const int margin = IESoftShadowMargin(offsetX, offsetY, radius);
    area = ink.adjusted(-margin, -margin, margin, margin) & layer.rect();
    const auto work = IEBitmapFromQImage(layer.copy(area).convertToFormat(QImage::Format_ARGB32));
    const QRect object = ink.translated(-area.topLeft());
    IESoftShadow(*work, offsetX, offsetY, radius, object.left(), object.top(), object.right(), object.bottom());
    QImage part = IEBitmapToQImage(*work).convertToFormat(QImage::Format_ARGB32);
    TIEBitmap& alpha = *work->GetAlphaChannel();
    for (int y = 0; y < part.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(part.scanLine(y));
        const uint8_t* opacity = alpha.GetScanLine(y);
        for (int x = 0; x < part.width(); ++x) row[x] = (row[x] & 0xFFFFFF) | (QRgb{opacity[x]} << 24);
    }
    return part;
}

}  // namespace

void TZozozUdVect::SetZoomObjectsWidth(bool value) {
    zoomObjectsWidth_ = value;
    Update();
}

void TZozozUdVect::SetBitmapResampleFilter(TResampleFilter value) {
    bitmapResampleFilter_ = value;
    Update();
}

void TZozozUdVect::SetObjAntialias(bool value) {
    if (objAntialias_ == value) return;
    objAntialias_ = value;
    Update();
}

void TZozozUdVect::DrawOverBackBuffer(QImage& image) {
    drawnCount_ = 0;
    DrawContext context;
    context.ZX = ZoomX() / 100;
    context.ZY = ZoomY() / 100;
    context.Visible = QRect(OffsetX(), OffsetY(), ExtentX(), ExtentY());
    DrawObjectsOntoWith(image, context, objAntialias_, -1);
    QPainter painter(&image);
    DrawSelectionGrips(painter, context);
    DrawPolylinePoints(painter);
    DrawFeedback(painter, context);
}

void TZozozUdVect::DrawObjectsOntoImage(QImage& image, bool antialias, int hobj) {
    DrawContext context;
    context.Screen = false;
    DrawObjectsOntoWith(image, context, antialias, hobj);
}

void TZozozUdVect::DrawObjectsIntoImage(bool antialias) {
    TIEBitmap* picture = GetIEBitmap();
    if (!picture) return;
    QImage image = IEBitmapToQImage(*picture);
    DrawObjectsOntoImage(image, antialias, -1);
    if (picture->GetPixelFormat() == ie24RGB) {
        IECopyQImageToBitmap(image, *picture);
    } else {
        const auto drawn = IEBitmapFromQImage(image.convertToFormat(QImage::Format_RGB888));
        const TIEPixelFormat format = picture->GetPixelFormat();
        picture->Assign(*drawn);
        picture->ConvertToPixelFormat(format);
    }
    Update();
    ImageChange();
}

void TZozozUdVect::DrawObjectsOntoWith(QImage& image, const DrawContext& context, bool antialias, int hobj) {
    for (const int candidate : zOrder_) {
        if (hobj != -1 && candidate != hobj) continue;
        TIEVObjectRecord& record = records_[static_cast<size_t>(candidate)];
        const bool layered = antialias || record.SoftShadow.Enabled || record.Transparency < 255;
        if (!layered) {
            QPainter painter(&image);
            DrawObject(record, candidate, painter, context);
            continue;
        }
        // The object on its own transparent layer (twice the size when antialiased), merged down
        // through its transparency, with its shadow under it.
        const int factor = antialias ? 2 : 1;
        QImage layer(image.size() * factor, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        bool drawn = false;
        {
            QPainter painter(&layer);
            painter.scale(factor, factor);
            drawn = DrawObject(record, candidate, painter, context);
        }
        if (!drawn) continue;
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(std::clamp(record.Transparency, 0, 255) / 255.0);
        const QRect ink = record.SoftShadow.Enabled ? InkBounds(layer) : QRect();
        if (ink.isEmpty()) {
            painter.drawImage(image.rect(), layer);
            continue;
        }
        QRect area;
        const QImage part = ShadowedPart(layer, ink, record.SoftShadow, factor, area);
        painter.drawImage(QRectF(QPointF(area.topLeft()) / factor, QSizeF(area.size()) / factor), part);
    }
}

bool TZozozUdVect::DrawObject(TIEVObjectRecord& record, int hobj, QPainter& painter, const DrawContext& context) {
    if (record.Highlight) record.PenWidth = 1;
    if (!record.Visible()) return false;
    const QPoint a = context.Map(*this, record.X1, record.Y1), b = context.Map(*this, record.X2, record.Y2);
    QPoint farCorner = b;
    if (record.Kind == ievkBitmap) {
        // Pictures cover whole zoomed pixels.
        const QPoint beyond = context.Map(*this, record.X2 + 1, record.Y2 + 1);
        if (context.ZX != 1) farCorner.setX(beyond.x() - 1);
        if (context.ZY != 1) farCorner.setY(beyond.y() - 1);
    }
    const QRect box = QRect(a, farCorner).normalized();
    if (context.Screen && !box.adjusted(-1, -1, 1, 1).intersects(context.Visible)) return false;

    const int width = zoomObjectsWidth_ ? SaturatedTrunc(std::ceil(std::max(std::min(context.ZX, context.ZY) * record.PenWidth, 1.0)))
                                        : record.PenWidth;
    record.DrawnPenWidth = width;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, painter.transform().m11() > 1);
    painter.setPen(QPen(ToQColor(record.PenColor), width, ToQtPenStyle(record.PenStyle), Qt::SquareCap, Qt::MiterJoin));
    bool handled = false;
    if (OnBeforeDrawObject) OnBeforeDrawObject(*this, hobj, painter, QRect(a, b), handled);
    if (!handled) DrawRecordShape(record, painter, context, QRect(a, farCorner));
    if (OnAfterDrawObject) OnAfterDrawObject(*this, hobj, painter, QRect(a, b));
    painter.restore();
    if (record.Kind >= ievkLine && record.Kind <= ievkLabelledLine) ++drawnCount_;
    return true;
}

void TZozozUdVect::DrawRecordShape(TIEVObjectRecord& record, QPainter& painter, const DrawContext& context, const QRect& corners) {
    const QRect box = corners.normalized();
    if (record.Kind != ievkLine && record.Kind != ievkLabelledLine) painter.setBrush(ToQtBrush(record.BrushColor, record.BrushStyle));
    switch (record.Kind) {
    case ievkLine:
    case ievkLabelledLine: {
        QPen pen = painter.pen();
        if (pen.width() > 1) {
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        }
        painter.setPen(pen);
        painter.drawLine(corners.topLeft(), corners.bottomRight());
        painter.setBrush(ToQtBrush(record.BrushColor, record.BrushStyle));
        painter.setPen(QPen(pen.color(), 1));
        const double shapeWidth = std::trunc(record.ShapeWidth * context.ZX), shapeLength = std::trunc(record.ShapeLength * context.ZY);
        DrawLineEndShape(painter, record.BeginShape, corners.topLeft(), corners.bottomRight(), shapeWidth, shapeLength);
        DrawLineEndShape(painter, record.EndShape, corners.bottomRight(), corners.topLeft(), shapeWidth, shapeLength);
        if (record.Kind == ievkLabelledLine && !record.Text.empty()) {
            const QPoint end = record.LabelPosition == 1 ? corners.bottomRight() : corners.topLeft();
            const QPoint other = record.LabelPosition == 1 ? corners.topLeft() : corners.bottomRight();
            painter.setFont(IEVLogFontToQFont(record.Font, context.ZY));
            const QSize size = painter.fontMetrics().size(0, QString::fromStdString(record.Text)) + QSize(4, 2);
            const QPoint origin(end.x() <= other.x() ? end.x() - size.width() : end.x(), end.y() <= other.y() ? end.y() - size.height() : end.y());
            painter.setPen(QPen(ToQColor(record.PenColor), 1));
            painter.setBrush(ToQtBrush(record.LabelBrushColor, record.LabelBrushStyle));
            painter.drawRect(QRect(origin, size));
            painter.drawText(QRect(origin, size), Qt::AlignCenter, QString::fromStdString(record.Text));
        }
        break;
    }
    case ievkBox:
        if (record.Highlight) {
            painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            painter.fillRect(box.adjusted(0, 0, 1, 1), ToQColor(record.BrushColor));
        } else {
            painter.drawRect(Outline(box));
        }
        break;
    case ievkEllipse:
        painter.drawEllipse(Outline(box));
        break;
    case ievkArc: {
        // The angles run clockwise on screen (y grows downwards); the arc goes counter-clockwise
        // from the start point to the end point, all round when they meet.
        const double start = record.ArcStart * 180 / std::numbers::pi, end = record.ArcEnd * 180 / std::numbers::pi;
        double span = std::fmod(start - end, 360.0);
        if (span <= 0) span += 360;
        painter.drawArc(Outline(box), static_cast<int>(std::lround(-start * 16)), static_cast<int>(std::lround(span * 16)));
        break;
    }
    case ievkBitmap:
        DrawBitmapObject(record, painter, box);
        break;
    case ievkText:
        DrawTextObject(record, painter, context, box);
        break;
    case ievkMemo:
        DrawMemoObject(record, painter, context.ZY, box);
        break;
    case ievkRuler:
        DrawRuler(record, painter, context, corners.topLeft(), corners.bottomRight());
        break;
    case ievkPolyline: {
        if (record.PolyPoints.empty()) break;
        record.ScreenPoints = PolylineBitmapPoints(record);
        for (QPoint& point : record.ScreenPoints) point = context.Map(*this, point.x(), point.y());
        const int count = static_cast<int>(record.ScreenPoints.size());
        if (record.PolyClosed) {
            painter.drawPolygon(record.ScreenPoints.data(), count);
        } else {
            painter.drawPolyline(record.ScreenPoints.data(), count);
        }
        break;
    }
    case ievkAngle:
        DrawAngle(record, painter, context);
        break;
    default:
        break;
    }
}

void TZozozUdVect::DrawBitmapObject(TIEVObjectRecord& record, QPainter& painter, const QRect& box) {
    TIEBitmap* picture = GetSharedBitmap(record.BitmapIndex);
    if (!picture) {
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
        painter.drawRect(Outline(box));
        return;
    }
    // Pictures are stretched smoothly only with a filter, and never while a drag redraws them at
    // every mouse move.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, bitmapResampleFilter_ != rfNone && !dragging_);
    painter.drawImage(QRect(box.topLeft(), box.size()), IEBitmapToQImage(*picture));
    if (record.BitmapBorder) {
        const int width = painter.pen().width();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ToQColor(record.PenColor), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(QRectF(box).adjusted(width / 2.0, width / 2.0, 1 - width / 2.0, 1 - width / 2.0));
    }
}

void TZozozUdVect::DrawTextObject(TIEVObjectRecord& record, QPainter& painter, const DrawContext& context, const QRect& box) {
    if (!record.HasText) return;
    if (&record == GetObjectRecord(editedObject_)) {
        // The editor shows the text; only a frame just outside the box marks the object.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ToQColor(record.PenColor), 1));
        painter.drawRect(box.adjusted(-1, -1, 0, 0));
        return;
    }
    const bool curved = record.Kind == ievkText && !record.Curve.empty() && !record.Text.empty();
    if (!curved) painter.drawRect(Outline(box));
    QFont font = IEVLogFontToQFont(record.Font, context.ZY);
    if (record.Font.Height == 0) font.setPixelSize(std::max(1, box.height()));
    painter.setFont(font);
    painter.setPen(ToQColor(record.PenColor));
    if (curved) {
        DrawCurvedText(record, painter, box);
        return;
    }
    if (record.Kind == ievkText && record.Font.Escapement != 0) {
        DrawRotatedText(record, painter, box);
        return;
    }
    static constexpr int kAlignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    const int align = record.TextAlign < std::size(kAlignments) ? kAlignments[record.TextAlign] : Qt::AlignLeft;
    painter.setClipRect(box.adjusted(0, 0, 1, 1), Qt::IntersectClip);
    painter.drawText(box, align | Qt::AlignVCenter, QString::fromStdString(record.Text));
}

std::string TZozozUdVect::RulerMeasureText(const TIEVObjectRecord& record) const {
    double ux = 1, uy = 1;
    ComputeUnitsPerPixel(ux, uy, record.RulerUnit);
    const double value = std::hypot(std::abs(record.X2 - record.X1 + 1) * ux, std::abs(record.Y2 - record.Y1 + 1) * uy);
    return IEFormatMeasure(value, FloatDigits, floatPrecision_) + " " + IEUnitText(record.RulerUnit);
}

void TZozozUdVect::DrawRuler(TIEVObjectRecord& record, QPainter& painter, const DrawContext& context, QPoint a, QPoint b) {
    if (a == b) return;
    painter.drawLine(a, b);
    painter.setFont(IEVLogFontToQFont(record.Font, context.ZY));
    if (record.RulerType == 0) {
        DrawRulerTicks(record, painter, a, b, context.ZX, context.ZY);
        return;
    }
    const double length = std::hypot(double(b.x() - a.x()), double(b.y() - a.y()));
    const double angle = std::atan2(double(b.y() - a.y()), double(b.x() - a.x()));
    const QPointF across(-std::sin(angle), std::cos(angle));
    const double tick = std::trunc(9 * std::min(context.ZX, context.ZY));
    painter.drawLine(QPointF(a) - across * tick, QPointF(a) + across * tick);
    painter.drawLine(QPointF(b) - across * tick, QPointF(b) + across * tick);
    QString text = QString::fromStdString(RulerMeasureText(record));
    if (record.RulerType == 1) text = " " + text;
    if (record.RulerType == 3) text += " ";
    const double textWidth = painter.fontMetrics().horizontalAdvance(text);
    const double along = record.RulerType == 1 ? 0 : record.RulerType == 2 ? (length - textWidth) / 2 : length - textWidth;
    painter.save();
    painter.translate(a);
    painter.rotate(angle * 180 / std::numbers::pi);
    painter.drawText(QPointF(along, -painter.fontMetrics().descent() - 2), text);
    painter.restore();
}

void TZozozUdVect::DrawAngle(TIEVObjectRecord& record, QPainter& painter, const DrawContext& context) {
    constexpr int kUnset = -1000000;
    std::vector<QPoint> points;
    for (const QPoint& point : record.AnglePoints) {
        if (point.x() == kUnset) {
            // The angle being created follows the mouse with its next point.
            if (&record == GetObjectRecord(angleHandle_) && angleFeedback_) points.push_back(context.Map(*this, angleFeedback_->x(), angleFeedback_->y()));
            break;
        }
        points.push_back(context.Map(*this, point.x(), point.y()));
    }
    if (points.empty()) return;
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    if (points.size() < 3) return;
    const double angle = AngleAtVertex(points[0], points[1], points[2]);
    painter.setFont(IEVLogFontToQFont(record.Font, context.ZY));
    painter.drawText(points[1], QString::fromStdString(IEFormatMeasure(angle, FloatDigits, floatPrecision_)) + QChar(0x00B0));
    const double d0 = std::hypot(double(points[0].x() - points[1].x()), double(points[0].y() - points[1].y()));
    const double d2 = std::hypot(double(points[2].x() - points[1].x()), double(points[2].y() - points[1].y()));
    const int radius = std::min(static_cast<int>(d0) / 4, static_cast<int>(d2) / 4);
    const double start = std::atan2(-(points[0].y() - points[1].y()), points[0].x() - points[1].x()) * 180 / std::numbers::pi;
    const double end = std::atan2(-(points[2].y() - points[1].y()), points[2].x() - points[1].x()) * 180 / std::numbers::pi;
    double span = std::fmod(end - start, 360.0);
    if (span < 0) span += 360;
    painter.drawArc(QRect(points[1] - QPoint(radius, radius), QSize(2 * radius, 2 * radius)), static_cast<int>(start * 16),
                    static_cast<int>(span * 16));
}

std::vector<QPoint> TZozozUdVect::ObjectGripPoints(int hobj) const {
    const TIEVObjectRecord& record = records_[static_cast<size_t>(hobj)];
    if (record.Kind == ievkAngle) {
        std::vector<QPoint> grips;
        for (const QPoint& point : record.AnglePoints) grips.emplace_back(BitmapToScreenX(point.x()), BitmapToScreenY(point.y()));
        return grips;
    }
    const int x1 = BitmapToScreenX(record.X1), y1 = BitmapToScreenY(record.Y1);
    const int x2 = BitmapToScreenX(record.X2), y2 = BitmapToScreenY(record.Y2);
    if (record.Kind == ievkLine || record.Kind == ievkRuler || record.Kind == ievkLabelledLine) return {{x1, y1}, {x2, y2}};
    const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    // Grip numbers 1..8: corners, then the middles of the left, right, top and bottom sides.
    return {{x1, y1}, {x2, y2}, {x2, y1}, {x1, y2}, {x1, my}, {x2, my}, {mx, y1}, {mx, y2}};
}

// What a creation or rubber-band drag shows: a ruler as it will be, other shapes as outlines
// drawn by inverting the pixels under them.
void TZozozUdVect::DrawFeedback(QPainter& painter, const DrawContext& context) {
    if (feedback_ == FeedbackShape::None) return;
    painter.save();
    if (feedback_ == FeedbackShape::Ruler) {
        TIEVObjectRecord ruler = template_;
        ruler.X1 = ScreenToBitmapX(feedbackFrom_.x());
        ruler.Y1 = ScreenToBitmapY(feedbackFrom_.y());
        ruler.X2 = ScreenToBitmapX(feedbackTo_.x());
        ruler.Y2 = ScreenToBitmapY(feedbackTo_.y());
        painter.setPen(QPen(ToQColor(ruler.PenColor), ruler.PenWidth));
        DrawRuler(ruler, painter, context, feedbackFrom_, feedbackTo_);
        painter.restore();
        return;
    }
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::black, 1, feedback_ == FeedbackShape::RubberBand ? Qt::DotLine : Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    const QRect box = QRect(feedbackFrom_, feedbackTo_).normalized();
    switch (feedback_) {
    case FeedbackShape::Line: painter.drawLine(feedbackFrom_, feedbackTo_); break;
    case FeedbackShape::Ellipse: painter.drawEllipse(Outline(box)); break;
    default: painter.drawRect(Outline(box)); break;
    }
    painter.restore();
}

QPoint TZozozUdVect::ScreenCentre(const TIEVObjectRecord& record) const {
    const int x1 = BitmapToScreenX(record.X1), x2 = BitmapToScreenX(record.X2);
    const int y1 = BitmapToScreenY(record.Y1), y2 = BitmapToScreenY(record.Y2);
    return QPoint((std::min(x1, x2) + std::max(x1, x2)) / 2, (std::min(y1, y2) + std::max(y1, y2)) / 2);
}

void TZozozUdVect::DrawSelectionGrips(QPainter& painter, const DrawContext& context) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    for (const int hobj : selected_) {
        if (!IsObject(hobj)) continue;
        for (const QPoint& grip : ObjectGripPoints(hobj)) {
            const QRect rect(grip - QPoint(kGripHalf, kGripHalf), grip + QPoint(kGripHalf, kGripHalf));
            if (rect.intersects(context.Visible)) painter.drawRect(rect);
        }
        if (!MoveByCentreGrip) continue;
        const QPoint centre = ScreenCentre(records_[static_cast<size_t>(hobj)]);
        const QPoint diamond[] = {centre - QPoint(0, kGripHalf), centre + QPoint(kGripHalf, 0), centre + QPoint(0, kGripHalf),
                                  centre - QPoint(kGripHalf, 0)};
        painter.drawPolygon(diamond, 4);
    }
}

}  // namespace vantrel
