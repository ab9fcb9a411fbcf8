// The library's window routines on Qt widgets: the owner lookup and the scroll-bar calls.
#include <QObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include "imaging_view/ie_owner_window.h"
#include "imaging_view/ie_scroll_bars.h"

namespace vantrel {
namespace {

// The owner lookup climbs QObject parents until it meets a QWidget: nested sits two plain QObjects
// below window and resolves to it, a widget answers itself, and an object with no widget ancestor
// or a null pointer yields nullptr.
TEST(IEFindOwnerWindowHandle, FirstWidgetUpTheParentChain) {
    QWidget window;
    QObject helper(&window);
    QObject nested(&helper);
    QObject orphan;
    EXPECT_EQ(IEFindOwnerWindowHandle(&nested), &window);
    EXPECT_EQ(IEFindOwnerWindowHandle(&window), &window);
    EXPECT_EQ(IEFindOwnerWindowHandle(&orphan), nullptr);
    EXPECT_EQ(IEFindOwnerWindowHandle(nullptr), nullptr);
}

// Each orientation gets a fresh QScrollArea, so every pass starts from default bars.
TEST(IEScrollBars, CallsReachTheChosenBar) {
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        QScrollArea area;
        QScrollBar& bar = *(orientation == Qt::Horizontal ? area.horizontalScrollBar() : area.verticalScrollBar());
        QScrollBar& other = *(orientation == Qt::Horizontal ? area.verticalScrollBar() : area.horizontalScrollBar());
        // The other bar's maximum is recorded before any call, so a later match shows the calls
        // reached only the chosen bar.
        const int otherMaximum = other.maximum();
        IESetScrollRange(area, orientation, 10, 500);
        IESetScrollPage(area, orientation, 40);
        IESetScrollPos(area, orientation, 123);
        IEEnableScrollBar(area, orientation, false);
        EXPECT_EQ(bar.minimum(), 10);
        EXPECT_EQ(bar.maximum(), 500);
        EXPECT_EQ(bar.pageStep(), 40);
        EXPECT_EQ(bar.value(), 123);
        EXPECT_FALSE(bar.isEnabled());
        EXPECT_EQ(other.maximum(), otherMaximum) << "the other bar is left alone";
        EXPECT_TRUE(other.isEnabled());
        // The lambda reads the policy again after each show or hide call, and only for the
        // orientation under test.
        const auto policy = [&] {
            return orientation == Qt::Horizontal ? area.horizontalScrollBarPolicy() : area.verticalScrollBarPolicy();
        };
        IEShowScrollBar(area, orientation, true);
        EXPECT_EQ(policy(), Qt::ScrollBarAlwaysOn);
        IEShowScrollBar(area, orientation, false);
        EXPECT_EQ(policy(), Qt::ScrollBarAlwaysOff);
    }
}

}  // namespace
}  // namespace vantrel
