/*
 * These tests check how a view draws and hit-tests its layers. They cover position and stretched
 * size, FindLayerAt with transparent pixels, unselectable layers, switching layers with listeners
 * and the selection kept in place, the attached IO and processing components, per-layer undo and
 * redo, removal, a magnifier layer, where marching ants appear and when, and mask layers. The
 * fixture puts a black 100 x 80 base under a white 20 x 10 layer at (30, 20). Results are read
 * from grabbed client images, and tests call Update and GrabClient before using a layer's screen
 * rectangle.
 */
#include <gtest/gtest.h>

#include <climits>

#include <QTest>

#include "imaging_view/ants_interval.h"
#include "imaging_view/view_test_support.h"

namespace vantrel {
namespace {

using test::ClientPixel;
using test::SetPicture;
using test::ViewWindow;

// A 100 x 80 base picture at 100 % with a 20 x 10 layer above it at (30, 20).
class ImageViewLayers : public ::testing::Test {
protected:
    ImageViewLayers() : window_(200, 150) {
        SetPicture(View(), 100, 80, 0x000000);
        // AddLayer makes the new layer current, so the next SetPicture sizes the layer, not the
        // base.
        layer_ = View().AddLayer();
        SetPicture(View(), 20, 10, 0xFFFFFF);
        View().CurrentLayer().PosX = 30;
        View().CurrentLayer().PosY = 20;
        View().Update();
        View().GrabClient();  // places the layers
    }
    TZozozUdView& View() { return window_.View(); }
    int Layer() const { return layer_; }
    // A selection of the layer's pixels (5, 2) to (15, 8) with red and green ants.
    void SelectInLayer(int x1 = 5) {
        // With iesbBitmap the coordinates are the current layer's pixels; the colours are passed
        // as 0x0000FF and 0x00FF00, which the grabbed QImage reports as 0xFF0000 and 0x00FF00, the
        // two values IsAnt looks for.
        View().SelectionBase = iesbBitmap;
        View().SetSelColor1(0x0000FF);
        View().SetSelColor2(0x00FF00);
        View().Select(x1, 2, 15, 8, 0);
    }
    static bool IsAnt(const QImage& client, int x, int y) {
        // The alpha byte is masked off so that only the colour decides.
        const QRgb pixel = client.pixel(x, y) & 0xFFFFFF;
        return pixel == 0xFF0000 || pixel == 0x00FF00;
    }
    static int AntsCount(const QImage& client) {
        int count = 0;
        for (int y = 0; y < client.height(); ++y) {
            for (int x = 0; x < client.width(); ++x) count += IsAnt(client, x, y);
        }
        return count;
    }

private:
    ViewWindow window_;
    int layer_ = 0;
};

TEST_F(ImageViewLayers, LayersAreDrawnAtTheirPositionAndSize) {
    const int left = View().OffsetX() + 30, top = View().OffsetY() + 20;
    EXPECT_EQ(ClientPixel(View(), left, top), 0xFFFFFFu);
    // Layer pixel 19 is the last white column and column 20 already shows the black base; with
    // Width 40, column 39 is still white and 40 is black.
    EXPECT_EQ(ClientPixel(View(), left + 19, top + 9), 0xFFFFFFu);
    EXPECT_EQ(ClientPixel(View(), left + 20, top), 0u);
    View().CurrentLayer().Width = 40;  // stretched twice as wide
    View().Update();
    EXPECT_EQ(ClientPixel(View(), left + 39, top), 0xFFFFFFu);
    EXPECT_EQ(ClientPixel(View(), left + 40, top), 0u);
}

TEST_F(ImageViewLayers, FindLayerAtPassesTransparentPixelsUnlessAsked) {
    const int x = View().OffsetX() + 35, y = View().OffsetY() + 25;
    // FindLayerAt answers the topmost layer whose pixel is opaque: a fully transparent layer
    // passes the hit to the base (0) unless iesoSelectTranspLayers is set, and a point outside
    // every layer gives -1.
    EXPECT_EQ(View().FindLayerAt(x, y), Layer());
    View().GetLayer(Layer()).Bitmap()->GetAlphaChannel()->Fill(0);
    EXPECT_EQ(View().FindLayerAt(x, y), 0);
    View().SetSelectionOptions(View().SelectionOptions() | iesoSelectTranspLayers);
    EXPECT_EQ(View().FindLayerAt(x, y), Layer());
    EXPECT_EQ(View().FindLayerAt(-50, -50), -1);
}

TEST_F(ImageViewLayers, AnUnselectableLayerHandsOverToTheNextLowerOne) {
    View().SetCurrentLayer(0);
    // The layer is made unselectable while the base is current, so the later switch to it falls
    // back to layer 0 and IEBitmap stays on the base picture.
    View().GetLayer(Layer()).Selectable = false;
    View().SetCurrentLayer(Layer());
    EXPECT_EQ(View().LayersCurrent(), 0);
    EXPECT_EQ(View().IEBitmap, View().GetLayer(0).Bitmap());
}

TEST_F(ImageViewLayers, SwitchingLayersTellsTheListenersAndKeepsTheSelectionInPlace) {
    int calls = 0;
    const TIEView::THandle listener = View().RegisterBitmapChange([&](void*, TIEView&, int) { ++calls; }, nullptr);
    View().SetCurrentLayer(0);
    View().SelectionBase = iesbBitmap;
    View().Select(32, 22, 40, 26, 0);
    View().SetCurrentLayer(Layer());
    // Both layer switches notify the listener, which is why the count is 2.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(View().Selected());
    EXPECT_EQ(View().SelX1(), 2) << "over the base picture at 32, so at 2 in the layer at 30";
    // The base picture's y of 22 maps to 2 in the layer placed at y 20.
    EXPECT_EQ(View().SelY1(), 2);
    View().UnregisterBitmapChange(listener);
}

TEST_F(ImageViewLayers, AttachedComponentsFollowTheCurrentLayer) {
    TZozozUdIO& io = View().GetAttachedIO();
    TZozozUdProc& proc = View().GetAttachedProc();
    // The attached IO and processing components track the current layer's picture and an external
    // bitmap; clearing the external bitmap gives them the view's picture again.
    EXPECT_EQ(io.IEBitmap(), View().IEBitmap);
    View().SetCurrentLayer(0);
    EXPECT_EQ(io.IEBitmap(), View().GetLayer(0).Bitmap());
    EXPECT_EQ(proc.IEBitmap(), View().GetLayer(0).Bitmap());
    TIEBitmap outside(5, 5, ie24RGB);
    View().SetExternalBitmap(&outside);
    EXPECT_EQ(io.IEBitmap(), &outside);
    View().SetExternalBitmap(nullptr);
    EXPECT_NE(io.IEBitmap(), &outside);
    EXPECT_EQ(proc.IEBitmap(), View().IEBitmap);
}

// The base picture is black and 100 x 80, the layer white and 20 x 10 (the fixture's pictures).
TEST_F(ImageViewLayers, UndoAndRedoRestoreTheLayerTheirSnapshotWasTakenFrom) {
    TZozozUdProc& proc = View().GetAttachedProc();
    proc.SetUndoLimit(2);
    TIEBitmap& base = *View().GetLayer(0).Bitmap();
    TIEBitmap& top = *View().GetLayer(Layer()).Bitmap();
    View().SetCurrentLayer(0);
    // The undo snapshot holds the black base and the redo snapshot the base filled with 0x0000FF;
    // both were taken while the base was current.
    proc.SaveUndo();
    base.Fill(0x0000FF);
    proc.SaveRedo();
    base.Fill(0x00FF00);
    View().SetCurrentLayer(Layer());

    // Undo runs while the top layer is current, yet it must restore the base to black and leave
    // the top layer white; Redo then brings back the 0x0000FF fill, which reads as TBGRPixel {0,
    // 0, 255}.
    proc.Undo();
    EXPECT_EQ(top.GetWidth(), 20) << "the current layer keeps its own picture";
    EXPECT_EQ(top.GetPixelRGB(3, 3), (TBGRPixel{255, 255, 255}));
    EXPECT_EQ(base.GetWidth(), 100);
    EXPECT_EQ(base.GetPixelRGB(3, 3), (TBGRPixel{0, 0, 0})) << "the base layer's snapshot went back to it";
    proc.Redo();
    EXPECT_EQ(base.GetPixelRGB(3, 3), (TBGRPixel{0, 0, 255}));
    EXPECT_EQ(top.GetPixelRGB(3, 3), (TBGRPixel{255, 255, 255}));

    proc.SaveUndo();  // of the current layer, which it restores as before
    top.Fill(0x000000);
    proc.Undo();
    EXPECT_EQ(top.GetPixelRGB(3, 3), (TBGRPixel{255, 255, 255}));
    EXPECT_EQ(base.GetPixelRGB(3, 3), (TBGRPixel{0, 0, 255}));
    // The base's 0x0000FF fill at picture (3, 3) must appear in the client as 0xFF0000.
    EXPECT_EQ(ClientPixel(View(), View().OffsetX() + 3, View().OffsetY() + 3), 0xFF0000u) << "the view repaints";
}

TEST_F(ImageViewLayers, UndoAndRedoDropTheSnapshotsOfARemovedLayer) {
    TZozozUdProc& proc = View().GetAttachedProc();
    proc.SaveUndo();
    proc.SaveRedo();
    View().RemoveAllLayers();
    SetPicture(View(), 30, 20, 0x00FF00);
    // The snapshots belonged to removed layers, so Undo and Redo must leave the new 30 x 20
    // picture alone and empty both lists.
    proc.Undo();
    proc.Redo();
    EXPECT_EQ(View().IEBitmap->GetWidth(), 30);
    EXPECT_EQ(View().IEBitmap->GetPixelRGB(3, 3), (TBGRPixel{0, 255, 0}));
    EXPECT_EQ(proc.UndoCount(), 0);
    EXPECT_EQ(proc.RedoCount(), 0);
}

TEST_F(ImageViewLayers, AnEmptyLayerIsNeitherDrawnNorHit) {
    // A layer with zero size must neither be drawn nor hit, so the point over it falls through to
    // the base.
    View().CurrentLayer().Bitmap()->Allocate(0, 0, ie24RGB);
    View().Update();
    View().GrabClient();
    EXPECT_EQ(View().FindLayerAt(View().OffsetX() + 35, View().OffsetY() + 25), 0);
}

TEST_F(ImageViewLayers, RemoveAllLayersLeavesABlankResetBaseLayer) {
    // After removal there is exactly one layer, it is current, and its VisibleBox and Locked flags
    // are back at the values checked below.
    View().RemoveAllLayers();
    EXPECT_EQ(View().LayersCount(), 1);
    EXPECT_EQ(View().LayersCurrent(), 0);
    EXPECT_TRUE(View().GetLayer(0).VisibleBox);
    EXPECT_FALSE(View().GetLayer(0).Locked);
}

TEST_F(ImageViewLayers, AMagnifierShowsTheBasePictureEnlarged) {
    View().SetCurrentLayer(0);
    // The base is split at x 50 into two fills, and the 20 x 20 magnifier at (40, 30) spans base x
    // 40 to 59, across that boundary.
    View().IEBitmap->FillRect(0, 0, 49, 79, 0x0000FF);
    View().IEBitmap->FillRect(50, 0, 99, 79, 0xFF0000);
    TIELayer& magnifier = View().GetLayer(Layer());
    magnifier.Bitmap()->Allocate(20, 20, ie24RGB);
    magnifier.PosX = 40;
    magnifier.PosY = 30;
    magnifier.Magnify = true;
    magnifier.MagnifySource = 0;
    // With MagnifyShape 1 the magnifier's alpha must be 0 at its corner and 255 at its centre, as
    // the checks below require.
    magnifier.MagnifyShape = 1;
    View().Update();
    View().GrabClient();
    TIEBitmap& shown = *magnifier.Bitmap();
    EXPECT_EQ(shown.GetPixel24(2, 10).r, 255) << "red left of the boundary, twice as wide";
    EXPECT_EQ(shown.GetPixel24(17, 10).b, 255) << "blue right of it";
    EXPECT_EQ(shown.GetAlphaChannel()->GetPixel8(0, 0), 0) << "outside the ellipse";
    EXPECT_EQ(shown.GetAlphaChannel()->GetPixel8(10, 10), 255);
}

TEST_F(ImageViewLayers, AntsOfASelectionOnAZoomedLayerLieOnItsEdge) {
    View().WriteZoom(400);
    View().SetViewXY(100, 60);
    View().DelayAntsAfterChange = false;
    SelectInLayer();
    const QImage client = View().GrabClient();
    const TIELayer& layer = View().CurrentLayer();
    // At 400 % each selected pixel covers 4 client pixels: with SelX1 5 and SelX2 15, the left
    // edge is ScreenLeft + 20 and the width is 44; every client pixel must be an ant exactly when
    // it lies on this rectangle's one-pixel border.
    const QRect edge(layer.ScreenLeft + 4 * View().SelX1(), layer.ScreenTop + 4 * View().SelY1(),
                     4 * (View().SelX2() - View().SelX1() + 1), 4 * (View().SelY2() - View().SelY1() + 1));
    ASSERT_TRUE(client.rect().contains(edge));
    int misplaced = 0;
    for (int y = 0; y < client.height(); ++y) {
        for (int x = 0; x < client.width(); ++x) {
            const bool onEdge = edge.contains(x, y) && !edge.adjusted(1, 1, -1, -1).contains(x, y);
            misplaced += IsAnt(client, x, y) != onEdge;
        }
    }
    EXPECT_EQ(misplaced, 0);
}

TEST_F(ImageViewLayers, ALayerStretchedToTheWidestSizeRepaintsWithItsSelection) {
    TIELayer& layer = View().CurrentLayer();
    // INT_MAX stretches the layer past the client's right edge; grabbing must not throw, and the
    // selection starting at layer column 0 must show its left edge at ScreenLeft.
    layer.Width = INT_MAX;
    View().Update();
    View().DelayAntsAfterChange = false;
    SelectInLayer(0);
    View().SetSelectionOptions(View().SelectionOptions() | iesoFilled);
    QImage client;
    ASSERT_NO_THROW(client = View().GrabClient());
    ASSERT_GE(layer.ScreenRight, client.width());
    EXPECT_TRUE(IsAnt(client, layer.ScreenLeft, layer.ScreenTop + 5)) << "the selection's left edge";
    EXPECT_FALSE(IsAnt(client, layer.ScreenLeft + 5, layer.ScreenTop + 5));
}

TEST_F(ImageViewLayers, TheMaskOutlineWaitsForTheCountdownAfterAZoom) {
    SelectInLayer();
    View().DelayAntsAfterChange = false;
    ASSERT_GT(AntsCount(View().GrabClient()), 0);
    View().DelayAntsAfterChange = true;
    // With the delay on, a zoom hides the outline at first; QTRY keeps grabbing until the
    // countdown shows the ants again.
    View().WriteZoom(200);
    EXPECT_EQ(AntsCount(View().GrabClient()), 0);
    QTRY_VERIFY(AntsCount(View().GrabClient()) > 0);
}

TEST(ImageViewAnts, SlowOutlinesStepLessOften) {
    struct Case {
        double elapsedMs;
        int divisor, current, expected;
    };
    // Each case is elapsed milliseconds, divisor, current interval and the expected interval. At
    // 100 ms a divisor of -20 turns 210 into 500 and -50 turns 500 into 210, 5 ms keeps 210,
    // divisors 0 and 7 keep the current value, and 1e15 ms yields 1000000000.
    const Case cases[] = {
        {5, -20, 210, 210}, {100, -20, 210, 500}, {100, -50, 500, 210},
        {100, 0, 300, 300}, {100, 7, 300, 300},   {1e15, -1, 210, 1000000000},
    };
    for (const Case& c : cases) EXPECT_EQ(IEAntsInterval(c.elapsedMs, c.divisor, c.current), c.expected) << c.elapsedMs;
}

TEST_F(ImageViewLayers, AMaskLayerLimitsTheLayerBelow) {
    const int mask = View().AddLayer();
    SetPicture(View(), 10, 10, 0x000000);
    // The mask is a hidden 10 x 10 layer over the same spot as the layer below; its first five
    // columns are white and the rest are black.
    View().CurrentLayer().IsMask = true;
    View().CurrentLayer().Visible = false;
    View().CurrentLayer().PosX = 30;
    View().CurrentLayer().PosY = 20;
    View().CurrentLayer().Bitmap()->FillRect(0, 0, 4, 9, 0xFFFFFF);
    View().SetEnableAlphaChannel(true);
    const int left = View().OffsetX() + 30, top = View().OffsetY() + 20;
    // With the alpha channel enabled, the layer below shows only where the mask is white; its own
    // pixels under black mask pixels and beyond the mask's 10 columns stay hidden, and its own
    // alpha is full again after drawing.
    EXPECT_EQ(ClientPixel(View(), left + 1, top + 1), 0xFFFFFFu) << "white mask: shown";
    EXPECT_EQ(ClientPixel(View(), left + 7, top + 1), 0u) << "black mask: hidden";
    EXPECT_EQ(ClientPixel(View(), left + 15, top + 1), 0u) << "outside the mask: hidden";
    EXPECT_TRUE(View().GetLayer(Layer()).Bitmap()->GetAlphaChannel()->Full()) << "the layer's own alpha is back";
    (void)mask;
}

}  // namespace
}  // namespace vantrel
