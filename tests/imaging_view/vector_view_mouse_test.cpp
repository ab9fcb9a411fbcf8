/*
 * Tests for the vector view's mouse handling: each test sets an interaction mode with
 * SetMouseInteractVect, sends press, move, release and double-click events to the view's viewport,
 * then checks the objects, selection, cursors, painted pixels or measure hints that result. The
 * fixture opens a 200x200 window holding a 150x150 white picture. At turns picture coordinates
 * into screen coordinates, so tests give positions in picture pixels. Drag sends a press, a move
 * to the midpoint, a move to the end and a release, so handlers always see two moves while the
 * button is held.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "imaging/model/ie_bitmap.h"
#include "imaging_view/ie_view_cursors.h"
#include "imaging_view/ievect_measure.h"
#include "vect_test_support.h"

namespace vantrel {
namespace {

class VectorViewMouse : public ::testing::Test {
protected:
    // The picture has a known white ground, so black marks drawn by the view can be checked pixel
    // by pixel.
    VectorViewMouse() : window_(200, 200) { test::SetPicture(View(), 150, 150, 0xFFFFFF); }
    TZozozUdVect& View() { return window_.View(); }
    QWidget* Client() { return View().viewport(); }
    // Positions go through the view's zoom and scroll; at zoom 300 one picture pixel covers three
    // screen pixels.
    QPoint At(int x, int y) { return QPoint(View().BitmapToScreenX(x), View().BitmapToScreenY(y)); }
    void Move(QPoint point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {}) {
        // The event is built by hand so that it carries exactly the held buttons and modifiers
        // given: its own button is Qt::NoButton, as for any move, and buttons lists what is held.
        QMouseEvent move(QEvent::MouseMove, point, Client()->mapToGlobal(point), Qt::NoButton, buttons, modifiers);
        QApplication::sendEvent(Client(), &move);
    }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(Client(), Qt::LeftButton, modifiers, from);
        // The midpoint is taken in screen coordinates. Drag(At(10,10), At(50,30)) passes through
        // picture point (30,20), which the freehand polyline test expects as a point of its own.
        Move((from + to) / 2, Qt::LeftButton, modifiers);
        Move(to, Qt::LeftButton, modifiers);
        QTest::mouseRelease(Client(), Qt::LeftButton, modifiers, to);
    }
    // The events a double click delivers: a press and release, then a press, the double click
    // and a release.
    void DoubleClick(QPoint point, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(Client(), Qt::LeftButton, modifiers, point);
        QTest::mousePress(Client(), Qt::LeftButton, modifiers, point);
        // The double-click event is sent directly between the second press and its release, the
        // order a real double click arrives in.
        QMouseEvent twice(QEvent::MouseButtonDblClick, point, Client()->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(Client(), &twice);
        QTest::mouseRelease(Client(), Qt::LeftButton, modifiers, point);
    }
    int AddPolyline(const std::vector<QPoint>& points) {
        // The 1x1 rect only creates the object; SetObjectPolyline then replaces its geometry with
        // the points.
        const int hobj = test::AddObject(View(), ievkPolyline, QRect(0, 0, 1, 1));
        View().SetObjectPolyline(hobj, points);
        return hobj;
    }
    // A filled box, selected, in a view that selects and moves objects.
    int SelectedFilledBox(QRect box) {
        // A solid brush on the template makes the new box filled, so a press anywhere inside it
        // hits the object. An unfilled box is found only near its outline once MaxHitDistance
        // limits the search.
        View().SetObjectBrushStyle(kIEVTemplate, bsSolid);
        const int hobj = test::AddObject(View(), ievkBox, box);
        View().AddSelectedObject(hobj);
        View().SetMouseInteractVect(mivSelectObjects);
        View().Update();
        return hobj;
    }
    QRect Box(int hobj) {
        const TIEVObjectRecord& r = *View().GetObjectRecord(hobj);
        // Built from two corner points, the QRect's right() and bottom() are X2 and Y2 themselves,
        // so expected boxes are written with their inclusive corners.
        return QRect(QPoint(r.X1, r.Y1), QPoint(r.X2, r.Y2));
    }

    test::VectWindow window_;
};

TEST_F(VectorViewMouse, AClickCreatesATemplateSizedBoxUnlessClicksMayNotCreate) {
    // The template box spans 20 by 10, so a click at (30,40) should make a box from (30,40) to
    // (50,50).
    View().SetObjectRect(kIEVTemplate, QRect(QPoint(0, 0), QPoint(20, 10)));
    View().SetMouseInteractVect(mivCreateBox);
    QTest::mouseClick(Client(), Qt::LeftButton, {}, At(30, 40));
    ASSERT_EQ(View().ObjectsCount(), 1);
    EXPECT_EQ(Box(0), QRect(QPoint(30, 40), QPoint(50, 50)));
    EXPECT_EQ(View().GetObjectRecord(0)->Kind, ievkBox);
    EXPECT_EQ(View().SelectedObjects(), std::vector<int>{0});
    // With mivNoClickCreate added, a plain click in create mode adds nothing; the count stays at
    // the one box.
    View().SetMouseInteractVect(mivCreateBox | mivNoClickCreate);
    QTest::mouseClick(Client(), Qt::LeftButton, {}, At(60, 60));
    EXPECT_EQ(View().ObjectsCount(), 1);
}

TEST_F(VectorViewMouse, ACreationDragShowsItsOutlineInvertedUntilTheRelease) {
    // A coloured ground makes inversion checkable: ~0x204060 masked to 24 bits is 0xDFBF9F,
    // distinct from the ground itself.
    test::SetPicture(View(), 150, 150, 0x204060);
    View().SetMouseInteractVect(mivCreateBox);
    QTest::mousePress(Client(), Qt::LeftButton, {}, At(20, 20));
    Move(At(60, 50), Qt::LeftButton);
    // No object exists while the button is still held; only the outline is drawn.
    EXPECT_EQ(View().ObjectsCount(), 0);
    const QImage client = View().GrabClient();
    // (40,35) lies inside the dragged box from (20,20) to (60,50) and keeps the ground colour,
    // while (40,20) lies on its top edge.
    const QRgb ground = client.pixel(At(40, 35)) & 0xFFFFFF;
    EXPECT_EQ(client.pixel(At(40, 20)) & 0xFFFFFF, ~ground & 0xFFFFFF);
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, At(60, 50));
    EXPECT_EQ(View().ObjectsCount(), 1);
}

TEST_F(VectorViewMouse, ARulerBeingDraggedShowsItsLength) {
    View().SetMouseInteractVect(mivCreateRuler);
    QTest::mousePress(Client(), Qt::LeftButton, {}, At(10, 60));
    Move(At(110, 60), Qt::LeftButton);
    const QImage client = View().GrabClient();
    // The length text is drawn above the horizontal line at y 60, within x 30 to 90.
    EXPECT_FALSE(test::InkBox(client, QRect(At(30, 40), At(90, 58))).isEmpty());  // the length over the line
    // A black tick extends 8 screen pixels below the ruler's starting point.
    EXPECT_EQ(client.pixel(At(10, 60) + QPoint(0, 8)) & 0xFFFFFF, 0u);    // the tick at its start
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, At(110, 60));
    EXPECT_EQ(View().GetObjectRecord(0)->Kind, ievkRuler);
}

TEST_F(VectorViewMouse, CtrlSnapsADraggedLine) {
    View().SetMouseInteractVect(mivCreateLine);
    struct Case {
        QPoint End;
        QPoint Snapped;
    };
    // Each case snaps the end to the nearest axis or diagonal from (10,10): (90,13) to horizontal
    // (90,10), (13,90) to vertical (10,90), (70,66) to the diagonal (70,70). Every drag makes a
    // new line, which kIEVLastObject reads back.
    for (const Case& c : {Case{{90, 13}, {90, 10}}, Case{{13, 90}, {10, 90}}, Case{{70, 66}, {70, 70}}}) {
        Drag(At(10, 10), At(c.End.x(), c.End.y()), Qt::ControlModifier);
        const TIEVObjectRecord& line = *View().GetObjectRecord(kIEVLastObject);
        EXPECT_EQ(QPoint(line.X2, line.Y2), c.Snapped);
        EXPECT_EQ(QPoint(line.X1, line.Y1), QPoint(10, 10));
    }
}

TEST_F(VectorViewMouse, CtrlKeepsADraggedLineEndOnAnAxisOrDiagonal) {
    const int line = test::AddObject(View(), ievkLine, QRect(QPoint(10, 10), QPoint(60, 40)));
    View().AddSelectedObject(line);
    View().SetMouseInteractVect(mivSelectObjects);
    View().Update();
    // Dragging the end (60,40) of the selected line to (90,13) with Ctrl snaps it level with the
    // fixed end (10,10), giving (90,10).
    Drag(At(60, 40), At(90, 13), Qt::ControlModifier);
    EXPECT_EQ(Box(line), QRect(QPoint(10, 10), QPoint(90, 10)));
}

TEST_F(VectorViewMouse, MaximumHitDistanceFindsFilledBoxesOnly) {
    const int unfilled = test::AddObject(View(), ievkBox, QRect(0, 0, 40, 40));
    View().SetObjectBrushStyle(kIEVTemplate, bsSolid);
    const int filled = test::AddObject(View(), ievkBox, QRect(60, 0, 40, 40));
    double distance = 0;
    // (10,20) is inside the unfilled box, 10 pixels from its left edge; with no limit the nearest
    // object is returned whatever its distance.
    EXPECT_EQ(View().FindObjectAt(10, 20, true, distance), unfilled);  // no limit: the nearest
    View().MaxHitDistance = 5;
    // With the limit at 5 the unfilled box is out of reach, and kIEVAllObjects comes back as no
    // hit.
    EXPECT_EQ(View().FindObjectAt(10, 20, true, distance), kIEVAllObjects);
    // A point inside a filled box hits it at distance 0, within any limit.
    EXPECT_EQ(View().FindObjectAt(70, 20, true, distance), filled);
    EXPECT_EQ(distance, 0);
}

TEST_F(VectorViewMouse, PressOnASelectedObjectKeepsTheSelectionUntilAStillRelease) {
    View().SetObjectBrushStyle(kIEVTemplate, bsSolid);
    const int first = test::AddObject(View(), ievkBox, QRect(10, 10, 20, 20));
    const int second = test::AddObject(View(), ievkBox, QRect(60, 60, 20, 20));
    View().AddSelectedObject(first);
    View().AddSelectedObject(second);
    View().SetMouseInteractVect(mivSelectObjects);
    // A press on an already selected object leaves both selected; only a release without movement
    // narrows the selection to the pressed object.
    QTest::mousePress(Client(), Qt::LeftButton, {}, At(20, 20));
    EXPECT_EQ(View().SelectedObjects().size(), 2u);
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, At(20, 20));
    EXPECT_EQ(View().SelectedObjects(), std::vector<int>{first});
}

TEST_F(VectorViewMouse, DraggingInsideMovesAndGripsShowTheirCursors) {
    const int box = SelectedFilledBox(QRect(QPoint(20, 20), QPoint(60, 60)));
    const struct {
        QPoint Point;
        int Cursor;
    } cases[] = {{At(20, 20), crGripTopLeft}, {At(40, 40), crMove}, {At(60, 20), crGripTopRight},
                 {At(20, 40), crGripHorizontal}, {At(40, 60), crGripVertical}};
    for (const auto& c : cases) {
        Move(c.Point, Qt::NoButton);
        EXPECT_EQ(View().ShownCursor(), c.Cursor);
    }
    // A drag inside moves the whole box by (10,5): (20,20)-(60,60) becomes (30,25)-(70,65).
    Drag(At(40, 40), At(50, 45));
    EXPECT_EQ(Box(box), QRect(QPoint(30, 25), QPoint(70, 65)));
    // Pressing the new bottom-right corner drags only that grip, so the top-left corner stays at
    // (30,25).
    Drag(At(70, 65), At(80, 70));
    EXPECT_EQ(Box(box), QRect(QPoint(30, 25), QPoint(80, 70)));
}

TEST_F(VectorViewMouse, ClicksBuildAPolylineThatADoubleClickEnds) {
    View().SetMouseInteractVect(mivCreatePolyline);
    QTest::mouseClick(Client(), Qt::LeftButton, {}, At(10, 10));
    // With Ctrl the second point snaps level with the first: (60,14) becomes (60,10).
    QTest::mouseClick(Client(), Qt::LeftButton, Qt::ControlModifier, At(60, 14));  // snapped level
    // The double click's first press adds (60,50), and the point is stored only once even though
    // the double click presses twice there.
    DoubleClick(At(60, 50));
    ASSERT_EQ(View().ObjectsCount(), 1);
    const TIEVObjectRecord& polyline = *View().GetObjectRecord(0);
    EXPECT_EQ(polyline.Kind, ievkPolyline);
    EXPECT_EQ(polyline.PolyPoints, (std::vector<QPoint>{{10, 10}, {60, 10}, {60, 50}}));
    EXPECT_EQ(Box(0), QRect(QPoint(10, 10), QPoint(60, 50)));
    EXPECT_EQ(View().SelectedObjects(), std::vector<int>{0});
    // Once a polyline is ended, the next click starts another one holding a single point.
    QTest::mouseClick(Client(), Qt::LeftButton, {}, At(100, 100));  // the next click starts another
    EXPECT_EQ(View().ObjectsCount(), 2);
    EXPECT_EQ(View().GetObjectRecord(1)->PolyPoints.size(), 1u);
    // Resizing the view ends the polyline in progress, so the next click makes a third object
    // instead of extending the second.
    View().resize(View().width() - 10, View().height());  // a new size ends it
    QTest::mouseClick(Client(), Qt::LeftButton, {}, At(110, 110));
    EXPECT_EQ(View().ObjectsCount(), 3);
}

TEST_F(VectorViewMouse, DraggingWhileMakingAPolylineAddsFreehandPoints) {
    View().SetMouseInteractVect(mivCreatePolyline);
    Drag(At(10, 10), At(50, 30));  // the drag passes through its midpoint
    DoubleClick(At(50, 60));
    ASSERT_EQ(View().ObjectsCount(), 1);
    // The midpoint move of the drag adds (30,20) between the press point and the release point.
    EXPECT_EQ(View().GetObjectRecord(0)->PolyPoints, (std::vector<QPoint>{{10, 10}, {30, 20}, {50, 30}, {50, 60}}));
}

TEST_F(VectorViewMouse, UndoKeepsTheViewAsItWasBeforeAClickCreation) {
    View().ObjAutoUndo = true;
    View().ObjUndoLimit = 5;
    TMemoryStream before;
    View().SaveObjectsToStream(before);
    View().SetMouseInteractVect(mivCreatePolyline);
    QTest::mouseClick(Client(), Qt::LeftButton, {}, At(10, 10));
    DoubleClick(At(60, 50));
    // A whole click-built polyline, from the first click to the ending double click, makes one
    // undo entry holding the objects as they were before it.
    ASSERT_EQ(View().UndoList().size(), 1u);
    EXPECT_EQ(View().UndoList().front()->Data(), before.Data());
}

TEST_F(VectorViewMouse, ThreeClicksMakeAnAngleAroundItsVertex) {
    View().SetMouseInteractVect(mivCreateAngle);
    QTest::mouseClick(Client(), Qt::LeftButton, {}, At(20, 20));
    QTest::mouseClick(Client(), Qt::LeftButton, {}, At(20, 60));
    // Nothing is selected until the third click finishes the angle.
    EXPECT_TRUE(View().SelectedObjects().empty());
    Move(At(80, 60), Qt::NoButton);  // the second arm follows the mouse
    // After two clicks the second arm runs from the vertex (20,60) to the mouse, so (50,60) on
    // that line is painted black.
    EXPECT_EQ(View().GrabClient().pixel(At(50, 60)) & 0xFFFFFF, 0u);
    // Ctrl snaps the third point level with the vertex: (70,64) becomes (70,60).
    QTest::mouseClick(Client(), Qt::LeftButton, Qt::ControlModifier, At(70, 64));
    ASSERT_EQ(View().ObjectsCount(), 1);
    const TIEVObjectRecord& angle = *View().GetObjectRecord(0);
    EXPECT_EQ(angle.Kind, ievkAngle);
    EXPECT_EQ(angle.AnglePoints, (std::array<QPoint, 3>{QPoint(20, 20), QPoint(20, 60), QPoint(70, 60)}));
    EXPECT_EQ(Box(0), QRect(QPoint(-30, 60), QPoint(70, 60)));
    EXPECT_EQ(View().SelectedObjects(), std::vector<int>{0});
    QTest::mouseClick(Client(), Qt::LeftButton, {}, At(90, 90));
    EXPECT_EQ(View().ObjectsCount(), 2);  // a new angle begins
}

TEST_F(VectorViewMouse, PolylinePointsAreDraggedRemovedWithCtrlAndInsertedOnASegment) {
    const int hobj = AddPolyline({{10, 10}, {50, 10}, {50, 50}});
    View().AddSelectedObject(hobj);
    View().SetMouseInteractVect(mivSelectObjects | mivEditPolylinePoints);
    View().Update();
    // A reference into the record, so each later expectation sees what the mouse events have done
    // to the points.
    const auto& points = View().GetObjectRecord(hobj)->PolyPoints;

    // Dragging the last point from (50,50) to (70,80) moves only that point, and the object's box
    // grows to follow it.
    Drag(At(50, 50), At(70, 80));
    EXPECT_EQ(points, (std::vector<QPoint>{{10, 10}, {50, 10}, {70, 80}}));
    EXPECT_EQ(Box(hobj), QRect(QPoint(10, 10), QPoint(70, 80)));

    // A click on a segment inserts a point there: (30,10) goes between (10,10) and (50,10).
    QTest::mouseClick(Client(), Qt::LeftButton, {}, At(30, 10));  // on the first segment
    EXPECT_EQ(points, (std::vector<QPoint>{{10, 10}, {30, 10}, {50, 10}, {70, 80}}));

    // Each Ctrl+click removes the point under it, taking 4 points to 3, then 2; at two points a
    // further Ctrl+click removes nothing.
    for (const size_t expected : {3u, 2u, 2u}) {  // Ctrl + click removes down to two points
        // points[1] is read again on each pass, so every click lands on whichever point is second
        // at that moment.
        QTest::mouseClick(Client(), Qt::LeftButton, Qt::ControlModifier, At(points[1].x(), points[1].y()));
        EXPECT_EQ(points.size(), expected);
    }
    EXPECT_EQ(View().SelectedObjects(), std::vector<int>{hobj});
}

TEST_F(VectorViewMouse, ADragOverNothingSelectsTheObjectsInsideIt) {
    View().SetObjectBrushStyle(kIEVTemplate, bsSolid);
    const int first = test::AddObject(View(), ievkBox, QRect(10, 10, 20, 20));
    const int second = test::AddObject(View(), ievkBox, QRect(40, 40, 20, 20));
    const int outside = test::AddObject(View(), ievkBox, QRect(100, 100, 20, 20));
    View().SetMouseInteractVect(mivSelectObjects);
    // A drag starting on empty ground selects only the boxes lying wholly inside it: the two
    // within (5,5)-(70,70), not the one at (100,100).
    Drag(At(5, 5), At(70, 70));
    EXPECT_EQ(View().SelectedObjects(), (std::vector<int>{first, second}));
    // Shift adds the newly enclosed box to the current selection, while the drag without Shift
    // below replaces it.
    Drag(At(95, 95), At(130, 130), Qt::ShiftModifier);
    EXPECT_EQ(View().SelectedObjects(), (std::vector<int>{first, second, outside}));
    Drag(At(95, 95), At(130, 130));
    EXPECT_EQ(View().SelectedObjects(), std::vector<int>{outside});
}

TEST_F(VectorViewMouse, AltKeepsTheAspectAndMovesStayInsideWhenObjectsMayNotLeave) {
    const int box = SelectedFilledBox(QRect(QPoint(20, 20), QPoint(60, 40)));
    // With Alt the 40x20 box keeps its 2:1 aspect: the corner follows the mouse to x 80, making
    // the box 60 wide, so its height becomes 30 and its bottom 50.
    Drag(At(60, 40), At(80, 42), Qt::AltModifier);
    EXPECT_EQ(Box(box), QRect(QPoint(20, 20), QPoint(80, 50)));

    // The drag moves in two steps of -15: the first stays inside, the second would leave.
    View().ObjectsLeaveImage = false;
    Drag(At(40, 30), At(10, 30));
    // The first step of -15 takes the left edge from 20 to 5; the second would take it to -10 and
    // is refused, so the box stays at 5.
    EXPECT_EQ(Box(box), QRect(QPoint(5, 20), QPoint(65, 50)));
    View().ObjectsLeaveImage = true;
    Drag(At(40, 30), At(10, 30));
    // With leaving allowed both steps apply: 5 - 30 = -25.
    EXPECT_EQ(Box(box), QRect(QPoint(-25, 20), QPoint(35, 50)));
}

TEST_F(VectorViewMouse, DraggingAnObjectOutOfTheViewScrollsIt) {
    View().WriteZoom(300);  // 450 pixels of picture in a 200-pixel view
    View().SetViewXY(0, 0);
    const int box = SelectedFilledBox(QRect(QPoint(10, 10), QPoint(30, 30)));
    const QPoint press = At(20, 20);
    // The release lies 60 screen pixels beyond the view's right edge, which scrolls the view.
    Drag(press, QPoint(View().ExtentX() + 60, press.y()));
    EXPECT_GT(View().ViewX(), 0);
    // The box moved by the mouse's way inside the view plus the scrolled distance.
    const int inside = (View().ExtentX() - 1 - press.x()) / 3;
    // At zoom 300 each picture pixel covers three screen pixels, so the in-view distance in
    // picture pixels is the screen distance divided by 3.
    EXPECT_GT(Box(box).left(), 10 + inside);
}

TEST_F(VectorViewMouse, PicturesAreStretchedUnfilteredOnlyWhileDragged) {
    TIEBitmap picture(2, 1, ie24RGB);
    picture.Fill(0x000000);
    picture.SetPixel24(1, 0, 0xFFFFFF);
    // The 2x1 picture is stretched over a 40x20 box, so a linear filter draws greys between its
    // black and white pixels.
    const int hobj = test::AddObject(View(), ievkBitmap, QRect(QPoint(20, 20), QPoint(59, 39)));
    View().SetObjectBitmap(hobj, &picture);
    View().AddSelectedObject(hobj);
    View().SetMouseInteractVect(mivSelectObjects);
    View().SetBitmapResampleFilter(rfFastLinear);
    const auto greys = [&] {  // grey levels between black and white along the picture's middle row
        const QImage client = View().GrabClient();
        int count = 0;
        // Columns 22 to 57 stay clear of the object's edges at 20 and 59.
        for (int x = 22; x < 58; ++x) {
            const int grey = qGreen(client.pixel(At(x, 30)));
            count += grey > 10 && grey < 245 ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(greys(), 0);
    QTest::mousePress(Client(), Qt::LeftButton, {}, At(40, 30));
    // A move of a single pixel with the button held is already a drag, and during it the picture
    // is drawn unfiltered.
    Move(At(40, 31), Qt::LeftButton);
    EXPECT_EQ(greys(), 0);
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, At(40, 31));
    EXPECT_GT(greys(), 0);
}

TEST_F(VectorViewMouse, WithTheCentreGripOnlyTheCentreMovesAnObject) {
    const int box = SelectedFilledBox(QRect(QPoint(20, 20), QPoint(60, 60)));
    View().MoveByCentreGrip = true;
    // With MoveByCentreGrip, a press inside the box but away from its centre (40,40) does not move
    // it.
    Drag(At(30, 30), At(40, 40));  // inside, away from the centre: no move
    EXPECT_EQ(Box(box), QRect(QPoint(20, 20), QPoint(60, 60)));
    // The selection is set again, so the next drag starts from a selected box.
    View().AddSelectedObject(box);
    Drag(At(40, 40), At(50, 45));
    EXPECT_EQ(Box(box), QRect(QPoint(30, 25), QPoint(70, 65)));
    // The centre grip is drawn as a black diamond around the moved centre (50,45); 3 pixels above
    // it lies on the diamond.
    EXPECT_EQ(View().GrabClient().pixel(At(50, 45) + QPoint(0, -3)) & 0xFFFFFF, 0u);  // the diamond
}

TEST_F(VectorViewMouse, ADoubleClickOnATextOpensItsEditorAndReportsTheObject) {
    View().SetObjectBrushStyle(kIEVTemplate, bsSolid);
    const int box = test::AddObject(View(), ievkBox, QRect(10, 10, 30, 30));
    const int text = test::AddObject(View(), ievkText, QRect(60, 60, 60, 20));
    View().SetMouseInteractVect(mivSelectObjects);
    std::vector<int> reported;
    View().OnObjectDblClick = [&](TZozozUdVect&, int hobj) { reported.push_back(hobj); };
    // A double click on a box reports it through OnObjectDblClick but opens no editor.
    DoubleClick(At(20, 20));
    EXPECT_FALSE(View().IsEditingText());
    // A double click on a text object reports it and opens the text editor, and the text becomes
    // the only selected object.
    DoubleClick(At(80, 70));
    EXPECT_TRUE(View().IsEditingText());
    EXPECT_EQ(reported, (std::vector<int>{box, text}));
    EXPECT_EQ(View().SelectedObjects(), std::vector<int>{text});
}

TEST_F(VectorViewMouse, TheHintMeasuresADraggedLengthAndTheSelectedArea) {
    View().SetDpiX(254);
    View().SetDpiY(254);
    View().SetMUnit(ieuMILLIMETERS);  // 0.1 mm a pixel
    View().SetMouseInteractVect(mivDragLength);
    double ended = 0;
    View().OnDragLenEnd = [&](TZozozUdVect&, double value) { ended = value; };
    QTest::mousePress(Client(), Qt::LeftButton, {}, At(10, 20));
    // While the button is held, the hint shows the dragged length in the current unit.
    Move(At(109, 19), Qt::LeftButton);
    EXPECT_EQ(View().MeasureHintText(), "10.00 mm");
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, At(109, 19));
    EXPECT_NEAR(ended, 10.0, 1e-9);
    // A drag in length mode creates no object and leaves the template's box untouched.
    EXPECT_EQ(View().ObjectsCount(), 0);
    EXPECT_EQ(View().NewObjectTemplate().X1, 0);  // the template keeps its box
    // The hint is cleared once the drag ends.
    EXPECT_TRUE(View().MeasureHintText().isEmpty());

    View().SetMouseInteractVect(mivMeasureArea);
    // Select takes screen coordinates, so the picture points go through At first.
    View().Select(At(10, 10).x(), At(10, 10).y(), At(110, 60).x(), At(110, 60).y(), 0);
    Move(At(120, 120), Qt::NoButton);
    const double area = View().MeasureSelectionArea();
    EXPECT_NEAR(area, 50.0, 1.6);  // 100 x 50 pixels of 0.01 mm², edges as the selection counts them
    EXPECT_EQ(View().MeasureHintText(), QString::fromStdString(IEFormatMeasure(area, 2)) + " mm" + QChar(0x00B2));
    View().SetMUnit(ieuCENTIMETERS);  // the shown hint follows the unit
    // A square centimetre is 100 square millimetres, so the same area is shown divided by 100.
    EXPECT_EQ(View().MeasureHintText(), QString::fromStdString(IEFormatMeasure(area / 100, 2)) + " cm" + QChar(0x00B2));
}

}  // namespace
}  // namespace vantrel
