// The image view's rendering: the back buffer (background, layers, boxes, grips, selection fill,
// pixel grid), its copy to the screen and the marching ants over it.
#include <algorithm>
#include <cmath>

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/saturated_int.h"
#include "imaging_view/ants_interval.h"
#include "imaging_view/back_buffer_pixels.h"
#include "imaging_view/dashed_line.h"
#include "imaging_view/ie_bitmap_qimage.h"
#include "imaging_view/ie_view_unit.h"
#include "imaging_view/scaled_selection.h"
#include "imaging_view/zozoz_ud_view.h"
#include "platform/picture_limits.h"

namespace vantrel {

namespace {

// kBlack and kWhite frame the layer grips, kDimGrey covers the area outside a dimmed layer, and
// kMarkGrey shades unselected pixels under iesoMarkOuter.
constexpr TBGRPixel kBlack{0, 0, 0};
constexpr TBGRPixel kWhite{255, 255, 255};
constexpr TBGRPixel kDimGrey{97, 97, 97};
constexpr TBGRPixel kMarkGrey{128, 128, 128};

// A null clip gives an empty QRect. The two-point constructor makes X2,Y2 the inclusive
// bottom-right corner, so the width comes out as X2 - X1 + 1.
QRect ClipToQRect(const TIEClipRect* clip) {
    if (!clip) return {};
    return QRect(QPoint(clip->X1, clip->Y1), QPoint(clip->X2, clip->Y2));
}

}  // namespace

// ---- Painting

void TZozozUdView::Paint() {
    // This only schedules a repaint and does not mark the back buffer dirty. While a paint lock is
    // held, nothing is scheduled at all.
    if (!HasParentWindow() || GetViewWidth() == 0 || GetViewHeight() == 0) return;
    if (paintLockCount_ == 0) viewport()->update();
}

// The flag makes the next paintEvent rebuild the whole back buffer, even though only this
// rectangle is repainted on the screen.
void TZozozUdView::InvalidateRect(const QRect& rect) {
    backBufferDirty_ = true;
    viewport()->update(rect);
}

// The steps run in a fixed order: render into the 24-bit buffer, call the user hook, convert to a
// QImage, then draw over that image. A size change forces a full redraw. The dirty flag is cleared
// only after every step succeeds; if one throws, paintEvent clears it instead.
void TZozozUdView::PaintBackBuffer() {
    const int width = GetViewWidth(), height = GetViewHeight();
    if (width <= 0 || height <= 0) return;
    if (backBuffer_->GetWidth() != width || backBuffer_->GetHeight() != height) {
        backBuffer_->Allocate(width, height, ie24RGB);
        backBufferDirty_ = true;
    }
    if (!backBufferDirty_) return;
    DrawTo(*backBuffer_, nullptr, true, true);
    if (OnDrawBackBuffer) OnDrawBackBuffer(*this);
    backImage_ = IEBitmapToQImage(*backBuffer_);
    DrawOverBackBuffer(backImage_);
    backBufferDirty_ = false;
}

// A failure while painting is swallowed: reporting it would repaint, and fail, again.
void TZozozUdView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    try {
        if (paintLockCount_ == 0) PaintBackBuffer();
        // Only the damaged part of the cached image is copied, so a partial update costs no
        // rebuild when the buffer is clean.
        if (!backImage_.isNull()) painter.drawImage(event->rect(), backImage_, event->rect());
        if (OnDrawCanvas) OnDrawCanvas(*this, painter, viewport()->rect());
        // While the mask waits to be rebuilt it does not match the outline, so the overlay is left
        // out.
        if (!maskNeedsRebuild_) DrawOverlay(painter);
        if (OnPaint) OnPaint(*this);
    } catch (const std::exception&) {
        // Clearing the flag stops every following repaint from retrying the same failing rebuild.
        backBufferDirty_ = false;
    }
    // The version text sits outside the try, so it is drawn even when painting fails.
    if (DrawVersion) DrawVersionText(painter);
    // The timer runs while any of three things is true: ants are animating on a visible selection,
    // a zoom-filter countdown is pending, or an ants delay is counting down. AntsStep decrements
    // the two countdowns.
    const bool animate = (selectionPolygon_.Visible && selectionPolygon_.Animated && selected_) ||
                         zoomFilterCountdown_ > 0 || antsCountdown_ > 0;
    if (animate && !antsTimer_.isActive()) antsTimer_.start();
    if (!animate && antsTimer_.isActive()) antsTimer_.stop();
}

// The library's name and version at the bottom right of the client, black on white.
void TZozozUdView::DrawVersionText(QPainter& painter) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    painter.setFont(font);
    const QString text = QString::fromLatin1(kZozozUdVersion);
    const QSize size = painter.fontMetrics().size(Qt::TextSingleLine, text);
    // The box is anchored to the view's bottom-right corner and sized exactly to the text.
    const QRect box(GetViewWidth() - size.width(), GetViewHeight() - size.height(), size.width(), size.height());
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
}

void TZozozUdView::PaintBackgroundTo(QPainter& painter) {
    // The whole widget is filled; the empty picture rectangle means no picture area is given to
    // the background drawer.
    IEDrawBackground(painter, background_, QRect(0, 0, width(), height()), QRect());
}

// The overlay is painted on a copy, so the cached back image stays free of ants and grips. An
// empty view yields a null image.
QImage TZozozUdView::GrabClient() {
    PaintBackBuffer();
    QImage client = backImage_.copy();
    if (client.isNull()) return client;
    QPainter painter(&client);
    if (!maskNeedsRebuild_) DrawOverlay(painter);
    return client;
}

// ---- DrawTo

void TZozozUdView::DrawTo(TIEBitmap& bitmap, const TIEClipRect* clip, bool drawBackground, bool drawExtras) {
    // Layers and coordinate tables are synced before the size checks, so a skipped draw still
    // leaves them current. The target must be 24-bit, and an alpha channel whose size differs from
    // the picture's cancels the draw.
    SyncLayers();
    UpdateViewOrigin();
    UpdateCoordTables();
    if (IEBitmap->GetWidth() == 0 || IEBitmap->GetHeight() == 0 || bitmap.GetPixelFormat() != ie24RGB) return;
    if (IEBitmap->HasAlphaChannel()) {
        TIEBitmap& alpha = *IEBitmap->GetAlphaChannel();
        if (alpha.GetWidth() != IEBitmap->GetWidth() || alpha.GetHeight() != IEBitmap->GetHeight()) return;
    }
    // first stays true until a layer is drawn. The background is painted just before the first
    // drawn layer, or at the end if no layer was drawn at all.
    bool first = true;
    for (int index = 0; index < LayersCount(); ++index) {
        TIELayer& layer = *layers_[static_cast<size_t>(index)];
        if (!layer.Visible || geometry_.X.Drawn == 0 || geometry_.Y.Drawn == 0 || !layer.HasPixels()) continue;
        // A layer is skipped only when both its width and its height are under minDrawSize_. One
        // large dimension is enough to draw it.
        if (layer.Bitmap()->GetWidth() < minDrawSize_ && layer.Bitmap()->GetHeight() < minDrawSize_) continue;
        // The mask layer above may rewrite this layer's alpha for the render; savedAlpha holds the
        // original until it is put back below.
        std::unique_ptr<TIEBitmap> savedAlpha = ApplyMaskLayer(index);
        if (first && drawBackground && !BackgroundHidden(layer, bitmap)) PaintBackgroundInto(bitmap, clip);
        TIERenderOptions options;
        options.Clip = clip;
        options.EnableAlpha = enableAlphaChannel_;
        options.Transparency = static_cast<uint8_t>(std::clamp(layer.Transparency, 0, 255));
        options.Filter = LayerFilterFor(layer);
        TIERenderRects rects;
        if (InPlace(index)) {
            options.Tables = &renderTables_;
        } else if (index > 0 && layer.Magnify && layer.MagnifyRate >= 1) {
            RefillMagnifier(layer, bitmap);
        }
        PlaceLayer(layer, rects);
        layer.Bitmap()->RenderToTIEBitmapEx(bitmap, rects, options);
        // DrawnRects are kept for the selection fill, the mask outline and the pixel grid, which
        // all map the layer's pixels to client pixels through them.
        layer.DrawnRects = rects;
        if (drawExtras) DrawLayerExtras(bitmap, index);
        if (savedAlpha) {
            TIEBitmap& alpha = *layer.Bitmap()->GetAlphaChannel();
            savedAlpha->CopyRectTo(alpha, 0, 0, 0, 0, alpha.GetWidth(), alpha.GetHeight());
            alpha.SyncFull();
        }
        first = false;
    }
    if (first && drawBackground) PaintBackgroundInto(bitmap, clip);
    if (drawExtras) {
        DrawSelectionFill(bitmap);
        DrawPixelGrid(bitmap);
    }
}

// The background is hidden only when four things hold: the picture starts at the client origin, it
// covers the whole target, it has no partial alpha in use, and its Transparency is 255.
bool TZozozUdView::BackgroundHidden(TIELayer& layer, TIEBitmap& target) const {
    if (OffsetX() >= 1 || OffsetY() >= 1) return false;
    if (geometry_.X.Drawn < target.GetWidth() || geometry_.Y.Drawn < target.GetHeight()) return false;
    TIEBitmap& picture = *layer.Bitmap();
    const bool opaque = !enableAlphaChannel_ || !picture.HasAlphaChannel() || picture.GetAlphaChannel()->Full();
    return opaque && layer.Transparency > 254;
}

void TZozozUdView::PaintBackgroundInto(TIEBitmap& bitmap, const TIEClipRect* clip) {
    const QRect image(OffsetX(), OffsetY(), ExtentX(), ExtentY());
    // With a handler, the bitmap makes a round trip through a QImage. The handler sets handled to
    // suppress the default background.
    if (OnDrawBackground) {
        QImage canvas = IEBitmapToQImage(bitmap);
        bool handled = false;
        {
            QPainter painter(&canvas);
            if (clip) painter.setClipRect(ClipToQRect(clip));
            OnDrawBackground(*this, painter, canvas.rect(), handled);
            if (!handled) IEDrawBackground(painter, background_, canvas.rect(), image);
        }
        IECopyQImageToBitmap(canvas, bitmap);
        return;
    }
    IEDrawBackgroundToBitmap(bitmap, background_, image, ClipToQRect(clip));
}

TResampleFilter TZozozUdView::LayerFilterFor(const TIELayer& layer) const {
    // While the zoom-filter countdown runs, layers are drawn unfiltered. AntsStep calls Update
    // when the countdown reaches zero, and the filtered drawing follows.
    if (zoomFilterCountdown_ > 0) return rfNone;
    // A filter is needed only when the layer is resized or the zoom differs from 100%. The layer's
    // own filter wins when UseLayerFilter is set.
    if (layer.Width != 0 || layer.Height != 0 || ZoomX() != 100 || ZoomY() != 100) {
        return layer.UseLayerFilter ? layer.LayerFilter : zoomFilter_;
    }
    return rfNone;
}

// Only the base layer can be in place, and only at the origin with no size of its own. Such a
// layer is drawn through the view's precomputed render tables.
bool TZozozUdView::InPlace(int index) const {
    const TIELayer& layer = *layers_[static_cast<size_t>(index)];
    return index == 0 && layer.PosX == 0 && layer.PosY == 0 && layer.Width == 0 && layer.Height == 0;
}

// Refreshes the Screen* edges of every layer that has pixels; the computed rects are thrown away.
void TZozozUdView::PlaceLayers() {
    TIERenderRects rects;
    for (const auto& layer : layers_) {
        if (layer->HasPixels()) PlaceLayer(*layer, rects);
    }
}

// The layer's client rectangle from its position and size; a cropped layer is cut to the base
// picture. The base layer in place shows the visible part of the picture through the view's
// own tables.
void TZozozUdView::PlaceLayer(TIELayer& layer, TIERenderRects& rects) {
    // The destination is the drawn area at the view offset; the source is the visible part of the
    // bitmap from the view geometry.
    if (&layer == layers_.front().get() && InPlace(0)) {
        rects = TIERenderRects{OffsetX(), OffsetY(), geometry_.X.Drawn, geometry_.Y.Drawn,
                               geometry_.X.VisibleBmp, geometry_.Y.VisibleBmp,
                               geometry_.X.VisibleBmpSize, geometry_.Y.VisibleBmpSize};
        layer.ScreenLeft = rects.XDst;
        layer.ScreenTop = rects.YDst;
        layer.ScreenRight = rects.XDst + rects.DxDst;
        layer.ScreenBottom = rects.YDst + rects.DyDst;
        return;
    }
    const TIEViewAxis& ax = geometry_.X;
    const TIEViewAxis& ay = geometry_.Y;
    const int bw = layer.Bitmap()->GetWidth(), bh = layer.Bitmap()->GetHeight();
    int left = ax.BitmapToScreen(layer.PosX), top = ay.BitmapToScreen(layer.PosY);
    // Held to int: a layer may be as wide as int allows, and its end lies past that.
    const int right = ax.BitmapToScreen(SaturatedTrunc(static_cast<double>(layer.PosX) + layer.GetWidth()));
    const int bottom = ay.BitmapToScreen(SaturatedTrunc(static_cast<double>(layer.PosY) + layer.GetHeight()));
    // The subtraction is done in double and saturated, so right minus left cannot overflow int
    // when the edges are far apart.
    int width = SaturatedTrunc(static_cast<double>(right) - left);
    int height = SaturatedTrunc(static_cast<double>(bottom) - top);
    rects = TIERenderRects{left, top, width, height, 0, 0, bw, bh};
    layer.ScreenLeft = left;
    layer.ScreenTop = top;
    layer.ScreenRight = SaturatedTrunc(static_cast<double>(left) + width);
    layer.ScreenBottom = SaturatedTrunc(static_cast<double>(top) + height);
    if (!layer.Cropped) return;
    const int baseWidth = ax.BitmapSize, baseHeight = ay.BitmapSize;
    // For a layer starting left of the base picture, the source start skips the hidden part.
    // Example: PosX -10, GetWidth 40, bw 80 gives XSrc = -(80/40 × -10) = 20 and DxSrc = 60, and
    // the destination starts at the base's left edge.
    if (ax.ScreenToBitmap(left) < 0) {
        rects.XSrc = -SaturatedTrunc(static_cast<double>(bw) / layer.GetWidth() * layer.PosX);
        rects.DxSrc -= rects.XSrc;
        left = ax.BitmapToScreen(0);
        width = ax.BitmapToScreen(layer.PosX + layer.GetWidth()) - left;
    }
    if (ay.ScreenToBitmap(top) < 0) {
        rects.YSrc = -SaturatedTrunc(static_cast<double>(bh) / layer.GetHeight() * layer.PosY);
        rects.DySrc -= rects.YSrc;
        top = ay.BitmapToScreen(0);
        height = ay.BitmapToScreen(layer.PosY + layer.GetHeight()) - top;
    }
    // For a layer reaching past the base's right edge, the destination is cut there and the source
    // width is scaled in proportion. Example: DxSrc 60 over width 120, with newWidth 90, gives
    // DxSrc 45.
    if (baseWidth < ax.ScreenToBitmap(left + width) && width > 0) {
        const int newWidth = ax.BitmapToScreen(baseWidth) - left;
        rects.DxSrc = SaturatedTrunc(static_cast<double>(rects.DxSrc) / width * newWidth);
        width = newWidth;
    }
    if (baseHeight < ay.ScreenToBitmap(top + height) && height > 0) {
        const int newHeight = ay.BitmapToScreen(baseHeight) - top;
        rects.DySrc = SaturatedTrunc(static_cast<double>(rects.DySrc) / height * newHeight);
        height = newHeight;
    }
    rects.XDst = left;
    rects.YDst = top;
    rects.DxDst = width;
    rects.DyDst = height;
}

// A magnifier layer shows the part of the view under it, enlarged by MagnifyRate.
void TZozozUdView::RefillMagnifier(TIELayer& layer, TIEBitmap& target) {
    TIEBitmap& picture = *layer.Bitmap();
    // The picture takes the layer's set size, but not while a grip is being dragged. A zero in
    // either dimension keeps the current size there.
    if (layerGripDragged_ == ieNone && (layer.Width > 0 || layer.Height > 0)) {
        picture.Allocate(layer.Width > 0 ? layer.Width : picture.GetWidth(),
                         layer.Height > 0 ? layer.Height : picture.GetHeight(), ie24RGB);
    }
    if (picture.GetPixelFormat() != ie24RGB) picture.ConvertToPixelFormat(ie24RGB);
    const int bw = picture.GetWidth(), bh = picture.GetHeight();
    // w and h are the screen span that is enlarged into the layer. Example: bw 200, MagnifyRate 2,
    // Factor 1 gives w = 100 screen pixels centred on the layer's centre (cx, cy).
    const int w = SaturatedTrunc(bw / (layer.MagnifyRate / geometry_.X.Factor));
    const int h = SaturatedTrunc(bh / (layer.MagnifyRate / geometry_.Y.Factor));
    const int cx = geometry_.X.BitmapToScreen(layer.PosX) + SaturatedTrunc(bw * geometry_.X.Factor / 2);
    const int cy = geometry_.Y.BitmapToScreen(layer.PosY) + SaturatedTrunc(bh * geometry_.Y.Factor / 2);
    const int x0 = cx - w / 2, y0 = cy - h / 2;
    if (w <= 0 || h <= 0) return;
    // Source 0 samples the base picture directly, and only when the source rectangle lies wholly
    // inside it; otherwise the old pixels stay. Any other source copies from the target as drawn
    // so far.
    if (layer.MagnifySource == 0) {
        const int sx = geometry_.X.ScreenToBitmap(x0), sy = geometry_.Y.ScreenToBitmap(y0);
        const int sw = geometry_.X.ScreenToBitmap(x0 + w) - sx + 1, sh = geometry_.Y.ScreenToBitmap(y0 + h) - sy + 1;
        TIEBitmap& base = *layers_.front()->Bitmap();
        if (sx >= 0 && sy >= 0 && sx + sw <= base.GetWidth() && sy + sh <= base.GetHeight()) {
            picture.Fill(0);
            TIERenderOptions options;
            options.Filter = LayerFilterFor(layer);
            base.RenderToTIEBitmapEx(picture, TIERenderRects{0, 0, bw, bh, sx, sy, sw, sh}, options);
        }
    } else {
        target.RenderToTIEBitmapEx(picture, TIERenderRects{0, 0, bw, bh, x0, y0, w, h}, TIERenderOptions{});
    }
    TIEBitmap& alpha = *picture.GetAlphaChannel();
    // Shape 1 starts fully transparent and opens a filled ellipse. Every other shape keeps the
    // whole picture opaque.
    alpha.Fill(layer.MagnifyShape == 1 ? 0 : 255);
    if (layer.MagnifyShape == 1) {
        const double rx = bw / 2.0, ry = bh / 2.0;
        for (int y = 0; y < bh; ++y) {
            for (int x = 0; x < bw; ++x) {
                // A pixel is kept when its centre lies in the unit ellipse. Example: a 4×4 picture
                // gives the corner pixel dx = dy = -0.75, sum 1.125 > 1, so that corner is
                // transparent.
                const double dx = (x + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
                if (dx * dx + dy * dy <= 1) alpha.SetPixel8(x, y, 255);
            }
        }
        alpha.SetFull(false);
    }
}

// When the layer above is a mask, this layer's alpha becomes, for this drawing, the smaller of
// its own alpha and the mask's grey value at the same base-picture point. Answers the layer's
// own alpha to put back afterwards.
std::unique_ptr<TIEBitmap> TZozozUdView::ApplyMaskLayer(int index) {
    if (index + 1 >= LayersCount()) return nullptr;
    TIELayer& layer = *layers_[static_cast<size_t>(index)];
    TIELayer& maskLayer = *layers_[static_cast<size_t>(index) + 1];
    if (!maskLayer.IsMask || layer.IsMask || !maskLayer.HasPixels()) return nullptr;
    TIEBitmap& mask = *maskLayer.Bitmap();
    // The mask layer's bitmap is converted to 8-bit grey in place and loses its alpha. This is a
    // lasting change to that layer.
    if (mask.GetPixelFormat() != ie8g) mask.ConvertToPixelFormat(ie8g);
    mask.RemoveAlphaChannel();
    TIEBitmap& alpha = *layer.Bitmap()->GetAlphaChannel();
    const int bw = alpha.GetWidth(), bh = alpha.GetHeight();
    auto saved = std::make_unique<TIEBitmap>(bw, bh, ie8g);
    alpha.CopyRectTo(*saved, 0, 0, 0, 0, bw, bh);
    // toBase converts layer pixels to base units, and toMask converts base units to mask pixels.
    // Example: a layer 200 wide shown as 100 base units gives toBaseX 0.5.
    const double toBaseX = static_cast<double>(layer.GetWidth()) / bw, toBaseY = static_cast<double>(layer.GetHeight()) / bh;
    const double toMaskX = static_cast<double>(mask.GetWidth()) / maskLayer.GetWidth();
    const double toMaskY = static_cast<double>(mask.GetHeight()) / maskLayer.GetHeight();
    for (int y = 0; y < bh; ++y) {
        uint8_t* row = alpha.GetScanLine(y);
        const int my = SaturatedTrunc((layer.PosY + y * toBaseY - maskLayer.PosY) * toMaskY);
        for (int x = 0; x < bw; ++x) {
            const int mx = SaturatedTrunc((layer.PosX + x * toBaseX - maskLayer.PosX) * toMaskX);
            const bool covered = mx >= 0 && my >= 0 && mx < mask.GetWidth() && my < mask.GetHeight();
            // Points outside the mask's bitmap get 0, so the layer is invisible wherever the mask
            // does not reach.
            row[x] = std::min(saved->GetPixel8(x, y), covered ? mask.GetPixel8(mx, my) : uint8_t{0});
        }
    }
    alpha.SyncFull();
    return saved;
}

// ---- Extras

void TZozozUdView::DrawLayerExtras(TIEBitmap& bitmap, int index) {
    TIELayer& layer = *layers_[static_cast<size_t>(index)];
    // Box, grips and dimming are drawn only for the current layer, and only when its box is
    // visible.
    if (!layer.VisibleBox || index != currentLayer_) return;
    if (mouseInteract_ & (miMoveLayers | miResizeLayers)) DrawLayerBox(bitmap, index);
    if ((mouseInteract_ & miResizeLayers) && !layer.Locked) DrawLayerGrips(bitmap, index);
    if (layer.DimOutside) DimOutsideLayer(bitmap, index);
}

void TZozozUdView::DrawLayerBox(TIEBitmap& bitmap, int index) {
    if (OnDrawLayerBox) {
        OnDrawLayerBox(*this, bitmap, index);
        return;
    }
    // A dotted inverting rectangle, so that it shows on any picture.
    const TIELayer& layer = *layers_[static_cast<size_t>(index)];
    // ScreenRight and ScreenBottom are exclusive, so right and bottom are the last covered pixels.
    // Every second pixel is inverted along each edge.
    const int right = layer.ScreenRight - 1, bottom = layer.ScreenBottom - 1;
    for (int x = layer.ScreenLeft; x <= right; x += 2) {
        IEInvertPixel(bitmap, x, layer.ScreenTop);
        // On a one-row box the top and bottom are the same pixels; a second inversion would cancel
        // the first.
        if (bottom != layer.ScreenTop) IEInvertPixel(bitmap, x, bottom);
    }
    // Vertical edges start two below the top, which skips the corner pixels the horizontal pass
    // already inverted and keeps the dot spacing.
    for (int y = layer.ScreenTop + 2; y < bottom; y += 2) {
        IEInvertPixel(bitmap, layer.ScreenLeft, y);
        if (right != layer.ScreenLeft) IEInvertPixel(bitmap, right, y);
    }
}

void TZozozUdView::DrawLayerGrips(TIEBitmap& bitmap, int index) {
    const std::vector<QRect> grips = GetLayerGripRects(index);
    for (size_t grip = 0; grip < grips.size(); ++grip) {
        const QRect& r = grips[grip];
        if (OnDrawLayerGrip) OnDrawLayerGrip(*this, bitmap, index, static_cast<int>(grip), r);
        else IEFramedRect(bitmap, r.left(), r.top(), r.right(), r.bottom(), kBlack, kWhite);
    }
}

void TZozozUdView::DimOutsideLayer(TIEBitmap& bitmap, int index) {
    const TIELayer& layer = *layers_[static_cast<size_t>(index)];
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        TBGRPixel* row = bitmap.GetPPixels24(0, y);
        const bool insideRows = y >= layer.ScreenTop && y < layer.ScreenBottom;
        // Starting at y % 2 and stepping by 2 gives a checkerboard, so half of the pixels outside
        // the layer turn grey.
        for (int x = y % 2; x < bitmap.GetWidth(); x += 2) {
            if (!insideRows || x < layer.ScreenLeft || x >= layer.ScreenRight) row[x] = kDimGrey;
        }
    }
}

// iesoFilled inverts the selected pixels; iesoMarkOuter shades every other unselected one.
// Only the part of the picture inside the bitmap is walked.
void TZozozUdView::DrawSelectionFill(TIEBitmap& bitmap) {
    if (!selectionPolygon_.Visible || !(selectionOptions_ & (iesoFilled | iesoMarkOuter))) return;
    // The mask is scaled through the current layer's drawn rects, and its area is clipped to the
    // bitmap.
    const TIEScaledSelection selection(selectionMask_, CurrentLayer().DrawnRects,
                                       QRect(0, 0, bitmap.GetWidth(), bitmap.GetHeight()));
    const QRect& area = selection.Area();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const bool selectedPixel = selection.At(x, y);
            if (selectedPixel && (selectionOptions_ & iesoFilled)) IEInvertPixel(bitmap, x, y);
            if (!selectedPixel && (selectionOptions_ & iesoMarkOuter) && selection.PatternIndex(x, y) % 2 == 0) {
                IEPutPixel(bitmap, x, y, kMarkGrey);
            }
        }
    }
}

// Inverted lines at every pixel border of the current layer, from the grid zoom on.
void TZozozUdView::DrawPixelGrid(TIEBitmap& bitmap) {
    if (!showPixelGrid_ || !CurrentLayer().Visible) return;
    // The grid is drawn only at or above the unit's grid zoom on either axis, and never for a
    // picture of a single pixel.
    if (std::max(ZoomX(), ZoomY()) < IEViewUnit().GridMinZoom) return;
    if (IEBitmap->GetWidth() <= 1 && IEBitmap->GetHeight() <= 1) return;
    const TIERenderRects& d = CurrentLayer().DrawnRects;
    if (d.DxSrc <= 0 || d.DySrc <= 0) return;
    // DxSrc + 1 lines are drawn, covering both outer edges. Example: XDst 10, DxDst 40, DxSrc 4
    // gives lines at x = 10, 20, 30, 40 and 50.
    for (int g = 0; g <= d.DxSrc; ++g) {
        const int x = SaturatedRound(d.XDst + static_cast<double>(g) * d.DxDst / d.DxSrc);
        for (int y = d.YDst; y < d.YDst + d.DyDst; ++y) IEInvertPixel(bitmap, x, y);
    }
    for (int r = 0; r <= d.DySrc; ++r) {
        const int y = SaturatedRound(d.YDst + static_cast<double>(r) * d.DyDst / d.DySrc);
        for (int x = d.XDst; x < d.XDst + d.DxDst; ++x) IEInvertPixel(bitmap, x, y);
    }
}

// ---- Flattening

// A document's canvas stays its size whatever its layers cover; layers of the view's own reach
// from the origin to the farthest edge of any of them not cut to the base.
QSize TZozozUdView::FlattenedSize() const {
    if (!layersCanvas_.isEmpty()) return layersCanvas_;
    const TIELayer& base = *layers_.front();
    // The base layer's extent is the starting point, so the result is never smaller than the base
    // as placed.
    int right = base.PosX + base.GetWidth(), bottom = base.PosY + base.GetHeight();
    for (const auto& layer : layers_) {
        if (layer->Cropped || !layer->HasPixels()) continue;
        right = std::max(right, layer->PosX + layer->GetWidth());
        bottom = std::max(bottom, layer->PosY + layer->GetHeight());
    }
    return {right, bottom};
}

void TZozozUdView::DrawLayersTo(TIEBitmap& bitmap) {
    const TIELayer& base = *layers_.front();
    const QSize size = FlattenedSize();
    const int right = size.width(), bottom = size.height();
    if (right <= 0 || bottom <= 0) return;
    // The byte requirement is checked before the target is allocated or resized.
    RequirePictureBytes(right, bottom, 24);
    // A target that is not 24-bit is reallocated and filled with the background colour; a 24-bit
    // one is resized with that fill.
    if (bitmap.GetPixelFormat() != ie24RGB) {
        bitmap.Allocate(right, bottom, ie24RGB);
        bitmap.Fill(ResolveColor(Background()));
    } else {
        bitmap.Resize(right, bottom, ResolveColor(Background()), 255, 0, 0);
    }
    // The geometry is set to 100% zoom with no offset, the base picture as extent and the
    // flattened size as view. DrawTo then places each layer at its bitmap position. The saved
    // geometry is put back on every exit.
    const TIEViewGeometry saved = geometry_;
    const int baseWidth = base.Bitmap()->GetWidth(), baseHeight = base.Bitmap()->GetHeight();
    for (TIEViewAxis* axis : {&geometry_.X, &geometry_.Y}) {
        axis->SetZoom(100);
        axis->View = 0;
        axis->Offset = 0;
    }
    geometry_.X.Extent = geometry_.X.Zoomed = geometry_.X.BitmapSize = baseWidth;
    geometry_.Y.Extent = geometry_.Y.Zoomed = geometry_.Y.BitmapSize = baseHeight;
    geometry_.X.ViewSize = right;
    geometry_.Y.ViewSize = bottom;
    ++updateLockCount_;
    UpdateViewOrigin();
    UpdateCoordTables();
    const auto restore = [&] {
        geometry_ = saved;
        --updateLockCount_;
        Update();
    };
    try {
        // No background or extras are drawn, so only the layers reach the flattened picture over
        // the fill.
        DrawTo(bitmap, nullptr, false, false);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// ---- Overlay on the screen: marching ants, selection grips, polygon rubber line

void TZozozUdView::DrawOverlay(QPainter& painter) {
    if (!selectionPolygon_.Visible) return;
    const bool gestureRunning = GestureRunning();
    // Resize grips are drawn only on a sizeable single rectangle, and not while a rectangle drag
    // or a move is running.
    if (selectionPolygon_.Sizeable && selectionPolygon_.IsSingleRectangle() && !rectDragInProgress_ && moveState_ == -1) {
        DrawSelectionGrips(painter);
    }
    // The vector outline is used until a mask exists and settles. Pixel ants follow once the
    // optional delay after a change has run out.
    if (selectionMask_.IsEmpty() || gestureRunning || maskNeedsRebuild_) {
        DrawOutlinePolygon(painter, selectionPolygon_, true);
    } else if (!DelayAntsAfterChange || antsCountdown_ == 0) {
        QElapsedTimer clock;
        clock.start();
        DrawMaskOutline(painter);
        // The time in milliseconds taken to draw the ants is fed back through IEAntsInterval to
        // set the next timer interval.
        antsTimer_.setInterval(IEAntsInterval(static_cast<double>(clock.nsecsElapsed()) / 1e6, AntsIntervalDivisor,
                                              antsTimer_.interval()));
    }
    if (polygonInProgress_ && !lassoInProgress_) DrawRubberLine(painter);
}

void TZozozUdView::DrawSelectionGrips(QPainter& painter) {
    const TIESelectionPolygon& p = selectionPolygon_;
    std::vector<QPoint> points;
    for (const TPoint& corner : p.Points) points.emplace_back(BitmapToScreenX(corner.X), BitmapToScreenY(corner.Y));
    if (SideGrips) {
        const int x1 = BitmapToScreenX(p.BoxX1), y1 = BitmapToScreenY(p.BoxY1);
        const int x2 = BitmapToScreenX(p.BoxX2), y2 = BitmapToScreenY(p.BoxY2);
        // Side grips sit at the midpoints of the box edges, after the corner grips taken from the
        // polygon's points.
        points.insert(points.end(), {QPoint(x1, (y1 + y2) / 2), QPoint(x2, (y1 + y2) / 2), QPoint((x1 + x2) / 2, y1),
                                     QPoint((x1 + x2) / 2, y2)});
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    for (const QPoint& point : points) {
        // Each grip is a 2×GripSize square centred on its point. SelectionGripAt hit-tests the
        // same ±GripSize square.
        painter.drawRect(QRect(point.x() - GripSize, point.y() - GripSize, 2 * GripSize, 2 * GripSize));
    }
    painter.setBrush(Qt::NoBrush);
}

void TZozozUdView::DrawOutlinePolygon(QPainter& painter, const TIESelectionPolygon& polygon, bool firstRecord) {
    const QColor colors[2] = {ToQColor(polygon.Color1), ToQColor(polygon.Color2)};
    const TRect clip{0, 0, GetViewWidth(), GetViewHeight()};
    // counter is shared by all segments, so the dash pattern runs on across corners instead of
    // restarting.
    int counter = polygon.Phase;
    const auto line = [&](TPoint a, TPoint b) {
        IEPlotDashedLine(a, b, clip, counter, [&painter, &colors](int x, int y, int colorIndex) {
            painter.setPen(colors[colorIndex]);
            painter.drawPoint(x, y);
        });
    };
    const auto client = [this](const TPoint& p) { return TPoint{BitmapToScreenX(p.X), BitmapToScreenY(p.Y)}; };
    if (polygon.IsSingleRectangle()) {
        const TPoint tl = client(TPoint{polygon.BoxX1, polygon.BoxY1});
        const TPoint farCorner = client(TPoint{polygon.BoxX2, polygon.BoxY2});
        // The box's far edge is exclusive; stepping back one puts the line on the last selected
        // pixel.
        const TPoint br{farCorner.X - 1, farCorner.Y - 1};
        const TPoint corners[4] = {tl, TPoint{br.X, tl.Y}, br, TPoint{tl.X, br.Y}};
        for (int side = 0; side < 4; ++side) {
            // When firstRecord is set, each side of the rectangle restarts the dashes at the
            // polygon's phase.
            if (firstRecord) counter = polygon.Phase;
            line(corners[side], corners[(side + 1) % 4]);
        }
        return;
    }
    size_t start = 0;
    // A closing edge is drawn only for a sub-polygon with at least two points. Separators split
    // the point list into sub-polygons.
    const auto closePolygon = [&](size_t end) {
        if (end > start + 1) line(client(polygon.Points[end - 1]), client(polygon.Points[start]));
    };
    for (size_t i = 0; i < polygon.Points.size(); ++i) {
        if (TIESelectionPolygon::IsSeparator(polygon.Points[i])) {
            closePolygon(i);
            start = i + 1;
            continue;
        }
        if (i > start) line(client(polygon.Points[i - 1]), client(polygon.Points[i]));
    }
    // The last sub-polygon stays open while it is still being drawn.
    if (!polygonInProgress_) closePolygon(polygon.Points.size());
}

// The border pixels of the mask as it is drawn on the client, in dashes that move with the ants
// phase.
void TZozozUdView::DrawMaskOutline(QPainter& painter) {
    const TIEScaledSelection selection(selectionMask_, CurrentLayer().DrawnRects,
                                       QRect(0, 0, GetViewWidth(), GetViewHeight()));
    const QRect& area = selection.Area();
    if (area.isEmpty()) return;
    // One transparent ARGB image covers just the area and is drawn in a single call.
    QImage ants(area.size(), QImage::Format_ARGB32_Premultiplied);
    ants.fill(Qt::transparent);
    const QRgb colors[2] = {ToQColor(selectionPolygon_.Color1).rgb(), ToQColor(selectionPolygon_.Color2).rgb()};
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(ants.scanLine(y - area.top()));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (selection.IsBorder(x, y)) {
                // Adding 8 keeps the index non-negative before subtracting the phase. Each phase
                // step shifts the dash colours by one pattern position.
                row[x - area.left()] = colors[IEDashColorIndex(selection.PatternIndex(x, y) + 8 - antsPhase_ % 8)];
            }
        }
    }
    painter.drawImage(area.topLeft(), ants);
}

void TZozozUdView::DrawRubberLine(QPainter& painter) {
    if (selectionPolygon_.Points.empty() || TIESelectionPolygon::IsSeparator(selectionPolygon_.Points.back())) return;
    const TPoint& last = selectionPolygon_.Points.back();
    painter.save();
    // NotDestination inverts what lies underneath, so the line shows on any picture and needs no
    // colour.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPoint(BitmapToScreenX(last.X), BitmapToScreenY(last.Y)), lastPoint_);
    painter.restore();
}

void TZozozUdView::AntsStep() {
    // The ants advance only when no gesture or move is running; the countdowns still tick.
    if (selectionPolygon_.Visible && selectionPolygon_.Animated && !GestureRunning() && moveState_ < 0) {
        selectionPolygon_.StepPhase();
        antsPhase_ = (antsPhase_ + 1) % 8;
    }
    // When the zoom-filter countdown reaches zero, a full Update is triggered so the layers are
    // redrawn with their filter.
    if (zoomFilterCountdown_ > 0 && --zoomFilterCountdown_ == 0) Update();
    if (antsCountdown_ > 0) --antsCountdown_;
    viewport()->update();
}

// ---- Settings of this part

void TZozozUdView::SetBackgroundStyle(TIEBackgroundStyle value) {
    background_.Style = value;
    Update();
}

void TZozozUdView::SetViewOption(int chessboardSize, Qt::BrushStyle brushStyle) {
    background_.ChessboardSize = chessboardSize;
    background_.ChessboardBrushStyle = brushStyle;
}

void TZozozUdView::SetGradientEndColor(TColor color) {
    background_.GradientEndColor = color;
    Update();
}

void TZozozUdView::SetWallPaper(const QImage& picture) {
    background_.WallPaper = picture;
    Update();
}

void TZozozUdView::SetWallPaperStyle(TIEWallPaperStyle value) {
    // Setting the same wallpaper style again causes no redraw.
    if (value == background_.WallPaperStyle) return;
    background_.WallPaperStyle = value;
    Update();
}

void TZozozUdView::SetZoomFilter(TResampleFilter filter) {
    // savedZoomFilter_ is recorded even when the filter is unchanged and no redraw follows.
    savedZoomFilter_ = filter;
    if (filter == zoomFilter_) return;
    zoomFilter_ = filter;
    Update();
}

void TZozozUdView::SetEnableAlphaChannel(bool value) {
    enableAlphaChannel_ = value;
    Update();
}

void TZozozUdView::SetShowPixelGrid(bool value) {
    showPixelGrid_ = value;
    Update();
}

}  // namespace vantrel
