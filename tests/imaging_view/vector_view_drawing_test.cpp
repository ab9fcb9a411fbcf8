/*
 * Tests how the vector view draws its objects. Some tests draw in a window and read the grabbed
 * client, where zoom and screen coordinates apply. Others use a bare TZozozUdVect and
 * DrawObjectsOntoImage onto a white image the size of the drawing, so bitmap coordinates are pixel
 * coordinates. Checks count black, non-white or midtone pixels in regions or columns rather than
 * compare whole images. The measure formatting of IEFormatMeasure and AngleAtVertex is tested next
 * to the ruler's text.
 */
#include <gtest/gtest.h>

#include <array>
#include <numbers>

#include <QPainter>

#include "imaging_view/ievect_measure.h"
#include "vect_test_support.h"

namespace vantrel {
namespace {

// Compared against pixels with the alpha byte masked off.
constexpr QRgb kWhite = 0xFFFFFF;

// A white bitmap-sized image for drawing objects at 100 % in bitmap coordinates.
QImage WhiteImage(int width, int height) {
    // In Format_RGB32, pixel() returns 0xFFRRGGBB, so callers mask with 0xFFFFFF.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Counts exact matches of colour down the whole column x; colour 0 counts black pixels.
int PixelsInColumn(const QImage& image, int x, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) count += (image.pixel(x, y) & 0xFFFFFF) == colour ? 1 : 0;
    return count;
}

// Both top and bottom are inclusive. Any pixel not pure white counts, so antialiased grey ink
// counts too.
int InkInColumn(const QImage& image, int x, int top, int bottom) {
    int count = 0;
    for (int y = top; y <= bottom; ++y) count += (image.pixel(x, y) & 0xFFFFFF) != kWhite ? 1 : 0;
    return count;
}

TEST(VectorViewDrawing, PenWidthGrowsWithZoomOnlyWithZoomObjectsWidth) {
    for (const bool zoomWidth : {true, false}) {
        test::VectWindow window(200, 200);
        TZozozUdVect& view = window.View();
        test::SetPicture(view, 60, 60, 0xFFFFFF);
        view.SetObjectPenColor(kIEVTemplate, clBlack);
        test::AddObject(view, ievkLine, QRect(QPoint(2, 20), QPoint(50, 20)));
        view.SetZoomObjectsWidth(zoomWidth);
        view.WriteZoom(250);
        const QImage client = view.GrabClient();
        // Bitmap x 30 lies in the middle of the line, away from its ends.
        const int x = view.BitmapToScreenX(30);
        EXPECT_EQ(PixelsInColumn(client, x, 0), zoomWidth ? 3 : 1) << zoomWidth;
    }
}

// Also for antialiased objects, which are drawn on the work layer: each handler is called once.
TEST(VectorViewDrawing, InvisibleObjectsAreNeitherDrawnNorCountedAndHandledReplacesTheDrawing) {
    for (const bool antialias : {false, true}) {
        SCOPED_TRACE(antialias ? "antialiased" : "plain");
        test::VectWindow window(100, 100);
        TZozozUdVect& view = window.View();
        test::SetPicture(view, 80, 80, 0xFFFFFF);
        view.SetObjAntialias(antialias);
        view.SetObjectBrushStyle(kIEVTemplate, bsSolid);
        view.SetObjectBrushColor(kIEVTemplate, 0x0000FF);
        // Both boxes are solid and red; 0x0000FF is red, as the comment in
        // DrawObjectsIntoImageWritesThePicture says.
        const int hidden = test::AddObject(view, ievkBox, QRect(0, 0, 10, 10));
        const int replaced = test::AddObject(view, ievkBox, QRect(30, 30, 10, 10));
        view.SetObjectVisible(hidden, false);
        std::vector<int> before, after;
        // The handler paints a 3 x 3 green square at the object's top-left and sets handled, so
        // the view must skip its own fill. OnAfterDrawObject is still expected to run.
        view.OnBeforeDrawObject = [&](TZozozUdVect&, int hobj, QPainter& painter, const QRect& rect, bool& handled) {
            before.push_back(hobj);
            painter.fillRect(QRect(rect.topLeft(), QSize(3, 3)), Qt::green);
            handled = true;
        };
        view.OnAfterDrawObject = [&](TZozozUdVect&, int hobj, QPainter&, const QRect&) { after.push_back(hobj); };
        view.Update();
        const QImage client = view.GrabClient();
        // The hidden box is neither drawn nor counted.
        EXPECT_EQ(view.DrawnObjectsCount(), 1);
        EXPECT_EQ(before, std::vector<int>{replaced});
        EXPECT_EQ(after, std::vector<int>{replaced});
        const int x = view.BitmapToScreenX(30), y = view.BitmapToScreenY(30);
        // (x + 1, y + 1) lies in the green square; (x + 6, y + 6) would be red had the view filled
        // the box.
        EXPECT_EQ(client.pixel(x + 1, y + 1) & 0xFFFFFF, 0x00FF00u);
        EXPECT_EQ(client.pixel(x + 6, y + 6) & 0xFFFFFF, kWhite);  // no red fill
        EXPECT_EQ(client.pixel(view.BitmapToScreenX(5), view.BitmapToScreenY(5)) & 0xFFFFFF, kWhite);
    }
}

TEST(VectorViewDrawing, PictureObjectWithoutPictureIsACrossedBox) {
    TZozozUdVect view;
    const int hobj = test::AddObject(view, ievkBitmap, QRect(QPoint(0, 0), QPoint(20, 20)));
    view.SetObjectBitmap(hobj, nullptr);
    QImage image = WhiteImage(21, 21);
    view.DrawObjectsOntoImage(image, false);
    // (10, 10) and (5, 15) lie on the box's diagonals, while (0, 7) and (20, 13) lie on its left
    // and right edges. A cross inside a frame covers all four, but not (10, 5), which is on
    // neither diagonal.
    for (const QPoint point : {QPoint(10, 10), QPoint(5, 15), QPoint(0, 7), QPoint(20, 13)}) {
        EXPECT_EQ(image.pixel(point) & 0xFFFFFF, 0u) << point.x() << "," << point.y();
    }
    EXPECT_EQ(image.pixel(10, 5) & 0xFFFFFF, kWhite);
}

TEST(VectorViewDrawing, RulerAndAngleWriteTheirMeasures) {
    TZozozUdVect view;
    view.SetDpiX(100);
    view.SetDpiY(100);
    view.SetMUnit(ieuINCHES);
    const int ruler = test::AddObject(view, ievkRuler, QRect(QPoint(0, 0), QPoint(99, 0)));
    QImage image = WhiteImage(120, 40);
    view.DrawObjectsOntoImage(image, false);
    EXPECT_NE(PixelsInColumn(image, 50, 0), 0);  // line and text
    EXPECT_EQ(view.RulerMeasureText(*view.GetObjectRecord(ruler)), "1.00 inches");
    // The angle depends on the order of the outer points: reversed, 90 becomes 270.
    EXPECT_EQ(IEFormatMeasure(AngleAtVertex(QPoint(0, 0), QPoint(50, 0), QPoint(50, 50)), 2), "90.00");
    EXPECT_EQ(IEFormatMeasure(AngleAtVertex(QPoint(50, 50), QPoint(50, 0), QPoint(0, 0)), 2), "270.00");
    // With all three sides counted as 1 the triangle is equilateral, so its angle is 60.
    EXPECT_EQ(IEFormatMeasure(AngleAtVertex(QPoint(0, 0), QPoint(0, 0), QPoint(0, 0)), 2), "60.00");  // zero sides count as 1
}

TEST(VectorViewDrawing, AntialiasingBlendsADiagonal) {
    TZozozUdVect view;
    view.SetObjectPenColor(kIEVTemplate, clBlack);
    // A slope of 13 over 39 makes a stair-stepped line that antialiasing has to blend.
    test::AddObject(view, ievkLine, QRect(QPoint(0, 0), QPoint(39, 13)));
    const auto midtones = [&](bool antialias) {
        QImage image = WhiteImage(40, 14);
        view.DrawObjectsOntoImage(image, antialias);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGreen(image.pixel(x, y));
                // On black ink over white, a green value strictly between 20 and 235 marks a
                // blended pixel.
                count += grey > 20 && grey < 235 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(midtones(false), 0);
    EXPECT_GT(midtones(true), 10);
}

TEST(VectorViewDrawing, ASoftShadowLiesUnderTheBoxMovedByItsOffsets) {
    TZozozUdVect view;
    view.SetObjectBrushStyle(kIEVTemplate, bsSolid);
    // A white fill hides the shadow under the box, so the shadow shows only around it.
    view.SetObjectBrushColor(kIEVTemplate, 0xFFFFFF);
    const int hobj = test::AddObject(view, ievkBox, QRect(20, 20, 20, 20));
    // Green one pixel outside the box's left, right, top and bottom sides, at their middles.
    const auto sides = [&](int offset) {
        view.GetObjectRecord(hobj)->SoftShadow = TIEVSoftShadow{true, 3.0, offset, offset};
        QImage image = WhiteImage(60, 60);
        view.DrawObjectsOntoImage(image, false);
        EXPECT_EQ(qGreen(image.pixel(30, 30)), 255) << "the box's own white fill covers its shadow";
        return std::array{qGreen(image.pixel(18, 30)), qGreen(image.pixel(41, 30)), qGreen(image.pixel(30, 18)),
                          qGreen(image.pixel(30, 41))};
    };
    const auto centred = sides(0);
    EXPECT_LT(centred[0], 250);
    // With zero offsets all four sides get the same shade within 2, and the left side is visibly
    // darker than white.
    for (int side = 1; side < 4; ++side) EXPECT_NEAR(centred[side], centred[0], 2) << side;
    // A positive offset of 3 moves the shadow right and down.
    const auto moved = sides(3);
    EXPECT_LT(moved[1], moved[0]) << "darker right than left";
    EXPECT_LT(moved[3], moved[2]) << "darker below than above";
}

TEST(VectorViewDrawing, AnArcRunsCounterClockwiseFromItsStartToItsEnd) {
    TZozozUdVect view;
    view.SetObjectPenColor(kIEVTemplate, clBlack);
    const int hobj = test::AddObject(view, ievkArc, QRect(QPoint(10, 10), QPoint(50, 50)));
    view.GetObjectRecord(hobj)->ArcStart = 0;
    view.GetObjectRecord(hobj)->ArcEnd = std::numbers::pi / 2;
    QImage image = WhiteImage(60, 60);
    view.DrawObjectsOntoImage(image, false);
    EXPECT_FALSE(test::InkBox(image, QRect(10, 10, 41, 15)).isEmpty()) << "top";
    EXPECT_FALSE(test::InkBox(image, QRect(10, 10, 15, 41)).isEmpty()) << "left";
    EXPECT_TRUE(test::InkBox(image, QRect(33, 33, 20, 20)).isEmpty()) << "lower right";
}

TEST(VectorViewDrawing, PicturesStretchWithHardEdgesUnlessAFilterIsSet) {
    TZozozUdVect view;
    // Stretched to 40 x 10, each of the 2 source pixels covers 20 columns: black on the left,
    // white on the right.
    TIEBitmap picture(2, 1, ie24RGB);
    picture.Fill(0xFFFFFF);
    *picture.GetPPixels24(0, 0) = TBGRPixel{0, 0, 0};
    const int hobj = test::AddObject(view, ievkBitmap, QRect(0, 0, 40, 10));
    view.SetObjectBitmap(hobj, &picture);
    const auto midtones = [&] {
        QImage image = WhiteImage(40, 10);
        view.DrawObjectsOntoImage(image, false);
        int count = 0;
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGreen(image.pixel(x, 5));
            count += grey > 20 && grey < 235 ? 1 : 0;
        }
        return count;
    };
    // By default the edge between the halves stays hard, with no grey; rfFastLinear blends across
    // it.
    EXPECT_EQ(midtones(), 0);
    view.SetBitmapResampleFilter(rfFastLinear);
    EXPECT_GT(midtones(), 2);
}

TEST(VectorViewDrawing, MeasuresKeepTheirSignificantDigits) {
    struct Case {
        double value;
        int digits, precision;
        const char* expected;
    };
    // precision limits significant digits and digits sets the decimals. For example, 1/3 at
    // precision 3 is 0.333, padded to five decimals as 0.33300. 123456.789 has more integer digits
    // than its precision of 4 and switches to exponent form. -0.000123456 at precision 2 keeps
    // 0.00012 and is written with six decimals.
    const Case cases[] = {
        {1.0 / 3, 2, 15, "0.33"},           {1.0 / 3, 5, 3, "0.33300"},     {1234.5678, 2, 6, "1234.57"},
        {123456.789, 2, 4, "1.235E+05"},    {-0.000123456, 6, 2, "-0.000120"}, {0, 2, 15, "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(IEFormatMeasure(c.value, c.digits, c.precision), c.expected) << c.value;
    TZozozUdVect view;
    view.SetFloatPrecision(2);
    const int ruler = test::AddObject(view, ievkRuler, QRect(QPoint(0, 0), QPoint(1233, 0)));
    // At precision 2 a 1233-pixel ruler already exceeds the precision and is written in exponent
    // form.
    EXPECT_EQ(view.RulerMeasureText(*view.GetObjectRecord(ruler)), "1.2E+03 pixels");
}

TEST(VectorViewDrawing, DrawObjectsIntoImageWritesThePicture) {
    test::VectWindow window(100, 100);
    TZozozUdVect& view = window.View();
    test::SetPicture(view, 40, 40, 0xFFFFFF);
    view.SetObjectBrushStyle(kIEVTemplate, bsSolid);
    view.SetObjectBrushColor(kIEVTemplate, 0x0000FF);  // red
    test::AddObject(view, ievkEllipse, QRect(5, 5, 30, 30));
    // Unlike DrawObjectsOntoImage, this writes into the view's own IEBitmap, which is then read
    // back in BGR pixels.
    view.DrawObjectsIntoImage(false);
    const TBGRPixel centre = *view.IEBitmap->GetPPixels24(20, 20);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    const TBGRPixel corner = *view.IEBitmap->GetPPixels24(1, 1);
    // (1, 1) lies outside the ellipse and stays white.
    EXPECT_EQ(corner.g, 255);
}

TEST(VectorViewDrawing, AGraduatedRulerTicksEveryTenthOfItsUnitAndNumbersWholeUnits) {
    TZozozUdVect view;
    view.SetDpiX(100);
    view.SetDpiY(100);
    view.SetMUnit(ieuINCHES);  // a tenth of an inch every 10 pixels
    view.SetObjectFontHeight(kIEVTemplate, -12);
    const int ruler = test::AddObject(view, ievkRuler, QRect(QPoint(10, 20), QPoint(250, 20)));
    // The test sets RulerType 0 and then expects ticks and unit numbers along the ruler.
    view.GetObjectRecord(ruler)->RulerType = 0;
    QImage image = WhiteImage(270, 90);
    view.DrawObjectsOntoImage(image, false);
    // Within the ticks' reach (the numbers are written further out): the line alone between
    // ticks, then ticks of half-length 6, 8 and 12 around it.
    const struct {
        int X;
        int Ink;
    } columns[] = {{15, 1}, {20, 13}, {60, 17}, {110, 25}, {150, 13}, {210, 25}};
    for (const auto& column : columns) EXPECT_EQ(InkInColumn(image, column.X, 0, 34), column.Ink) << column.X;
    EXPECT_FALSE(test::InkBox(image, QRect(100, 35, 21, 55)).isEmpty());  // "1" below the tick of one inch
    // No number is written at the half inch.
    EXPECT_TRUE(test::InkBox(image, QRect(60, 35, 21, 55)).isEmpty());
}

TEST(VectorViewDrawing, TextsTurnWithTheirEscapementAndFollowTheirCurve) {
    TZozozUdVect view;
    view.SetObjectPenStyle(kIEVTemplate, psClear);  // no frame: only the letters
    view.SetObjectFontHeight(kIEVTemplate, -16);
    view.SetObjectTextAlign(kIEVTemplate, 2);
    const int text = test::AddObject(view, ievkText, QRect(QPoint(0, 0), QPoint(39, 159)));
    view.SetObjectText(text, "Standing up");
    const QRect area(0, 0, 40, 160);
    QImage level = WhiteImage(40, 160);
    view.DrawObjectsOntoImage(level, false);
    EXPECT_GT(test::InkBox(level, area).width(), 35);  // too wide for the box: cut at its sides

    // After this change the same text must fit its letters inside the 40-pixel-wide box, centred
    // at its middle (20, 80).
    view.GetObjectRecord(text)->Font.Escapement = 900;
    QImage turned = WhiteImage(40, 160);
    view.DrawObjectsOntoImage(turned, false);
    const QRect ink = test::InkBox(turned, area);
    EXPECT_GT(ink.height(), 3 * ink.width());
    EXPECT_NEAR(ink.center().x(), 20, 4);   // centred across
    EXPECT_NEAR(ink.center().y(), 80, 6);   // and up and down

    // Along the diagonal from the bottom-left to the top-right corner, without a frame.
    view.SetObjectPenStyle(text, psSolid);
    TIEVObjectRecord& record = *view.GetObjectRecord(text);
    record.Font.Escapement = 0;
    // The curve points are fractions of the box, from (0, 1) at the bottom-left to (1, 0) at the
    // top-right.
    record.Curve = {{0, 1}, {1, 0}};
    view.SetObjectRect(text, QRect(0, 0, 100, 100));
    QImage curved = WhiteImage(100, 100);
    view.DrawObjectsOntoImage(curved, false);
    EXPECT_FALSE(test::InkBox(curved, QRect(0, 60, 40, 40)).isEmpty());
    EXPECT_FALSE(test::InkBox(curved, QRect(60, 0, 40, 40)).isEmpty());
    // The corners away from the diagonal stay empty, so the letters follow the curve rather than a
    // level line.
    EXPECT_TRUE(test::InkBox(curved, QRect(0, 0, 30, 30)).isEmpty());
    EXPECT_TRUE(test::InkBox(curved, QRect(75, 75, 25, 25)).isEmpty());
}

}  // namespace
}  // namespace vantrel
