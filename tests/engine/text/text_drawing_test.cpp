/*
 * Tests text measurement and drawing on 24-bit bitmaps. It covers the quality-to-scale mapping and
 * font family substitution. It checks MeasureText's box and how shadow offsets and italics widen
 * it. It checks DrawText's output, read through ChangedRegion, against the TextMask that drawing
 * leaves on the bitmap. Most tests start from PlainTextBitmap, a black bitmap with white
 * transparent text, so any non-black pixel is one that DrawText wrote.
 */
#include "engine/text/text_drawing.h"

#include <gtest/gtest.h>

#include "changed_region.h"
#include "engine/text/font_face.h"

namespace vantrel {
namespace {

using fixtures::ChangedRegion;
using fixtures::Fill;

constexpr PixelColor kBlack = 0x000000;

// A bitmap whose font draws plain white text of 20 points without an outline.
void PlainTextBitmap(TQxDIB& dib, int32_t width, int32_t rows) {
    // Fill sizes the bitmap and paints it black, so ChangedRegion against kBlack finds only the
    // pixels that were drawn.
    Fill(dib, width, rows, kBlack);
    TCnFont& font = dib.GetFont();
    font.Size = 20;
    font.Color = RGB(255, 255, 255);
    font.Path = false;
    // Transparent text leaves the background alone outside the glyphs; the opaque-box test turns
    // this off.
    dib.TextTransparent = true;
}

TEST(FontQualityTest, QualitySetsTheSupersamplingFactor) {
    const struct {
        TFontQuality quality;
        int32_t scale;
    } cases[] = {{TFontQuality::fqHigh, 4}, {TFontQuality::fqNormal, 3}, {TFontQuality::fqLow, 2}, {TFontQuality::fqNone, 1}};
    for (const auto& c : cases) {
        TCnFont font;
        font.SetQuality(c.quality);
        EXPECT_EQ(font.Scale, c.scale);
    }
}

TEST(FontFaceTest, WindowsFamiliesAndUnknownFamiliesFindAnInstalledFace) {
    // The lookup ignores case, and a Windows family name maps to a substitute family.
    EXPECT_EQ(SubstituteFamily("arial"), "Liberation Sans");
    EXPECT_EQ(SubstituteFamily("Courier New"), "Liberation Mono");
    // Even an unknown or empty family resolves to some font file path, so drawing always has a
    // face.
    for (const char* family : {"Arial", "Times New Roman", "Tahoma", "SimSun", "No Such Family 42", ""}) {
        EXPECT_FALSE(FindFontFile(family, false, false).Path.empty()) << family;
    }
}

TEST(TextMeasureTest, EmptyTextIsEmptyAndShadowAndItalicWidenTheBox) {
    TQxDIB dib;
    PlainTextBitmap(dib, 10, 10);
    // Empty text measures as a zero size, not as one line's height.
    EXPECT_EQ(MeasureText(dib, ""), TSize{});
    const TSize plain = MeasureText(dib, "Wg");
    EXPECT_GT(plain.cx, 10);
    EXPECT_GT(plain.cy, 20);

    dib.GetFont().StyleEx = fsShadow;
    dib.GetFont().Shadow.OffsetX = -4;
    dib.GetFont().Shadow.OffsetY = 3;
    // Shadow offsets widen the box by their absolute values: -4 across adds 4 to the width and 3
    // down adds 3 to the height.
    EXPECT_EQ(MeasureText(dib, "Wg"), (TSize{plain.cx + 4, plain.cy + 3}));
    // Here the positive y offset goes to the lead and the negative x offset becomes a trail of 4.
    EXPECT_EQ(GetShadowLead(dib.GetFont()), (TPoint{0, 3}));
    EXPECT_EQ(GetShadowTrail(dib.GetFont()), (TPoint{4, 0}));

    dib.GetFont().StyleEx = 0;
    dib.GetFont().Style = fsItalic;
    // The italic slant carries glyphs past their advance, so the measured width grows.
    EXPECT_GT(MeasureText(dib, "Wg").cx, plain.cx);
}

TEST(TextMeasureTest, AMissingFamilyStillDrawsText) {
    TQxDIB dib;
    PlainTextBitmap(dib, 120, 60);
    // An unknown family falls back to an installed face and still puts pixels on the bitmap.
    dib.GetFont().Name = "No Such Family 42";
    DrawText(dib, 5, 5, "Text");
    EXPECT_TRUE(ChangedRegion(dib, kBlack).has_value());
}

TEST(TextDrawTest, TextStaysInsideItsMeasuredBoxAtEveryQuality) {
    // Four qualities, each drawn with and without the outline, give eight draws.
    for (TFontQuality quality : {TFontQuality::fqHigh, TFontQuality::fqNormal, TFontQuality::fqLow, TFontQuality::fqNone}) {
        for (bool path : {false, true}) {
            TQxDIB dib;
            PlainTextBitmap(dib, 200, 80);
            dib.GetFont().SetQuality(quality);
            dib.GetFont().Path = path;
            // A red outline also differs from black, so the outline pixels must also fall inside
            // the measured box.
            dib.GetFont().PathColor = RGB(255, 0, 0);
            DrawText(dib, 20, 10, "Hello");
            const auto box = ChangedRegion(dib, kBlack);
            ASSERT_TRUE(box.has_value());
            // TextMask belongs to the last DrawText; its Width and Height give the measured box,
            // placed here at (20, 10).
            const TCnFontMask& mask = *dib.TextMask;
            EXPECT_GE(box->Left, 20);
            EXPECT_GE(box->Top, 10);
            // ChangedRegion's Right and Bottom are exclusive, so they may equal 20 + Width and 10
            // + Height.
            EXPECT_LE(box->Right, 20 + mask.Width);
            EXPECT_LE(box->Bottom, 10 + mask.Height);
            // The glyphs fill a good part of the box.
            EXPECT_GT(box->Width(), mask.Width / 2);
            EXPECT_GT(box->Height(), mask.Height / 3);
        }
    }
}

TEST(TextDrawTest, OpaqueBoxCoversTheMaskEvenWithoutText) {
    for (int alpha : {100, 0}) {
        TQxDIB dib;
        PlainTextBitmap(dib, 200, 80);
        dib.GetFont().Color = RGB(0, 0, 255);
        dib.GetFont().Alpha = static_cast<uint8_t>(alpha);
        // With an opaque background the whole mask rectangle is painted, so the changed region is
        // exactly (7, 9) to (7 + Width, 9 + Height).
        dib.TextTransparent = false;  // BackColor white by default
        DrawText(dib, 7, 9, "Box");
        const TCnFontMask& mask = *dib.TextMask;
        EXPECT_EQ(ChangedRegion(dib, kBlack), (TRect{7, 9, 7 + mask.Width, 9 + mask.Height}));
        bool textShows = false;
        for (int32_t top = 9; top < 9 + mask.Height; ++top) {
            for (int32_t col = 7; col < 7 + mask.Width; ++col) {
                // PixelAt takes a bottom-up row, so the top-down row is converted as Rows - 1 -
                // top; any non-white pixel inside the box is text.
                textShows |= fixtures::PixelAt(dib, dib.Rows - 1 - top, col) != 0xFFFFFF;
            }
        }
        // At alpha 0 the text adds nothing, and only the white box shows.
        EXPECT_EQ(textShows, alpha != 0) << alpha;
    }
}

TEST(TextDrawTest, ShadowOffsetsPlaceTextAndShadowFromTheCorner) {
    TQxDIB dib;
    PlainTextBitmap(dib, 200, 80);
    TCnFont& font = dib.GetFont();
    font.StyleEx = fsShadow;
    // A green shadow offset by -4 across and 3 down; a second bitmap draws the same text without
    // it for comparison.
    font.Shadow = TCnShadow{{}, 0, 100, RGB(0, 255, 0), -4, 3};
    DrawText(dib, 20, 10, "I");
    TQxDIB textOnly;
    PlainTextBitmap(textOnly, 200, 80);
    DrawText(textOnly, 20, 10, "I");
    const auto text = ChangedRegion(textOnly, kBlack);
    const auto both = ChangedRegion(dib, kBlack);
    ASSERT_TRUE(text && both);
    // The text moves 4 to the right; the shadow lies 4 left of it and 3 below.
    EXPECT_EQ(both->Right, text->Right + 4);
    EXPECT_EQ(both->Left, text->Left);
    EXPECT_EQ(both->Top, text->Top);
    // The shadow sits 4 left of the shifted text, so the left edge stays where the text alone
    // began and only the right and bottom edges grow.
    EXPECT_EQ(both->Bottom, text->Bottom + 3);
}

TEST(TextDrawTest, PathAlphaZeroDropsTheOutlineAndNegativeYShowsTheLowerRows) {
    TQxDIB outlined, plain;
    PlainTextBitmap(outlined, 200, 80);
    PlainTextBitmap(plain, 200, 80);
    outlined.GetFont().Path = true;
    // PathAlpha 0 makes the outline invisible, so the outlined and plain bitmaps must match pixel
    // for pixel.
    outlined.GetFont().PathAlpha = 0;
    outlined.GetFont().PathSize = 0;
    // At y -15 the top 15 rows of the text box fall above the bitmap and are clipped, so the
    // visible glyph rows start at top row 0.
    DrawText(outlined, 0, -15, "Hi");
    DrawText(plain, 0, -15, "Hi");
    EXPECT_TRUE(fixtures::SamePixels(outlined, plain));
    const auto box = ChangedRegion(plain, kBlack);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->Top, 0);
}

TEST(FontMaskTest, OutlineNeedsThreeRowsAndBlurSpreadsSymmetrically) {
    TCnFontMask mask;
    // A negative width leaves an empty mask of width 0.
    mask.SetSize(-3, 5);
    EXPECT_EQ(mask.Width, 0);
    mask.SetSize(5, 2);
    // The row stride is rounded up beyond the width: a width of 5 gives 8 bytes per row.
    EXPECT_EQ(mask.RowBytes, 8);
    mask.GetScanline(0)[2] = 200;
    const auto before = mask.TextPlane;
    // With only two rows Outline leaves the plane untouched.
    mask.Outline();
    EXPECT_EQ(mask.TextPlane, before);

    mask.SetSize(5, 5);
    std::fill(mask.TextPlane.begin(), mask.TextPlane.end(), 0);
    mask.GetScanline(2)[2] = 240;
    // BlurStep(1) weights the centre 2/8, edge neighbours 1/8 and diagonals 1/16: 240 gives 60, 30
    // and 15, and pixels two steps away stay 0.
    mask.BlurStep(1);
    EXPECT_EQ(mask.GetScanline(2)[2], 60);  // 2 x 240 / 8
    EXPECT_EQ(mask.GetScanline(1)[2], 30);
    EXPECT_EQ(mask.GetScanline(3)[2], 30);
    EXPECT_EQ(mask.GetScanline(2)[1], 30);
    EXPECT_EQ(mask.GetScanline(1)[1], 15);
    EXPECT_EQ(mask.GetScanline(0)[0], 0);
}

}  // namespace
}  // namespace vantrel
