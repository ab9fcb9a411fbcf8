/*
 * Tests TDRWRapidFireButton, which fires OnClick repeatedly while the left button is held, using
 * Qt's auto-repeat settings. The fixture shows a 20 by 20 button and counts clicks. HoldShort
 * replaces the 400 and 100 millisecond defaults with 20 and 10, so repetition happens within a
 * test's wait. The tests cover the defaults, holding and releasing, the right button, a repeat
 * that throws, and the glyphs built for scroll styles.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <stdexcept>

#include "controls/groupbar/rapid_fire_button.h"
#include "gui_support/scoped_message_boxes.h"

namespace vantrel {
namespace {

// Short delays, so that a held button repeats within a test; the waits are for the clicks.
constexpr uint16_t kTestInitialDelayMs = 20;
constexpr uint16_t kTestDelayMs = 10;

class RapidFireButton : public ::testing::Test {
protected:
    RapidFireButton() {
        button_.resize(20, 20);
        button_.OnClick = [this] { ++clicks_; };
        button_.show();
    }

    void HoldShort() {
        button_.SetInitialDelay(kTestInitialDelayMs);
        button_.SetDelay(kTestDelayMs);
    }

    TDRWRapidFireButton button_;
    int clicks_ = 0;
};

TEST_F(RapidFireButton, WaitsFourHundredMillisecondsThenRepeatsEveryHundred) {
    // InitialDelay and Delay report the same values as Qt's autoRepeatDelay and
    // autoRepeatInterval.
    EXPECT_EQ(button_.InitialDelay(), 400);
    EXPECT_EQ(button_.Delay(), 100);
    EXPECT_TRUE(button_.autoRepeat());
    EXPECT_EQ(button_.autoRepeatDelay(), 400);
    EXPECT_EQ(button_.autoRepeatInterval(), 100);
}

TEST_F(RapidFireButton, HeldItRepeatsAndReleasedItClicksOnceMore) {
    HoldShort();
    // Pressing fires nothing yet; QTRY_VERIFY polls until the timer has repeated at least three
    // times.
    QTest::mousePress(&button_, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks_, 0);
    QTRY_VERIFY(clicks_ >= 3);
    const int held = clicks_;
    // Release adds exactly one more click and leaves the button up.
    QTest::mouseRelease(&button_, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks_, held + 1);
    EXPECT_FALSE(button_.isDown());
}

TEST_F(RapidFireButton, AShortClickClicksOnceAndTheRightButtonNever) {
    QTest::mouseClick(&button_, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks_, 1);
    // The right button neither holds the button down nor clicks it.
    QTest::mousePress(&button_, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_FALSE(button_.isDown());
    QTest::mouseRelease(&button_, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks_, 1);
}

TEST_F(RapidFireButton, ARepeatThatRaisesStopsTheRepetitionAndIsReported) {
    testing::ScopedMessageBoxes boxes;
    HoldShort();
    button_.OnClick = [] { throw std::runtime_error("cannot scroll"); };
    QTest::mousePress(&button_, Qt::LeftButton, {}, QPoint(10, 10));
    // The error from a repeat is shown once, and auto-repeat is switched off rather than raising
    // again on every tick; the next press turns repetition back on.
    QTRY_COMPARE(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "cannot scroll");
    EXPECT_FALSE(button_.autoRepeat());
    QTest::mouseRelease(&button_, Qt::LeftButton, {}, QPoint(10, 10));
    // The next press repeats again.
    button_.OnClick = [this] { ++clicks_; };
    QTest::mousePress(&button_, Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_VERIFY(clicks_ >= 2);
    QTest::mouseRelease(&button_, Qt::LeftButton, {}, QPoint(10, 10));
}

TEST_F(RapidFireButton, ScrollStylesBuildTheirGlyphs) {
    button_.SetScrollStyle(TDRWScrollStyle::scsUp);
    // scsUp builds a 9 by 6 glyph, scsRight a 9 by 9 one, and scsNone clears the glyph.
    EXPECT_EQ(button_.Glyph().size(), QSize(9, 6));
    button_.SetScrollStyle(TDRWScrollStyle::scsRight);
    EXPECT_EQ(button_.Glyph().size(), QSize(9, 9));
    button_.SetScrollStyle(TDRWScrollStyle::scsNone);
    EXPECT_TRUE(button_.Glyph().isNull());
}

}  // namespace
}  // namespace vantrel
