/*
 * Tests draw source pictures through TIERenderRects (a destination rectangle, then a source
 * rectangle) and compare selected destination pixels with source pixels or worked values. They
 * cover copying, nearest-neighbour zoom with its recorded column table, clipping at a negative
 * origin, global transparency, alpha channels with and without Full, pixel combine operations, the
 * display range of 16-bit grey, filtered zoom into a platform bitmap, alpha written by
 * StretchRectTo, and gamma in DrawToCanvas.
 */
#include <gtest/gtest.h>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_combine_pixel.h"
#include "imaging/model/ie_render.h"
#include "imaging/proc/ie_flip.h"
#include "platform/graphics/bitmap.h"
#include "ppm_exchange.h"

namespace vantrel {
namespace {

// Orders the fields as destination x, y, width and height, then the same for the source.
TIERenderRects Rects(int xDst, int yDst, int dxDst, int dyDst, int xSrc, int ySrc, int dxSrc, int dySrc) {
    return TIERenderRects{xDst, yDst, dxDst, dyDst, xSrc, ySrc, dxSrc, dySrc};
}

TEST(IERender, OneToOneCopiesAndZoomRepeatsPixels) {
    auto scene = testing::TestScene(100, 100);
    TIEBitmap dest(100, 100, ie24RGB);
    // At full opacity with no filter, a same-size copy must match pixel for pixel.
    scene->RenderToTIEBitmap(dest, Rects(0, 0, 100, 100, 0, 0, 100, 100), 255, rfNone, 0);
    EXPECT_TRUE(IEBitmapsEqual(dest, *scene));

    TIERenderTables tables;
    TIERenderOptions options;
    options.Tables = &tables;
    // Drawing 50×50 onto 100×100 repeats each source column twice, as the recorded table 0,0,1,1,2
    // shows, so (99,99) takes source (49,49).
    scene->RenderToTIEBitmapEx(dest, Rects(0, 0, 100, 100, 0, 0, 50, 50), options);
    EXPECT_EQ(std::vector<int>(tables.Columns.begin(), tables.Columns.begin() + 5), (std::vector<int>{0, 0, 1, 1, 2}));
    EXPECT_EQ(dest.GetPixel24(99, 99), scene->GetPixel24(49, 49));
    EXPECT_EQ(dest.GetPixel24(98, 0), scene->GetPixel24(49, 0));

    // Starting left of the destination shows the source from column 10 on.
    scene->RenderToTIEBitmap(dest, Rects(-10, 0, 100, 100, 0, 0, 100, 100), 255, rfNone, 0);
    // A destination x of −10 clips away ten source columns, so dest column 0 shows source column
    // 10.
    EXPECT_EQ(dest.GetPixel24(0, 5), scene->GetPixel24(10, 5));
}

TEST(IERender, TransparencyAlphaAndOperations) {
    TIEBitmap white(4, 4, ie24RGB), dest(4, 4, ie24RGB);
    white.Fill(0xFFFFFF);
    dest.Fill(0);
    white.RenderToTIEBitmap(dest, Rects(0, 0, 4, 4, 0, 0, 4, 4), 128, rfNone, 0);
    // White at transparency 128 over black comes out as 127 per channel, not 128.
    EXPECT_EQ(dest.GetPixel24(2, 2), (TBGRPixel{127, 127, 127}));

    white.SetAlpha(0, 0, 0);
    white.GetAlphaChannel()->SetFull(true);  // Full: the values are not looked at
    dest.Fill(0);
    // With the alpha channel marked Full, the 0 at (0,0) is ignored and the pixel draws white.
    white.RenderToTIEBitmap(dest, Rects(0, 0, 4, 4, 0, 0, 4, 4), 255, rfNone, 0);
    EXPECT_EQ(dest.GetPixel24(0, 0), (TBGRPixel{255, 255, 255}));
    white.GetAlphaChannel()->SetFull(false);
    dest.Fill(0);
    // Once Full is cleared, alpha 0 leaves (0,0) black while its neighbour draws white.
    white.RenderToTIEBitmap(dest, Rects(0, 0, 4, 4, 0, 0, 4, 4), 255, rfNone, 0);
    EXPECT_EQ(dest.GetPixel24(0, 0), TBGRPixel{});
    EXPECT_EQ(dest.GetPixel24(1, 0), (TBGRPixel{255, 255, 255}));

    TBGRPixel d{10, 20, 30};
    // Operation 2 gives the per-channel distance: 30 against 10 gives 20, and 20 against 20 gives
    // 0. Operation 11 with a white source turns d white.
    IECombinePixel(TBGRPixel{30, 20, 10}, d, 2);
    EXPECT_EQ(d, (TBGRPixel{20, 0, 20}));
    IECombinePixel(TBGRPixel{255, 255, 255}, d, 11);
    EXPECT_EQ(d, (TBGRPixel{255, 255, 255}));
}

TEST(IERender, DisplayRangeOfWideGrey) {
    TIEBitmap grey(1, 1, ie16g), dest(1, 1, ie24RGB);
    grey.SetPixel16(0, 0, 1500);
    grey.DisplayMin = 1000;
    grey.DisplayMax = 2000;
    // 1500 lies halfway through 1000..2000, giving 127.
    grey.RenderToTIEBitmap(dest, Rects(0, 0, 1, 1, 0, 0, 1, 1), 255, rfNone, 0);
    EXPECT_EQ(dest.GetPixel24(0, 0).r, 127);
    grey.DisplayMax = 1000;  // no range: the high byte
    grey.RenderToTIEBitmap(dest, Rects(0, 0, 1, 1, 0, 0, 1, 1), 255, rfNone, 0);
    // 1500 is 0x05DC, so its high byte is 5.
    EXPECT_EQ(dest.GetPixel24(0, 0).r, 1500 >> 8);
}

TEST(IERender, FilteredZoomAndPlatformBitmaps) {
    TIEBitmap flat(10, 10, ie24RGB);
    flat.Fill(0x336699);
    TBitmap platform;
    platform.SetPixelFormat(pf24bit);
    platform.SetSize(25, 25);
    // A flat colour zoomed 10 to 25 with Lanczos must keep its value at the far corner. Byte 72 =
    // 24·3 is the first byte of pixel 24, and byte 74 is its third.
    flat.RenderToTBitmap(platform, Rects(0, 0, 25, 25, 0, 0, 10, 10), 255, rfLanczos3, 0);
    EXPECT_EQ(platform.ScanLine(24)[72], 0x33);
    EXPECT_EQ(platform.ScanLine(24)[74], 0x99);
}

TEST(IERender, StretchRectWritesTransparencyAsAlpha) {
    TIEBitmap layer(3, 3, ie24RGB), dest(6, 6, ie24RGB);
    layer.Fill(0xFFFFFF);
    dest.Fill(0);
    layer.StretchRectTo(dest, Rects(0, 0, 6, 6, 0, 0, 3, 3), rfNone, 90);
    // The last argument, 90, is written as the alpha of every covered pixel, while the colour is
    // copied unchanged.
    EXPECT_EQ(dest.GetAlpha(5, 5), 90);
    EXPECT_EQ(dest.GetPixel24(5, 5), (TBGRPixel{255, 255, 255}));
}

TEST(IERender, DrawToCanvasAppliesGamma) {
    TIEBitmap grey(3, 2, ie24RGB);
    grey.Fill(0x808080);
    for (const double gamma : {2.0, 1.0}) {
        TBitmap platform;
        platform.SetPixelFormat(pf24bit);
        platform.SetSize(6, 4);
        grey.DrawToCanvas(platform.Canvas(), 0, 0, 6, 4, rfNone, gamma);
        // Byte 17 is the third byte of pixel 5 in row 3. Gamma 2.0 brightens grey 128 to 181, and
        // 1.0 leaves it at 128.
        EXPECT_EQ(platform.ScanLine(3)[17], gamma == 2.0 ? 181 : 128);
    }
}

}  // namespace
}  // namespace vantrel
