// The transition engine's frames: the effects it draws itself, pan and zoom, and the table's.
#include <algorithm>

#include <QPainter>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_render.h"
#include "imaging/model/saturated_int.h"
#include "imaging_view/builtin_pixel_effects.h"
#include "imaging_view/ie_transition_effects.h"
#include "imaging_view/pan_zoom_step.h"
#include "imaging_view/smooth_stretch.h"
#include "imaging_view/transition_center_effects.h"
#include "imaging_view/transition_effect_table.h"
#include "imaging_view/transition_position.h"
#include "imaging_view/zozoz_ud_view.h"

namespace vantrel {
namespace {

// Codes drawn by DrawExpand; kTableStep is the step passed to every table routine.
constexpr int kExpandOutFromCenter = 29;
constexpr int kExpandInToCenter = 30;
constexpr int kTableStep = 1;

TRect Whole(const QImage& picture) { return Rect(0, 0, picture.width(), picture.height()); }

// Copies the rectangle of a picture of the frame's size into the frame, row by row (a row
// address of the picture holds only until the next is asked for).
void CopyRenderedRect(TIEBitmap& rendered, const TPixelRows& frame, const TRect& r) {
    // The rectangle is clipped to the frame; an empty rectangle, or one outside the frame, copies
    // nothing.
    const int32_t left = std::max(r.Left, 0), right = std::min(r.Right, frame.Width);
    if (right <= left) return;
    for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, frame.Height); ++y) {
        const auto* row = reinterpret_cast<const TBGRPixel*>(rendered.GetScanLine(y));
        std::copy(row + left, row + right, frame.Pixels(y) + left);
    }
}

}  // namespace

void TIETransitionEffects::DrawFrame() {
    if (IsPixelEffect(Effect)) {
        const PlatformColor color = ResolveColor(View.Background());
        // The view's background colour, resolved and put in blue, green, red order for the pixel
        // effects.
        const TBGRPixel background{GetBValue(color), GetGValue(color), GetRValue(color)};
        DrawPixelEffect(Effect, TBuiltinEffectFrame{SourceRows, TargetRows, FrameRows, background, DrawnCount, random_},
                        Position);
    } else if (Effect == kExpandOutFromCenter || Effect == kExpandInToCenter) {
        DrawExpand();
    } else if (Effect == kPanZoomEffect) {
        DrawPanZoom();
    } else {
        DrawTableEffect(Effect, Position);
    }
}

// Codes 29 and 30: the target grows out of the centre, or the source shrinks into it.
void TIETransitionEffects::DrawExpand() {
    // Growing out, the frame is set to the source only on the first frame and later frames draw a
    // larger target over it; shrinking in, the target is laid down each frame and the source drawn
    // over a shrinking centre rectangle.
    if (Effect == kExpandOutFromCenter && Position == 0) CopyPixelsAt(SourceRows, FrameRows, 0, 0);
    if (Effect == kExpandInToCenter) CopyPixelsAt(TargetRows, FrameRows, 0, 0);
    QPainter canvas(&FrameBitmap);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    if (Effect == kExpandOutFromCenter)
        StretchRect(canvas, CenterRect(Position, Width, Height), TargetBitmap, Whole(TargetBitmap));
    else
        StretchRect(canvas, CenterRect(kTransitionEnd - Position, Width, Height), SourceBitmap, Whole(SourceBitmap));
}

void TIETransitionEffects::DrawPanZoom() {
    const TPanZoomStep step = PanZoomStep(PanZoomStart, PanZoomEnd, Position, PanZoomSource->GetWidth(),
                                          PanZoomSource->GetHeight(), Width, Height);
    // When the step is clipped, the view background is painted first, so frame parts the source no
    // longer covers do not keep old pixels.
    if (step.Clipped) {
        QPainter canvas(&FrameBitmap);
        View.PaintBackgroundTo(canvas);
    }
    // A source region of no size leaves the frame as it is at this point.
    if (step.Width <= 0 || step.Height <= 0) return;
    const TRect& d = step.Dest;
    const TIERenderRects rects{d.Left, d.Top, d.Width(), d.Height(), step.X, step.Y, step.Width, step.Height};
    // Rendering goes to a frame-sized bitmap, and only the destination rectangle is then copied
    // into the frame.
    PanZoomSource->RenderToTIEBitmap(*panZoomFrame_, rects, 255, rfNone, 0);
    CopyRenderedRect(*panZoomFrame_, FrameRows, d);
}

void TIETransitionEffects::DrawTableEffect(int code, int32_t position) {
    if (code < 1 || code > kTransitionEffectCount) return;
    // Position 0 shows the untouched source without calling the routine.
    if (position == 0) {
        CopyPixelsAt(SourceRows, FrameRows, 0, 0);
        return;
    }
    const TEffectRoutine routine = EffectTable()[static_cast<size_t>(code - 1)].Routine;
    // A table entry without a routine leaves the frame unchanged.
    if (!routine) return;
    QPainter canvas(&FrameBitmap);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    // The position becomes a percentage: over a range of 0 to 1024, position 256 gives 25.
    const int percent = SaturatedRound(position / double{kTransitionEnd} * 100);
    routine(canvas, SourceBitmap, TargetBitmap, QRect(0, 0, Width, Height), kTableStep, percent);
}

}  // namespace vantrel
