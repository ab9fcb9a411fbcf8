#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "imaging/view/ie_view_cursors.h"
#include "vect_test_support.h"

namespace vantrel {
namespace {

class VectorViewMouse : public ::testing::Test {
protected:
    VectorViewMouse() : window_(200, 200) { test::SetPicture(View(), 150, 150, 0xFFFFFF); }
    TZozozUdVect& View() { return window_.View(); }
    QWidget* Client() { return View().viewport(); }
    QPoint At(int x, int y) { return QPoint(View().BitmapToScreenX(x), View().BitmapToScreenY(y)); }
    void Move(QPoint point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {}) {
        QMouseEvent move(QEvent::MouseMove, point, Client()->mapToGlobal(point), Qt::NoButton, buttons, modifiers);
        QApplication::sendEvent(Client(), &move);
    }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(Client(), Qt::LeftButton, modifiers, from);
        Move((from + to) / 2, Qt::LeftButton, modifiers);
        Move(to, Qt::LeftButton, modifiers);
        QTest::mouseRelease(Client(), Qt::LeftButton, modifiers, to);
    }
    QRect Box(int hobj) {
        const TIEVObjectRecord& r = *View().GetObjectRecord(hobj);
        return QRect(QPoint(r.X1, r.Y1), QPoint(r.X2, r.Y2));
    }

    test::VectWindow window_;
};

TEST_F(VectorViewMouse, AClickCreatesATemplateSizedBoxUnlessClicksMayNotCreate) {
    View().SetObjectRect(kIEVTemplate, QRect(QPoint(0, 0), QPoint(20, 10)));
    View().SetMouseInteractVect(mivCreateBox);
    QTest::mouseClick(Client(), Qt::LeftButton, {}, At(30, 40));
    ASSERT_EQ(View().ObjectsCount(), 1);
    EXPECT_EQ(Box(0), QRect(QPoint(30, 40), QPoint(50, 50)));
    EXPECT_EQ(View().GetObjectRecord(0)->Kind, ievkBox);
    EXPECT_EQ(View().SelectedObjects(), std::vector<int>{0});
    View().SetMouseInteractVect(mivCreateBox | mivNoClickCreate);
    QTest::mouseClick(Client(), Qt::LeftButton, {}, At(60, 60));
    EXPECT_EQ(View().ObjectsCount(), 1);
}

TEST_F(VectorViewMouse, CtrlSnapsADraggedLine) {
    View().SetMouseInteractVect(mivCreateLine);
    struct Case {
        QPoint End;
        QPoint Snapped;
    };
    for (const Case& c : {Case{{90, 13}, {90, 10}}, Case{{13, 90}, {10, 90}}, Case{{70, 66}, {70, 70}}}) {
        Drag(At(10, 10), At(c.End.x(), c.End.y()), Qt::ControlModifier);
        const TIEVObjectRecord& line = *View().GetObjectRecord(kIEVLastObject);
        EXPECT_EQ(QPoint(line.X2, line.Y2), c.Snapped);
        EXPECT_EQ(QPoint(line.X1, line.Y1), QPoint(10, 10));
    }
}

TEST_F(VectorViewMouse, MaximumHitDistanceFindsFilledBoxesOnly) {
    const int unfilled = test::AddObject(View(), ievkBox, QRect(0, 0, 40, 40));
    View().SetObjectBrushStyle(kIEVTemplate, bsSolid);
    const int filled = test::AddObject(View(), ievkBox, QRect(60, 0, 40, 40));
    double distance = 0;
    EXPECT_EQ(View().FindObjectAt(10, 20, true, distance), unfilled);  // no limit: the nearest
    View().MaxHitDistance = 5;
    EXPECT_EQ(View().FindObjectAt(10, 20, true, distance), kIEVAllObjects);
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
    QTest::mousePress(Client(), Qt::LeftButton, {}, At(20, 20));
    EXPECT_EQ(View().SelectedObjects().size(), 2u);
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, At(20, 20));
    EXPECT_EQ(View().SelectedObjects(), std::vector<int>{first});
}

TEST_F(VectorViewMouse, DraggingInsideMovesAndGripsShowTheirCursors) {
    View().SetObjectBrushStyle(kIEVTemplate, bsSolid);
    const int box = test::AddObject(View(), ievkBox, QRect(QPoint(20, 20), QPoint(60, 60)));
    View().AddSelectedObject(box);
    View().SetMouseInteractVect(mivSelectObjects);
    View().Update();
    const struct {
        QPoint Point;
        int Cursor;
    } cases[] = {{At(20, 20), crGripTopLeft}, {At(40, 40), crMove}, {At(60, 20), crGripTopRight},
                 {At(20, 40), crGripHorizontal}, {At(40, 60), crGripVertical}};
    for (const auto& c : cases) {
        Move(c.Point, Qt::NoButton);
        EXPECT_EQ(View().ShownCursor(), c.Cursor);
    }
    Drag(At(40, 40), At(50, 45));
    EXPECT_EQ(Box(box), QRect(QPoint(30, 25), QPoint(70, 65)));
    Drag(At(70, 65), At(80, 70));
    EXPECT_EQ(Box(box), QRect(QPoint(30, 25), QPoint(80, 70)));
}

}  // namespace
}  // namespace vantrel
