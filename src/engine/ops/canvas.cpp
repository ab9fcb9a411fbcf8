/*
 * Makes canvases filled with one colour and grows a picture's canvas around an anchor point. Sizes
 * arrive as int64 and pass RequirePictureBytes before they are narrowed to SetSize's int32. A
 * canvas modelled on a picture of 8 bits or less copies the model's colour table. ResizeCanvas can
 * also shrink the result into a 220-pixel box for previews.
 */
#include "engine/ops/canvas.h"

#include <algorithm>

#include "engine/ops/overlay_anchor.h"
#include "engine/ops/resample.h"
#include "platform/errors.h"
#include "platform/gdi/fit_rect.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

constexpr int32_t kPreviewBox = 220;

void AllocateCanvas(TQxDIB& canvas, int64_t width, int64_t height, int bpp) {
    // The check comes before the casts, so sizes too large for the picture limits raise instead of
    // wrapping.
    RequirePictureBytes(width, height, bpp);
    canvas.SetSize(static_cast<int32_t>(width), static_cast<int32_t>(height), bpp);
}

}  // namespace

void MakeFilledCanvas(TQxDIB& canvas, int64_t width, int64_t height, int bpp, PlatformColor colorPlatform) {
    AllocateCanvas(canvas, width, height, bpp);
    FillCanvas(canvas, colorPlatform);
}

void MakeFilledCanvasLike(TQxDIB& canvas, int64_t width, int64_t height, const TQxDIB& model,
                          PlatformColor colorPlatform) {
    AllocateCanvas(canvas, width, height, model.BitCount());
    if (model.BitCount() <= 8) {
        // All 256 colour entries are copied and handed to the section, so the table is in place
        // before the fill.
        std::copy_n(model.Colors(), 256, canvas.Colors());
        canvas.UpdateColorTable();
    }
    FillCanvas(canvas, colorPlatform);
}

void FillCanvas(TQxDIB& dib, PlatformColor colorPlatform) {
    if (dib.BitCount() == 24) {
        // 24-bit pixels are written directly in blue, green, red order. Other depths are filled
        // with the brush through the device context.
        const TRGBTriple pixel{GetBValue(colorPlatform), GetGValue(colorPlatform), GetRValue(colorPlatform)};
        for (int32_t row = 0; row < dib.Rows; ++row) std::fill_n(dib.Pixels24(row), dib.Width(), pixel);
        return;
    }
    dib.SetBrush(0, 0, colorPlatform);
    dib.FillRect(TRect{0, 0, dib.Width(), dib.Rows});
}

TSize FitIntoBox(int32_t box, int32_t width, int32_t height) {
    const TRect fitted = FitRect(box, box, width, height);
    // Each side is kept at least 1 so the bitmap can still be sized.
    return TSize{std::max(1, fitted.Width()), std::max(1, fitted.Height())};
}

void ReduceIntoBox(const TQxDIB& source, TQxDIB& dib, int32_t box, int32_t filter) {
    const TSize fitted = FitIntoBox(box, source.Width(), source.Rows);
    TQxDIB reduced;
    // The reduced copy is always 24-bit.
    reduced.SetSize(fitted.cx, fitted.cy, 24);
    ResampleDIB(source, reduced, filter);
    dib.TakeOver(reduced);
}

void ResizeCanvas(TQxDIB& dib, int32_t anchor, int32_t offsetX, int32_t offsetY, int32_t width, int32_t height,
                  PlatformColor colorPlatform, double scale) {
    const int32_t oldWidth = dib.Width(), oldRows = dib.Rows;
    // The canvas only grows. A smaller request on one axis keeps the old size there, so old 100 x
    // 50 with a request of 80 x 70 gives a 100 x 70 canvas. This check uses the unscaled sizes.
    if (oldWidth >= width && oldRows >= height) return;
    // A scale of -1 means no preview. Any other value scales the sizes and offsets.
    const bool preview = scale != -1;
    if (preview) {
        width = ScaleRound(scale, width);
        height = ScaleRound(scale, height);
        offsetX = ScaleRound(scale, offsetX);
        offsetY = ScaleRound(scale, offsetY);
    }
    TQxDIB canvas;
    MakeFilledCanvasLike(canvas, std::max(oldWidth, width), std::max(oldRows, height), dib, colorPlatform);
    // Anchors 1 to 9 position the picture through AnchorLeft and AnchorTop. Any other value puts
    // it at the top-left corner.
    const bool anchored = anchor >= 1 && anchor <= 9;
    const int32_t left = anchored ? AnchorLeft(anchor, canvas.Width(), oldWidth, offsetX) : 0;
    const int32_t top = anchored ? AnchorTop(anchor, canvas.Rows, oldRows, offsetY) : 0;
    canvas.CopyRectFrom(dib, left, top, oldWidth, oldRows, 0, 0);
    // Only 24-bit canvases wider or taller than 220 are reduced for a preview, using the fast
    // linear filter. Other canvases are moved in at full size.
    if (preview && (canvas.Width() > kPreviewBox || canvas.Rows > kPreviewBox) && canvas.BitCount() == 24) {
        ReduceIntoBox(canvas, dib, kPreviewBox, kFilterFastLinear);
        return;
    }
    dib.TakeOver(canvas);
}

}  // namespace vantrel
