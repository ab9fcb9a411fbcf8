#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <memory>
#include <vector>

#include "vect_test_support.h"

namespace vantrel {
namespace {

constexpr int kClientWidth = 160;
constexpr int kClientHeight = 120;

// A window over a 200 x 150 picture with three shadowed objects: a solid box under a Gaussian
// shadow, a hatched half-transparent ellipse under a box-blurred one cast up and left, and a wide
// line. At the view positions of kInside the shadows lie within the client.
struct ShadowScene {
    test::VectWindow Window{kClientWidth, kClientHeight};
    int Box = 0, Ellipse = 0, Line = 0;

    ShadowScene(bool antialias, double zoom) {
        TZozozUdVect& view = Window.View();
        test::SetPicture(view, 200, 150, 0, true);
        view.SetObjectPenColor(kIEVTemplate, 0x000000);
        view.SetObjectPenWidth(kIEVTemplate, 2);
        view.SetObjectBrushStyle(kIEVTemplate, bsSolid);
        view.SetObjectBrushColor(kIEVTemplate, 0xC06030);
        Box = test::AddObject(view, ievkBox, QRect(45, 35, 30, 20));
        view.SetObjectBrushStyle(kIEVTemplate, bsDiagCross);
        view.SetObjectBrushColor(kIEVTemplate, 0x20A020);
        Ellipse = test::AddObject(view, ievkEllipse, QRect(90, 40, 30, 25));
        view.SetObjectTransparency(Ellipse, 160);
        view.SetObjectPenWidth(kIEVTemplate, 3);
        view.SetObjectPenColor(kIEVTemplate, 0x2020E0);
        Line = test::AddObject(view, ievkLine, QRect(QPoint(30, 60), QPoint(120, 75)));
        view.GetObjectRecord(Box)->SoftShadow = TIEVSoftShadow{true, 3.0, 4, 4};
        view.GetObjectRecord(Ellipse)->SoftShadow = TIEVSoftShadow{true, 0.0, -3, -2};
        view.GetObjectRecord(Line)->SoftShadow = TIEVSoftShadow{true, 2.0, 2, 2};
        view.SetObjAntialias(antialias);
        view.WriteZoom(zoom);
    }
    TZozozUdVect& View() { return Window.View(); }
    QImage Client(QPoint position) {
        View().SetViewXY(position.x(), position.y());
        return View().GrabClient();
    }
};

// The CRC-32 of the pixels, row by row without the rows' padding.
uint32_t Checksum(const QImage& image) {
    uLong sum = crc32(0, nullptr, 0);
    for (int y = 0; y < image.height(); ++y)
        sum = crc32(sum, image.constScanLine(y), static_cast<uInt>(image.width() * image.depth() / 8));
    return static_cast<uint32_t>(sum);
}

const QPoint kInside[] = {{0, 0}, {16, 0}, {8, 8}, {0, 0}};

// Repaints at view positions there and back show the pixels the view showed before shadows were
// kept between repaints.
TEST(VectorShadowCache, ScrolledShadowsKeepTheirPixels) {
    const struct {
        bool antialias;
        std::vector<uint32_t> checksums;
    } cases[] = {
        {true, {196673057, 1202751098, 4231027855, 196673057}},
        {false, {1812367301, 1312739897, 534720182, 1812367301}},
    };
    for (const auto& c : cases) {
        ShadowScene scene(c.antialias, 100);
        std::vector<uint32_t> checksums;
        for (const QPoint position : kInside) checksums.push_back(Checksum(scene.Client(position)));
        EXPECT_EQ(checksums, c.checksums) << c.antialias;
    }
}

// Zoom steps and scroll steps to positions not shown before show the pixels the view showed
// when each shadow was blurred tap by tap.
TEST(VectorShadowCache, ZoomAndScrollStepsKeepTheirPixels) {
    const struct {
        double zoom;
        QPoint position;
    } steps[] = {{100, {0, 0}}, {108, {0, 0}}, {108, {16, 8}}, {250, {40, 30}}, {250, {56, 30}}, {37, {0, 0}}, {150, {24, 12}}};
    const struct {
        bool antialias;
        std::vector<uint32_t> checksums;
    } cases[] = {
        {true, {196673057, 2156829045, 680843646, 2122213335, 4278799019, 789434041, 3903043826}},
        {false, {1812367301, 2511115882, 4067925751, 1494598221, 1508691891, 3112756243, 2876713147}},
    };
    for (const auto& c : cases) {
        ShadowScene scene(c.antialias, 100);
        std::vector<uint32_t> checksums;
        for (const auto& step : steps) {
            scene.View().WriteZoom(step.zoom);
            checksums.push_back(Checksum(scene.Client(step.position)));
        }
        EXPECT_EQ(checksums, c.checksums) << c.antialias;
    }
}

// The shadow of a box the view's left edge cuts is the shadow the whole box casts: scrolled by
// 56 pixels, the client shows what it showed 56 pixels further right.
TEST(VectorShadowCache, AShadowCutByTheViewsEdgeStaysWhole) {
    test::VectWindow window(kClientWidth, kClientHeight);
    TZozozUdVect& view = window.View();
    test::SetPicture(view, 400, 300, 0xF0E0D0);
    view.SetObjectBrushStyle(kIEVTemplate, bsSolid);
    view.SetObjectBrushColor(kIEVTemplate, 0x3060C0);
    const int box = test::AddObject(view, ievkBox, QRect(40, 40, 60, 30));
    view.GetObjectRecord(box)->SoftShadow = TIEVSoftShadow{true, 3.0, 4, 4};
    view.SetObjAntialias(true);
    view.SetViewXY(0, 0);
    const QImage inside = view.GrabClient();
    view.SetViewXY(56, 0);
    const QImage cut = view.GrabClient();
    EXPECT_EQ(Checksum(cut.copy(0, 0, cut.width() - 56, cut.height())),
              Checksum(inside.copy(56, 0, cut.width() - 56, cut.height())));
}

// After a change of the object, of its shadow or of the zoom the view shows what a view drawing
// the changed scene for the first time shows.
TEST(VectorShadowCache, AChangedObjectRedrawsItsShadow) {
    const std::function<void(ShadowScene&)> changes[] = {
        [](ShadowScene& s) { s.View().GetObjectRecord(s.Box)->SoftShadow.OffsetX = -5; },
        [](ShadowScene& s) { s.View().GetObjectRecord(s.Box)->SoftShadow.Radius = 6; },
        [](ShadowScene& s) { s.View().SetObjectBrushColor(s.Box, 0x30C060); },
        [](ShadowScene& s) { s.View().SetObjectRect(s.Ellipse, QRect(90, 40, 20, 28)); },
        [](ShadowScene& s) { s.View().SetObjectPenWidth(s.Line, 6); },
        [](ShadowScene& s) { s.View().WriteZoom(175); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        ShadowScene kept(true, 150), fresh(true, 150);
        const QImage before = kept.Client({5, 3});
        changes[i](kept);
        changes[i](fresh);
        kept.View().Update();
        const QImage after = kept.Client({5, 3});
        EXPECT_NE(Checksum(after), Checksum(before)) << i;
        EXPECT_EQ(Checksum(after), Checksum(fresh.Client({5, 3}))) << i;
    }
}

}  // namespace
}  // namespace vantrel
