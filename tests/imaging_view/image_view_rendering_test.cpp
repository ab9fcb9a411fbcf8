/*
 * Renders a view in a 200 x 150 test window and reads client pixels back to check the drawn
 * output. It covers the background styles, the centred picture, the crop shadow and sunken frame,
 * the pixel grid, the version text and a custom background handler. Each test builds a ViewWindow,
 * loads a picture through SetPicture and changes one view setting. It then compares sampled pixels
 * with colours built by Rgb or taken from the system button colours. The last tests flatten layers
 * with DrawLayersTo, merge an alpha channel into the picture, and check resampling and the zoom
 * filter at zooms above 100 %.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QImage>
#include <QPainter>

#include "artifacts_folder.h"
#include "imaging_view/ie_background.h"
#include "imaging_view/view_test_support.h"

namespace vantrel {
namespace {

using test::ClientPixel;
using test::SetPicture;
using test::ViewWindow;

// Drops the alpha byte, which qRgb sets to 255, so Rgb(255, 0, 0) is 0xFF0000 and compares equal
// to pixels read with their alpha masked off.
QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b) & 0xFFFFFF; }

// The resolved button face colour without alpha, which these tests expect wherever only the
// default background is drawn.
QRgb ButtonFace() { return ToQColor(clBtnFace).rgb() & 0xFFFFFF; }

// A 1 x 1 picture leaves almost the whole client to the background, so each style's grab is saved
// as a PNG in the artifacts folder and compared with style 0.
TEST(ImageViewRendering, TheTwelveBackgroundStylesAreSavedAndDiffer) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 1, 1);
    const std::filesystem::path folder = test::ArtifactsFolder("view");
    std::vector<QImage> grabs;
    for (int style = 0; style < kBackgroundStyleCount; ++style) {
        view.SetBackgroundStyle(static_cast<TIEBackgroundStyle>(style));
        grabs.push_back(view.GrabClient());
        // Every grab must match the window's 200 x 150 client size.
        ASSERT_EQ(grabs.back().size(), QSize(200, 150));
        const std::string name = "background-" + std::to_string(style) + ".png";
        ASSERT_TRUE(grabs.back().save(QString::fromStdString((folder / name).string()), "PNG"));
    }
    for (int style = 1; style < kBackgroundStyleCount; ++style) {
        if (style == iebsCropped || style == iebsCropShadow) continue;  // plain around a 1 x 1 picture
        EXPECT_NE(grabs[static_cast<size_t>(style)], grabs[0]) << style;
    }
    // A 1 x 1 picture draws only the background: solid is the button face everywhere.
    EXPECT_EQ(grabs[0].pixel(100, 75) & 0xFFFFFF, ButtonFace());
}

// With the default square size, client (0, 0) to (15, 15) is one square, so squares are 16 pixels
// wide and (16, 0), (0, 16) and (16, 16) alternate with it.
TEST(ImageViewRendering, TheChessboardAlternatesTheColourWithItsComplement) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 1, 1);
    view.SetBackgroundStyle(iebsChessboard);
    EXPECT_EQ(ClientPixel(view, 0, 0), ButtonFace());
    EXPECT_EQ(ClientPixel(view, 15, 15), ButtonFace());
    EXPECT_EQ(ClientPixel(view, 16, 0), Rgb(240, 255, 255));
    EXPECT_EQ(ClientPixel(view, 0, 16), Rgb(240, 255, 255));
    EXPECT_EQ(ClientPixel(view, 16, 16), ButtonFace());
    view.SetViewOption(0, Qt::SolidPattern);  // a size below 1 counts as 1
    // The option change is followed by an explicit Update, so the samples below see squares one
    // pixel wide.
    view.Update();
    EXPECT_EQ(ClientPixel(view, 0, 0), ButtonFace());
    EXPECT_EQ(ClientPixel(view, 1, 0), Rgb(240, 255, 255));
}

// Centring is (client - picture) / 2: (200 - 20) / 2 = 90 and (150 - 10) / 2 = 70. The colour
// 0x0000FF shows as red, so SetPicture takes it in blue-green-red order.
TEST(ImageViewRendering, ThePictureIsCentredOverTheBackground) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 20, 10, 0x0000FF);
    EXPECT_EQ(view.OffsetX(), 90);
    EXPECT_EQ(view.OffsetY(), 70);
    EXPECT_EQ(ClientPixel(view, 90, 70), Rgb(255, 0, 0));
    // (109, 79) is the picture's last pixel; one step right of it or left of the first column is
    // background.
    EXPECT_EQ(ClientPixel(view, 109, 79), Rgb(255, 0, 0));
    EXPECT_EQ(ClientPixel(view, 110, 79), ButtonFace());
    EXPECT_EQ(ClientPixel(view, 89, 70), ButtonFace());
}

// The grey 0xC0C0C0 background makes every band pixel differ from Rgb(192, 192, 192), so "not
// grey" marks the band and "grey" marks its end.
TEST(ImageViewRendering, CropShadowLaysFadingBandsRightOfAndBelowThePicture) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 40, 30, 0xFFFFFF);
    view.SetBackground(0xC0C0C0);
    view.SetBackgroundStyle(iebsCropShadow);
    const int right = view.OffsetX() + 40, bottom = view.OffsetY() + 30, midY = view.OffsetY() + 15;
    const int midX = view.OffsetX() + 20;
    // The bands (right, top)-(right + 5, bottom + 3) and (left, bottom)-(right + 4, bottom + 5), six lines deep.
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(ClientPixel(view, right + i, midY), Rgb(192, 192, 192)) << i;
        EXPECT_NE(ClientPixel(view, midX, bottom + i), Rgb(192, 192, 192)) << i;
    }
    EXPECT_EQ(ClientPixel(view, right + 6, midY), Rgb(192, 192, 192));
    EXPECT_EQ(ClientPixel(view, midX, bottom + 6), Rgb(192, 192, 192));
    // Darker next to the picture, fading outwards; the first line is the library's darkest step.
    EXPECT_LT(qRed(ClientPixel(view, right, midY)), qRed(ClientPixel(view, right + 5, midY)));
    // 192 * e^-1.6 is about 38.76, which truncates to 38.
    EXPECT_EQ(qRed(ClientPixel(view, right, midY)), static_cast<int>(192 * std::exp(-1.6)));
    // Row top + 5 beside the right edge is still background, so the right band does not reach the
    // picture's top.
    EXPECT_EQ(ClientPixel(view, right, view.OffsetY() + 5), Rgb(192, 192, 192)) << "the band starts six rows down";
}

// For a 40-pixel-wide picture, left - 2 is the second column out on the left and left + 41 the
// second column out on the right. The frame colours sit there, and left - 4 is beyond the frame.
TEST(ImageViewRendering, CroppedStyleFramesThePictureWithASunkenEdge) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 40, 30, 0xFFFFFF);
    view.SetBackgroundStyle(iebsCropped);
    const int left = view.OffsetX(), top = view.OffsetY();
    EXPECT_EQ(ClientPixel(view, left - 2, top + 10), ToQColor(clBtnShadow).rgb() & 0xFFFFFF);
    EXPECT_EQ(ClientPixel(view, left + 41, top + 10), ToQColor(clBtnHighlight).rgb() & 0xFFFFFF);
    EXPECT_EQ(ClientPixel(view, left - 4, top + 10), ButtonFace());
}

// In a black 100 x 100 picture, any white client pixel must come from the grid.
TEST(ImageViewRendering, ThePixelGridShowsFromFourHundredPercent) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 100, 100, 0x000000);
    view.SetShowPixelGrid(true);
    view.WriteZoom(300);
    // Scrolling to (0, 0) makes client (0, 0) the picture's first pixel. At 300 % and above, the
    // zoomed picture exceeds the client, so there is no centring offset.
    view.SetViewXY(0, 0);
    for (int x = 0; x < 12; ++x) EXPECT_EQ(ClientPixel(view, x, 1), 0u) << x;
    view.WriteZoom(400);
    view.SetViewXY(0, 0);
    // At 400 % each picture pixel covers 4 screen pixels, and grid lines fall on columns 0, 4, 8
    // and row 4, one per picture pixel.
    EXPECT_EQ(ClientPixel(view, 0, 1), Rgb(255, 255, 255));
    EXPECT_EQ(ClientPixel(view, 1, 1), 0u);
    EXPECT_EQ(ClientPixel(view, 4, 1), Rgb(255, 255, 255));
    EXPECT_EQ(ClientPixel(view, 8, 2), Rgb(255, 255, 255));
    EXPECT_EQ(ClientPixel(view, 2, 4), Rgb(255, 255, 255));
}

TEST(ImageViewRendering, TheVersionTextSitsAtTheBottomRight) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 1, 1);
    view.DrawVersion = true;
    // The viewport is grabbed as Qt paints it; the version text is expected in its bottom-right
    // corner.
    const QImage shown = view.viewport()->grab().toImage();
    EXPECT_EQ(shown.pixel(199, 149) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, ButtonFace());
    QImage background(200, 150, QImage::Format_RGB32);
    QPainter painter(&background);
    view.SetBackgroundStyle(iebsDiagonals);
    // PaintBackgroundTo draws only the background style into a separate image, independent of the
    // picture and text.
    view.PaintBackgroundTo(painter);
    EXPECT_EQ(background.pixel(0, 0) & 0xFFFFFF, Rgb(240, 255, 255)) << "the diagonal in the complement colour";
}

// When the handler sets handled, the diagonal style is not drawn: both a corner and the centre
// (which lies next to the centred 1 x 1 picture) stay green.
TEST(ImageViewRendering, DrawBackgroundHandledByTheEventSkipsTheStyle) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 1, 1);
    view.SetBackgroundStyle(iebsDiagonals);
    view.OnDrawBackground = [](TZozozUdView&, QPainter& painter, const QRect& area, bool& handled) {
        painter.fillRect(area, Qt::green);
        handled = true;
    };
    view.Update();
    EXPECT_EQ(ClientPixel(view, 0, 0), Rgb(0, 255, 0));
    EXPECT_EQ(ClientPixel(view, 100, 75), Rgb(0, 255, 0));
}

// The 30 x 20 base at the origin and the 10 x 10 layer at (25, 15) span 0..34 by 0..24, so the
// flattened bitmap is 35 x 25.
TEST(ImageViewRendering, DrawLayersToCoversTheUnionOfTheLayers) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 30, 20, 0x0000FF);
    const int index = view.AddLayer();
    // AddLayer makes the new layer current, as the final check of LayersCurrent shows, so this
    // SetPicture fills the new layer.
    SetPicture(view, 10, 10, 0x00FF00);
    view.GetLayer(index).PosX = 25;
    view.GetLayer(index).PosY = 15;
    view.Update();
    TIEBitmap flat;
    view.DrawLayersTo(flat);
    ASSERT_EQ(flat.GetWidth(), 35);
    ASSERT_EQ(flat.GetHeight(), 25);
    EXPECT_EQ(flat.GetPixel24(0, 0).Packed(), 0xFF0000u);     // red base (blue-green-red packed)
    // (30, 20) lies only inside the layer, which spans 25..34 by 15..24.
    EXPECT_EQ(flat.GetPixel24(30, 20).Packed(), 0x00FF00u);   // green layer
    const PlatformColor face = ResolveColor(clBtnFace);
    EXPECT_EQ(flat.GetPixel24(34, 0).Packed(), (TBGRPixel{GetBValue(face), GetGValue(face), GetRValue(face)}.Packed()))
        << "outside every layer: the background";
    // Flattening leaves the view's zoom and current layer as they were.
    EXPECT_EQ(view.Zoom(), 100);
    EXPECT_EQ(view.LayersCurrent(), index);
}

// Over a black background, a white pixel with alpha a gives a red value of about 255 * a / 255:
// 255 stays 255, 0 becomes 0, and 128 becomes 128.
TEST(ImageViewRendering, RemoveAlphaChannelMergesOverTheBackground) {
    ViewWindow window(100, 100);
    TZozozUdView& view = window.View();
    view.SetBackground(0x000000);
    SetPicture(view, 3, 1, 0xFFFFFF);
    TIEBitmap& alpha = *view.GetAlphaChannel();
    alpha.SetPixel8(0, 0, 255);
    alpha.SetPixel8(1, 0, 0);
    alpha.SetPixel8(2, 0, 128);
    view.RemoveAlphaChannel(true);
    EXPECT_FALSE(view.HasAlphaChannel());
    EXPECT_EQ(view.IEBitmap->GetPixel24(0, 0).r, 255) << "alpha 255 keeps the pixel";
    EXPECT_EQ(view.IEBitmap->GetPixel24(1, 0).r, 0) << "alpha 0 gives the background";
    EXPECT_EQ(view.IEBitmap->GetPixel24(2, 0).r, 128);
}

// At 400 % picture pixel (2, 3) covers a 4 x 4 screen block. Sampling inside the block at (+1, +2)
// must give exactly the source colour, with no blending from neighbours.
TEST(ImageViewRendering, ZoomedPictureIsResampledIntoTheClient) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 10, 10, 0x000000, true);
    view.WriteZoom(400);
    const QImage client = view.GrabClient();
    const TBGRPixel source = view.IEBitmap->GetPixel24(2, 3);
    const QRgb shown = client.pixel(view.BitmapToScreenX(2) + 1, view.BitmapToScreenY(3) + 2);
    EXPECT_EQ(qRed(shown), source.r);
    EXPECT_EQ(qGreen(shown), source.g);
    EXPECT_EQ(qBlue(shown), source.b);
}

// Columns 10..19 are white and 0..9 black, so a zoom filter leaves red values strictly between 20
// and 235 at the edge. Without a filter, the edge stays pure.
TEST(ImageViewRendering, TheZoomFilterSmoothsUnlessDelayedAfterAZoom) {
    ViewWindow window(200, 150);
    TZozozUdView& view = window.View();
    SetPicture(view, 20, 20, 0x000000);
    view.IEBitmap->FillRect(10, 0, 19, 19, 0xFFFFFF);
    view.WriteZoom(500);
    view.SetViewXY(0, 0);
    view.SetZoomFilter(rfFastLinear);
    // Grabs the client again on every call and scans the drawn extent of the screen row offset +
    // 10, which at 500 % is picture row 2.
    const auto hasGrey = [&view] {
        const QImage client = view.GrabClient();
        for (int x = view.OffsetX(); x < view.OffsetX() + view.ExtentX(); ++x) {
            const int red = qRed(client.pixel(x, view.OffsetY() + 10));
            if (red > 20 && red < 235) return true;
        }
        return false;
    };
    EXPECT_TRUE(hasGrey());
    // With DelayZoomFilter set, a new zoom starts a countdown during which pixels are drawn
    // unfiltered, so the same edge shows no grey.
    view.DelayZoomFilter = true;
    view.WriteZoom(400);
    view.SetViewXY(0, 0);
    EXPECT_FALSE(hasGrey()) << "no filter while the countdown runs";
    view.SetZoomFilter(rfNone);
    EXPECT_FALSE(hasGrey());
}

}  // namespace
}  // namespace vantrel
