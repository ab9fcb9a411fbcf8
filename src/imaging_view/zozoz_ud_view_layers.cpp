// The image view's layer stack: the current layer, adding and removing layers, hit tests, grips
// and the move and resize gestures.
#include <algorithm>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/saturated_int.h"
#include "imaging_view/zozoz_ud_view.h"

namespace vantrel {

namespace {
// Half the side of a grip square, in client pixels. QRect built from two corner points is
// inclusive, so each grip covers 9x9 pixels around its centre.
constexpr int kLayerGripHalf = 4;
}  // namespace

// An out-of-range index, or the index already current, is ignored. An existing selection is saved
// before the switch and restored afterwards, so it carries over to the new layer's picture.
void TZozozUdView::SetCurrentLayer(int index) {
    if (index < 0 || index >= LayersCount() || index == currentLayer_) return;
    const bool hadSelection = selected_;
    if (hadSelection) SaveSelection();
    while (index > 0 && !layers_[static_cast<size_t>(index)]->Selectable) --index;
    currentLayer_ = index;
    // IEBitmap is kept pointing at the current layer's picture.
    IEBitmap = CurrentLayer().Bitmap();
    legacyBitmap_ = IEBitmap->Location() == ieTBitmap;
    // Setting -1 makes the remembered size unequal to any real picture size.
    lastBitmapWidth_ = lastBitmapHeight_ = -1;
    if (hadSelection) RestoreSelection(true, 2);
    CallBitmapChangeEvents();
    Update();
}

// The new layer is shaped like the current picture and appended at the top index. It is made
// current before Blank runs, so Blank acts on the new picture and not on the old one.
int TZozozUdView::AddLayer() {
    layers_.push_back(TIELayer::CreateLike(this, *IEBitmap));
    const int index = LayersCount() - 1;
    SetCurrentLayer(index);
    Blank();
    return index;
}

// Layer 0 is kept and reset rather than the vector being emptied, so IEBitmap always has a picture
// to point at.
void TZozozUdView::RemoveAllLayers() {
    while (layers_.size() > 1) layers_.pop_back();
    currentLayer_ = 0;
    IEBitmap = layers_.front()->Bitmap();
    layers_.front()->Reset();
    layersCanvas_ = QSize();
    CallBitmapChangeEvents();
    Blank();
}

// Searches from the highest index down and returns the first layer hit, or -1 when none is.
// Hidden, unselectable and empty layers are skipped.
int TZozozUdView::FindLayerAt(int x, int y) const {
    for (int index = LayersCount() - 1; index >= 0; --index) {
        const TIELayer& layer = *layers_[static_cast<size_t>(index)];
        if (!layer.Selectable || !layer.Visible || !layer.HasPixels()) continue;
        // The layer box is inclusive on all four sides.
        if (x < layer.ScreenLeft || x > layer.ScreenRight || y < layer.ScreenTop || y > layer.ScreenBottom) continue;
        TIEBitmap& picture = *layer.Bitmap();
        // Without an alpha channel, or when transparent layers may be selected, the box test
        // decides. Otherwise the pixel under the point must have a non-zero alpha.
        if (!picture.HasAlphaChannel() || (selectionOptions_ & iesoSelectTranspLayers)) return index;
        // The mapped point is clamped so that a point on the inclusive box edge still reads a
        // pixel inside the picture.
        const int bx = std::clamp(layer.ScreenToBitmapX(geometry_, x), 0, picture.GetWidth() - 1);
        const int by = std::clamp(layer.ScreenToBitmapY(geometry_, y), 0, picture.GetHeight() - 1);
        if (picture.GetAlpha(bx, by) != 0) return index;
    }
    return -1;
}

TIELayer* TZozozUdView::FindLayerById(uint64_t id) {
    const auto found = std::find_if(layers_.begin(), layers_.end(), [id](const auto& layer) { return layer->Id() == id; });
    return found == layers_.end() ? nullptr : found->get();
}

// Builds eight rects in a fixed order: the four corners clockwise from top-left, then the left,
// right, top and bottom midpoints. LayerGripAt turns position i into TIEGrip value i+1, so this
// order must match those enum values. at() throws on a bad index.
std::vector<QRect> TZozozUdView::GetLayerGripRects(int index) const {
    const TIELayer& layer = *layers_.at(static_cast<size_t>(index));
    const int left = layer.ScreenLeft, top = layer.ScreenTop, right = layer.ScreenRight, bottom = layer.ScreenBottom;
    // Integer midpoints: left 10 and right 31 give midX 20.
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    const QPoint centres[8] = {{left, top},  {right, top}, {right, bottom}, {left, bottom},
                               {left, midY}, {right, midY}, {midX, top},    {midX, bottom}};
    std::vector<QRect> grips;
    for (const QPoint& c : centres) {
        grips.emplace_back(QPoint(c.x() - kLayerGripHalf, c.y() - kLayerGripHalf),
                           QPoint(c.x() + kLayerGripHalf, c.y() + kLayerGripHalf));
    }
    return grips;
}

TIEGrip TZozozUdView::LayerGripAt(int x, int y) const {
    // Without a valid current layer there are no grips.
    if (currentLayer_ < 0 || currentLayer_ >= LayersCount()) return ieNone;
    const std::vector<QRect> grips = GetLayerGripRects(currentLayer_);
    for (size_t i = 0; i < grips.size(); ++i) {
        // The first match wins where grips overlap. On a small layer, corner grips are tested
        // before side grips.
        if (grips[i].contains(x, y)) return static_cast<TIEGrip>(i + 1);
    }
    return ieNone;
}

// While a mouse handler runs, SelectionBase holds the client-area value. The swap gives the
// handler the caller's value, and the second swap puts the client-area value back.
void TZozozUdView::LayerNotify(int layer, TIELayerEvent event) {
    if (!OnLayerNotify) return;
    if (inMouseHandler_) std::swap(SelectionBase, savedSelectionBase_);
    OnLayerNotify(*this, layer, event);
    if (inMouseHandler_) std::swap(SelectionBase, savedSelectionBase_);
}

// Moves by the bitmap-unit difference between the previous and the current raw mouse point.
// mouseMoveEvent updates prevRawPoint_ after each event, so the steps add up to the whole drag.
void TZozozUdView::MoveLayerBy(const QPoint& raw) {
    TIELayer& layer = CurrentLayer();
    layer.PosX += geometry_.X.ScreenToBitmap(raw.x()) - geometry_.X.ScreenToBitmap(prevRawPoint_.x());
    layer.PosY += geometry_.Y.ScreenToBitmap(raw.y()) - geometry_.Y.ScreenToBitmap(prevRawPoint_.y());
}

// Resizes the current layer by the dragged grip to the client point (x, y); with constrain the
// layer keeps its picture's proportions. Width and height never go below 1, and a side dragged
// past the opposite one leaves the position alone.
void TZozozUdView::ResizeLayerByGrip(int x, int y, bool constrain) {
    TIELayer& layer = CurrentLayer();
    const TIEViewAxis& ax = geometry_.X;
    const TIEViewAxis& ay = geometry_.Y;
    // f and g are the target point in bitmap coordinates. w and h0 are the layer size before this
    // step.
    int f = ax.ScreenToBitmap(x), g = ay.ScreenToBitmap(y);
    const int px = ax.ScreenToBitmap(prevRawPoint_.x()), py = ay.ScreenToBitmap(prevRawPoint_.y());
    const int w = layer.GetWidth(), h0 = layer.GetHeight();
    const QRect& start = resizeStartRect_;
    TIEGrip grip = layerGripDragged_;
    // With constrain, the horizontal drag fixes the vertical one through k = height/width. For a
    // 200x100 picture, k is 0.5, so x 40 pixels right of start.left() gives g at start.top() + 20.
    // Side grips are turned into corner grips so that both sides change.
    if (constrain && layer.Bitmap()->GetWidth() > 0) {
        const double k = static_cast<double>(layer.Bitmap()->GetHeight()) / layer.Bitmap()->GetWidth();
        const int startRight = start.left() + start.width(), startBottom = start.top() + start.height();
        switch (grip) {
            case ieTopRight: g = ay.ScreenToBitmap(start.top() + SaturatedTrunc(k * (startRight - x))); break;
            case ieBottomLeft:
            case ieLeftSide:
                g = ay.ScreenToBitmap(startBottom + SaturatedTrunc(k * (start.left() - x)));
                grip = ieBottomLeft;
                break;
            case ieTopLeft:
            case ieBottomRight:
            case ieRightSide:
                g = ay.ScreenToBitmap(start.top() + SaturatedTrunc(k * (x - start.left())));
                if (grip == ieRightSide) grip = ieBottomRight;
                break;
            case ieTopSide:
            case ieBottomSide:
                // For top and bottom drags the width follows from the height instead. The division
                // is skipped when the picture height, and so k, is zero.
                if (k != 0) f = ax.ScreenToBitmap(start.left() + SaturatedTrunc((y - start.top()) / k));
                grip = grip == ieTopSide ? ieTopLeft : ieBottomRight;
                break;
            default: break;
        }
    }
    // Bottom and right drags measure from the start rect's left and top. Top and left drags use
    // the current position plus the old size.
    const int startLeft = ax.ScreenToBitmap(start.left()), startTop = ay.ScreenToBitmap(start.top());
    switch (grip) {
        case ieTopLeft:
            // For example, PosX 10, width 50 and f 20 give width 40 and PosX 20. If f passes the
            // right edge, the width clamps to 1 and PosX stays unchanged.
            layer.Width = std::max(1, layer.PosX + w - f);
            layer.Height = std::max(1, layer.PosY + h0 - g);
            if (layer.Width > 1) layer.PosX = f;
            if (layer.Height > 1) layer.PosY = g;
            break;
        case ieTopRight:
            layer.Width = std::max(1, f - layer.PosX);
            layer.Height = std::max(1, layer.PosY + h0 - g);
            if (layer.Height > 1) layer.PosY = g;
            break;
        case ieBottomRight:
            layer.Width = std::max(1, f - startLeft);
            layer.Height = std::max(1, g - startTop);
            break;
        case ieBottomLeft:
            layer.Width = std::max(1, layer.PosX + w - f);
            layer.Height = std::max(1, g - startTop);
            if (layer.Width > 1) layer.PosX = f;
            break;
        case ieLeftSide:
            // The left side moves by the step since the previous point rather than to an absolute
            // position.
            layer.Width = std::max(1, w + px - f);
            if (layer.Width > 1) layer.PosX += f - px;
            break;
        case ieRightSide: layer.Width = std::max(1, f - startLeft); break;
        case ieTopSide:
            layer.Height = std::max(1, layer.PosY + h0 - g);
            if (layer.Height > 1) layer.PosY = g;
            break;
        // The bottom side also grows by the step since the previous point.
        case ieBottomSide: layer.Height = std::max(1, h0 + g - py); break;
        default: break;
    }
}

}  // namespace vantrel
