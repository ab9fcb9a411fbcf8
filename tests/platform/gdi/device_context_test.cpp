/*
 * Tests the drawing layer: memory contexts with a selected DIB section, shapes drawn with pens and
 * brushes, nearest-entry palette lookup, MulDiv rounding, block, stretched, transparent and alpha
 * transfers, and import and export of DIB bits. Most tests build a context with MakeContext, draw
 * into it, and read the result back as text with PictureAsText. PictureAsText reads through
 * GetPixel, so it checks device coordinates. Where a test indexes the section's raw bytes instead,
 * it pins down the memory layout, such as row order and blue-green-red byte order.
 */
#include "platform/gdi/device_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/dib_bits.h"
#include "platform/gdi/shapes.h"
#include "platform/gdi/transfer.h"

namespace vantrel {
namespace {

constexpr PlatformColor kRed = RGB(255, 0, 0);
constexpr PlatformColor kBlue = RGB(0, 0, 255);
constexpr PlatformColor kWhite = RGB(255, 255, 255);

// Only width, height and depth are set in the header; every other field stays zero. The new
// section is selected into a fresh memory context so that drawing calls write into it. A positive
// height gives bottom-up memory rows and a negative one gives top-down rows.
std::unique_ptr<DeviceContext> MakeContext(int width, int height, int bpp = 24) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = static_cast<uint16_t>(bpp);
    auto dc = CreateCompatibleDC();
    dc->SelectBitmap(CreateDIBSection(info));
    return dc;
}

// The picture as text, top row first: '.' for black, '#' for the colour `ink`, '?' else.
std::string PictureAsText(const DeviceContext& dc, PlatformColor ink) {
    std::string text;
    // Dereferences the selected bitmap without a check, so a bitmap must already be selected.
    const DibSection& section = *dc.Bitmap();
    for (int y = 0; y < section.Rows(); ++y) {
        for (int x = 0; x < section.Width(); ++x) {
            const PlatformColor color = GetPixel(dc, x, y);
            // Black is tested before `ink`, so an ink of black would always print '.'.
            text += color == 0 ? '.' : color == ink ? '#' : '?';
        }
        text += '\n';
    }
    return text;
}

// With no bitmap selected, a context reports the screen depth, refuses to draw and answers
// CLR_INVALID. SelectBitmap returns the bitmap it replaces: first null, then the bitmap that was
// selected.
TEST(DeviceContext, NewContextsDrawNothingAndReportTheScreenDepth) {
    auto dc = CreateCompatibleDC();
    EXPECT_EQ(dc->BitsPerPixel(), kScreenBitsPerPixel);
    EXPECT_FALSE(Rectangle(*dc, 0, 0, 4, 4));
    EXPECT_EQ(GetPixel(*dc, 0, 0), CLR_INVALID);
    const BitmapHandle bitmap = CreateCompatibleBitmap(nullptr, 3, 2);
    EXPECT_EQ(bitmap->BitCount(), 24);
    EXPECT_EQ(dc->SelectBitmap(bitmap), nullptr);
    EXPECT_EQ(dc->SelectBitmap(nullptr), bitmap);
}

// Two 24-bit pixels take 6 bytes, padded to an 8-byte stride. Device row 0 is memory row 2 when
// the height is 3 (bottom-up) and memory row 0 when it is -3. Pixel 1 starts at byte 3 and its red
// byte sits at offset 2, so for height 3 the index is 2*8+3+2 = 21.
TEST(DeviceContext, DeviceRowsRunTopDownWhateverTheMemoryOrder) {
    for (int height : {3, -3}) {
        auto dc = MakeContext(2, height);
        SetPixel(*dc, 1, 0, kRed);
        const DibSection& section = *dc->Bitmap();
        const size_t topRow = height > 0 ? 2 : 0;
        EXPECT_EQ(section.bits[topRow * 8 + 3 + 2], 255) << height;  // red byte of pixel 1
    }
}

// The rectangle is clipped to columns 0..2 and rows 1..3. The right and bottom edges are
// exclusive, so column 3 stays black. A BS_NULL brush paints nothing, so the second fill leaves
// the picture unchanged.
TEST(Shapes, FillRectIsClippedAndExclusive) {
    auto dc = MakeContext(5, 4);
    FillRect(*dc, TRect{-3, 1, 3, 99}, CreateSolidBrush(kRed));
    EXPECT_EQ(PictureAsText(*dc, kRed), ".....\n###..\n###..\n###..\n");
    FillRect(*dc, TRect{0, 0, 5, 4}, CreateBrushIndirect(LOGBRUSH{BS_NULL, kBlue, 0}));
    EXPECT_EQ(PictureAsText(*dc, kRed), ".....\n###..\n###..\n###..\n");
}

// A 1-pixel pen outlines columns 0..4 and rows 0..3, and the brush fills the inside ('?', checked
// as blue at 2,2). A 2-pixel pen lays two pixels inward on each side, which leaves a 2x2 black
// middle under a null brush. With a null pen, the 4x4 corner rounding removes only each corner
// pixel, while the ellipse removes two pixels at each end of rows 0 and 7 and one at each end of
// rows 1 and 6.
TEST(Shapes, FiguresOutlineWithThePenAndFillWithTheBrush) {
    auto dc = MakeContext(6, 5);
    dc->SelectPen(CreatePen(PS_SOLID, 1, kRed));
    dc->SelectBrush(CreateSolidBrush(kBlue));
    ASSERT_TRUE(Rectangle(*dc, 0, 0, 5, 4));
    EXPECT_EQ(PictureAsText(*dc, kRed), "#####.\n#???#.\n#???#.\n#####.\n......\n");
    EXPECT_EQ(GetPixel(*dc, 2, 2), kBlue);

    auto wide = MakeContext(6, 6);
    wide->SelectPen(CreatePen(PS_SOLID, 2, kRed));
    wide->SelectBrush(CreateBrushIndirect(LOGBRUSH{BS_NULL, 0, 0}));
    Rectangle(*wide, 0, 0, 6, 6);
    EXPECT_EQ(PictureAsText(*wide, kRed), "######\n######\n##..##\n##..##\n######\n######\n");

    auto round = MakeContext(8, 8);
    round->SelectPen(CreatePen(PS_NULL, 1, 0));
    round->SelectBrush(CreateSolidBrush(kRed));
    RoundRect(*round, 0, 0, 8, 8, 4, 4);
    EXPECT_EQ(PictureAsText(*round, kRed),
              ".######.\n########\n########\n########\n########\n########\n########\n.######.\n");
    auto ellipse = MakeContext(8, 8);
    ellipse->SelectPen(CreatePen(PS_NULL, 1, 0));
    ellipse->SelectBrush(CreateSolidBrush(kRed));
    Ellipse(*ellipse, 0, 0, 8, 8);
    EXPECT_EQ(PictureAsText(*ellipse, kRed),
              "..####..\n.######.\n########\n########\n########\n########\n.######.\n..####..\n");
}

// Coordinates at the ends of the int range, reversed corners and a two-billion-pixel pen must not
// overflow or hang, and both calls still report success.
TEST(Shapes, HugeCoordinatesAreHarmless) {
    auto dc = MakeContext(4, 4);
    dc->SelectPen(CreatePen(PS_SOLID, 2000000000, kRed));
    EXPECT_TRUE(RoundRect(*dc, -2147483647, -2147483647, 2147483647, 2147483647, 2147483647, 5));
    EXPECT_TRUE(Ellipse(*dc, 2147483647, 0, -2147483647, 3));
}

// RGBQUAD order is blue, green, red, so entry 1 is red 200 and entry 2 is blue 250. RGB(255,10,0)
// is nearest entry 1, so SetPixel returns the colour actually stored and the byte holds 1. The
// table has 256 slots: starting at 255 only one entry is set, and starting at 256 none is set.
TEST(Shapes, PalettePixelsTakeTheNearestEntry) {
    auto dc = MakeContext(2, 1, 8);
    RGBQUAD table[3] = {{0, 0, 0, 0}, {0, 0, 200, 0}, {250, 0, 0, 0}};
    ASSERT_EQ(SetDIBColorTable(*dc, 0, 3, table), 3);
    EXPECT_EQ(SetPixel(*dc, 0, 0, RGB(255, 10, 0)), RGB(200, 0, 0));
    EXPECT_EQ(dc->Bitmap()->bits[0], 1);
    EXPECT_EQ(SetDIBColorTable(*dc, 255, 9, table), 1);
    EXPECT_EQ(SetDIBColorTable(*dc, 256, 1, table), 0);
}

// Half values round away from zero: 255/2 = 127.5 gives 128, 765/7 = 109.3 gives 109, and -5/2 =
// -2.5 gives -3. A zero divisor gives -1, and a result outside int (2147483647*2) also gives -1.
TEST(Shapes, MulDivRoundsHalvesAwayFromZero) {
    struct {
        int a, b, c, result;
    } const cases[] = {{255, 1, 2, 128}, {255, 3, 7, 109}, {-5, 1, 2, -3}, {5, -1, 2, -3},
                       {7, 1, 0, -1},    {2147483647, 2, 1, -1}, {10, 10, 3, 33}};
    for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

// Placed at (2,-1), source row 0 falls above the target and is clipped, so source row 1 (all red)
// fills target columns 2 and 3 of row 0. Red also survives the 16-bit target.
TEST(Transfers, BlockTransferClipsAndConvertsDepth) {
    auto source = MakeContext(3, 2);
    FillRect(*source, TRect{0, 0, 3, 2}, CreateSolidBrush(kRed));
    SetPixel(*source, 0, 0, kBlue);
    auto target = MakeContext(4, 3, 16);
    ASSERT_TRUE(BitBlt(*target, 2, -1, 3, 2, *source, 0, 0));
    EXPECT_EQ(PictureAsText(*target, kRed), "..##\n....\n....\n");

    // The 1-bit table holds black and blue. Red is 255 away from black but about 360 from blue, so
    // red pixels become index 0.
    auto palette = MakeContext(3, 2, 1);
    RGBQUAD table[2] = {{0, 0, 0, 0}, {255, 0, 0, 0}};  // black, blue
    SetDIBColorTable(*palette, 0, 2, table);
    BitBlt(*palette, 0, 0, 3, 2, *source, 0, 0);
    EXPECT_EQ(GetPixel(*palette, 0, 0), kBlue);
    EXPECT_EQ(GetPixel(*palette, 1, 0), 0u);  // red is nearer black than blue
}

// Clipped on both sides: source column 0 would land at -1, so source column 1 lands at target
// column 0, and source rows 0 and 1 land on target rows 1 and 2.
TEST(Transfers, SameFormatRowsAreCopiedClippedOnBothSides) {
    auto source = MakeContext(4, 2);
    SetPixel(*source, 0, 0, kRed);
    SetPixel(*source, 1, 0, kRed);
    SetPixel(*source, 3, 1, kRed);
    auto target = MakeContext(3, 3);
    ASSERT_TRUE(BitBlt(*target, -1, 1, 9, 9, *source, 0, 0));  // source column 1 lands at 0
    EXPECT_EQ(PictureAsText(*target, kRed), "...\n#..\n..#\n");
    // Source columns -2 and -1 do not exist, so only source column 0 is copied, at target column 2
    // of row 0.
    ASSERT_TRUE(BitBlt(*target, 0, 0, 3, 1, *source, -2, 0));  // only source column 0 exists
    EXPECT_EQ(PictureAsText(*target, kRed), "..#\n#..\n..#\n");
}

// Doubling maps each source pixel to two target pixels. A negative source width read from x = 2
// walks the source right to left, which mirrors the row.
TEST(Transfers, StretchingSamplesTheNearestPixelAndMirrors) {
    auto source = MakeContext(2, 1);
    SetPixel(*source, 0, 0, kRed);
    auto target = MakeContext(4, 1);
    StretchBlt(*target, 0, 0, 4, 1, *source, 0, 0, 2, 1);
    EXPECT_EQ(PictureAsText(*target, kRed), "##..\n");
    StretchBlt(*target, 0, 0, 4, 1, *source, 2, 0, -2, 1);
    EXPECT_EQ(PictureAsText(*target, kRed), "..##\n");
}

// The source is 32-bit, and the fourth byte of each pixel is what AC_SRC_ALPHA reads.
TEST(Transfers, TransparentAndAlphaBlits) {
    auto source = MakeContext(2, 1, 32);
    SetPixel(*source, 0, 0, kWhite);
    SetPixel(*source, 1, 0, kRed);
    auto target = MakeContext(2, 1);
    FillRect(*target, TRect{0, 0, 2, 1}, CreateSolidBrush(kBlue));
    // Pixels equal to white are skipped, so the blue background shows through at x = 0.
    TransparentBlt(*target, 0, 0, 2, 1, *source, 0, 0, 2, 1, kWhite);
    EXPECT_EQ(GetPixel(*target, 0, 0), kBlue);
    EXPECT_EQ(GetPixel(*target, 1, 0), kRed);

    FillRect(*target, TRect{0, 0, 2, 1}, CreateSolidBrush(kBlue));
    // With constant alpha 51 and no per-pixel alpha, red is 255*51/255 = 51 and the blue
    // background keeps 255*204/255 = 204.
    AlphaBlend(*target, 0, 0, 2, 1, *source, 0, 0, 2, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 51, 0});
    EXPECT_EQ(GetPixel(*target, 1, 0), RGB(51, 0, 204));

    // Pre-multiplied: a half-transparent red over blue.
    source->Bitmap()->bits[4] = 0, source->Bitmap()->bits[5] = 0;
    source->Bitmap()->bits[6] = 128, source->Bitmap()->bits[7] = 128;
    FillRect(*target, TRect{0, 0, 2, 1}, CreateSolidBrush(kBlue));
    // Pixel 1 now holds blue 0, green 0, red 128 and alpha 128. Red stays at 128, and the
    // background blue is scaled by (255-128)/255, which gives 127.
    AlphaBlend(*target, 0, 0, 2, 1, *source, 0, 0, 2, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    EXPECT_EQ(GetPixel(*target, 1, 0), RGB(128, 0, 127));
}

// Each 2-pixel 24-bit row is padded to 8 bytes, so 16 bytes are needed and 15 are refused with 0
// lines set. The header is bottom-up, so the first 8 bytes form device row 1 and the next 8 form
// device row 0.
TEST(Transfers, DibMemoryMustHoldEveryRow) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biBitCount = 24;
    const std::vector<uint8_t> bits = {0, 0, 255, 0, 0, 0, 0, 0,   // bottom row: red, black
                                       0, 0, 0, 255, 0, 0, 0, 0};  // top row: black, blue
    auto target = MakeContext(2, 2);
    EXPECT_EQ(SetDIBitsToDevice(*target, 0, 0, 2, 2, 0, 0, std::span(bits).first(15), info), 0);
    EXPECT_EQ(SetDIBitsToDevice(*target, 0, 0, 2, 2, 0, 0, bits, info), 2);
    EXPECT_EQ(GetPixel(*target, 1, 0), kBlue);
    EXPECT_EQ(GetPixel(*target, 0, 1), kRed);
    // Run-length compression is refused at 24 bits.
    info.bmiHeader.biCompression = BI_RLE8;
    EXPECT_EQ(StretchDIBits(*target, 0, 0, 2, 2, 0, 0, 2, 2, bits, info), 0);
}

// A call asking for zero lines with an empty buffer only fills the header, here with width 3 and
// 24 bits.
TEST(DibBits, ConvertsRowsIntoTheRequestedFormat) {
    auto source = MakeContext(3, 2);
    SetPixel(*source, 2, 0, kRed);   // top row
    SetPixel(*source, 0, 1, kBlue);  // bottom row

    BITMAPINFO header{};
    EXPECT_EQ(GetDIBits(source->Bitmap(), 0, 0, {}, header), 0);
    EXPECT_EQ(header.bmiHeader.biWidth, 3);
    EXPECT_EQ(header.bmiHeader.biBitCount, 24);

    // Entry 1 is red and entry 2 is blue, and entry 0 stays zeroed black. Each 3-byte index row is
    // padded to 4 bytes, and the padding byte keeps its 0xEE. The header is bottom-up, so the
    // bottom row (blue, black, black gives 2,0,0) is written first.
    BITMAPINFO grey{};
    grey.bmiHeader.biWidth = 3;
    grey.bmiHeader.biHeight = 2;
    grey.bmiHeader.biBitCount = 8;
    grey.bmiColors[1] = RGBQUAD{0, 0, 255, 0};
    grey.bmiColors[2] = RGBQUAD{255, 0, 0, 0};
    std::vector<uint8_t> bits(8, 0xEE);
    EXPECT_EQ(GetDIBits(source->Bitmap(), 0, 2, bits, grey), 2);
    EXPECT_EQ(bits, (std::vector<uint8_t>{2, 0, 0, 0xEE, 0, 0, 1, 0xEE}));
    EXPECT_EQ(GetDIBits(source->Bitmap(), 0, 2, std::span(bits).first(7), grey), 0);
    EXPECT_EQ(GetDIBits(source->Bitmap(), 1, 9, bits, grey), 1);
}

}  // namespace
}  // namespace vantrel
