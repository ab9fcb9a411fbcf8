/*
 * Implements TIELayer: construction with a process-wide unique id, the defaults, copying of
 * settings, and the choice between an owned and a lent picture. bitmap_ points at the picture
 * shown, and owned_ holds that picture only when the layer owns it. The coordinate mappings go
 * through the view's geometry for the base picture and then scale by the ratio of the picture's
 * size to the drawn size.
 */
#include "imaging_view/ie_layer.h"

#include <atomic>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/saturated_int.h"
#include "imaging_view/view_geometry.h"

namespace vantrel {

namespace {

uint64_t NextLayerId() {
    // Atomic, so layers created on several threads still get distinct ids; the first id is 1.
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

TIELayer::TIELayer(TZozozUdView* view, std::unique_ptr<TIEBitmap> bitmap) : Owner(view), id_(NextLayerId()) {
    TakeBitmap(std::move(bitmap));
    // Reset sets every setting to its default and does not touch the picture just taken.
    Reset();
}

std::unique_ptr<TIELayer> TIELayer::CreateLike(TZozozUdView* view, TIEBitmap& model) {
    auto bitmap = std::make_unique<TIEBitmap>();
    // Only the model's size and format are used; the pixels are left as Allocate leaves them.
    bitmap->Allocate(model.GetWidth(), model.GetHeight(), model.GetPixelFormat());
    return std::make_unique<TIELayer>(view, std::move(bitmap));
}

TIELayer::~TIELayer() = default;

void TIELayer::Reset() {
    Width = Height = 0;
    PosX = PosY = 0;
    ScreenLeft = ScreenTop = ScreenRight = ScreenBottom = 0;
    DrawnRects = TIERenderRects{};
    Visible = VisibleBox = Selectable = true;
    Transparency = 255;
    Cropped = Locked = Magnify = IsMask = DimOutside = false;
    MagnifyRate = 2.0;
    MagnifyShape = 0;
    MagnifySource = 1;
    RenderOption = 0;
    UserData = nullptr;
}

// Owner, the id and the picture's ownership are not copied. The picture's contents are copied only
// when both layers have a picture.
void TIELayer::Assign(TIELayer& source) {
    Width = source.Width;
    Height = source.Height;
    if (bitmap_ && source.bitmap_) bitmap_->Assign(*source.bitmap_);
    Visible = source.Visible;
    VisibleBox = source.VisibleBox;
    Selectable = source.Selectable;
    Transparency = source.Transparency;
    PosX = source.PosX;
    PosY = source.PosY;
    ScreenLeft = source.ScreenLeft;
    ScreenTop = source.ScreenTop;
    ScreenRight = source.ScreenRight;
    ScreenBottom = source.ScreenBottom;
    Cropped = source.Cropped;
    Locked = source.Locked;
    Magnify = source.Magnify;
    MagnifyRate = source.MagnifyRate;
    MagnifyShape = source.MagnifyShape;
    MagnifySource = source.MagnifySource;
    RenderOption = source.RenderOption;
    UserData = source.UserData;
    LayerFilter = source.LayerFilter;
    UseLayerFilter = source.UseLayerFilter;
    Name = source.Name;
    IsMask = source.IsMask;
    DimOutside = source.DimOutside;
}

void TIELayer::LendBitmap(TIEBitmap* bitmap) {
    // Resetting owned_ first frees any picture the layer owned before it starts showing the lent
    // one.
    owned_.reset();
    bitmap_ = bitmap;
}

void TIELayer::TakeBitmap(std::unique_ptr<TIEBitmap> bitmap) {
    owned_ = std::move(bitmap);
    bitmap_ = owned_.get();
}

std::unique_ptr<TIEBitmap> TIELayer::ReleaseBitmap() {
    // Afterwards the layer shows no picture, even when the picture was lent and nothing is
    // returned.
    bitmap_ = nullptr;
    return std::move(owned_);
}

// Width 0 means the natural size: a 300-pixel-wide picture reports 300 with Width 0 and 600 with
// Width 600.
int TIELayer::GetWidth() const { return Width != 0 ? Width : (bitmap_ ? bitmap_->GetWidth() : 0); }

int TIELayer::GetHeight() const { return Height != 0 ? Height : (bitmap_ ? bitmap_->GetHeight() : 0); }

bool TIELayer::HasPixels() const { return bitmap_ && bitmap_->GetWidth() > 0 && bitmap_->GetHeight() > 0; }

namespace {

// Layer pixel -> base pixel and back along one axis.
int ToLayer(int basePixel, int bitmapSize, int drawnSize) {
    // Example: base pixel 50 on a layer drawn 600 wide from a 300-pixel picture maps to 50 * 300 /
    // 600 = 25. A drawn size of 0 returns 0 instead of dividing.
    return drawnSize == 0 ? 0 : SaturatedTrunc(static_cast<double>(basePixel) * bitmapSize / drawnSize);
}

int ToBase(int layerPixel, int bitmapSize, int drawnSize) {
    return bitmapSize == 0 ? 0 : SaturatedTrunc(static_cast<double>(layerPixel) * drawnSize / bitmapSize);
}

}  // namespace

int TIELayer::ScreenToBitmapX(const TIEViewGeometry& geometry, int x) const {
    if (GetWidth() == 0 || !bitmap_) return 0;
    // PosX is in base-picture pixels, so it is scaled by the view's factor into client pixels and
    // subtracted before the view maps the rest to a base pixel.
    const int base = geometry.X.ScreenToBitmap(x - SaturatedTrunc(PosX * geometry.X.Factor));
    return ToLayer(base, bitmap_->GetWidth(), GetWidth());
}

int TIELayer::ScreenToBitmapY(const TIEViewGeometry& geometry, int y) const {
    if (GetHeight() == 0 || !bitmap_) return 0;
    const int base = geometry.Y.ScreenToBitmap(y - SaturatedTrunc(PosY * geometry.Y.Factor));
    return ToLayer(base, bitmap_->GetHeight(), GetHeight());
}

int TIELayer::BitmapToScreenX(const TIEViewGeometry& geometry, int x) const {
    const int width = bitmap_ ? bitmap_->GetWidth() : 0;
    // ToBase returns 0 when there is no picture, which leaves only the layer's scaled position.
    return geometry.X.BitmapToScreen(ToBase(x, width, GetWidth())) + SaturatedTrunc(PosX * geometry.X.Factor);
}

int TIELayer::BitmapToScreenY(const TIEViewGeometry& geometry, int y) const {
    const int height = bitmap_ ? bitmap_->GetHeight() : 0;
    return geometry.Y.BitmapToScreen(ToBase(y, height, GetHeight())) + SaturatedTrunc(PosY * geometry.Y.Factor);
}

}  // namespace vantrel
