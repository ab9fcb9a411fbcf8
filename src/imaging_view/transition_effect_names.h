#pragma once

namespace vantrel {

// Transition codes 1 to kTransitionEffectCount have a display name; code kPanZoomEffect (pan and
// zoom) has none.
constexpr int kTransitionEffectCount = 163;
constexpr int kPanZoomEffect = 164;

// The display name of a transition code, nullptr outside 1..kTransitionEffectCount.
const char* TransitionEffectName(int code);

}  // namespace vantrel
