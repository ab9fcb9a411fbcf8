#pragma once
#include <cstdint>

namespace vantrel {

// The last position of a transition: progress runs from 0 to kTransitionEnd.
constexpr int32_t kTransitionEnd = 1024;

// Turns the time elapsed since a transition began into its position with the step curve: 0
// linear, 1 accelerating (exponential), 2 decelerating (logarithmic). The result always lies in
// 0..kTransitionEnd; the logarithmic curve gives 0 while no time has passed, and a duration of 0
// counts as finished. Other curves answer the previous position unchanged.
int32_t TransitionPosition(uint32_t elapsed, uint32_t duration, int stepCurve, int32_t previous);

}  // namespace vantrel
