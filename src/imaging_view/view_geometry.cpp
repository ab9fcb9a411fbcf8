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
    if (center && Extent < ViewSize) Offset = (ViewSize - Extent) / 2;
}

void TIEViewAxis::UpdateViewOrigin() {
    if (Zoomed == 0) {
        // A picture zoomed to nothing shows nothing, whatever an earlier zoom showed.
        VisibleBmp = VisibleBmpSize = Drawn = 0;
        return;
    }
    const double ratio = static_cast<double>(BitmapSize) / Zoomed;
    VisibleBmp = SaturatedRound(SnapView(View) * ratio);
    VisibleBmpSize = SaturatedRound(ratio * Extent);
    if (VisibleBmp + VisibleBmpSize > BitmapSize) --VisibleBmpSize;
    if (Zoom > 100) {
        Drawn = SaturatedTrunc(VisibleBmpSize * Factor);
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
    if (v >= Zoomed || ScrCount <= 0 || v >= static_cast<int>(ScrToBmp.size())) return v;
    const int column = ScrToBmp[v];
    return column < static_cast<int>(BmpToScr.size()) ? BmpToScr[column] : v;
}

int TIEViewAxis::ScreenToBitmap(int x) const {
    const int a = x - Offset;
    if (a >= 0 && a < ScrCount && ScrToBmpStart + a < static_cast<int>(ScrToBmp.size())) return ScrToBmp[ScrToBmpStart + a];
    return SaturatedTrunc(a * InvZoom + VisibleBmp);
}

int TIEViewAxis::BitmapToScreen(int x) const {
    const int d = x - VisibleBmp;
    if (d >= 0 && d < BmpCount && BmpToScrStart + d < static_cast<int>(BmpToScr.size())) {
        return BmpToScr[BmpToScrStart + d] + Offset;
    }
    return SaturatedRound((SaturatedRound(-SnapView(View) * InvZoom) + static_cast<double>(x)) * Factor + Offset);
}

int TIEViewAxis::CentredOrigin(double newPercent) const {
    const int half = ViewSize / 2;
    const int centre = SaturatedRound((half + View - Offset) * InvZoom);
    return SaturatedTrunc(centre * (newPercent / 100) - half);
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
    const int zoomedEnd = Zoomed + ScrCount;
    const int bitmapEnd = SaturatedTrunc((zoomedEnd + 1.0) * InvZoom);
    ScrToBmp.assign(static_cast<size_t>(zoomedEnd) + 2, 0);
    BmpToScr.assign(static_cast<size_t>(bitmapEnd) + 2, 0);
    const int lastPixel = std::max(BitmapSize - 1, 0);
    // Descending, so that an entry written several times keeps the smallest index.
    if (Zoom > 100) {
        for (int j = zoomedEnd; j >= 0; --j) {
            const int c = SaturatedTrunc(j * InvZoom);
            BmpToScr[c] = j;
            ScrToBmp[j] = std::min(c, lastPixel);
        }
    } else {
        for (int k = bitmapEnd; k >= 0; --k) {
            const int j = SaturatedTrunc(k * Factor);
            BmpToScr[k] = j;
            ScrToBmp[j] = std::min(k, lastPixel);
        }
    }
    keyZoom_ = Zoom;
    keyDrawn_ = Drawn;
    keyBitmap_ = BitmapSize;
}

void TIEViewAxis::PositionTables() {
    if (ScrCount <= 0) return;
    ScrToBmpStart = std::clamp(SnapView(View), 0, static_cast<int>(ScrToBmp.size()) - 1);
    BmpToScrStart = std::max(0, ScrToBmp[ScrToBmpStart] - VisibleBmp);
}

void TIEViewGeometry::GetMaxViewXY(int& maxX, int& maxY) const {
    int w = SaturatedTrunc(X.BitmapSize * X.Factor);
    int h = SaturatedTrunc(Y.BitmapSize * Y.Factor);
    const auto widen = [](int& size, const TIEViewAxis& axis) { size = SaturatedTrunc((axis.BitmapSize + 1.0) * axis.Factor); };
    const bool sameZoom = X.Zoom == Y.Zoom;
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
    if (maxX < 0 || X.ScreenToBitmap(maxX) == 0) maxX = 0;
    if (maxY < 0 || Y.ScreenToBitmap(maxY) == 0) maxY = 0;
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
