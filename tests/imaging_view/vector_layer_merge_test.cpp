// Antialiased, transparent and shadowed objects are drawn on a work layer and merged over the
// picture. The hashes below are the pixels these objects gave when each one was drawn on a layer
// the size of the whole target and merged over all of it: merging only the area an object covers
// must not change a pixel, also when several objects share the layer one after another.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <numbers>

#include <QPainter>

#include "vect_test_support.h"

namespace vantrel {
namespace {

// Size of both the pattern image and the bitmap the view shows.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A 64-bit FNV-1a hash over the blue, green and red bytes of every pixel, row by row. The alpha
// byte is masked off, so it never changes the result, while any change to a colour channel does.
uint64_t PixelHash(const QImage& image) {
    uint64_t hash = 14695981039346656037ULL;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            for (int shift = 0; shift < 24; shift += 8) {
                hash ^= (pixel >> shift) & 0xFF;
                hash *= 1099511628211ULL;
            }
        }
    }
    return hash;
}

// A picture whose neighbouring pixels differ, so that every blended pixel shows.
QImage PatternImage() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0xFF));
    }
    return image;
}

// The bitmap is static, so every call returns the same object and the pointer handed to
// SetObjectBitmap outlives the call. Each call rewrites the same values: red x*36 up to 216 and
// green y*60 up to 240, both within a byte.
TIEBitmap& SmallPicture() {
    static TIEBitmap picture(7, 5, ie24RGB);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) *picture.GetPPixels24(x, y) = TBGRPixel{uint8_t(x * 36), uint8_t(y * 60), 200};
    }
    return picture;
}

// One object of the list with its stored hashes. Setup adjusts the object after it is added,
// receiving the view, the handle and the object's record.
struct LayeredObject {
    const char* Name;
    TIEVKind Kind;
    QRect Box;
    std::function<void(TZozozUdVect&, int hobj, TIEVObjectRecord&)> Setup;
    uint64_t BitmapHash;  // drawn onto the picture at 100 %, antialiased
    uint64_t ScreenHash;  // drawn over the client at 150 %, scrolled, antialiased
};

// The list is built once. Some boxes run from a right or lower corner to the opposite one, as in
// the line and the dimension ruler. The last ellipse reaches past every edge of the picture, so
// clipping at the edges is covered by the hashes.
const std::vector<LayeredObject>& Objects() {
    static const std::vector<LayeredObject> objects = {
        {"transparent thick box", ievkBox, QRect(QPoint(11, 9), QPoint(70, 50)),
         [](TZozozUdVect&, int, TIEVObjectRecord& r) {
             r.PenWidth = 3;
             r.BrushStyle = bsSolid;
             r.BrushColor = 0x3070F0;
             r.Transparency = 128;
         },
         15352820286977877646ULL, 3829367031808939276ULL},
        {"hatched dashed box", ievkBox, QRect(QPoint(77, 53), QPoint(146, 112)),
         [](TZozozUdVect&, int, TIEVObjectRecord& r) {
             r.PenStyle = psDashDot;
             r.BrushStyle = bsDiagCross;
             r.BrushColor = 0x8000A0;
             r.Transparency = 160;
         },
         12967908593502724731ULL, 12963274995034150461ULL},
        {"ellipse", ievkEllipse, QRect(QPoint(40, 20), QPoint(121, 97)),
         [](TZozozUdVect&, int, TIEVObjectRecord& r) {
             r.PenWidth = 2;
             r.PenColor = 0x0000C0;
         },
         6449192525556520567ULL, 5974463771949092802ULL},
        {"line with end shapes", ievkLine, QRect(QPoint(150, 5), QPoint(20, 110)),
         [](TZozozUdVect&, int, TIEVObjectRecord& r) {
             r.PenWidth = 4;
             r.BeginShape = 1;
             r.EndShape = 2;
             r.BrushStyle = bsSolid;
             r.BrushColor = 0x00A000;
         },
         13360583978041312018ULL, 15997173076442439354ULL},
        {"labelled line", ievkLabelledLine, QRect(QPoint(30, 80), QPoint(90, 40)),
         [](TZozozUdVect& view, int hobj, TIEVObjectRecord&) { view.SetObjectText(hobj, "Label"); }, 13728108819568593182ULL, 11191156932177969187ULL},
        {"arc", ievkArc, QRect(QPoint(5, 5), QPoint(95, 75)),
         [](TZozozUdVect&, int, TIEVObjectRecord& r) {
             r.PenWidth = 5;
             r.ArcStart = 0.3;
             r.ArcEnd = 4;
         },
         8617510153187885771ULL, 3422522644138244140ULL},
        {"text", ievkText, QRect(QPoint(20, 30), QPoint(120, 60)),
         [](TZozozUdVect& view, int hobj, TIEVObjectRecord&) {
             view.SetObjectFontHeight(hobj, -18);
             view.SetObjectText(hobj, "Merged text");
         },
         5360940544661134824ULL, 8247517885109141800ULL},
        {"rotated text", ievkText, QRect(QPoint(60, 10), QPoint(100, 110)),
         [](TZozozUdVect& view, int hobj, TIEVObjectRecord& r) {
             view.SetObjectFontHeight(hobj, -14);
             view.SetObjectText(hobj, "Upwards");
             r.Font.Escapement = 600;
         },
         15898299996133950516ULL, 16422187738435055613ULL},
        {"curved text", ievkText, QRect(QPoint(30, 30), QPoint(110, 100)),
         [](TZozozUdVect& view, int hobj, TIEVObjectRecord& r) {
             view.SetObjectFontHeight(hobj, -16);
             view.SetObjectText(hobj, "Around the bend");
             r.Curve = {{-0.2, 1.1}, {0.5, -0.3}, {1.2, 1.0}};
         },
         6489375691645803445ULL, 5401236040625919846ULL},
        {"graduated ruler", ievkRuler, QRect(QPoint(10, 60), QPoint(140, 70)),
         [](TZozozUdVect&, int, TIEVObjectRecord& r) { r.RulerType = 0; }, 9537541911176413623ULL, 12925734887183290372ULL},
        {"dimension ruler", ievkRuler, QRect(QPoint(150, 100), QPoint(40, 20)),
         [](TZozozUdVect&, int, TIEVObjectRecord& r) { r.RulerType = 3; }, 16352114808910622485ULL, 341427773382413483ULL},
        {"reflex angle", ievkAngle, QRect(QPoint(60, 60), QPoint(61, 61)),
         [](TZozozUdVect&, int, TIEVObjectRecord& r) { r.AnglePoints = {QPoint(100, 60), QPoint(60, 60), QPoint(60, 20)}; }, 13958879388740767897ULL,
         15854457341581427428ULL},
        {"closed polyline", ievkPolyline, QRect(QPoint(15, 15), QPoint(145, 105)),
         [](TZozozUdVect& view, int hobj, TIEVObjectRecord& r) {
             view.SetObjectPolyline(hobj, {QPoint(0, 0), QPoint(40, 10), QPoint(20, 30), QPoint(35, 40)});
             r.PolyClosed = true;
             r.PenWidth = 2;
         },
         14655892378823971516ULL, 11565380833626919559ULL},
        {"memo", ievkMemo, QRect(QPoint(25, 25), QPoint(115, 85)),
         [](TZozozUdVect& view, int hobj, TIEVObjectRecord& r) {
             view.SetObjectText(hobj, "A memo of\ntwo lines");
             r.BrushStyle = bsSolid;
             r.BrushColor = 0xE0FFFF;
             r.BorderColor = 0x800000;
         },
         8140531542548222738ULL, 10845864878875180565ULL},
        {"shadowed box", ievkBox, QRect(QPoint(30, 20), QPoint(90, 70)),
         [](TZozozUdVect&, int, TIEVObjectRecord& r) {
             r.BrushStyle = bsSolid;
             r.SoftShadow = TIEVSoftShadow{true, 4.0, 5, 6};
         },
         7320715541013821380ULL, 3940681819144242621ULL},
        {"highlight", ievkBox, QRect(QPoint(35, 45), QPoint(130, 80)),
         [](TZozozUdVect&, int, TIEVObjectRecord& r) {
             r.Highlight = true;
             r.BrushColor = 0x00FFFF;
         },
         16756487256368677669ULL, 17494314071815898989ULL},
        {"picture", ievkBitmap, QRect(QPoint(41, 33), QPoint(102, 77)),
         [](TZozozUdVect& view, int hobj, TIEVObjectRecord& r) {
             view.SetObjectBitmap(hobj, &SmallPicture());
             r.BitmapBorder = true;
             r.PenWidth = 2;
             r.Transparency = 200;
         },
         11304062503523765033ULL, 11855782765689450229ULL},
        {"ellipse over the edges", ievkEllipse, QRect(QPoint(-31, -17), QPoint(50, 140)),
         [](TZozozUdVect&, int, TIEVObjectRecord& r) {
             r.PenWidth = 3;
             r.BrushStyle = bsSolid;
             r.BrushColor = 0xFF00FF;
             r.Transparency = 90;
         },
         15901882600787562443ULL, 3298884409402902841ULL},
    };
    return objects;
}

// The kind and box go through the template before AddNewObject. Setup then edits the live record
// of the new object, so it has to run after the add.
int AddLayeredObject(TZozozUdVect& view, const LayeredObject& object) {
    const int hobj = test::AddObject(view, object.Kind, object.Box);
    object.Setup(view, hobj, *view.GetObjectRecord(hobj));
    return hobj;
}

// Each call starts from a fresh pattern image, so drawings from earlier calls never add up.
QImage DrawnOntoPicture(TZozozUdVect& view, bool antialias = true) {
    QImage image = PatternImage();
    view.DrawObjectsOntoImage(image, antialias);
    return image;
}

// The client of a view zoomed to 150 % and scrolled by an odd amount, objects antialiased.
QImage DrawnOverClient(TZozozUdVect& view) {
    view.SetObjAntialias(true);
    view.WriteZoom(150);
    view.SetViewXY(17, 9);
    // The grab reflects the zoom, scroll and antialias just set, which stay set on the view
    // afterwards.
    return view.GrabClient();
}

// The pattern is copied into the view's own bitmap, with each pixel's channels stored in the
// blue-green-red order of TBGRPixel. Update is then called so the view shows the new bitmap.
void ShowPicture(TZozozUdVect& view) {
    const QImage pattern = PatternImage();
    TIEBitmap& picture = *view.IEBitmap;
    picture.Allocate(kWidth, kHeight, ie24RGB);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const QRgb pixel = pattern.pixel(x, y);
            *picture.GetPPixels24(x, y) = TBGRPixel{uint8_t(qBlue(pixel)), uint8_t(qGreen(pixel)), uint8_t(qRed(pixel))};
        }
    }
    view.Update();
}

// Every object gets a fresh window, so no layer content carries over from the one before. Both the
// picture drawing and the client grab must match that object's stored hashes.
TEST(VectorLayerMerge, EachObjectKeepsItsPixels) {
    for (const LayeredObject& object : Objects()) {
        test::VectWindow window(200, 150);
        TZozozUdVect& view = window.View();
        ShowPicture(view);
        AddLayeredObject(view, object);
        EXPECT_EQ(PixelHash(DrawnOntoPicture(view)), object.BitmapHash) << object.Name;
        EXPECT_EQ(PixelHash(DrawnOverClient(view)), object.ScreenHash) << object.Name;
    }
}

// All objects go onto one view in list order, so they share the work layer one after another. The
// picture is drawn with and without antialias, then the client is grabbed at 150 %.
TEST(VectorLayerMerge, ObjectsSharingTheLayerKeepTheirPixels) {
    test::VectWindow window(200, 150);
    TZozozUdVect& view = window.View();
    ShowPicture(view);
    for (const LayeredObject& object : Objects()) AddLayeredObject(view, object);
    EXPECT_EQ(PixelHash(DrawnOntoPicture(view)), 11295218088268758764ULL);
    EXPECT_EQ(PixelHash(DrawnOntoPicture(view, false)), 8938922690933859347ULL);
    EXPECT_EQ(PixelHash(DrawnOverClient(view)), 12895684385934026632ULL);
    // A second repaint on the kept layer draws the same.
    view.InvalidateRect(view.viewport()->rect());
    // Invalidating the whole viewport forces a repaint from the kept layer, whose grab must hash
    // the same as the first.
    EXPECT_EQ(PixelHash(view.GrabClient()), 12895684385934026632ULL);
}

}  // namespace
}  // namespace vantrel
