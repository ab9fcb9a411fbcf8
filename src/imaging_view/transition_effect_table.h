#pragma once
#include <array>

#include <QImage>
#include <QPainter>
#include <QRect>

#include "imaging_view/transition_effect_names.h"

namespace vantrel {

// Draws one frame of a table effect on the frame's canvas (already set to smooth stretching):
// the source and target pictures, the frame rectangle, the step (the engine passes 1) and the
// percentage done, 0 to 100. The routines draw only from the target and, for the pushes, from
// the frame itself.
using TEffectRoutine = void (*)(QPainter& canvas, const QImage& source, const QImage& target, const QRect& rect,
                                int step, int percent);

struct TEffect {
    const char* Name;
    TEffectRoutine Routine;  // none for the codes the engine draws itself (1 to 30)
};

// Code c is entry c - 1.
const std::array<TEffect, kTransitionEffectCount>& EffectTable();

}  // namespace vantrel
