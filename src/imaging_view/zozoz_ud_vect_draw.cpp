// Drawing of the vector objects: over the back buffer in screen coordinates, or onto an image
// in bitmap coordinates. Antialiased, transparent and shadowed objects go through the work layer
// (zozoz_ud_vect_layer.cpp); every part drawn beyond an object's box adds to the area merged.
#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "imaging/model/saturated_int.h"
#include "imaging_view/ie_bitmap_qimage.h"
#include "imaging_view/ievect_measure.h"
#include "imaging_view/ievect_qt_styles.h"
#include "imaging_view/zozoz_ud_vect_draw_context.h"

namespace vantrel {

namespace {

// Grips are squares reaching this many pixels on each side of the grip point. QRect includes both
// corners, so each grip covers 9 by 9 pixels.
constexpr int kGripHalf = 4;

// The rectangle whose outline covers the pixels of box, edges included (Qt draws one pixel
// beyond the rectangle's right and bottom edges).
QRect Outline(const QRect& box) { return box.adjusted(0, 0, -1, -1); }

// Filled triangle at the end point: 1 base on the end, 2 arrow head with its tip on the end.
// Returns the area drawn (empty for none).
QRectF DrawLineEndShape(QPainter& painter, int shape, QPointF end, QPointF other, double width, double length) {
    // Shape codes other than 1 and 2 draw nothing and return an empty area, so the caller's Grow
    // adds nothing.
    if (shape != 1 && shape != 2) return {};
    const double dx = other.x() - end.x(), dy = other.y() - end.y();
    const double distance = std::hypot(dx, dy);
    // When both ends meet there is no direction to point along. Returning here keeps the division
    // below from running with a zero distance.
    if (distance == 0) return {};
    // unit points from the end toward the other end, and across is perpendicular to it, half the
    // width long. For example, end (0,0), other (10,0) and width 6 give unit (1,0) and across
    // (0,3).
    const QPointF unit(dx / distance, dy / distance), across(-unit.y() * width / 2, unit.x() * width / 2);
    const QPointF inner = end + unit * length;
    // Continuing the example with length 8: inner is (8,0). Shape 1 has corners (0,3), (0,-3) and
    // apex (8,0), so it points into the line. Shape 2 has its base at (8,±3) and its tip on (0,0).
    const QPointF base = shape == 1 ? end : inner, apex = shape == 1 ? inner : end;
    const QPolygonF corners({base + across, base - across, apex});
    painter.drawPolygon(corners);
    // The rectangle is in painter coordinates; callers pass it to Grow, which maps it through the
    // painter's transform.
    return corners.boundingRect();
}

}  // namespace

// Update runs even when the value is unchanged.
void TZozozUdVect::SetZoomObjectsWidth(bool value) {
    zoomObjectsWidth_ = value;
    Update();
}

void TZozozUdVect::SetBitmapResampleFilter(TResampleFilter value) {
    bitmapResampleFilter_ = value;
    Update();
}

void TZozozUdVect::SetObjAntialias(bool value) {
    // Setting the same value returns early, so no redraw is asked for.
    if (objAntialias_ == value) return;
    objAntialias_ = value;
    Update();
}

// drawnCount_ starts at zero for each repaint; DrawObject adds one for each line-kind object it
// draws.
void TZozozUdVect::DrawOverBackBuffer(QImage& image) {
    drawnCount_ = 0;
    DrawContext context;
    // The zoom is divided by 100 to give the scale factor that Map and the zoomed pen width use.
    context.ZX = ZoomX() / 100;
    context.ZY = ZoomY() / 100;
    context.Visible = QRect(OffsetX(), OffsetY(), ExtentX(), ExtentY());
    // Passing -1 draws every object. The view's own work layer and shadow cache are reused from
    // one repaint to the next.
    DrawObjectsOntoWith(image, context, objAntialias_, -1, workLayer_, &shadowCache_);
    // Called once, after every object has gone through the shadow cache in this repaint.
    shadowCache_.EndRepaint();
    // This painter opens only after all objects are drawn, so grips, polyline points and feedback
    // always lie on top of the objects.
    QPainter painter(&image);
    DrawSelectionGrips(painter, context);
    DrawPolylinePoints(painter);
    DrawFeedback(painter, context);
}

void TZozozUdVect::DrawObjectsOntoImage(QImage& image, bool antialias, int hobj) {
    DrawContext context;
    // In bitmap coordinates Map returns points unchanged, and DrawObject skips its visibility
    // test.
    context.Screen = false;
    // No shadow cache is passed for this drawing.
    QImage layer;  // kept for this drawing only
    DrawObjectsOntoWith(image, context, antialias, hobj, layer, nullptr);
}

void TZozozUdVect::DrawObjectsIntoImage(bool antialias) {
    TIEBitmap* picture = GetIEBitmap();
    // Without a bitmap nothing is drawn, and neither Update nor ImageChange is called.
    if (!picture) return;
    QImage image = IEBitmapToQImage(*picture);
    DrawObjectsOntoImage(image, antialias, -1);
    // A 24-bit RGB bitmap is copied back directly. Any other format goes through RGB888 and is
    // then converted back, so the bitmap keeps its original pixel format.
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

void TZozozUdVect::DrawObjectsOntoWith(QImage& image, const DrawContext& context, bool antialias, int hobj, QImage& layer,
                                       TVectorShadowCache* shadows) {
    // Objects are drawn in z-order, so later entries cover earlier ones.
    for (const int candidate : zOrder_) {
        // A handle of -1 draws all objects. Any other value draws only that object, still at its
        // z-order place.
        if (hobj != -1 && candidate != hobj) continue;
        TIEVObjectRecord& record = records_[static_cast<size_t>(candidate)];
        // Antialiasing, a soft shadow or transparency below 255 sends the object through the work
        // layer. The layered path is given 2 when antialiasing and 1 otherwise.
        if (antialias || record.SoftShadow.Enabled || record.Transparency < 255) {
            DrawLayeredObject(image, record, candidate, context, antialias ? 2 : 1, layer, shadows);
            continue;
        }
        // Each opaque object gets a fresh painter, so no painter state carries over from the
        // previous object.
        QPainter painter(&image);
        DrawObject(record, candidate, painter, context);
    }
}

bool TZozozUdVect::DrawObject(TIEVObjectRecord& record, int hobj, QPainter& painter, const DrawContext& context) {
    // A highlighted object's pen width is set to 1 on the record itself, so the change stays after
    // drawing.
    if (record.Highlight) record.PenWidth = 1;
    // Invisible objects return false, are not counted and leave DrawnPenWidth unchanged.
    if (!record.Visible()) return false;
    const QPoint a = context.Map(*this, record.X1, record.Y1), b = context.Map(*this, record.X2, record.Y2);
    QPoint farCorner = b;
    // The far corner is moved to the pixel just before the start of the next bitmap pixel, so the
    // last bitmap pixel fills its whole zoomed block. For example, if X2 maps to 36 and X2+1 maps
    // to 40, the far corner's x becomes 39. At zoom 1 it stays at b.
    if (record.Kind == ievkBitmap) {
        // Pictures cover whole zoomed pixels.
        const QPoint beyond = context.Map(*this, record.X2 + 1, record.Y2 + 1);
        if (context.ZX != 1) farCorner.setX(beyond.x() - 1);
        if (context.ZY != 1) farCorner.setY(beyond.y() - 1);
    }
    // The box is normalized because X1 may exceed X2.
    const QRect box = QRect(a, farCorner).normalized();
    // Only screen drawing is culled. A one-pixel margin keeps objects that touch the visible
    // area's edge.
    if (context.Screen && !box.adjusted(-1, -1, 1, 1).intersects(context.Visible)) return false;

    // With zoomed widths, the pen is the smaller zoom times PenWidth, at least 1 and rounded up.
    // For example, ZX 1.5, ZY 2 and PenWidth 3 give 4.5, which becomes 5. ZX 0.25 with PenWidth 2
    // gives 0.5, which becomes 1.
    const int width = zoomObjectsWidth_ ? SaturatedTrunc(std::ceil(std::max(std::min(context.ZX, context.ZY) * record.PenWidth, 1.0)))
                                        : record.PenWidth;
    record.DrawnPenWidth = width;
    painter.save();
    // Antialiasing is on only when the painter's transform scales x by more than 1.
    painter.setRenderHint(QPainter::Antialiasing, painter.transform().m11() > 1);
    painter.setPen(QPen(ToQColor(record.PenColor), width, ToQtPenStyle(record.PenStyle), Qt::SquareCap, Qt::MiterJoin));
    // The object's own box enters Drawn first; later parts add only what they draw beyond it.
    context.Grow(painter, box);
    // On the work layer only the area the object reaches is drawn and merged: handlers draw within
    // the object's box, which that area holds, and are not called while the area is measured.
    const auto handler = [&](const auto& call) {
        if (context.Measuring) return;
        if (!context.Layered) return call();
        painter.save();
        // The clip is the box widened by the pen width, plus one more on the right and bottom. For
        // example, width 3 and box (10,10)-(20,20) clip to (7,7)-(24,24).
        painter.setClipRect(box.adjusted(-width, -width, width + 1, width + 1), Qt::IntersectClip);
        call();
        painter.restore();
    };
    bool handled = false;
    // If a handler sets handled, the default shape is skipped. Handlers get QRect(a, b), which is
    // neither normalized nor widened for bitmaps. While measuring, the handler is not called, so
    // handled stays false and the default shape's area is the one measured.
    if (OnBeforeDrawObject) handler([&] { OnBeforeDrawObject(*this, hobj, painter, QRect(a, b), handled); });
    // The shape gets the widened far corner, so bitmaps cover whole zoomed pixels.
    if (!handled) DrawRecordShape(record, painter, context, QRect(a, farCorner));
    if (OnAfterDrawObject) handler([&] { OnAfterDrawObject(*this, hobj, painter, QRect(a, b)); });
    // Restoring here undoes the pen, brush, hints, clips and composition mode that the shape
    // drawing set.
    painter.restore();
    // The count covers only the kinds from ievkLine to ievkLabelledLine, and it counts them even
    // when a handler drew them.
    if (!context.Measuring && record.Kind >= ievkLine && record.Kind <= ievkLabelledLine) ++drawnCount_;
    return true;
}

void TZozozUdVect::DrawRecordShape(TIEVObjectRecord& record, QPainter& painter, const DrawContext& context, const QRect& corners) {
    // corners keeps the drawn direction for lines and rulers; box is normalized for the area
    // shapes.
    const QRect box = corners.normalized();
    // A line needs no brush for its stroke; its end shapes get the brush after the stroke is
    // drawn.
    if (record.Kind != ievkLine && record.Kind != ievkLabelledLine) painter.setBrush(ToQtBrush(record.BrushColor, record.BrushStyle));
    switch (record.Kind) {
    case ievkLine:
    case ievkLabelledLine: {
        QPen pen = painter.pen();
        // Pens wider than 1 get round caps and joins; a 1-pixel line keeps its square cap.
        if (pen.width() > 1) {
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        }
        painter.setPen(pen);
        painter.drawLine(corners.topLeft(), corners.bottomRight());
        painter.setBrush(ToQtBrush(record.BrushColor, record.BrushStyle));
        // End shapes are outlined with a 1-pixel pen in the line's color.
        painter.setPen(QPen(pen.color(), 1));
        // The shape width follows ZX and the length follows ZY, both truncated. For example,
        // ShapeWidth 10 becomes 15 at ZX 1.5 and 2 at ZX 0.25.
        const double shapeWidth = std::trunc(record.ShapeWidth * context.ZX), shapeLength = std::trunc(record.ShapeLength * context.ZY);
        context.Grow(painter, DrawLineEndShape(painter, record.BeginShape, corners.topLeft(), corners.bottomRight(), shapeWidth, shapeLength));
        context.Grow(painter, DrawLineEndShape(painter, record.EndShape, corners.bottomRight(), corners.topLeft(), shapeWidth, shapeLength));
        if (record.Kind == ievkLabelledLine && !record.Text.empty()) {
            // LabelPosition 1 puts the label at the second corner; any other value puts it at the
            // first.
            const QPoint end = record.LabelPosition == 1 ? corners.bottomRight() : corners.topLeft();
            const QPoint other = record.LabelPosition == 1 ? corners.topLeft() : corners.bottomRight();
            painter.setFont(IEVLogFontToQFont(record.Font, context.ZY));
            // The label box is the text size plus 4 pixels across and 2 down for padding.
            const QSize size = painter.fontMetrics().size(0, QString::fromStdString(record.Text)) + QSize(4, 2);
            // The label sits outside the line, beyond its end. For example, end (10,10), other
            // (50,40) and size 30×16 give origin (-20,-6).
            const QPoint origin(end.x() <= other.x() ? end.x() - size.width() : end.x(), end.y() <= other.y() ? end.y() - size.height() : end.y());
            painter.setPen(QPen(ToQColor(record.PenColor), 1));
            painter.setBrush(ToQtBrush(record.LabelBrushColor, record.LabelBrushStyle));
            painter.drawRect(QRect(origin, size));
            painter.drawText(QRect(origin, size), Qt::AlignCenter, QString::fromStdString(record.Text));
            context.Grow(painter, QRect(origin, size));
        }
        break;
    }
    case ievkBox:
        if (record.Highlight) {
            // The highlight ANDs the brush color into the pixels under it. The fill is one pixel
            // larger on the right and bottom so it covers the edge pixels.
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
        // fmod can return a negative value, so 360 is added to it. Equal start and end give 360, a
        // full ellipse. For example, start 0 and end 90 give -90, which becomes 270. Start 90 and
        // end 0 give 90.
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
        DrawMemoObject(record, painter, context, box);
        break;
    case ievkRuler:
        DrawRuler(record, painter, context, corners.topLeft(), corners.bottomRight());
        break;
    case ievkPolyline: {
        // A polyline without points draws nothing and adds no area.
        if (record.PolyPoints.empty()) break;
        // ScreenPoints are rebuilt from the bitmap points at each draw and stay on the record
        // afterwards.
        record.ScreenPoints = PolylineBitmapPoints(record);
        for (QPoint& point : record.ScreenPoints) point = context.Map(*this, point.x(), point.y());
        const int count = static_cast<int>(record.ScreenPoints.size());
        context.Grow(painter, QPolygon(QList<QPoint>(record.ScreenPoints.begin(), record.ScreenPoints.end())).boundingRect());
        // A closed polyline is drawn as a polygon, so it is filled with the brush.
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
    // A missing picture is drawn as a crossed box in the current pen.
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
        // The border uses the pen width DrawObject set, which is the zoomed width when
        // zoomObjectsWidth_ is on.
        const int width = painter.pen().width();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ToQColor(record.PenColor), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // The border rectangle is inset by half the pen width so the stroke falls over the box
        // rather than centred on its edge.
        painter.drawRect(QRectF(box).adjusted(width / 2.0, width / 2.0, 1 - width / 2.0, 1 - width / 2.0));
    }
}

void TZozozUdVect::DrawTextObject(TIEVObjectRecord& record, QPainter& painter, const DrawContext& context, const QRect& box) {
    // Without HasText nothing is drawn at all, not even the box.
    if (!record.HasText) return;
    if (&record == GetObjectRecord(editedObject_)) {
        // The editor shows the text; only a frame just outside the box marks the object.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ToQColor(record.PenColor), 1));
        painter.drawRect(box.adjusted(-1, -1, 0, 0));
        return;
    }
    const bool curved = record.Kind == ievkText && !record.Curve.empty() && !record.Text.empty();
    // Curved text has no box outline. Other text draws its box with the object's pen and brush
    // first.
    if (!curved) painter.drawRect(Outline(box));
    // The font is scaled by ZY and depends on the box height.
    painter.setFont(IEVTextObjectFont(record.Font, context.ZY, box.height()));
    painter.setPen(ToQColor(record.PenColor));
    if (curved) {
        DrawCurvedText(record, painter, context, box);
        return;
    }
    if (record.Kind == ievkText && record.Font.Escapement != 0) {
        DrawRotatedText(record, painter, box);
        return;
    }
    static constexpr int kAlignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    // TextAlign values 0 to 3 choose left, right, centred or justified; any larger value falls
    // back to left.
    const int align = record.TextAlign < std::size(kAlignments) ? kAlignments[record.TextAlign] : Qt::AlignLeft;
    // The clip keeps text inside the box, one pixel past it on the right and bottom to include the
    // edges. It lasts until DrawObject restores the painter.
    painter.setClipRect(box.adjusted(0, 0, 1, 1), Qt::IntersectClip);
    painter.drawText(box, align | Qt::AlignVCenter, QString::fromStdString(record.Text));
}

std::string TZozozUdVect::RulerMeasureText(const TIEVObjectRecord& record) const {
    double ux = 1, uy = 1;
    ComputeUnitsPerPixel(ux, uy, record.RulerUnit);
    // The +1 counts both end pixels when X2 is not less than X1. For example, X1 0 and X2 2 give 3
    // pixels across before scaling by ux.
    const double value = std::hypot(std::abs(record.X2 - record.X1 + 1) * ux, std::abs(record.Y2 - record.Y1 + 1) * uy);
    return IEFormatMeasure(value, FloatDigits, floatPrecision_) + " " + IEUnitText(record.RulerUnit);
}

void TZozozUdVect::DrawRuler(TIEVObjectRecord& record, QPainter& painter, const DrawContext& context, QPoint a, QPoint b) {
    // A ruler whose two points coincide draws nothing and adds no area.
    if (a == b) return;
    painter.drawLine(a, b);
    painter.setFont(IEVLogFontToQFont(record.Font, context.ZY));
    QString text = QString::fromStdString(RulerMeasureText(record));
    // Ticks, the numbers beside them and the measure along the line stay within this reach.
    const QFontMetrics metrics = painter.fontMetrics();
    // The reach is 12 times the larger zoom (truncated), plus three text heights, plus the
    // measure's width with two spaces. The area is grown by this reach on every side.
    const double reach = std::trunc(12 * std::max(context.ZX, context.ZY)) + 3 * metrics.height() + metrics.horizontalAdvance(text + "  ");
    context.Grow(painter, QRectF(QPointF(a), QPointF(b)).normalized().adjusted(-reach, -reach, reach, reach));
    // Type 0 draws ticks; every other type draws end bars and the measure text along the line.
    if (record.RulerType == 0) {
        DrawRulerTicks(record, painter, a, b, context.ZX, context.ZY);
        return;
    }
    const double length = std::hypot(double(b.x() - a.x()), double(b.y() - a.y()));
    const double angle = std::atan2(double(b.y() - a.y()), double(b.x() - a.x()));
    const QPointF across(-std::sin(angle), std::cos(angle));
    // Each end bar reaches 9 times the smaller zoom, truncated, on each side of the line.
    const double tick = std::trunc(9 * std::min(context.ZX, context.ZY));
    painter.drawLine(QPointF(a) - across * tick, QPointF(a) + across * tick);
    painter.drawLine(QPointF(b) - across * tick, QPointF(b) + across * tick);
    if (record.RulerType == 1) text = " " + text;
    if (record.RulerType == 3) text += " ";
    const double textWidth = painter.fontMetrics().horizontalAdvance(text);
    // Type 1 puts the text at the start, type 2 centres it and any other type puts it at the end.
    // For example, length 100 and text width 40 give 30 for type 2 and 60 for type 3.
    const double along = record.RulerType == 1 ? 0 : record.RulerType == 2 ? (length - textWidth) / 2 : length - textWidth;
    painter.save();
    // After the translate and rotate, x runs along the line from a. The baseline is raised by the
    // descent plus 2, so the text sits above the line.
    painter.translate(a);
    painter.rotate(angle * 180 / std::numbers::pi);
    painter.drawText(QPointF(along, -painter.fontMetrics().descent() - 2), text);
    painter.restore();
}

void TZozozUdVect::DrawAngle(TIEVObjectRecord& record, QPainter& painter, const DrawContext& context) {
    // The first point whose x equals this value ends the list of set points.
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
    context.Grow(painter, QPolygon(QList<QPoint>(points.begin(), points.end())).boundingRect());
    // With fewer than three points, only the arms are drawn: no label and no arc.
    if (points.size() < 3) return;
    const double angle = AngleAtVertex(points[0], points[1], points[2]);
    painter.setFont(IEVLogFontToQFont(record.Font, context.ZY));
    const QFontMetrics metrics = painter.fontMetrics();
    const QString label = QString::fromStdString(IEFormatMeasure(angle, FloatDigits, floatPrecision_)) + QChar(0x00B0);
    // The label's baseline starts at the vertex, so its area starts one ascent above that point.
    painter.drawText(points[1], label);
    context.Grow(painter, QRect(points[1] - QPoint(0, metrics.ascent()), QSize(metrics.horizontalAdvance(label), metrics.height())));
    const double d0 = std::hypot(double(points[0].x() - points[1].x()), double(points[0].y() - points[1].y()));
    const double d2 = std::hypot(double(points[2].x() - points[1].x()), double(points[2].y() - points[1].y()));
    // The arc radius is a quarter of the shorter arm, truncated. For example, arms of 40 and 100
    // give 10.
    const int radius = std::min(static_cast<int>(d0) / 4, static_cast<int>(d2) / 4);
    context.Grow(painter, QRect(points[1] - QPoint(radius, radius), QSize(2 * radius + 1, 2 * radius + 1)));
    // y is negated so that screen angles count counter-clockwise, as drawArc expects. The span
    // runs from the first arm to the third point's arm.
    const double start = std::atan2(-(points[0].y() - points[1].y()), points[0].x() - points[1].x()) * 180 / std::numbers::pi;
    const double end = std::atan2(-(points[2].y() - points[1].y()), points[2].x() - points[1].x()) * 180 / std::numbers::pi;
    double span = std::fmod(end - start, 360.0);
    if (span < 0) span += 360;
    // The arc's rectangle is 2·radius wide, while the grown area is one pixel larger to include
    // the edge pixel.
    painter.drawArc(QRect(points[1] - QPoint(radius, radius), QSize(2 * radius, 2 * radius)), static_cast<int>(start * 16),
                    static_cast<int>(span * 16));
}

std::vector<QPoint> TZozozUdVect::ObjectGripPoints(int hobj) const {
    const TIEVObjectRecord& record = records_[static_cast<size_t>(hobj)];
    // An angle gets one grip at each of its points, mapped to the screen.
    if (record.Kind == ievkAngle) {
        std::vector<QPoint> grips;
        for (const QPoint& point : record.AnglePoints) grips.emplace_back(BitmapToScreenX(point.x()), BitmapToScreenY(point.y()));
        return grips;
    }
    const int x1 = BitmapToScreenX(record.X1), y1 = BitmapToScreenY(record.Y1);
    const int x2 = BitmapToScreenX(record.X2), y2 = BitmapToScreenY(record.Y2);
    // Lines, rulers and labelled lines get only their two end grips.
    if (record.Kind == ievkLine || record.Kind == ievkRuler || record.Kind == ievkLabelledLine) return {{x1, y1}, {x2, y2}};
    // Midpoints use integer division, so odd sums round toward zero.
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
        // The feedback ruler copies template_ and converts its end points to bitmap coordinates
        // for the measure, while it is drawn at the screen points themselves.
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
    // NotDestination inverts the pixels under the pen, so the pen color has no effect. Rubber
    // bands are dotted; other shapes are solid.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::black, 1, feedback_ == FeedbackShape::RubberBand ? Qt::DotLine : Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    const QRect box = QRect(feedbackFrom_, feedbackTo_).normalized();
    switch (feedback_) {
    case FeedbackShape::Line: painter.drawLine(feedbackFrom_, feedbackTo_); break;
    case FeedbackShape::Ellipse: painter.drawEllipse(Outline(box)); break;
    // Every shape other than a line or ellipse is shown as a rectangle.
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
        // Selected handles that are no longer objects are skipped.
        if (!IsObject(hobj)) continue;
        for (const QPoint& grip : ObjectGripPoints(hobj)) {
            const QRect rect(grip - QPoint(kGripHalf, kGripHalf), grip + QPoint(kGripHalf, kGripHalf));
            // Square grips are drawn only where they touch the visible area; the centre diamond is
            // not tested.
            if (rect.intersects(context.Visible)) painter.drawRect(rect);
        }
        // The centre diamond appears only when MoveByCentreGrip is set.
        if (!MoveByCentreGrip) continue;
        const QPoint centre = ScreenCentre(records_[static_cast<size_t>(hobj)]);
        const QPoint diamond[] = {centre - QPoint(0, kGripHalf), centre + QPoint(kGripHalf, 0), centre + QPoint(0, kGripHalf),
                                  centre - QPoint(kGripHalf, 0)};
        painter.drawPolygon(diamond, 4);
    }
}

}  // namespace vantrel
