/*
 * These tests drive a view through real Qt mouse and key events on its viewport. They cover how
 * mode flags exclude each other, rectangle, circle, lasso and polygon selection, moving and
 * resizing a selection by its grips, drag scrolling, the cursor ids shown, special keys, layer
 * moving and resizing, bitmap-change listeners and a navigator view. Each fixture test starts with
 * a 100 x 80 picture in a 200 x 150 client. At turns picture pixels into client points by adding
 * the view's offsets, which matches only while the zoom stays at 100 % with the origin at zero.
 * Drag sends a press, two held-button moves and a release, so handlers also see an in-between
 * position.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "imaging_view/ie_view_cursors.h"
#include "imaging_view/mouse_interact_rules.h"
#include "imaging_view/view_test_support.h"

namespace vantrel {
namespace {

using test::SetPicture;
using test::ViewWindow;

// A 100 x 80 picture at 100 % in a 200 x 150 client: picture pixel (x, y) is client (50 + x, 35 + y).
class ImageViewInteraction : public ::testing::Test {
protected:
    ImageViewInteraction() : window_(200, 150) { SetPicture(View(), 100, 80); }
    TZozozUdView& View() { return window_.View(); }
    QWidget* Client() { return View().viewport(); }
    // At is used only before any zoom or scroll; layer tests at 200 % use the layer's screen
    // rectangle instead.
    QPoint At(int x, int y) { return QPoint(View().OffsetX() + x, View().OffsetY() + y); }
    // A 20 x 10 layer at (30, 20) over the picture, shown at 200 %.
    TIELayer& AddTestLayer() {
        // The new layer becomes the current one, so the SetPicture that follows sizes that layer
        // and leaves the base picture at 100 x 80.
        const int index = View().AddLayer();
        SetPicture(View(), 20, 10, 0xFFFFFF);
        View().CurrentLayer().PosX = 30;
        View().CurrentLayer().PosY = 20;
        // The zoom is set after positioning and the origin is reset to zero, so the layer's screen
        // rectangle starts at the picture's offset; the reference is fetched by index after all
        // changes.
        View().WriteZoom(200);
        View().SetViewXY(0, 0);
        return View().GetLayer(index);
    }
    // Press, two moves with the button and the modifiers held, release.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(Client(), Qt::LeftButton, modifiers, from);
        // The midpoint uses integer division, e.g. from (60, 30) to (80, 40) it is (70, 35).
        for (QPoint point : {(from + to) / 2, to}) {
            // The move event is built by hand so that its buttons state carries the held left
            // button while the changed button is none.
            QMouseEvent move(QEvent::MouseMove, point, Client()->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                             modifiers);
            QApplication::sendEvent(Client(), &move);
        }
        QTest::mouseRelease(Client(), Qt::LeftButton, modifiers, to);
    }

    ViewWindow window_;
};

TEST_F(ImageViewInteraction, InteractionItemsExcludeEachOther) {
    struct Case {
        TIEMouseInteract old, value, expected;
    };
    // Each case is the old flags, the requested flags and the result. For example, adding miScroll
    // to miZoom | miSelect keeps zoom and drops select, miSelect requested from 0 comes back with
    // miZoom added, and miSelectPolygon requested with miZoom drops the zoom.
    const Case cases[] = {
        {0, miZoom | miSelectPolygon, miSelectPolygon},
        {miZoom | miSelect, miZoom | miSelect | miScroll, miZoom | miScroll},
        {0, miSelect, miZoom | miSelect},
        {miZoom, miZoom | miSelectMagicWand, miSelectMagicWand},
        {0, miMoveLayers | miResizeLayers | miZoom, miZoom},
        {miMoveLayers, miMoveLayers | miResizeLayers, miMoveLayers | miResizeLayers},
        {0, miSelectCircle, miZoom | miSelectCircle},
    };
    for (const Case& c : cases) EXPECT_EQ(IEExclusiveMouseInteract(c.old, c.value), c.expected) << c.value;
    // SetMouseInteract applies the same rule with the view's current flags as the old value, which
    // is why the second pair of calls yields miZoom | miScroll.
    View().SetMouseInteract(miZoom | miSelectPolygon);
    EXPECT_EQ(View().MouseInteract(), miSelectPolygon);
    View().SetMouseInteract(miZoom | miSelect);
    View().SetMouseInteract(miZoom | miSelect | miScroll);
    EXPECT_EQ(View().MouseInteract(), miZoom | miScroll);
}

TEST_F(ImageViewInteraction, SelectDragsRectanglesAddsWithShiftAndAClickDeselects) {
    View().SetMouseInteract(miSelect);
    View().SetMouseInteract(miSelect);  // the second call drops the click zoom that came with the first
    ASSERT_EQ(View().MouseInteract(), miSelect);
    int changes = 0;
    // The handler is expected to fire three times: for the first rectangle, for the Shift-added
    // one and for the deselecting click.
    View().OnSelectionChange = [&](TZozozUdView&) { ++changes; };
    Drag(At(10, 10), At(30, 20));
    ASSERT_TRUE(View().Selected());
    EXPECT_EQ(View().SelX1(), 10);
    EXPECT_EQ(View().SelY1(), 10);
    // Dragging from (10, 10) to (30, 20) selects 10..29 by 10..19: the release point itself is not
    // included.
    EXPECT_EQ(View().SelX2(), 29);
    EXPECT_EQ(View().SelY2(), 19);
    Drag(At(60, 50), At(70, 60), Qt::ShiftModifier);
    EXPECT_TRUE(View().GetSelectionMask().IsPointInside(15, 15)) << "the old mask is kept";
    EXPECT_TRUE(View().GetSelectionMask().IsPointInside(65, 55));
    // Nine points are the first rectangle's four corners, one separator and the second rectangle's
    // four corners, so index 4 is the separator.
    ASSERT_EQ(View().PolygonCount(), 9);
    EXPECT_EQ(View().PolygonPoints()[4].X, kPolygonSeparator);
    // A plain click outside the selection removes it.
    QTest::mouseClick(Client(), Qt::LeftButton, {}, At(90, 5));
    EXPECT_FALSE(View().Selected());
    EXPECT_EQ(changes, 3);
}

TEST_F(ImageViewInteraction, DraggingInsideMovesTheSelection) {
    View().SetMouseInteract(miSelect);
    Drag(At(10, 10), At(50, 40));
    Drag(At(30, 25), At(40, 30));
    // The first drag selects 10..49 by 10..39, and the second drag starts inside it and moves by
    // (10, 5), so the left edge goes to 20, the top to 15 and the right edge from 49 to 59.
    EXPECT_EQ(View().SelX1(), 20);
    EXPECT_EQ(View().SelY1(), 15);
    EXPECT_EQ(View().SelX2(), 59);
    EXPECT_TRUE(View().GetSelectionMask().IsPointInside(20, 15));
    EXPECT_FALSE(View().GetSelectionMask().IsPointInside(12, 12));
}

TEST_F(ImageViewInteraction, CursorsFollowShiftGripsAndMovableSelections) {
    View().SetMouseInteract(miSelect);
    EXPECT_EQ(View().ShownCursor(), 1785);
    QTest::keyPress(&View(), Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(View().ShownCursor(), 1791);
    QTest::keyRelease(&View(), Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(View().ShownCursor(), 1785);

    Drag(At(20, 20), At(60, 50));
    // The points are the selection's centre, its four corners, the midpoints of its four sides and
    // one point outside it; opposite corners and opposite sides must show the same cursor id.
    const std::pair<QPoint, int> hovers[] = {
        {At(40, 35), 1790}, {At(20, 20), 1786}, {At(60, 50), 1786}, {At(60, 20), 1788},
        {At(20, 50), 1788}, {At(20, 35), 1789}, {At(60, 35), 1789}, {At(40, 20), 1787},
        {At(40, 50), 1787}, {At(90, 5), 1785},
    };
    for (const auto& [point, cursor] : hovers) {
        QTest::mouseMove(Client(), point);
        EXPECT_EQ(View().ShownCursor(), cursor) << point.x() << "," << point.y();
    }
    // The cursor check is probed at 1778, at 1810 and one past 1810.
    EXPECT_TRUE(IEHasScreenCursor(1778));
    EXPECT_TRUE(IEHasScreenCursor(1810));
    EXPECT_FALSE(IEHasScreenCursor(1811));
}

TEST_F(ImageViewInteraction, DraggingASelectionPastTheEdgeScrollsTheView) {
    // The picture is larger than the client, so the view can scroll; with iesbBitmap, Select takes
    // picture coordinates and the press point is mapped by subtracting the view origin.
    SetPicture(View(), 400, 300);
    View().SetMouseInteract(miSelect);
    View().SelectionBase = iesbBitmap;
    View().Select(20, 20, 60, 60, 0);
    const QPoint inside(40 - View().ViewX(), 40 - View().ViewY());
    // The release point lies 30 pixels beyond the client's right edge, which must scroll the view
    // and carry the selection with the mouse.
    Drag(inside, QPoint(View().GetViewWidth() + 30, inside.y()));
    EXPECT_GT(View().ViewX(), 0);
    EXPECT_GT(View().SelX1(), 20) << "the selection followed the mouse";
}

TEST_F(ImageViewInteraction, CircleAndLassoDragsSelectTheirShapes) {
    View().SetMouseInteract(miSelectCircle);
    // The check points are the press point, a point 15 pixels right of it, and (68, 58), which the
    // dragged square covers but the circle must not.
    Drag(At(50, 40), At(70, 60));
    EXPECT_TRUE(View().GetSelectionMask().IsPointInside(50, 40));
    EXPECT_TRUE(View().GetSelectionMask().IsPointInside(65, 40));
    EXPECT_FALSE(View().GetSelectionMask().IsPointInside(68, 58)) << "outside the circle, inside its box";
    View().SetMouseInteract(miSelectLasso);
    // The lasso outline is the press point, three held-button moves and the release point, and it
    // replaces the circle selection.
    QTest::mousePress(Client(), Qt::LeftButton, {}, At(10, 10));
    for (QPoint p : {At(40, 10), At(40, 40), At(10, 40)}) {
        QMouseEvent move(QEvent::MouseMove, p, Client()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(Client(), &move);
    }
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, At(10, 40));
    EXPECT_TRUE(View().GetSelectionMask().IsPointInside(25, 25));
    EXPECT_FALSE(View().GetSelectionMask().IsPointInside(50, 40)) << "the circle was replaced";
}

TEST_F(ImageViewInteraction, DraggingAGripResizesTheSelection) {
    View().SetMouseInteract(miSelect);
    Drag(At(20, 20), At(60, 50));
    // The second drag starts on the bottom-right corner, so only that corner follows the mouse to
    // (70, 55); unlike a new rectangle, the release point itself becomes the edge.
    Drag(At(60, 50), At(70, 55));
    EXPECT_EQ(View().SelX2(), 70);
    EXPECT_EQ(View().SelY2(), 55);
    EXPECT_EQ(View().SelX1(), 20);
}

TEST_F(ImageViewInteraction, DragScrollingShowsTheHandAndMovesTheOrigin) {
    SetPicture(View(), 400, 300);
    View().SetMouseInteract(miScroll);
    QTest::mousePress(Client(), Qt::LeftButton, {}, QPoint(100, 100));
    // Pressing in scroll mode shows a cursor id of its own until the release.
    EXPECT_EQ(View().ShownCursor(), 1782);
    QTest::mouseMove(Client(), QPoint(80, 90));
    // The origin moves opposite to the mouse: moving by (-20, -10) scrolls to (20, 10), and
    // releasing at x 70 brings the total to 30.
    EXPECT_EQ(View().ViewX(), 20);
    EXPECT_EQ(View().ViewY(), 10);
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, QPoint(70, 90));
    EXPECT_EQ(View().ViewX(), 30);
    EXPECT_EQ(View().ShownCursor(), 1785);
}

TEST_F(ImageViewInteraction, DelayZoomFilterDropsTheFilterWhileAButtonIsDown) {
    View().SetZoomFilter(rfFastLinear);
    View().DelayZoomFilter = true;
    View().SetMouseInteract(miSelect);
    QTest::mousePress(Client(), Qt::LeftButton, {}, At(10, 10));
    // While the button is held, the delayed filter is dropped to rfNone; the release restores the
    // filter that was set.
    EXPECT_EQ(View().ZoomFilter(), rfNone);
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, At(20, 20));
    EXPECT_EQ(View().ZoomFilter(), rfFastLinear);
}

TEST_F(ImageViewInteraction, APolygonClosedByADoubleClickKeepsItsLastCorner) {
    View().SetMouseInteract(miSelectPolygon);
    // Three single clicks place the first three corners; the double-click sequence below must add
    // the fourth corner exactly once and close the polygon.
    for (QPoint p : {At(10, 10), At(50, 10), At(50, 40)}) QTest::mouseClick(Client(), Qt::LeftButton, {}, p);
    // The events a real double click on the fourth corner brings, in their order.
    const QPoint corner = At(10, 40);
    QTest::mousePress(Client(), Qt::LeftButton, {}, corner);
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, corner);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, corner, Client()->mapToGlobal(corner), Qt::LeftButton,
                            Qt::LeftButton, {});
    QApplication::sendEvent(Client(), &doubleClick);
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, corner);
    EXPECT_FALSE(View().SelectingPolygon());
    ASSERT_EQ(View().PolygonPoints().size(), 4u);
    EXPECT_EQ(View().PolygonPoints().back().X, 10);
    EXPECT_EQ(View().PolygonPoints().back().Y, 40);
    EXPECT_TRUE(View().GetSelectionMask().IsPointInside(15, 35));
    EXPECT_FALSE(View().GetSelectionMask().IsPointInside(60, 20));
}

TEST_F(ImageViewInteraction, LeavingPolygonModeKeepsEveryClickedCorner) {
    View().SetMouseInteract(miSelectPolygon);
    for (QPoint p : {At(10, 10), At(50, 10), At(50, 40), At(10, 40)}) QTest::mouseClick(Client(), Qt::LeftButton, {}, p);
    // Switching the mode ends polygon selection and turns all four clicked corners into the mask.
    View().SetMouseInteract(miSelect);
    EXPECT_FALSE(View().SelectingPolygon());
    EXPECT_EQ(View().PolygonPoints().size(), 4u);
    EXPECT_TRUE(View().GetSelectionMask().IsPointInside(15, 35));
}

TEST_F(ImageViewInteraction, ASpecialKeyTheOwnerHandlesStaysWithTheView) {
    // A line edit below the client gives Tab somewhere to move focus; the window must be active,
    // and QTRY waits because focus changes arrive asynchronously.
    QLineEdit next(&window_.Window());
    next.move(0, 160);
    next.show();
    QWidget& window = window_.Window();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    std::vector<int> asked;
    bool keep = true;
    // The handler records each key it is asked about and reports it handled while keep is true;
    // Key_A is a plain key and must never reach it.
    View().OnSpecialKey = [&](TZozozUdView&, int key, bool& handled) {
        asked.push_back(key);
        handled = keep;
    };
    View().setFocus();
    QTRY_VERIFY(View().hasFocus());
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_A}) QTest::keyClick(&View(), key);
    EXPECT_EQ(asked, (std::vector<int>{Qt::Key_Tab, Qt::Key_Right, Qt::Key_PageDown}));
    // While the owner claims Tab, focus stays on the view; once it declines, Tab moves focus to
    // the line edit.
    EXPECT_TRUE(View().hasFocus());
    keep = false;
    QTest::keyClick(&View(), Qt::Key_Tab);
    QTRY_VERIFY(next.hasFocus());
}

TEST_F(ImageViewInteraction, DraggingALayerMovesItByTheDistanceInPicturePixels) {
    TIELayer& layer = AddTestLayer();
    View().SetMouseInteract(miMoveLayers);
    std::vector<TIELayerEvent> events;
    View().OnLayerNotify = [&](TZozozUdView&, int, TIELayerEvent event) { events.push_back(event); };
    const QPoint inside(layer.ScreenLeft + 10, layer.ScreenTop + 5);
    QTest::mouseMove(Client(), inside);
    // Over the layer's inside, the move mode shows the same cursor id as the inside of a
    // selection.
    EXPECT_EQ(View().ShownCursor(), 1790);
    // At 200 % a drag of (20, 10) client pixels moves the layer by (10, 5) picture pixels, from
    // (30, 20) to (40, 25).
    Drag(inside, inside + QPoint(20, 10));
    EXPECT_EQ(layer.PosX, 40);
    EXPECT_EQ(layer.PosY, 25);
    ASSERT_FALSE(events.empty());
    // The first notification must select the layer and the last must report the move.
    EXPECT_EQ(events.front(), ielSelected);
    EXPECT_EQ(events.back(), ielMoved);
}

TEST_F(ImageViewInteraction, TheLeftSideDraggedPastTheRightEdgeKeepsWidthOneAndThePosition) {
    TIELayer& layer = AddTestLayer();
    View().SetMouseInteract(miResizeLayers);
    const QPoint leftGrip(layer.ScreenLeft, (layer.ScreenTop + layer.ScreenBottom) / 2);
    QTest::mouseMove(Client(), leftGrip);
    EXPECT_EQ(View().ShownCursor(), 1789);
    QTest::mousePress(Client(), Qt::LeftButton, {}, leftGrip);
    // The left grip is dragged 30 pixels past the right edge, and the layer must end with a width
    // of 1 while keeping its x position of 30.
    QTest::mouseMove(Client(), QPoint(layer.ScreenRight + 30, leftGrip.y()));
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, QPoint(layer.ScreenRight + 30, leftGrip.y()));
    EXPECT_EQ(layer.Width, 1);
    EXPECT_EQ(layer.PosX, 30);
}

TEST_F(ImageViewInteraction, TheRightGripStretchesTheLayer) {
    TIELayer& layer = AddTestLayer();
    View().SetMouseInteract(miResizeLayers);
    const QPoint rightGrip(layer.ScreenRight, (layer.ScreenTop + layer.ScreenBottom) / 2);
    // At 200 % a 20-pixel drag of the right grip adds 10 picture pixels, so the width goes from 20
    // to 30 and the left position stays at 30.
    Drag(rightGrip, rightGrip + QPoint(20, 0));
    EXPECT_EQ(layer.GetWidth(), 30);
    EXPECT_EQ(layer.PosX, 30);
}

TEST(ImageViewBase, ListenersHearOfTheDestructionOnceAndMayUnregisterThemselves) {
    auto calls = std::make_shared<std::vector<std::pair<int, int>>>();
    {
        TZozozUdView view;
        view.SetDPI(0, 150);
        // With an X value of 0, SetDPI leaves DpiX at 300 while DpiY takes 150.
        EXPECT_EQ(view.DpiX(), 300);
        EXPECT_EQ(view.DpiY(), 150);
        TIEView::THandle self = -1;
        // self is assigned before any event runs, so the first listener can remove itself by its
        // own handle during its first call.
        self = view.RegisterBitmapChange(
            [calls, &self](void*, TIEView& v, int destroying) {
                calls->emplace_back(1, destroying);
                v.UnregisterBitmapChange(self);
            },
            nullptr);
        view.RegisterBitmapChange([calls](void*, TIEView&, int destroying) { calls->emplace_back(2, destroying); },
                                  nullptr);
        // Handles that were never returned are ignored.
        view.UnregisterBitmapChange(-5);
        view.UnregisterBitmapChange(12345);
        view.CallBitmapChangeEvents();
        view.CallBitmapChangeEvents();
    }
    // The first run calls both listeners; the second calls only the second, because the first
    // removed itself; destroying the view calls the remaining listener once more with destroying
    // set to 1.
    const std::vector<std::pair<int, int>> expected = {{1, 0}, {2, 0}, {2, 0}, {2, 1}};
    EXPECT_EQ(*calls, expected);
}

TEST(ImageViewBase, TheNavigatorFollowsTheViewsPictureAndItsVisibleArea) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 400, 300);
    // The navigator is parented to the window, so Qt deletes it with the window.
    auto* navigator = new TZozozUdView(&window.Window());
    navigator->setGeometry(210, 0, 100, 80);
    navigator->show();
    // Attaching shares the view's picture pointer and shows the view's visible area as the
    // navigator's selection, which follows SetViewXY.
    view.SetNavigator(navigator);
    EXPECT_EQ(navigator->IEBitmap, view.IEBitmap);
    EXPECT_TRUE(navigator->Selected());
    EXPECT_EQ(navigator->SelX1(), 0);
    view.SetViewXY(50, 40);
    EXPECT_EQ(navigator->SelX1(), 50);
    // Dragging the navigator's rectangle scrolls the view.
    const QPoint grab(navigator->BitmapToScreenX(80), navigator->BitmapToScreenY(60));
    QTest::mousePress(navigator->viewport(), Qt::LeftButton, {}, grab);
    const QPoint to = grab + QPoint(12, 6);
    QMouseEvent move(QEvent::MouseMove, to, navigator->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(navigator->viewport(), &move);
    QTest::mouseRelease(navigator->viewport(), Qt::LeftButton, {}, to);
    EXPECT_GT(view.ViewX(), 60);
    EXPECT_GT(view.ViewY(), 50);
    // Adding a layer changes the current picture, and the navigator follows it; detaching with
    // nullptr ends the sharing.
    const int layer = view.AddLayer();
    EXPECT_EQ(navigator->IEBitmap, view.GetLayer(layer).Bitmap()) << "follows the replaced picture";
    view.SetNavigator(nullptr);
    EXPECT_NE(navigator->IEBitmap, view.IEBitmap);
}

}  // namespace
}  // namespace vantrel
