// Every transition effect on small and large frames, and where some of them put the target.
#include <gtest/gtest.h>

#include "imaging/model/ie_bitmap.h"
#include "imaging_view/effect_regions.h"
#include "imaging_view/smooth_stretch.h"
#include "imaging_view/transition_effect_names.h"
#include "imaging_view/transition_effect_table.h"
#include "imaging_view/transition_test_support.h"
#include "imaging_view/view_test_support.h"

namespace vantrel {
namespace {

using test::Transition;

constexpr QRgb kSource = qRgb(10, 200, 30);
constexpr QRgb kTarget = qRgb(240, 20, 120);
constexpr int kPanZoomSide = 100;

QRgb FramePixel(TIETransitionEffects& engine, int x, int y) { return engine.FrameBitmap.pixel(x, y) | 0xFF000000; }

TIETransitionSettings Settings(int effect, TIEBitmap& panZoomPicture) {
    TIETransitionSettings settings;
    settings.Effect = effect;
    settings.RefreshAtEnd = true;
    settings.PanZoomSource = &panZoomPicture;
    settings.PanZoomStart = Rect(-40, -10, 60, 50);
    settings.PanZoomEnd = Rect(10, 20, 90, 70);
    return settings;
}

// Runs every code through a whole transition, checking the first frame shows the source (but
// for the fade in, the wipes whose red line starts at the left or top edge, and pan and zoom)
// and the end shows the target; the sanitizers watch every copy stay inside the frame.
void RunEveryEffect(int width, int height) {
    test::ViewWindow window(width, height);
    test::TransitionDriver driver(window.View());
    TIEBitmap panZoomPicture(kPanZoomSide, kPanZoomSide / 2, ie24RGB);
    panZoomPicture.Fill(0x00808080);
    const QImage source = test::TransitionPicture(width, height, 0, true);
    const QImage target = test::TransitionPicture(width, height, kTarget);
    const QImage sourceFrame = source.convertToFormat(QImage::Format_BGR888);
    for (int effect = 1; effect <= kPanZoomEffect; ++effect) {
        driver.SetTime(0);
        ASSERT_TRUE(driver.Engine().Start(source, target, Settings(effect, panZoomPicture))) << effect;
        driver.TickAt(0);
        if (effect != 3 && effect != 6 && effect != 10 && effect != kPanZoomEffect) {
            EXPECT_EQ(driver.Engine().FrameBitmap, sourceFrame) << "code " << effect << " at 0";
        }
        for (uint32_t t : {1u, 90u, 250u, 500u, 730u, 990u, 999u}) driver.TickAt(t);
        EXPECT_TRUE(driver.Engine().Running) << effect;
        driver.TickAt(1000);
        ASSERT_FALSE(driver.Engine().Running) << effect;
        if (effect != kPanZoomEffect) {
            EXPECT_EQ(window.View().BackBufferImage().copy(0, 0, width, height).convertToFormat(QImage::Format_RGB32),
                      target)
                << "code " << effect << " at the end";
        }
    }
}

TEST_F(Transition, EveryCodeRunsOnATinyFrame) { RunEveryEffect(30, 20); }

TEST_F(Transition, EveryCodeRunsOnALargeFrame) { RunEveryEffect(640, 480); }

// A frame whose short side is below the unit of the blinds, and frames of one pixel.
TEST_F(Transition, EveryCodeRunsOnDegenerateFrames) {
    RunEveryEffect(2000, 3);
    RunEveryEffect(1, 1);
    RunEveryEffect(1, 300);
}

TEST_F(Transition, TheTableHasARoutineForEveryCodeItDraws) {
    const auto& table = EffectTable();
    for (int code = 1; code <= kTransitionEffectCount; ++code) {
        const TEffect& entry = table[static_cast<size_t>(code - 1)];
        EXPECT_STREQ(entry.Name, TransitionEffectName(code));
        EXPECT_EQ(entry.Routine != nullptr, code > 30) << code;
    }
}

struct PlacementCase {
    int effect;
    int percent;
    QPoint target;  // a pixel showing the target
    QPoint source;  // a pixel still showing the source
};

TEST_F(Transition, EffectsPutTheTargetWhereTheyShould) {
    const PlacementCase cases[] = {
        {31, 50, {100, 240}, {400, 240}},  // expand from left
        {49, 50, {10, 10}, {400, 300}},    // wipe from top left
        {60, 50, {10, 240}, {630, 240}},   // unroll from left
        {89, 50, {10, 7}, {10, 2}},        // bars from both sides: left half, lower bar
        {89, 50, {600, 2}, {600, 7}},      //   right half, upper bar
        {137, 25, {480, 120}, {160, 120}}, // sweep clockwise from twelve o'clock
        {138, 25, {160, 120}, {480, 120}}, // and counter-clockwise
        {146, 50, {600, 240}, {10, 240}},  // push left: the target enters on the right
        {154, 50, {320, 10}, {320, 50}},   // horizontal blinds, pitch 68
        {116, 100, {1, 1}, {1, 1}},        // circular wipe to centre: all target at the end
    };
    test::ViewWindow window(640, 480);
    TIETransitionEffects& engine = window.View().Transition();
    const QImage source = test::TransitionPicture(640, 480, kSource);
    const QImage target = test::TransitionPicture(640, 480, kTarget);
    for (const PlacementCase& c : cases) {
        TIETransitionSettings settings;
        settings.Effect = c.effect;
        ASSERT_TRUE(engine.Start(source, target, settings));
        engine.DrawTableEffect(c.effect, 0);
        engine.DrawTableEffect(c.effect, c.percent * 1024 / 100);
        EXPECT_EQ(FramePixel(engine, c.target.x(), c.target.y()), kTarget) << TransitionEffectName(c.effect);
        if (c.percent < 100) {
            EXPECT_EQ(FramePixel(engine, c.source.x(), c.source.y()), kSource) << TransitionEffectName(c.effect);
        }
        engine.Stop();
    }
}

// The bars of 81 to 88 run on a doubled progress: one set of bars is complete half-way and the
// other grows in the second half, so that the share shown follows the percentage.
TEST_F(Transition, BarsCoverTheShareOfTheFrameTheyHaveReached) {
    constexpr int kWidth = 40, kHeight = 30;
    TEffectRandom random(1);
    for (int code = 81; code <= 88; ++code) {
        for (int percent : {25, 50, 75, 100}) {
            const QRegion region = EffectRegion(code, EffectProgress(Rect(0, 0, kWidth, kHeight), 1, percent), percent, random);
            int covered = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) covered += region.contains(QPoint(x, y)) ? 1 : 0;
            }
            EXPECT_NEAR(100.0 * covered / (kWidth * kHeight), percent, 2.0) << TransitionEffectName(code);
        }
    }
}

TEST_F(Transition, PanAndZoomFitsAClippedRectangleOverTheBackground) {
    test::ViewWindow window(200, 200);
    window.View().SetBackground(0x00FF0000);  // blue
    test::TransitionDriver driver(window.View());
    TIEBitmap picture(100, 50, ie24RGB);
    picture.Fill(0x000000FF);  // red
    TIETransitionSettings settings;
    settings.Effect = kPanZoomEffect;
    settings.PanZoomSource = &picture;
    settings.PanZoomStart = Rect(-100, 0, 100, 50);  // reaches left of the picture
    settings.PanZoomEnd = Rect(0, 0, 100, 50);
    const QImage blank = test::TransitionPicture(200, 200, 0);
    ASSERT_TRUE(driver.Engine().Start(blank, blank, settings));
    driver.TickAt(0);
    EXPECT_EQ(FramePixel(driver.Engine(), 100, 10), qRgb(0, 0, 255)) << "background above the fitted picture";
    EXPECT_EQ(FramePixel(driver.Engine(), 100, 100), qRgb(255, 0, 0)) << "the picture, fitted and centred";
    EXPECT_EQ(FramePixel(driver.Engine(), 100, 190), qRgb(0, 0, 255));
}

TEST_F(Transition, ANegativeTargetSizeMirrors) {
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    QImage frame(2, 1, QImage::Format_RGB32);
    QPainter painter(&frame);
    StretchRect(painter, Rect(2, 0, 0, 1), picture, Rect(0, 0, 2, 1));
    painter.end();
    EXPECT_EQ(frame.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(frame.pixel(1, 0), qRgb(255, 0, 0));
}

}  // namespace
}  // namespace vantrel
