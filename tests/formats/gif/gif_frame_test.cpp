/*
 * Tests frames of TGIFImage. The tests cover turning bitmaps and icons into frames through
 * AddFrame, how frames widen the logical screen, and where a frame lands when drawn or tiled. They
 * also cover transparent and dithered rendering and clipboard round trips. Gradient24 builds a
 * 24-bit bitmap whose three bytes per pixel are derived from x and y, so neighbouring pixels
 * differ.
 */
#include <gtest/gtest.h>

#include "engine/gif/gif_exception.h"
#include "formats/gif/gif_painter.h"
#include "gif_test_support.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/icon_handle.h"
#include "support/scoped_value.h"

namespace vantrel {
namespace {

using gif_test::AddPixels;
using gif_test::Control;
using gif_test::OneFrameImage;
using gif_test::SetColors;
using gif_test::WarningLog;

std::unique_ptr<TBitmap> Gradient24(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = bitmap->ScanLine(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<uint8_t>(x * 7);
            row[3 * x + 1] = static_cast<uint8_t>(y * 11);
            row[3 * x + 2] = static_cast<uint8_t>(x * y);
        }
    }
    return bitmap;
}

// A 24-bit source is mapped to at most 216 colours, each channel a multiple of 51. The screen
// width follows the 40-pixel frame, and nothing is transparent.
TEST(GIFFrame, TrueColourBitmapBecomesWebSafe) {
    TGIFImage image;
    image.AddFrame(*Gradient24(40, 30));
    const TGIFSubImage& frame = image.Image(0);
    EXPECT_EQ(image.Width(), 40);
    EXPECT_LE(frame.ColorMap().Count(), 216);
    EXPECT_FALSE(frame.Transparent());
    for (int c = 0; c < frame.ColorMap().Count(); ++c) {
        const TGIFColor color = frame.ColorMap().Entry(c);
        EXPECT_EQ(color.Red % 51 + color.Green % 51 + color.Blue % 51, 0);
    }
}

// The 256-entry palette is copied whole. RGBQUAD fields are blue, green, red, so entry 77, stored
// as {77, 178, 9}, reads as red 9, green 178, blue 77. Pixel indices stay as stored.
TEST(GIFFrame, PalettedBitmapKeepsItsPaletteAndPixels) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf8bit);
    std::vector<RGBQUAD> palette(256);
    for (int c = 0; c < 256; ++c) palette[c] = RGBQUAD{static_cast<uint8_t>(c), static_cast<uint8_t>(255 - c), 9, 0};
    bitmap.SetColors(palette);
    bitmap.SetSize(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) bitmap.ScanLine(y)[x] = static_cast<uint8_t>(y * 50 + x);
    }
    TGIFImage image;
    image.AddFrame(bitmap);
    TGIFSubImage& frame = image.Image(0);
    ASSERT_EQ(frame.ColorMap().Count(), 256);
    EXPECT_EQ(frame.ColorMap().Entry(77), (TGIFColor{9, 178, 77}));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(frame.Pixel(x, y), y * 50 + x);
    }
}

TEST(GIFFrame, IconGivesATransparentLastEntry) {
    // A 2 x 2 icon of three colours and one pixel where the background shows through.
    auto color = Gradient24(2, 2);
    // Pixel (1,1) is set to black in the colour bitmap, and bit 0x40 of mask row 1 marks that same
    // pixel.
    color->ScanLine(1)[3] = color->ScanLine(1)[4] = color->ScanLine(1)[5] = 0;
    TBitmap mask;
    mask.SetPixelFormat(pf1bit);
    mask.SetSize(2, 2);
    mask.ScanLine(0)[0] = 0;
    mask.ScanLine(1)[0] = 0x40;
    TIcon icon;
    icon.SetHandle(CreateIconIndirect(color->Handle(), mask.Handle()));
    TGIFImage image;
    image.AddFrame(icon);
    const TGIFSubImage& frame = image.Image(0);
    ASSERT_TRUE(frame.Transparent());
    // Transparency goes to the last map entry, which is black, and exactly one pixel uses it.
    EXPECT_EQ(frame.TransparentIndex(), frame.ColorMap().Count() - 1);
    EXPECT_EQ(frame.ColorMap().Entry(frame.TransparentIndex()), (TGIFColor{0, 0, 0}));
    const auto pixels = frame.Pixels();
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), frame.TransparentIndex()), 1);
}

// A frame at x 10 of width 20 needs a width of 30 against the header's 15, so the screen widens
// with two warnings. An image with no header size set widens silently. Setting a width below the
// frames throws and the width stays 30.
TEST(GIFFrame, FramesWidenTheScreenWithWarnings) {
    TGIFImage image;
    WarningLog log;
    log.Attach(image);
    image.Header().Width = 15;
    image.Header().Height = 40;
    AddPixels(image, 10, 0, 20, 5, std::vector<uint8_t>(100));
    EXPECT_EQ(image.Width(), 30);
    EXPECT_EQ(log.messages, (std::vector<std::string>{"Image width too small for contained frames", "Image exceeds Logical Screen size"}));
    TGIFImage empty;
    WarningLog none;
    none.Attach(empty);
    AddPixels(empty, 10, 0, 20, 5, std::vector<uint8_t>(100));
    EXPECT_EQ(empty.Width(), 30);
    EXPECT_TRUE(none.messages.empty());
    EXPECT_THROW(image.SetWidth(29), GIFException);
    EXPECT_EQ(image.Width(), 30);
}

// On a 20x20 screen, a 10x10 frame at (5,5) drawn into 40x40 scales by 2 to (10,10)-(30,30).
// Tiled, it keeps its size and repeats every 20 pixels, giving four places.
TEST(GIFFrame, DrawingAndTilingPlaces) {
    TGIFImage image;
    image.Header().Width = 20;
    image.Header().Height = 20;
    TGIFSubImage& frame = AddPixels(image, 5, 5, 10, 10, std::vector<uint8_t>(100));
    EXPECT_EQ(frame.FramePlaces(TRect{0, 0, 40, 40}, false), std::vector<TRect>{TRect(10, 10, 30, 30)});
    EXPECT_EQ(frame.FramePlaces(TRect{0, 0, 40, 40}, true),
              (std::vector<TRect>{TRect(5, 5, 15, 15), TRect(25, 5, 35, 15), TRect(5, 25, 15, 35), TRect(25, 25, 35, 35)}));
}

// The 2x2 frame drawn into 4x4 makes each pixel a 2x2 block. Blocks whose source pixel has index
// 1, the transparent one, keep the prefilled RGB(1,2,3).
TEST(GIFFrame, MaskedDrawingLeavesTransparentPixelsAlone) {
    auto image = OneFrameImage(2, 2, {0xFF0000, 0x00FF00}, {0, 1, 1, 0});
    Control(image->Image(0), 0, 1, 1);
    TBitmap target;
    target.SetPixelFormat(pf24bit);
    target.SetSize(4, 4);
    target.Canvas().Brush.Color = RGB(1, 2, 3);
    target.Canvas().FillRect(TRect{0, 0, 4, 4});
    image->PaintOptions = goTransparent;
    image->Draw(target.Canvas(), TRect{0, 0, 4, 4});
    EXPECT_EQ(target.Canvas().Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(target.Canvas().Pixel(3, 0), RGB(1, 2, 3));
    EXPECT_EQ(target.Canvas().Pixel(1, 3), RGB(1, 2, 3));
    EXPECT_EQ(target.Canvas().Pixel(3, 3), RGB(255, 0, 0));
}

TEST(GIFFrame, DitheredRenderingFillsTransparentPixelsWithTheirWebSafeColour) {
    auto image = OneFrameImage(3, 1, {0xFFFFFF, 0x336699}, {0, 1, 0});
    Control(image->Image(0), 0, 1, 1);
    TBitmap* bitmap = nullptr;
    {
        // The paletted-screen setting is forced only while the frame bitmap is built, which
        // selects the 256-colour web-safe path.
        const testing::ScopedValue<bool> paletted(GIFScreenIsPaletted, true);
        bitmap = image->Image(0).FrameBitmap();
    }
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->Colors().size(), 256u);
    // 36 r + 6 g + b for (0x33, 0x66, 0x99) = (1, 2, 3) steps of 51.
    EXPECT_EQ(bitmap->ScanLine(0)[1], 36 * 1 + 6 * 2 + 3);
    // White is 5 steps in each channel: 36*5 + 6*5 + 5 = 215.
    EXPECT_EQ(bitmap->ScanLine(0)[0], 215);
    ASSERT_NE(image->Image(0).Mask(), nullptr);
}

// AssignTo renders the frame into a bitmap, and saving puts at least a CF_DIB on the clipboard.
// Pasting from the full clipboard restores the pixel index 1. A clipboard holding only the DIB
// still yields an image of width 2.
TEST(GIFFrame, ClipboardCarriesABitmapAndTheStream) {
    auto image = OneFrameImage(2, 1, {0xFF0000, 0x0000FF}, {0, 1});
    TBitmap screen;
    image->AssignTo(screen);
    EXPECT_EQ(screen.Canvas().Pixel(1, 0), RGB(0, 0, 255));
    InProcessClipboard clipboard;
    image->SaveToClipboardFormat(clipboard);
    EXPECT_TRUE(clipboard.HasFormat(CF_DIB));
    TGIFImage pasted;
    pasted.LoadFromClipboardFormat(clipboard);
    ASSERT_EQ(pasted.Count(), 1u);
    EXPECT_EQ(pasted.Image(0).Pixel(1, 0), 1);
    InProcessClipboard bitmapOnly;
    bitmapOnly.SetData(CF_DIB, *clipboard.GetData(CF_DIB));
    TGIFImage fromBitmap;
    fromBitmap.LoadFromClipboardFormat(bitmapOnly);
    EXPECT_EQ(fromBitmap.Width(), 2);
}

}  // namespace
}  // namespace vantrel
