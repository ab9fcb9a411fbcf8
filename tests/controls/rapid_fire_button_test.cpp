#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "controls/groupbar/rapid_fire_button.h"
#include "gui_support/scoped_message_boxes.h"

namespace vantrel {
namespace {

class RapidFireButton : public ::testing::Test {
protected:
    RapidFireButton() {
        button_.resize(20, 20);
        button_.OnClick = [this] { clicks_.push_back(now_); };
        button_.show();
    }

    // Runs the repetition timer's ticks as they fall due until the time reached.
    void HoldUntil(int milliseconds) {
        QTimer* timer = button_.RepeatTimer();
        while (timer->isActive() && now_ + timer->interval() <= milliseconds) {
            now_ += timer->interval();
            button_.TimerTick();
        }
        now_ = milliseconds;
    }

    TDRWRapidFireButton button_;
    int now_ = 0;
    std::vector<int> clicks_;
};

TEST_F(RapidFireButton, HeldForOneSecondItRepeatsAfterTheInitialDelay) {
    QTest::mousePress(&button_, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_NE(button_.RepeatTimer(), nullptr);
    EXPECT_EQ(button_.RepeatTimer()->interval(), 400);
    HoldUntil(1000);
    QTest::mouseRelease(&button_, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks_, (std::vector<int>{400, 500, 600, 700, 800, 900, 1000, 1000}));
    EXPECT_FALSE(button_.RepeatTimer()->isActive());
}

TEST_F(RapidFireButton, AShortClickClicksOnceAndTheRightButtonNever) {
    QTest::mouseClick(&button_, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks_.size(), 1u);
    QTest::mousePress(&button_, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(button_.RepeatTimer()->isActive());
    HoldUntil(800);
    QTest::mouseRelease(&button_, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(RapidFireButton, ARepeatThatRaisesStopsTheTimerAndIsReported) {
    testing::ScopedMessageBoxes boxes;
    button_.OnClick = [] { throw std::runtime_error("cannot scroll"); };
    QTest::mousePress(&button_, Qt::LeftButton, {}, QPoint(10, 10));
    button_.TimerTick();
    EXPECT_FALSE(button_.RepeatTimer()->isActive());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "cannot scroll");
    QTest::mouseRelease(&button_, Qt::LeftButton, {}, QPoint(10, 10));
}

TEST_F(RapidFireButton, ScrollStylesBuildTheirGlyphs) {
    button_.SetScrollStyle(TDRWScrollStyle::scsUp);
    EXPECT_EQ(button_.Glyph().size(), QSize(9, 6));
    button_.SetScrollStyle(TDRWScrollStyle::scsRight);
    EXPECT_EQ(button_.Glyph().size(), QSize(9, 9));
    button_.SetScrollStyle(TDRWScrollStyle::scsNone);
    EXPECT_TRUE(button_.Glyph().isNull());
}

}  // namespace
}  // namespace vantrel
