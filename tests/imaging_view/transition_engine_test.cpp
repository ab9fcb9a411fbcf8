// The transition engine in a view: ticks, positions, events, the end and the refusals.
#include <vector>

#include <gtest/gtest.h>

#include "imaging_view/transition_effect_names.h"
#include "imaging_view/transition_test_support.h"

namespace vantrel {
namespace {

using test::Transition;

// Each of the three step curves runs with a tick every 37 ms, recording every step event and
// counting stop events. The first step must be 0 and no step may pass 1024. There must be exactly
// one stop, one drawn frame for each step event, and an idle timer at the end.
TEST_F(Transition, StepEventsSeeZeroFirstAndNeverMoreThanTheEnd) {
    for (uint8_t curve = 0; curve <= 2; ++curve) {
        std::vector<int> steps;
        int stops = 0;
        View().OnTransitionStep() = [&](TZozozUdView& sender, int step) {
            EXPECT_EQ(&sender, &View());
            steps.push_back(step);
        };
        View().OnTransitionStop() = [&](TZozozUdView&) { ++stops; };
        ASSERT_TRUE(Start(1, curve));
        driver_.RunToEnd(37);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front(), 0) << "curve " << int{curve};
        for (int step : steps) EXPECT_LE(step, 1024) << "curve " << int{curve};
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(Engine().FrameCount, static_cast<int>(steps.size()));
        EXPECT_FALSE(Engine().Timer.isActive());
    }
}

// With RefreshAtEnd set and a tick every 250 ms, the view's canvas must equal the patterned target
// pixel for pixel once the engine stops.
TEST_F(Transition, RefreshAtEndLeavesTheTargetExactlyEvenAfterRandomPoints) {
    for (int effect : {25, 26, 137, 163}) {
        ASSERT_TRUE(Start(effect, 0, true));
        driver_.RunToEnd(250);
        EXPECT_EQ(Canvas(), target_) << TransitionEffectName(effect);
    }
}

// The background is given in blue-green-red order, as the comment shows, so the expected pixel is
// qRgb(0x99, 0x66, 0x33).
TEST_F(Transition, FadeOutThenInShowsThePureBackgroundHalfWay) {
    View().SetBackground(0x00336699);  // red 0x99, green 0x66, blue 0x33
    ASSERT_TRUE(Start(4));
    driver_.TickAt(0);
    // With curve 0 and the fixture's timing, 500 ms gives position 512, half of the end value
    // 1024.
    driver_.TickAt(500);
    ASSERT_EQ(Engine().Position, 512);
    driver_.TickAt(501);
    const QImage frame = Engine().FrameBitmap.convertToFormat(QImage::Format_RGB32);
    // ASSERT stops at the first pixel that is not the pure background and reports its coordinates.
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) ASSERT_EQ(frame.pixel(x, y), qRgb(0x99, 0x66, 0x33)) << x << "," << y;
    }
}

TEST_F(Transition, RefusesUnknownEffectsAndPicturesWithoutPixels) {
    // Codes below 1 and these codes from 165 up are refused.
    for (int effect : {-1, 0, 165, 255, 256}) EXPECT_FALSE(Start(effect)) << effect;
    TIETransitionSettings panZoom;
    panZoom.Effect = kPanZoomEffect;
    // Pan and zoom is refused while PanZoomSource is unset, and any effect is refused for a source
    // picture with no pixels. Neither refusal may leave the engine running or its timer active.
    EXPECT_FALSE(Engine().Start(source_, target_, panZoom)) << "pan and zoom without a picture";
    TIETransitionSettings plain;
    plain.Effect = 1;
    EXPECT_FALSE(Engine().Start(QImage(), target_, plain));
    EXPECT_FALSE(Engine().Running);
    EXPECT_FALSE(Engine().Timer.isActive());
}

// Stopping an idle engine fires no stop event. After a start and one tick, two Stop calls fire
// only one, and the frame bitmap is left at 1 x 1.
TEST_F(Transition, StoppingRunsOnceAndIdleStopsFireNothing) {
    int stops = 0;
    View().OnTransitionStop() = [&](TZozozUdView&) { ++stops; };
    Engine().Stop();
    EXPECT_EQ(stops, 0);
    ASSERT_TRUE(Start(5));
    EXPECT_TRUE(Engine().Timer.isActive());
    driver_.TickAt(0);
    Engine().Stop();
    Engine().Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Engine().FrameBitmap.size(), QSize(1, 1));
}

// The handler stops the engine inside the first tick. FrameCount stays 0, so the step event comes
// before any drawing and the tick checks Running again before it draws.
TEST_F(Transition, AStepHandlerThatStopsEndsTheTickBeforeDrawing) {
    View().OnTransitionStep() = [&](TZozozUdView&, int) { Engine().Stop(); };
    ASSERT_TRUE(Start(25));
    driver_.TickAt(0);
    EXPECT_FALSE(Engine().Running);
    EXPECT_EQ(Engine().FrameCount, 0);
}

// Clearing the picture and resizing the view each stop a running transition and fire one stop
// event, two in all.
TEST_F(Transition, ClearingThePictureOrResizingStopsTheTransition) {
    int stops = 0;
    View().OnTransitionStop() = [&](TZozozUdView&) { ++stops; };
    ASSERT_TRUE(Start(1));
    View().ClearImage();
    EXPECT_FALSE(Engine().Running);
    ASSERT_TRUE(Start(1));
    View().resize(80, 60);
    EXPECT_FALSE(Engine().Running);
    EXPECT_EQ(stops, 2);
}

// The grab taken before the new picture is set is the starting frame. The first tick must show it
// cut to the 64 x 48 transition area, and the end must match the grab of the new picture.
TEST_F(Transition, TheViewAnimatesFromWhatItShowedToItsNewPicture) {
    test::SetPicture(View(), 64, 48, 0x000000FF);
    const QImage before = View().GrabClient();
    test::SetPicture(View(), 64, 48, 0, true);
    const QImage after = View().GrabClient().convertToFormat(QImage::Format_RGB32);
    TIETransitionSettings settings;
    settings.Effect = 1;
    settings.RefreshAtEnd = true;
    ASSERT_TRUE(View().StartTransition(before, settings));
    driver_.TickAt(0);
    EXPECT_EQ(Canvas(), before.copy(0, 0, 64, 48).convertToFormat(QImage::Format_RGB32));
    driver_.RunToEnd(100);
    EXPECT_EQ(View().GrabClient().convertToFormat(QImage::Format_RGB32), after);
}

}  // namespace
}  // namespace vantrel
