/*
 * Tests the object model behind the vector view without drawing anything. It covers the new-object
 * template and what new objects copy from it, how boxes and lines store their corners, measure
 * units, shared pictures and their use counts, and deleting, assigning and copying objects. It
 * also checks selection and its callback, font face name limits, handles that name no object, and
 * the polygon length and area helpers. Each test builds its own TZozozUdVect with no window.
 */
#include <gtest/gtest.h>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"
#include "imaging_view/ievect_measure.h"
#include "vect_test_support.h"

namespace vantrel {
namespace {

TEST(VectorViewModel, TextTemplateGetsTextAndFontThatNewObjectsCopy) {
    TZozozUdVect view;
    // kIEVTemplate addresses the template, and making it a text gives it text and font fields.
    view.SetObjectKind(kIEVTemplate, ievkText);
    TIEVObjectRecord& templ = view.NewObjectTemplate();
    EXPECT_TRUE(templ.HasText);
    EXPECT_TRUE(templ.Text.empty());
    EXPECT_TRUE(templ.HasFont);
    EXPECT_EQ(templ.Font.FaceNameText(), "Arial");
    // The CR LF line break is stored as a single LF.
    view.SetObjectText(kIEVTemplate, "one\r\ntwo");
    EXPECT_EQ(templ.Text, "one\ntwo");
    const int hobj = view.AddNewObject();
    // Template changes made after AddNewObject do not reach the object already created from it.
    view.SetObjectText(kIEVTemplate, "changed");
    view.SetObjectFontName(kIEVTemplate, "Courier New");
    EXPECT_EQ(view.GetObjectRecord(hobj)->Text, "one\ntwo");
    EXPECT_EQ(view.GetObjectRecord(hobj)->Font.FaceNameText(), "Arial");
}

TEST(VectorViewModel, BoxesAreOrderedAndLinesKeepTheirEnds) {
    TZozozUdVect view;
    const QRect reversed(QPoint(70, 10), QPoint(20, 5));
    const int box = test::AddObject(view, ievkBox, reversed);
    const int line = test::AddObject(view, ievkLine, reversed);
    const TIEVObjectRecord& b = *view.GetObjectRecord(box);
    const TIEVObjectRecord& l = *view.GetObjectRecord(line);
    // The box's corners are ordered to (20, 5)–(70, 10), while the line keeps its ends as given,
    // since its direction matters.
    EXPECT_EQ(QRect(QPoint(b.X1, b.Y1), QPoint(b.X2, b.Y2)), QRect(QPoint(20, 5), QPoint(70, 10)));
    EXPECT_EQ(QRect(QPoint(l.X1, l.Y1), QPoint(l.X2, l.Y2)), reversed);
}

TEST(VectorViewModel, UnitsPerPixelFollowUnitResolutionAndScale) {
    TZozozUdVect view;
    view.SetDpiX(254);
    view.SetDpiY(254);
    view.SetMUnit(ieuMILLIMETERS);
    // 25.4 mm per inch divided by 254 dpi gives 0.1 mm per pixel.
    EXPECT_NEAR(view.UnitsPerPixelX, 0.1, 1e-12);
    EXPECT_EQ(view.NewObjectTemplate().RulerUnit, ieuMILLIMETERS);
    view.SetMeasureScale(2);
    // A measure scale of 2 doubles this to 0.2, and with pixels as the unit one pixel measures
    // 2.0.
    EXPECT_NEAR(view.UnitsPerPixelY, 0.2, 1e-12);
    view.SetMUnit(ieuPIXELS);
    EXPECT_DOUBLE_EQ(view.UnitsPerPixelX, 2.0);
}

TEST(VectorViewModel, EqualPicturesShareOneEntryUnlessSharingIsOff) {
    for (const bool share : {true, false}) {
        TZozozUdVect view;
        // The two pictures are distinct bitmaps with equal pixels, so only sharing by content can
        // merge them.
        view.ShareBitmaps = share;
        TIEBitmap first(8, 8, ie24RGB), second(8, 8, ie24RGB);
        first.Fill(0x112233);
        second.Fill(0x112233);
        const int a = test::AddObject(view, ievkBitmap, QRect(0, 0, 8, 8));
        const int b = view.AddNewObject();
        view.SetObjectBitmap(a, &first);
        view.SetObjectBitmap(b, &second);
        const int ia = view.GetObjectRecord(a)->BitmapIndex, ib = view.GetObjectRecord(b)->BitmapIndex;
        if (share) {
            EXPECT_EQ(ia, ib);
            EXPECT_EQ(view.SharedBitmapTable()[static_cast<size_t>(ia)].Count, 2);
        } else {
            EXPECT_NE(ia, ib);
            EXPECT_EQ(view.SharedBitmapTable()[static_cast<size_t>(ib)].Count, 1);
        }
    }
}

TEST(VectorViewModel, DeleteAllObjectsKeepsTheTemplatePictureAndRestartsHandles) {
    TZozozUdVect view;
    TIEBitmap picture(4, 4, ie24RGB);
    picture.Fill(0x00FF00);
    const int first = test::AddObject(view, ievkBitmap, QRect(0, 0, 4, 4));
    view.SetObjectBitmap(first, &picture);
    test::AddObject(view, ievkBox, QRect(0, 0, 4, 4));
    view.DeleteAllObjects();
    EXPECT_EQ(view.ObjectsCount(), 0);
    TIEBitmap* templatePicture = view.GetSharedBitmap(view.NewObjectTemplate().BitmapIndex);
    ASSERT_NE(templatePicture, nullptr);
    // After the objects are deleted, the template still holds its picture, 64 pixels wide.
    EXPECT_EQ(templatePicture->GetWidth(), 64);
    // Handles start again from 0.
    EXPECT_EQ(view.AddNewObject(), 0);
}

TEST(VectorViewModel, StandardIconIdsGiveAPictureOfTheAskedSize) {
    TZozozUdVect view;
    const int hobj = test::AddObject(view, ievkBitmap, QRect(0, 0, 40, 40));
    // A known id gives a picture scaled to the asked 40 x 30. An id the view does not know, 12345
    // below, leaves the object's picture as it was.
    view.SetObjectBitmapFromIcon(hobj, 32515, 40, 30);
    TIEBitmap* picture = view.GetSharedBitmap(view.GetObjectRecord(hobj)->BitmapIndex);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 40);
    EXPECT_EQ(picture->GetHeight(), 30);
    const int index = view.GetObjectRecord(hobj)->BitmapIndex;
    view.SetObjectBitmapFromIcon(hobj, 12345, 40, 30);
    EXPECT_EQ(view.GetObjectRecord(hobj)->BitmapIndex, index) << "an unknown id changes nothing";
}

TEST(VectorViewModel, AssignReplacesTheObjectsAndMeasureScaleByTheSources) {
    TZozozUdVect source, dest;
    test::AddObject(source, ievkBox, QRect(1, 2, 3, 4));
    test::AddObject(source, ievkEllipse, QRect(5, 6, 7, 8));
    source.SetMeasureScale(2.5);
    test::AddObject(dest, ievkLine, QRect(0, 0, 9, 9));
    int changes = 0;
    dest.OnVectorialChanged = [&](TZozozUdVect&) { ++changes; };
    // The source's two objects replace the destination's line, in order, and at least one change
    // is reported.
    dest.Assign(source);
    ASSERT_EQ(dest.ObjectsCount(), 2);
    EXPECT_EQ(dest.GetObjectRecord(0)->Kind, ievkBox);
    EXPECT_EQ(dest.GetObjectRecord(1)->Kind, ievkEllipse);
    EXPECT_EQ(dest.MeasureScale(), 2.5);
    EXPECT_GT(changes, 0);
}

TEST(VectorViewModel, HandlesNamingNoObjectAreIgnored) {
    TZozozUdVect view;
    // None of these handles names an object in an empty view, so every call must do nothing.
    for (const int hobj : {-4, -3, 0, 5}) {
        view.SetObjectKind(hobj, ievkText);
        view.SetObjectText(hobj, "x");
        view.SetObjectFontName(hobj, "x");
        view.AddSelectedObject(hobj);
        view.SetObjectBitmap(hobj, nullptr);
        EXPECT_EQ(view.GetObjectRecord(hobj), nullptr);
    }
    EXPECT_TRUE(view.SelectedObjects().empty());
}

TEST(VectorViewModel, FontNameKeepsThirtyOneBytesOnACharacterBoundary) {
    TIEVLogFont font;
    font.SetFaceName(std::string(40, 'a'));
    EXPECT_EQ(font.FaceNameText(), std::string(31, 'a'));
    // 30 bytes plus a two-byte character makes 32 bytes. Cutting at 31 would split the character,
    // so the whole character is dropped.
    font.SetFaceName(std::string(30, 'a') + "\xC3\xA9");  // a two-byte character over the limit
    EXPECT_EQ(font.FaceNameText(), std::string(30, 'a'));
    TIEVLogFont other;
    other.SetFaceName(std::string(30, 'a'));
    // The truncated name compares equal to a font given the same 30 bytes.
    EXPECT_EQ(font, other);
}

TEST(VectorViewModel, SelectionAddsSelectableObjectsAndRectPicksContainedOnes) {
    TZozozUdVect view;
    int changes = 0;
    view.OnSelectObject = [&](TZozozUdVect&) { ++changes; };
    const int inside = test::AddObject(view, ievkBox, QRect(10, 10, 5, 5));
    const int outside = test::AddObject(view, ievkBox, QRect(50, 50, 5, 5));
    // Only the box at 10,10 lies inside the 30 x 30 rectangle. Rectangle selection fires no
    // OnSelectObject, but the add and the deselect each fire once.
    view.SelectObjectsInRect(kIEVAllObjects, QRect(0, 0, 30, 30));
    EXPECT_EQ(view.SelectedObjects(), std::vector<int>{inside});
    EXPECT_EQ(changes, 0);
    view.AddSelectedObject(outside);
    view.DeselectObject(inside);
    EXPECT_EQ(view.SelectedObjects(), std::vector<int>{outside});
    EXPECT_EQ(changes, 2);
}

TEST(VectorViewModel, CopyObjectsToGivesTheDestinationItsOwnPictures) {
    TZozozUdVect source, dest;
    TIEBitmap picture(4, 4, ie24RGB);
    picture.Fill(0x0000FF);
    const int hobj = test::AddObject(source, ievkBitmap, QRect(0, 0, 4, 4));
    source.SetObjectBitmap(hobj, &picture);
    source.CopyObjectsTo(dest);
    ASSERT_EQ(dest.ObjectsCount(), 1);
    const int index = dest.GetObjectRecord(0)->BitmapIndex;
    ASSERT_NE(dest.GetSharedBitmap(index), nullptr);
    EXPECT_NE(dest.GetSharedBitmap(index), source.GetSharedBitmap(source.GetObjectRecord(hobj)->BitmapIndex));
    // The destination gets its own copy of the picture, used once, rather than the source's
    // bitmap.
    EXPECT_EQ(dest.SharedBitmapTable()[static_cast<size_t>(index)].Count, 1);
}

TEST(VectorViewModel, SelectionPolygonsMeasureLengthAndAreaPerSubPolygon) {
    const TPoint separator{kPolygonSeparator, kPolygonSeparator};
    // A 10 x 10 square, then a 2 x 2 square after a separator.
    const std::vector<TPoint> points = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, separator, {20, 20}, {22, 20}, {22, 22}, {20, 22}};
    // The two closed perimeters are 40 and 8.
    EXPECT_DOUBLE_EQ(IEPolygonsLength(points, 1, 1, true, std::nullopt), 40 + 8);
    // Only the last sub-polygon is left open: its three sides make 6, plus 8 from (20, 22) to the
    // mouse at (20, 30).
    EXPECT_DOUBLE_EQ(IEPolygonsLength(points, 1, 1, false, QPoint(20, 30)), 40 + 6 + 8);  // open: to the mouse
    EXPECT_DOUBLE_EQ(IEPolygonsArea(points, 1, 1), 100 + 4);
    // Units per pixel of 0.5 and 0.1 scale each area by 0.05, so 104 becomes 5.2.
    EXPECT_DOUBLE_EQ(IEPolygonsArea(points, 0.5, 0.1), (100 + 4) * 0.05);
    // Two points enclose no area, and a single point has no length.
    EXPECT_DOUBLE_EQ(IEPolygonsArea(std::vector<TPoint>{{0, 0}, {5, 5}}, 1, 1), 0);
    EXPECT_DOUBLE_EQ(IEPolygonsLength(std::vector<TPoint>{{0, 0}}, 1, 1, true, std::nullopt), 0);
}

}  // namespace
}  // namespace vantrel
