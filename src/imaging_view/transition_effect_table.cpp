/*
 * Builds the table of transition effects, one entry per code 1..kTransitionEffectCount, pairing
 * each display name with a drawing routine. Codes from 31 on get a TableRoutine instantiated for
 * their own code at compile time; lower codes get none. Each routine turns the frame rectangle,
 * step and percent into a TEffectProgress. It then either draws the stretches of the code's plan,
 * each from the target or from a snapshot of the frame, or draws the whole target clipped to the
 * code's region. All region effects draw their randomness from one shared generator.
 */
#include "imaging_view/transition_effect_table.h"

#include <algorithm>
#include <utility>

#include "imaging_view/effect_progress.h"
#include "imaging_view/effect_random.h"
#include "imaging_view/effect_regions.h"
#include "imaging_view/effect_stretch_plans.h"
#include "imaging_view/smooth_stretch.h"

namespace vantrel {
namespace {

constexpr int kFirstTableRoutine = 31;

// One generator for every code and tick, so each region continues its sequence instead of starting
// a new one per call.
TEffectRandom& RegionRandom() {
    static TEffectRandom random;
    return random;
}

// The frame's content in a rectangle, as it stands before this tick moves it.
QImage FrameSnapshot(QPainter& canvas, const TRect& area, TRect& inSnapshot) {
    const auto* frame = dynamic_cast<const QImage*>(canvas.device());
    const QRect box = QRect(QPoint(std::min(area.Left, area.Right), std::min(area.Top, area.Bottom)),
                            QPoint(std::max(area.Left, area.Right) - 1, std::max(area.Top, area.Bottom) - 1));
    // The source keeps its orientation inside the snapshot: area Left 50, Right 10 gives box left
    // 10 and inSnapshot Left 40, Right 0.
    inSnapshot = Rect(area.Left - box.left(), area.Top - box.top(), area.Right - box.left(), area.Bottom - box.top());
    // A painter whose device is not a QImage yields an empty snapshot.
    return frame ? frame->copy(box) : QImage();
}

void DrawStretches(int code, QPainter& canvas, const QImage& target, const TEffectProgress& g) {
    for (const TEffectStretch& stretch : StretchPlan(code, g)) {
        if (!stretch.FromFrame) {
            StretchRect(canvas, stretch.Dest, target, stretch.Source, stretch.MirrorHorizontally,
                        stretch.MirrorVertically);
            continue;
        }
        TRect source;
        // The frame is copied before this stretch draws, so the stretch reads the frame as it
        // stood and not pixels it is overwriting.
        const QImage snapshot = FrameSnapshot(canvas, stretch.Source, source);
        StretchRect(canvas, stretch.Dest, snapshot, source);
    }
}

void DrawThroughRegion(int code, QPainter& canvas, const QImage& target, const TEffectProgress& g, int percent) {
    canvas.setClipRegion(EffectRegion(code, g, percent, RegionRandom()));
    canvas.drawImage(0, 0, target);
    canvas.setClipping(false);
}

template <int Code>
void TableRoutine(QPainter& canvas, const QImage&, const QImage& target, const QRect& rect, int step, int percent) {
    const TEffectProgress g =
        EffectProgress(Rect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()), step, percent);
    if (IsStretchEffect(Code))
        DrawStretches(Code, canvas, target, g);
    else if (IsRegionEffect(Code))
        DrawThroughRegion(Code, canvas, target, g, percent);
}

template <size_t... Index>
std::array<TEffect, kTransitionEffectCount> MakeTable(std::index_sequence<Index...>) {
    // Index i becomes the entry of code i + 1, so code c is entry c - 1; the condition is a
    // constant per index, so only codes from kFirstTableRoutine on instantiate a routine.
    return {TEffect{TransitionEffectName(static_cast<int>(Index) + 1),
                    static_cast<int>(Index) + 1 >= kFirstTableRoutine ? &TableRoutine<static_cast<int>(Index) + 1>
                                                                        : nullptr}...};
}

}  // namespace

const std::array<TEffect, kTransitionEffectCount>& EffectTable() {
    static const auto table = MakeTable(std::make_index_sequence<kTransitionEffectCount>{});
    return table;
}

}  // namespace vantrel
