/*
 * Exercises zooming, scrolling and coordinate mapping in the view. The tests cover the click zoom
 * step table, mouse and wheel zoom, auto-fit and auto-shrink, screen-to-bitmap round trips and the
 * default size. They also cover platform bitmap assignment with change listeners, nested update
 * locks, refused zoom values, axis geometry at extreme zooms, scroll bar limits and steps, and
 * zooming to a dragged rectangle. Most tests put a picture in a ViewWindow, drive the view through
 * its setters or synthetic Qt events, and read Zoom, ViewX and ViewY, or the scroll bars back.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "imaging_view/platform_bitmaps.h"
#include "imaging_view/view_test_support.h"
#include "imaging_view/zoom_steps.h"

namespace vantrel {
namespace {

using test::SetPicture;
using test::ViewWindow;

TEST(ImageViewZoom, ClickStepsFollowTheTable) {
    struct Case {
        double from, in, out;
    };
    // Each case gives a start zoom and the next step in and out. At the bottom of the table, 2
    // zooms out to 2 again, and both 2 and 3 zoom in to 5.
    for (const Case& c : {Case{30, 33, 25}, Case{150, 250, 100}, Case{3, 5, 2}, Case{2, 5, 2}, Case{100, 200, 75},
                          Case{250, 350, 150}}) {
        EXPECT_EQ(IEZoomInStep(c.from), c.in) << c.from;
        EXPECT_EQ(IEZoomOutStep(c.from), c.out) << c.from;
    }
}

// In miZoom mode a left click takes one step in (30 to 33) and a right click one step out (150 to
// 100). At 2, the lowest step, a right click keeps 2.
TEST(ImageViewZoom, ClicksZoomInAndRightClicksOutAtThePoint) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 400, 300);
    view.SetMouseInteract(miZoom);
    view.WriteZoom(30);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(100, 75));
    EXPECT_EQ(view.Zoom(), 33);
    view.WriteZoom(150);
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, QPoint(100, 75));
    EXPECT_EQ(view.Zoom(), 100);
    view.WriteZoom(2);
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, QPoint(100, 75));
    EXPECT_EQ(view.Zoom(), 2);

    view.SetMouseInteract(miScroll);
    view.WriteZoom(100);
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, QPoint(100, 75));
    EXPECT_EQ(view.Zoom(), 100) << "a right click without miZoom does nothing";
}

TEST(ImageViewZoom, TheWheelZoomsOutByEightPercentPerNotchAwayFromTheUser) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 400, 300);
    // A positive vertical delta of 120 is one notch away from the user and zooms 100 out to 92.
    QWheelEvent away(QPointF(50, 50), view.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &away);
    EXPECT_EQ(view.Zoom(), 92);
    view.WriteZoom(10);
    // At 10 the 8 % step is 0.8, rounded to 1, giving 9. One notch the other way brings 9 back to
    // 10.
    view.HandleWheel(120, 0, false, 0);
    EXPECT_EQ(view.Zoom(), 9) << "8 % of 10, rounded, is 1";
    view.HandleWheel(-120, 0, false, 0);
    EXPECT_EQ(view.Zoom(), 10);
}

// A 4000 x 3000 picture in a 400 x 300 client fits at about 10 %. Auto-fit also stretches 40 x 30
// above 100 %, but auto-shrink leaves it at 100 and only shrinks the large picture.
TEST(ImageViewZoom, AutoFitShrinksAndStretchesAutoShrinkOnlyShrinks) {
    ViewWindow window(400, 300);
    TZozozUdView& view = window.View();
    view.SetAutoFit(true);
    SetPicture(view, 4000, 3000);
    EXPECT_DOUBLE_EQ(view.Zoom(), view.GetFitZoom());
    EXPECT_NEAR(view.Zoom(), 10, 0.01);
    SetPicture(view, 40, 30);
    EXPECT_DOUBLE_EQ(view.Zoom(), view.GetFitZoom());
    EXPECT_GT(view.Zoom(), 100);
    view.SetAutoFit(false);
    view.SetAutoShrink(true);
    EXPECT_EQ(view.Zoom(), 100);
    SetPicture(view, 4000, 3000);
    EXPECT_NEAR(view.Zoom(), 10, 0.01);
}

TEST(ImageViewZoom, ScreenAndBitmapCoordinatesRoundTrip) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 600, 450);
    // At 100 % and 400 % every picture coordinate survives the trip to the screen and back.
    for (double zoom : {100.0, 400.0}) {
        view.WriteZoom(zoom);
        view.SetViewXY(0, 0);
        for (int x : {0, 1, 7, 40}) {
            EXPECT_EQ(view.ScreenToBitmapX(view.BitmapToScreenX(x)), x) << zoom;
            EXPECT_EQ(view.ScreenToBitmapY(view.BitmapToScreenY(x)), x) << zoom;
        }
    }
    // At 33 % the 600-pixel width zooms to 198, less than the 200-pixel client. The picture is
    // therefore centred horizontally, and the X samples add OffsetX to stay on it.
    view.WriteZoom(33);
    view.SetViewXY(0, 0);
    for (int x : {0, 1, 7, 40, 140}) {
        EXPECT_EQ(view.BitmapToScreenX(view.ScreenToBitmapX(x + view.OffsetX())), x + view.OffsetX());
        EXPECT_EQ(view.BitmapToScreenY(view.ScreenToBitmapY(x)), x);
    }
    // With the view origin at (80, 40) and 4 screen pixels per picture pixel, screen x 0 is
    // picture x 80 / 4 = 20, and picture x 21 is screen 84 - 80 = 4.
    view.WriteZoom(400);
    view.SetViewXY(80, 40);
    EXPECT_EQ(view.ScreenToBitmapX(0), 20);
    EXPECT_EQ(view.BitmapToScreenX(21), 4);
}

TEST(ImageViewZoom, AViewWithoutParentReportsFiftyByFifty) {
    TZozozUdView view;
    EXPECT_EQ(view.GetViewWidth(), 50);
    EXPECT_EQ(view.GetViewHeight(), 50);
}

// IsEmpty holds whenever neither side exceeds one pixel, including a zero side.
TEST(ImageViewZoom, PicturesOfAtMostOnePixelCountAsEmpty) {
    TZozozUdView view;
    for (const auto& [width, height, empty] : {std::tuple{1, 1, true}, {1, 0, true}, {2, 1, false}, {1, 2, false}}) {
        view.IEBitmap->Allocate(width, height, ie24RGB);
        EXPECT_EQ(view.IsEmpty(), empty) << width << "x" << height;
    }
}

TEST(ImageViewZoom, AssignedPlatformBitmapsKeepOneBitAndBecomeTwentyFourBits) {
    TZozozUdView view;
    // A one-bit platform bitmap keeps its one-bit format, while the 8-bit one is stored as 24-bit
    // RGB.
    view.Assign(*test::MakePlatformBitmap(1, 8, 4));
    EXPECT_EQ(view.IEBitmap->GetPixelFormat(), ie1g);
    view.Assign(*test::MakePlatformBitmap(8, 8, 4));
    EXPECT_EQ(view.IEBitmap->GetPixelFormat(), ie24RGB);
    EXPECT_EQ(view.IEBitmap->GetWidth(), 8);
    int calls = 0;
    // The listener counts bitmap-change notifications until it is unregistered with the returned
    // handle.
    const TIEView::THandle listener = view.RegisterBitmapChange([&](void*, TIEView&, int) { ++calls; }, nullptr);
    view.SetLegacyBitmap(true);
    EXPECT_EQ(calls, 0) << "an unchanged setting tells nobody";
    ASSERT_NE(view.GetTBitmap(), nullptr);
    view.SetLegacyBitmap(false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(view.GetTBitmap(), nullptr);
    view.UnregisterBitmapChange(listener);
}

// With auto-fit on, each real update reports a change of 1 through OnViewChange, so the sum counts
// updates.
TEST(ImageViewZoom, NestedLockUpdateUpdatesOnceAtTheOutermostUnlock) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 400, 300);
    view.SetAutoFit(true);  // every Update recomputes the zoom and reports it
    int updates = 0;
    view.OnViewChange = [&](TZozozUdView&, int change) { updates += change; };
    view.LockUpdate();
    view.LockUpdate();
    // Update inside two locks is held back. The inner unlock leaves one lock, so nothing is
    // reported until the outermost unlock.
    view.Update();
    view.UnlockUpdate();
    EXPECT_EQ(updates, 0);
    view.UnlockUpdate();
    EXPECT_EQ(updates, 1);
    view.UnlockUpdate();
    EXPECT_EQ(updates, 2) << "an unlock without lock still updates";
}

TEST(ImageViewZoom, RefusedZoomsAndEmptyPicturesChangeNothing) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 400, 300);
    int changes = 0;
    view.OnViewChange = [&](TZozozUdView&, int) { ++changes; };
    // Zero, negative, unchanged and 1e7 zooms are all refused without any change event.
    for (double zoom : {0.0, -50.0, 100.0, 1e7}) view.WriteZoom(zoom);
    EXPECT_EQ(view.Zoom(), 100);
    EXPECT_EQ(changes, 0);
    view.OnViewChange = nullptr;

    // 400000 % is accepted for the 400-pixel-wide picture. Loading a 16000-pixel-wide picture
    // resets the zoom to 100.
    view.WriteZoom(400000);  // allowed for 400 pixels, not for the 16000 that follow
    EXPECT_EQ(view.Zoom(), 400000);
    SetPicture(view, 16000, 10);
    EXPECT_EQ(view.Zoom(), 100);

    // With an empty picture, auto-fit keeps 100 % and there is nothing to scroll, so both limits
    // are 0.
    view.IEBitmap->Allocate(0, 0, ie24RGB);
    view.SetAutoFit(true);
    EXPECT_EQ(view.Zoom(), 100);
    int maxX = -1, maxY = -1;
    view.GetMaxViewXY(maxX, maxY);
    EXPECT_EQ(maxX, 0);
    EXPECT_EQ(maxY, 0);
    view.GrabClient();  // draws the background only
}

// Each axis has a 1-pixel bitmap in a 500-pixel view. After the second pass at 0.0001 %, the
// picture zooms to 1e-6 pixels, which rounds to nothing. The zoomed, drawn and visible sizes are
// then 0 and both coordinate tables are empty.
TEST(ImageViewZoom, AZoomRoundingThePictureToNothingDrawsNothing) {
    TIEViewGeometry geometry;
    for (TIEViewAxis* axis : {&geometry.X, &geometry.Y}) {
        axis->BitmapSize = 1;
        axis->ViewSize = 500;
    }
    for (double zoom : {1e9, 0.0001}) {
        for (TIEViewAxis* axis : {&geometry.X, &geometry.Y}) {
            axis->SetZoom(zoom);
            axis->UpdateLimits(true);
            axis->UpdateViewOrigin();
        }
        geometry.UpdateCoordTables();
    }
    EXPECT_EQ(geometry.X.Zoomed, 0);
    EXPECT_EQ(geometry.X.Drawn, 0);
    EXPECT_EQ(geometry.X.VisibleBmpSize, 0);
    EXPECT_TRUE(geometry.X.ScrToBmp.empty());
    EXPECT_TRUE(geometry.Y.BmpToScr.empty());
}

// Scrolling past the end clamps to the largest origin. For a 400 x 300 picture the horizontal bar
// shows, at its maximum. A 100 x 80 picture fits the client, so there is no scrolling and no bar.
TEST(ImageViewZoom, ScrollingIsLimitedToThePictureAndMovesTheBars) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 400, 300);
    EXPECT_TRUE(view.IsScrollable());
    view.SetViewXY(10000, 10000);
    int maxX = 0, maxY = 0;
    view.GetMaxViewXY(maxX, maxY);
    EXPECT_EQ(view.ViewX(), maxX);
    EXPECT_EQ(view.ViewY(), maxY);
    EXPECT_GT(maxX, 200 - 1);
    EXPECT_TRUE(view.horizontalScrollBar()->isVisible());
    EXPECT_NEAR(view.horizontalScrollBar()->value(), view.horizontalScrollBar()->maximum(), 1);
    SetPicture(view, 100, 80);
    view.GetMaxViewXY(maxX, maxY);
    EXPECT_EQ(maxX, 0);
    EXPECT_EQ(maxY, 0);
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
}

TEST(ImageViewZoom, ScrollBarStepsMoveByPicturePixelsAndPages) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 400, 300);
    QScrollBar& bar = *view.horizontalScrollBar();
    // At 100 % a single step moves one screen pixel, which is one picture pixel. At 300 % it moves
    // 3 screen pixels.
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view.ViewX(), 1);
    view.WriteZoom(300);
    view.SetViewXY(0, 0);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view.ViewX(), 3) << "one picture pixel at 300 %";
    // With LineStep 10, stepping back from 3 clamps at 0. A page step moves by the view width, and
    // SliderToMaximum goes to the largest origin.
    view.HorzScrollParams.LineStep = 10;
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(view.ViewX(), 0);
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view.ViewX(), view.GetViewWidth());
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    int maxX = 0, maxY = 0;
    view.GetMaxViewXY(maxX, maxY);
    EXPECT_EQ(view.ViewX(), maxX);
}

// The earlier selection must survive the select-zoom drag, which would otherwise replace it.
TEST(ImageViewZoom, SelectZoomZoomsToTheDraggedRectangleAndKeepsTheSelection) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 400, 300);
    view.SelectionBase = iesbBitmap;
    view.Select(300, 200, 350, 250, 0);
    view.SetMouseInteract(miSelectZoom);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 40), view.viewport()->mapToGlobal(QPointF(60, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(60, 40));
    // Dragging from (10, 10) to (60, 40) at 100 % covers a 50 x 30 rectangle. At 400 % it is 200 x
    // 120, so the width fills the 200-pixel client.
    EXPECT_EQ(view.Zoom(), 400) << "the 50 x 30 rectangle fills the 200-pixel width";
    // The rectangle's corner (10, 10) at 400 % is the origin (40, 40), moved to centre it in the client.
    EXPECT_EQ(view.ViewX(), 40 - (view.GetViewWidth() - 200) / 2);
    EXPECT_EQ(view.ViewY(), 40 - (view.GetViewHeight() - 120) / 2);
    EXPECT_TRUE(view.Selected());
    EXPECT_EQ(view.SelX1(), 300) << "the earlier selection is back";
}

}  // namespace
}  // namespace vantrel
