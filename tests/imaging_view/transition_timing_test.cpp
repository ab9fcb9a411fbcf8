// The transition's arithmetic: time to position, the effects' progressed sizes and the names.
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "imaging_view/transition_test_support.h"

#include "imaging_view/effect_progress.h"
#include "imaging_view/transition_effect_names.h"
#include "imaging_view/transition_position.h"

namespace vantrel {
namespace {

using test::Transition;

// One case: elapsed and total milliseconds, the curve, and the position expected in the range 0 to
// 1024.
struct PositionCase {
    uint32_t elapsed;
    uint32_t duration;
    int curve;
    int32_t expected;
};

// Curve 0 is proportional, so 500 of 1000 ms gives 512, and it clamps to 1024 past the duration.
// Curve 1 gives 6 at the start and 1003 at the full duration, and reaches 1024 only later. Curve 2
// stays at 0 after 1 ms and is at the end by 990 ms. A zero duration gives the end at once.
TEST_F(Transition, CurvesTurnElapsedTimeIntoPositions) {
    const PositionCase cases[] = {
        {500, 1000, 0, 512},   {0, 1000, 0, 0},       {1000, 1000, 0, 1024}, {5000, 1000, 0, 1024},
        {0, 1000, 1, 6},       {1000, 1000, 1, 1003}, {4000000000u, 1000, 1, 1024},
        {0, 1000, 2, 0},       {1, 1000, 2, 0},       {990, 1000, 2, 1024},  {1000, 1000, 2, 1024},
        {0, 0, 0, 1024},       {0, 0, 2, 1024},
    };
    for (const PositionCase& c : cases) {
        // The last argument is the previous position; these cases pass -7, and it never shows in a
        // result.
        EXPECT_EQ(TransitionPosition(c.elapsed, c.duration, c.curve, -7), c.expected)
            << c.elapsed << " of " << c.duration << " ms, curve " << c.curve;
    }
    // An unknown curve returns the previous position unchanged.
    EXPECT_EQ(TransitionPosition(500, 1000, 3, 77), 77) << "an unknown curve keeps the position";
}

// Each result is fed back as the previous position, millisecond by millisecond up to 1200. Every
// curve must never decrease, never pass kTransitionEnd, and finish exactly on it.
TEST_F(Transition, EveryCurveStaysWithinTheRangeAndNeverGoesBack) {
    for (int curve = 0; curve <= 2; ++curve) {
        int32_t previous = 0;
        for (uint32_t elapsed = 0; elapsed <= 1200; ++elapsed) {
            const int32_t position = TransitionPosition(elapsed, 1000, curve, previous);
            ASSERT_GE(position, previous) << "curve " << curve << " at " << elapsed;
            ASSERT_LE(position, kTransitionEnd) << "curve " << curve << " at " << elapsed;
            previous = position;
        }
        EXPECT_EQ(previous, kTransitionEnd);
    }
}

// Both sides scale by the percentage: 640 x 480 at 50 % gives 320 and 240 with a unit of 7. For 30
// x 45 at 33 %, 45 gives 15 and 30 gives 10. The unit never drops below 1, as on frames under 45
// pixels.
TEST_F(Transition, ProgressKeepsTheFramesProportionsAndAUnitOfAtLeastOne) {
    const TEffectProgress wide = EffectProgress(Rect(0, 0, 640, 480), 1, 50);
    EXPECT_EQ(wide.X, 320);
    EXPECT_EQ(wide.Y, 240);
    EXPECT_EQ(wide.U, 7);
    const TEffectProgress tall = EffectProgress(Rect(0, 0, 30, 45), 1, 33);
    EXPECT_EQ(tall.Y, 15);
    EXPECT_EQ(tall.X, 10);
    EXPECT_EQ(tall.U, 1);
    EXPECT_EQ(EffectProgress(Rect(0, 0, 30, 20), 1, 100).U, 1) << "a frame below 45 pixels";
    EXPECT_EQ(EffectProgress(Rect(0, 0, 30, 20), 1, 100).X, 30);
}

// Codes 1 to kTransitionEffectCount each have a name, and all 163 differ. Code 0 and
// kPanZoomEffect have none and return nullptr.
TEST_F(Transition, EffectNames) {
    EXPECT_STREQ(TransitionEffectName(1), "Cross Fade");
    EXPECT_STREQ(TransitionEffectName(30), "Expand In to Center");
    EXPECT_STREQ(TransitionEffectName(114), "Curved Wipe from Bottom Right");
    EXPECT_STREQ(TransitionEffectName(146), "Push Left and Slide out");
    EXPECT_STREQ(TransitionEffectName(163), "Rectangles from the Bottom");
    EXPECT_EQ(TransitionEffectName(0), nullptr);
    EXPECT_EQ(TransitionEffectName(kPanZoomEffect), nullptr);
    std::set<std::string> names;
    for (int code = 1; code <= kTransitionEffectCount; ++code) names.insert(TransitionEffectName(code));
    EXPECT_EQ(names.size(), 163u) << "every name differs";
}

}  // namespace
}  // namespace vantrel
