// Antialiased, transparent and shadowed objects: each is drawn on a transparent work layer (twice
// the target's scale when antialiased) that covers only the area the object reaches, found by
// drawing it first onto a single pixel. That area is merged down through the object's
// transparency, with its soft shadow under it, and the layer is cleared again. The layer's pixels
// are kept between objects and grow to the largest area, so an object costs its own area, not
// the target's. Over the back buffer each object's shadowed part is kept between repaints.
#include <algorithm>

#include <QPainter>

#include "imaging/proc/ie_grey_filters.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging_view/vector_shadow_cache.h"
#include "imaging_view/zozoz_ud_vect_draw_context.h"

namespace vantrel {

namespace {

// Pixels beyond the drawn area and the pen that antialiasing may still touch.
constexpr int kBleed = 2;
// Target pixels beyond its edges that a shadowed object is drawn over, besides its shadow's
// margin: an object crossing an edge by up to as much keeps its shadow while the view scrolls.
constexpr int kShadowSourceBeyondEdges = 256;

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

// Layer pixels the soft shadow spreads beyond the object's ink; 0 without a shadow.
int ShadowMargin(const TIEVSoftShadow& shadow, int factor) {
    if (!shadow.Enabled) return 0;
    return IESoftShadowMargin(shadow.OffsetX * factor, shadow.OffsetY * factor, shadow.Radius * factor);
}

// The layer pixels of the area (in the layer's own coordinates), sharing their memory.
QImage LayerArea(const QImage& layer, const QRect& area) {
    return QImage(layer.constScanLine(area.top()) + area.left() * (layer.depth() / 8), area.width(), area.height(),
                  layer.bytesPerLine(), layer.format());
}

// The source's pixels with the soft shadow added under the object, as ARGB32. Only the opacity
// changes: the shadow is black, and the colour of a layer pixel with no opacity already is. So the
// shadow is made on an opacity plane alone, of a grey picture whose pixels it leaves alone.
QImage ShadowedPart(const TShadowSource& source) {
    QImage part = source.Pixels.convertToFormat(QImage::Format_ARGB32);
    const int width = part.width(), height = part.height();
    TIEBitmap carrier(width, height, ie8g);
    TIEBitmap& alpha = *carrier.GetAlphaChannel();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(part.constScanLine(y));
        uint8_t* opacity = alpha.GetScanLine(y);
        for (int x = 0; x < width; ++x) opacity[x] = static_cast<uint8_t>(qAlpha(row[x]));
    }
    const TIEVSoftShadow& shadow = source.Shadow;
    const int factor = source.Factor;
    IESoftShadow(carrier, shadow.OffsetX * factor, shadow.OffsetY * factor, shadow.Radius * factor, source.Ink.left(),
                 source.Ink.top(), source.Ink.right(), source.Ink.bottom());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(part.scanLine(y));
        const uint8_t* opacity = alpha.GetScanLine(y);
        for (int x = 0; x < width; ++x) row[x] = (row[x] & 0xFFFFFF) | (QRgb{opacity[x]} << 24);
    }
    return part;
}

// The largest multiple of step at or below v.
int DownToMultiple(int v, int step) { return v - ((v % step) + step) % step; }

// The pixels of the scaled target to merge, within bounds: the drawn area widened by the pen on
// each side, on whole target pixels (even coordinates when the layer is twice the scale).
QRect MergeArea(const QRect& drawn, int penWidth, int factor, const QRect& bounds) {
    const int widen = (std::max(penWidth, 0) + kBleed) * factor;
    QRect area = drawn.adjusted(-widen, -widen, widen, widen) & bounds;
    if (area.isEmpty()) return area;
    area.setLeft(DownToMultiple(area.left(), factor));
    area.setTop(DownToMultiple(area.top(), factor));
    area.setRight(DownToMultiple(area.right() + factor, factor) - 1);
    area.setBottom(DownToMultiple(area.bottom() + factor, factor) - 1);
    return area & bounds;
}

// Hatch brushes keep their 8 x 8 pattern in target pixels whatever the layer's scale; a layer
// whose top-left pixel lies on a grid of 8 target pixels gives them the target's phase.
QPoint OnPatternGrid(QPoint origin, int factor) {
    const int grid = 8 * factor;
    return {DownToMultiple(origin.x(), grid), DownToMultiple(origin.y(), grid)};
}

// The top-left part of the kept layer pixels, the size given, sharing their memory; the kept
// pixels grow (transparent) when they are smaller.
QImage LayerPart(QImage& layer, QSize size) {
    if (layer.width() < size.width() || layer.height() < size.height()) {
        layer = QImage(layer.size().expandedTo(size), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
    }
    return QImage(layer.bits(), size.width(), size.height(), layer.bytesPerLine(), layer.format());
}

// Merges the area (scaled target's coordinates) of the object's layer part, whose top-left
// pixel lies at origin, down onto the image through the object's transparency and with its soft
// shadow, made from the part within reachable or taken from shadows when they keep it.
void MergeLayerPart(QImage& image, const QImage& part, QPoint origin, const TIEVObjectRecord& record, int hobj, int factor,
                    const QRect& area, const QRect& reachable, TVectorShadowCache* shadows) {
    if (area.isEmpty()) return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(std::clamp(record.Transparency, 0, 255) / 255.0);
    const QRect ink = record.SoftShadow.Enabled ? InkBounds(part, area.translated(-origin)) : QRect();
    if (ink.isEmpty()) {
        painter.drawImage(QRectF(QPointF(area.topLeft()) / factor, QSizeF(area.size()) / factor), part, QRectF(area.translated(-origin)));
        return;
    }
    const int margin = ShadowMargin(record.SoftShadow, factor);
    const QRect shadowArea = ink.translated(origin).adjusted(-margin, -margin, margin, margin) & reachable;
    const TShadowSource source{LayerArea(part, shadowArea.translated(-origin)), ink.translated(origin - shadowArea.topLeft()),
                               record.SoftShadow, factor};
    const auto make = [&source] { return ShadowedPart(source); };
    const QImage shadowed = shadows ? shadows->Shadowed(hobj, source, make) : make();
    painter.drawImage(QRectF(QPointF(shadowArea.topLeft()) / factor, QSizeF(shadowArea.size()) / factor), shadowed);
}

}  // namespace

bool TZozozUdVect::DrawScaledObject(QImage& device, QPoint origin, int factor, bool measuring, TIEVObjectRecord& record, int hobj,
                                    const DrawContext& context) {
    context.Drawn = QRect();
    context.Layered = true;
    context.Measuring = measuring;
    const auto done = [&context] { context.Layered = context.Measuring = false; };
    bool drawn = false;
    try {
        QPainter painter(&device);
        painter.translate(-origin);
        painter.scale(factor, factor);
        drawn = DrawObject(record, hobj, painter, context);
    } catch (...) {
        done();
        throw;
    }
    done();
    context.Drawn.translate(origin);
    return drawn;
}

void TZozozUdVect::DrawLayeredObject(QImage& image, TIEVObjectRecord& record, int hobj, const DrawContext& context, int factor,
                                     QImage& layer, TVectorShadowCache* shadows) {
    const QRect whole(QPoint(0, 0), image.size() * factor);
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    if (!DrawScaledObject(probe, QPoint(0, 0), factor, true, record, hobj, context)) return;
    const int shadow = ShadowMargin(record.SoftShadow, factor);
    // A shadow is made from the object also some way beyond the target's edges, so that the
    // shadow of an object the edge cuts stays whole, and the same while the view scrolls.
    const int beyond = shadow == 0 ? 0 : kShadowSourceBeyondEdges * factor + 2 * shadow;
    const QRect reachable = whole.adjusted(-beyond, -beyond, beyond, beyond);
    QRect reach = MergeArea(context.Drawn, record.DrawnPenWidth, factor, reachable).adjusted(-shadow, -shadow, shadow, shadow) & reachable;
    if (!reach.intersects(whole)) return;
    reach.setTopLeft(OnPatternGrid(reach.topLeft(), factor));
    QImage part = LayerPart(layer, reach.size());
    try {
        DrawScaledObject(part, reach.topLeft(), factor, false, record, hobj, context);
        const QRect area = MergeArea(context.Drawn, record.DrawnPenWidth, factor, reachable) & reach;
        MergeLayerPart(image, part, reach.topLeft(), record, hobj, factor, area, reachable, shadows);
    } catch (...) {
        part.fill(Qt::transparent);
        throw;
    }
    part.fill(Qt::transparent);
}

}  // namespace vantrel
