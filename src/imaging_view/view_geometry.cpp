/*
 * Maps one image-view axis between client pixels and picture pixels, with TIEViewGeometry
 * combining two axes for scroll limits and table upkeep. Each step reads what the one before sets:
 * SetZoom gives the factors, UpdateLimits the zoomed size and extent, UpdateViewOrigin the visible
 * part and Drawn, and UpdateCoordTables the tables built from Drawn. ScreenToBitmap and
 * BitmapToScreen read held table entries and compute whole-table entries beyond the held window.
 * Outside the tables' range they fall back to plain zoom arithmetic.
 */
#include "imaging_view/view_geometry.h"

#include <algorithm>

#include "imaging/model/saturated_int.h"

namespace vantrel {

void TIEViewAxis::SetZoom(double percent) {
    Zoom = percent;
    Factor = percent / 100;
    InvZoom = 100 / percent;
}

void TIEViewAxis::UpdateLimits(bool center) {
    Zoomed = SaturatedRound(BitmapSize * Factor);
    Offset = 0;
    Extent = std::min(Zoomed, ViewSize);
    // A smaller picture is centred: client 500 and extent 300 give offset 100.
    if (center && Extent < ViewSize) Offset = (ViewSize - Extent) / 2;
}

void TIEViewAxis::UpdateViewOrigin() {
    if (Zoomed == 0) {
        // A picture zoomed to nothing shows nothing, whatever an earlier zoom showed.
        VisibleBmp = VisibleBmpSize = Drawn = 0;
        return;
    }
    // Picture pixels per zoomed pixel: 400 pixels zoomed to 800 give 0.5.
    const double ratio = static_cast<double>(BitmapSize) / Zoomed;
    VisibleBmp = SaturatedRound(SnapView(View) * ratio);
    VisibleBmpSize = SaturatedRound(ratio * Extent);
    // Rounding can reach one pixel past the picture's end, so the size is trimmed by one.
    if (VisibleBmp + VisibleBmpSize > BitmapSize) --VisibleBmpSize;
    if (Zoom > 100) {
        Drawn = SaturatedTrunc(VisibleBmpSize * Factor);
        // Truncation can leave the drawn pixels short of the extent; one more picture pixel is
        // taken when the picture has it. At zoom 300, 33 pixels draw 99 of an extent of 100, so 34
        // pixels drawing 102 are used.
        if (Drawn < Extent && VisibleBmp + VisibleBmpSize + 1 <= BitmapSize) {
            ++VisibleBmpSize;
            Drawn = SaturatedTrunc(VisibleBmpSize * Factor);
        }
    } else {
        Drawn = Extent;
    }
}

int TIEViewAxis::SnapView(int v) const {
    v = std::max(v, 0);
    // Beyond the picture, with no tables, or past the tables' last index, v is returned unsnapped.
    if (v >= Zoomed || ScrCount <= 0 || v > zoomedEnd_ + 1) return v;
    const int column = ScrToBmpAt(v);
    // At zoom 300, v 7 lies in picture pixel 2, whose first zoomed coordinate is 6.
    return column <= bitmapEnd_ + 1 ? BmpToScrAt(column) : v;
}

int TIEViewAxis::ScreenToBitmap(int x) const {
    const int a = x - Offset;
    // Within the drawn span and the tables' range, the held entry or the whole-table value is
    // used.
    if (a >= 0 && a < ScrCount && ScrToBmpStart + a <= zoomedEnd_ + 1) {
        return a < static_cast<int>(ScrToBmp.size()) ? ScrToBmp[static_cast<size_t>(a)] : ScrToBmpAt(ScrToBmpStart + a);
    }
    return SaturatedTrunc(a * InvZoom + VisibleBmp);
}

int TIEViewAxis::BitmapToScreen(int x) const {
    const int d = x - VisibleBmp;
    if (d >= 0 && d < BmpCount && BmpToScrStart + d <= bitmapEnd_ + 1) {
        return (d < static_cast<int>(BmpToScr.size()) ? BmpToScr[static_cast<size_t>(d)] : BmpToScrAt(BmpToScrStart + d)) + Offset;
    }
    return SaturatedRound((SaturatedRound(-SnapView(View) * InvZoom) + static_cast<double>(x)) * Factor + Offset);
}

int TIEViewAxis::CentredOrigin(double newPercent) const {
    const int half = ViewSize / 2;
    // The picture pixel under the client centre at the current zoom, rescaled to the new zoom and
    // moved back by half the client. Client 400, origin 0, 100 to 200 % gives centre 200 and
    // origin 200.
    const int centre = SaturatedRound((half + View - Offset) * InvZoom);
    return SaturatedTrunc(centre * (newPercent / 100) - half);
}

namespace {

// The smallest index in [0, last] whose value reaches target (last + 1 for none); value never
// decreases with the index.
template <typename Value>
int FirstReaching(int last, int target, Value value) {
    // The bounds bracket the answer, and each step halves them; value must never decrease with the
    // index for this to hold.
    int low = 0, high = last + 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (value(middle) >= target) high = middle;
        else low = middle + 1;
    }
    return low;
}

}  // namespace

// The whole tables hold, for every index written, the smallest index of the other side mapping
// onto it (magnifying: zoomed coordinates j onto picture pixels trunc(j / zoom); reducing: picture
// pixels k onto zoomed coordinates trunc(k * zoom)); entries never written hold 0.
int TIEViewAxis::ScrToBmpAt(int j) const {
    // Magnifying: zoomed coordinate j lies in picture pixel trunc(j × 100 / zoom), capped at the
    // last pixel.
    if (magnifies_) return j <= zoomedEnd_ ? std::min(SaturatedTrunc(j * tableInvZoom_), lastPixel_) : 0;
    const auto zoomed = [this](int k) { return SaturatedTrunc(k * tableFactor_); };
    // Reducing: the smallest picture pixel whose zoomed coordinate reaches j. At zoom 40, j 2
    // gives pixel 5, since trunc(5 × 0.4) = 2.
    const int k = FirstReaching(bitmapEnd_, j, zoomed);
    return k <= bitmapEnd_ && zoomed(k) == j ? std::min(k, lastPixel_) : 0;
}

int TIEViewAxis::BmpToScrAt(int c) const {
    if (!magnifies_) return c <= bitmapEnd_ ? SaturatedTrunc(c * tableFactor_) : 0;
    const auto column = [this](int j) { return SaturatedTrunc(j * tableInvZoom_); };
    // Magnifying: the first zoomed coordinate inside picture pixel c; at zoom 300, c 2 gives 6.
    const int j = FirstReaching(zoomedEnd_, c, column);
    return j <= zoomedEnd_ && column(j) == c ? j : 0;
}

void TIEViewAxis::FreeTables() {
    ScrToBmp.clear();
    BmpToScr.clear();
    ScrCount = BmpCount = ScrToBmpStart = BmpToScrStart = 0;
}

void TIEViewAxis::BuildTables() {
    FreeTables();
    ScrCount = Drawn;
    BmpCount = SaturatedTrunc(Drawn * InvZoom);
    zoomedEnd_ = Zoomed + ScrCount;
    bitmapEnd_ = SaturatedTrunc((zoomedEnd_ + 1.0) * InvZoom);
    lastPixel_ = std::max(BitmapSize - 1, 0);
    // The mapping's parameters are frozen here, so entries computed later match the tables even if
    // the axis fields change before the next rebuild.
    magnifies_ = Zoom > 100;
    tableFactor_ = Factor;
    tableInvZoom_ = InvZoom;
    keyZoom_ = Zoom;
    keyDrawn_ = Drawn;
    keyBitmap_ = BitmapSize;
}

// Holds the entries from the view origin on for the client pixels covered (and two more), and
// the picture pixels drawn.
void TIEViewAxis::PositionTables() {
    if (ScrCount <= 0) return;
    ScrToBmpStart = std::clamp(SnapView(View), 0, zoomedEnd_ + 1);
    // The picture-side window starts at the pixel of the first held zoomed coordinate, relative to
    // the first visible pixel, and never below 0.
    BmpToScrStart = std::max(0, ScrToBmpAt(ScrToBmpStart) - VisibleBmp);
    // The zoomed window holds at most the drawn span, the extent plus two, and what remains of the
    // whole table.
    const int zoomedHeld = std::min({ScrCount, Extent + 2, zoomedEnd_ + 2 - ScrToBmpStart});
    ScrToBmp.resize(static_cast<size_t>(std::max(zoomedHeld, 0)));
    for (int a = 0; a < zoomedHeld; ++a) ScrToBmp[static_cast<size_t>(a)] = ScrToBmpAt(ScrToBmpStart + a);
    const int bitmapHeld = std::min(BmpCount, bitmapEnd_ + 2 - BmpToScrStart);
    BmpToScr.resize(static_cast<size_t>(std::max(bitmapHeld, 0)));
    for (int d = 0; d < bitmapHeld; ++d) BmpToScr[static_cast<size_t>(d)] = BmpToScrAt(BmpToScrStart + d);
}

void TIEViewGeometry::GetMaxViewXY(int& maxX, int& maxY) const {
    int w = SaturatedTrunc(X.BitmapSize * X.Factor);
    int h = SaturatedTrunc(Y.BitmapSize * Y.Factor);
    const auto widen = [](int& size, const TIEViewAxis& axis) { size = SaturatedTrunc((axis.BitmapSize + 1.0) * axis.Factor); };
    const bool sameZoom = X.Zoom == Y.Zoom;
    // With unequal zooms, an axis overflowing its client by more than 10 pixels is sized from one
    // more picture pixel on its own; with equal zooms, both axes widen when either overflows.
    if (!sameZoom) {
        if (w > X.ViewSize + 10) widen(w, X);
        if (h > Y.ViewSize + 10) widen(h, Y);
    } else if (w > X.ViewSize + 10 || h > Y.ViewSize + 10) {
        widen(w, X);
        widen(h, Y);
    }
    maxX = maxY = 0;
    if (w < 1 || h < 1 || X.ViewSize < 1 || Y.ViewSize < 1) return;
    maxX = w - X.ViewSize;
    maxY = h - Y.ViewSize;
    // An origin that maps back to picture pixel 0 gives no scrolling.
    if (maxX < 0 || X.ScreenToBitmap(maxX) == 0) maxX = 0;
    if (maxY < 0 || Y.ScreenToBitmap(maxY) == 0) maxY = 0;
    // A zoomed size that fits in the control, frame included, gives no scrolling on that axis;
    // with equal zooms, only when both sizes fit.
    if (!sameZoom) {
        if (w <= X.ControlSize) maxX = 0;
        if (h <= Y.ControlSize) maxY = 0;
    } else if (w <= X.ControlSize && h <= Y.ControlSize) {
        maxX = maxY = 0;
    }
}

bool TIEViewGeometry::IsScrollable() const {
    int maxX = 0, maxY = 0;
    GetMaxViewXY(maxX, maxY);
    return maxX > 0 || maxY > 0;
}

void TIEViewGeometry::UpdateCoordTables() {
    if (X.Drawn == 0 || Y.Drawn == 0 || X.BitmapSize == 0 || Y.BitmapSize == 0) {
        X.FreeTables();
        Y.FreeTables();
        // -1 matches no zoom in use, so the next nonempty update rebuilds both tables.
        X.keyZoom_ = Y.keyZoom_ = -1;
        return;
    }
    for (TIEViewAxis* axis : {&X, &Y}) {
        if (axis->keyZoom_ != axis->Zoom || axis->keyDrawn_ != axis->Drawn || axis->keyBitmap_ != axis->BitmapSize) {
            axis->BuildTables();
        }
        axis->PositionTables();
    }
}

}  // namespace vantrel
