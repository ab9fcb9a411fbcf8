// Antialiased, transparent and shadowed objects: each is drawn on a transparent work layer (twice
// the size when antialiased), and only the part it covers is merged down through its
// transparency, with its soft shadow under it, then cleared again. The layer is made once for a
// target size, so an object costs its own area, not the target's.
#include <algorithm>

#include <QPainter>

#include "imaging/proc/ie_grey_filters.h"
#include "imaging_view/ie_bitmap_qimage.h"
#include "imaging_view/zozoz_ud_vect_draw_context.h"

namespace vantrel {

namespace {

// Pixels beyond the drawn area and the pen that antialiasing may still touch.
constexpr int kBleed = 2;

// The box of the pixels within the area that are not fully transparent; empty for none.
QRect InkBounds(const QImage& layer, const QRect& area) {
    int left = area.right() + 1, right = -1, top = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        int first = area.left();
        while (first <= area.right() && qAlpha(row[first]) == 0) ++first;
        if (first > area.right()) continue;
        int last = area.right();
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

// The layer pixels to merge: the drawn area widened by the pen on each side, on whole target
// pixels (even layer coordinates when the layer is twice the size), within the layer.
QRect MergeArea(const QRect& drawn, int penWidth, int factor, const QRect& layer) {
    const int widen = (std::max(penWidth, 0) + kBleed) * factor;
    QRect area = drawn.adjusted(-widen, -widen, widen, widen) & layer;
    if (area.isEmpty()) return area;
    const auto down = [factor](int v) { return v - ((v % factor) + factor) % factor; };
    area.setLeft(down(area.left()));
    area.setTop(down(area.top()));
    area.setRight(down(area.right() + factor) - 1);
    area.setBottom(down(area.bottom() + factor) - 1);
    return area & layer;
}

void EnsureLayer(QImage& layer, QSize size) {
    if (layer.size() == size) return;
    layer = QImage(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
}

void ClearArea(QImage& layer, const QRect& area) {
    QPainter painter(&layer);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, Qt::transparent);
}

}  // namespace

void TZozozUdVect::DrawLayeredObject(QImage& image, TIEVObjectRecord& record, int hobj, const DrawContext& context, int factor,
                                     QImage& layer) {
    EnsureLayer(layer, image.size() * factor);
    context.Drawn = QRect();
    context.Layered = true;
    bool drawn = false;
    try {
        QPainter painter(&layer);
        painter.scale(factor, factor);
        drawn = DrawObject(record, hobj, painter, context);
    } catch (...) {
        // What was drawn is not known: the next object gets a new layer.
        layer = QImage();
        context.Layered = false;
        throw;
    }
    context.Layered = false;
    if (!drawn) return;
    const QRect area = MergeArea(context.Drawn, record.DrawnPenWidth, factor, layer.rect());
    if (area.isEmpty()) return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(std::clamp(record.Transparency, 0, 255) / 255.0);
    const QRect ink = record.SoftShadow.Enabled ? InkBounds(layer, area) : QRect();
    if (ink.isEmpty()) {
        painter.drawImage(QRectF(QPointF(area.topLeft()) / factor, QSizeF(area.size()) / factor), layer, QRectF(area));
    } else {
        QRect shadowArea;
        const QImage part = ShadowedPart(layer, ink, record.SoftShadow, factor, shadowArea);
        painter.drawImage(QRectF(QPointF(shadowArea.topLeft()) / factor, QSizeF(shadowArea.size()) / factor), part);
    }
    ClearArea(layer, area);
}

}  // namespace vantrel
