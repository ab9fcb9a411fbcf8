/*
 * Tests the print geometry and the print dialog's number handling. IEPrintPlacement takes a page
 * (device dpi and size in inches), a picture (pixels and dpi) and a layout of margins, size mode
 * and grid positions. It returns the printed area in inches, or nothing when there is nothing to
 * place. IEPrintDeviceRect turns that area into device dots. Further tests cover the choice of
 * draw filter, the gamma test, the preview's scaled page and margins, and the conversions between
 * dialog texts, the layout and the stored preview parameters.
 */
#include <gtest/gtest.h>

#include "imaging/io/ie_print_form_values.h"
#include "imaging/io/ie_print_layout.h"
#include "imaging/io/zozozud_io.h"

namespace vantrel {
namespace {

// Builds a layout with one-inch margins on every side. The tests below show the codes. For size: 0
// natural, 1 fit, 2 stretch, 3 specified. For each position: 0 top or left, 1 centre, 2 bottom or
// right.
TIEPrintLayout OneInchMargins(uint8_t size, uint8_t vertical, uint8_t horizontal) {
    TIEPrintLayout layout;
    layout.MarginLeft = layout.MarginTop = layout.MarginRight = layout.MarginBottom = 1;
    layout.Size = size;
    layout.VerticalPosition = vertical;
    layout.HorizontalPosition = horizontal;
    return layout;
}

TEST(PrintLayout, NormalSizeTopLeftPrintsAtThePictureResolution) {
    const TIEPrintPage page{600, 600, 8.5, 11};
    // 600 x 300 pixels at 300 dpi are 2 x 1 inches. At 600 dpi with a one-inch margin, the picture
    // starts at 600, 600 and spans 1200 x 600 dots.
    const auto area = IEPrintPlacement(page, {600, 300, 300, 300}, OneInchMargins(0, 0, 0));
    ASSERT_TRUE(area);
    EXPECT_EQ(IEPrintDeviceRect(600, 600, *area), (TIEDeviceRect{600, 600, 1200, 600}));
}

TEST(PrintLayout, PictureWithoutResolutionTakesTheDevices) {
    // With picture dpi values of 1 and 0, the device's 600 x 300 dpi are used, so 600 x 300 pixels
    // print as 1 x 1 inch.
    const auto area = IEPrintPlacement({600, 300, 8.5, 11}, {600, 300, 1, 0}, OneInchMargins(0, 0, 0));
    ASSERT_TRUE(area);
    EXPECT_DOUBLE_EQ(area->Width, 1.0);
    EXPECT_DOUBLE_EQ(area->Height, 1.0);
}

TEST(PrintLayout, FitKeepsTheAspectAndCentres) {
    // 8.5 x 11 less 1-inch margins leaves 6.5 x 9 inches.
    const auto area = IEPrintPlacement({600, 600, 8.5, 11}, {3000, 1000, 72, 72}, OneInchMargins(1, 1, 1));
    ASSERT_TRUE(area);
    // 3000 x 1000 has an aspect of 3:1. Fitting it into 6.5 x 9 inches is bound by the width: 6.5
    // wide and 6.5 / 3 ≈ 2.16667 high. It sits at the left margin and is centred by half of the
    // 6.83333 spare inches.
    EXPECT_DOUBLE_EQ(area->Width, 6.5);
    EXPECT_NEAR(area->Height, 2.16667, 1e-5);
    EXPECT_DOUBLE_EQ(area->X, 1.0);
    EXPECT_NEAR(area->Y, 1 + (9 - 2.16667) / 2, 1e-5);
}

TEST(PrintLayout, StretchSpecifiedAndPositions) {
    const TIEPrintPage page{300, 300, 10, 10};
    const TIEPrintPicture picture{100, 100, 100, 100};
    struct Case {
        uint8_t size, vertical, horizontal;
        TIEPrintArea expected;
    };
    TIEPrintLayout specified = OneInchMargins(3, 2, 2);
    specified.SpecifiedWidth = 2;
    specified.SpecifiedHeight = 3;
    // The page is 10 x 10 inches at 300 dpi and the picture is 1 x 1 inch. Stretch fills the 8 x 8
    // inner area. Bottom-right puts the picture at 10 - 1 - 1 = 8. Centre puts it at 1 + (8 - 1) /
    // 2 = 4.5.
    const Case cases[] = {
        {2, 0, 0, {1, 1, 8, 8}},
        {0, 2, 2, {8, 8, 1, 1}},
        {0, 1, 1, {4.5, 4.5, 1, 1}},
        // A position beyond the grid puts the picture at 0, not at the margin.
        {0, 3, 7, {0, 0, 1, 1}},
        // An unknown size mode draws nothing.
        {9, 0, 0, {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto area = IEPrintPlacement(page, picture, OneInchMargins(c.size, c.vertical, c.horizontal));
        ASSERT_TRUE(area);
        // The streamed codes tell which case failed.
        EXPECT_DOUBLE_EQ(area->X, c.expected.X) << int{c.size} << int{c.vertical} << int{c.horizontal};
        EXPECT_DOUBLE_EQ(area->Y, c.expected.Y);
        EXPECT_DOUBLE_EQ(area->Width, c.expected.Width);
        EXPECT_DOUBLE_EQ(area->Height, c.expected.Height);
    }
    const auto area = IEPrintPlacement(page, picture, specified);
    ASSERT_TRUE(area);
    // Specified 2 x 3 inches at bottom-right gives X = 10 - 1 - 2 = 7 and Y = 10 - 1 - 3 = 6
    // inches. At 300 dpi that is 2100, 1800, 600 and 900 dots.
    EXPECT_EQ(IEPrintDeviceRect(300, 300, *area), (TIEDeviceRect{2100, 1800, 600, 900}));
}

TEST(PrintLayout, NothingToPlaceWithoutPageOrPictureOrRoom) {
    const TIEPrintLayout margins = OneInchMargins(1, 1, 1);
    TIEPrintLayout tooWide = margins;
    tooWide.MarginLeft = 5;
    tooWide.MarginRight = 5;
    // Each of these gives no placement: a zero page width, a zero device dpi, a zero picture width
    // or height, or side margins of 5 + 5 inches, which exceed the 8.5-inch page.
    EXPECT_FALSE(IEPrintPlacement({600, 600, 0, 11}, {10, 10, 0, 0}, margins));
    EXPECT_FALSE(IEPrintPlacement({0, 600, 8.5, 11}, {10, 10, 0, 0}, margins));
    EXPECT_FALSE(IEPrintPlacement({600, 600, 8.5, 11}, {0, 10, 0, 0}, margins));
    EXPECT_FALSE(IEPrintPlacement({600, 600, 8.5, 11}, {10, 0, 0, 0}, margins));
    EXPECT_FALSE(IEPrintPlacement({600, 600, 8.5, 11}, {10, 10, 0, 0}, tooWide));
}

TEST(PrintLayout, PrintFilterOnlyWhenThePictureShrinks) {
    // The filter is kept only where the third value exceeds the second (4000 against 1000). An
    // equal or smaller value, a zero, or rfNone itself all give rfNone.
    EXPECT_EQ(IEPrintDrawFilter(rfFastLinear, 1000, 4000), rfFastLinear);
    EXPECT_EQ(IEPrintDrawFilter(rfFastLinear, 1000, 500), rfNone);
    EXPECT_EQ(IEPrintDrawFilter(rfFastLinear, 1000, 1000), rfNone);
    EXPECT_EQ(IEPrintDrawFilter(rfNone, 1000, 4000), rfNone);
    EXPECT_EQ(IEPrintDrawFilter(rfLanczos3, 1000, 0), rfNone);
}

TEST(PrintLayout, GammaOfZeroOrLessMeansNone) {
    // Gamma 1 counts as none as well, since it leaves the picture unchanged.
    EXPECT_TRUE(IEPrintHasGamma(2.2));
    EXPECT_FALSE(IEPrintHasGamma(1));
    EXPECT_FALSE(IEPrintHasGamma(0));
    EXPECT_FALSE(IEPrintHasGamma(-1));
}

TEST(PrintLayout, PreviewFitsThePageIntoTheRoom) {
    // A4 at 600 dpi (4960 x 7016 dots) into 309 x 328.
    const auto preview = IEPrintPreviewGeometry(309, 328, 4960, 7016, 600, 600);
    ASSERT_TRUE(preview);
    // The expected values scale by the height less 5 spare units: 323 / 7016 ≈ 0.046. That turns
    // 4960 x 7016 dots into about 228 x 323, and 600 dpi into 27.
    const double scale = (328 - 5) / 70.16 / 100;
    EXPECT_EQ(preview->Width, static_cast<int>(4960 * scale));
    EXPECT_EQ(preview->Height, static_cast<int>(7016 * scale));
    EXPECT_EQ(preview->DpiX, static_cast<int>(600 * scale));
    EXPECT_LE(preview->Height, 328 - 5);
    TIEPrintLayout layout = OneInchMargins(1, 1, 1);
    layout.MarginRight = 2;
    // Margins are in preview dots: left is 1 inch (DpiX), right is 2 inches back from the width,
    // and bottom is 1 inch up from the height.
    const TIEDeviceCorners margins = IEPrintPreviewMarginRect(*preview, layout);
    EXPECT_EQ(margins.X1, preview->DpiX);
    EXPECT_EQ(margins.X2, static_cast<int>(preview->Width - 2.0 * preview->DpiX));
    EXPECT_EQ(margins.Y2, preview->Height - preview->DpiY);
}

TEST(PrintLayout, NoPreviewWithoutPrinterPageOrRoom) {
    // Each of these gives no preview: no page size, a zero dpi, or a room with no space left after
    // the 5 spare units (width 5, or negative sizes).
    EXPECT_FALSE(IEPrintPreviewGeometry(309, 328, 0, 0, 0, 0));
    EXPECT_FALSE(IEPrintPreviewGeometry(309, 328, 4960, 7016, 0, 600));
    EXPECT_FALSE(IEPrintPreviewGeometry(5, 328, 4960, 7016, 600, 600));
    EXPECT_FALSE(IEPrintPreviewGeometry(-20, -20, 4960, 7016, 600, 600));
}

TEST(PrintLayout, ComponentKeepsItsPrintSettings) {
    TZozozUdIO io;
    // A new component starts with default preview parameters and these print settings.
    EXPECT_EQ(io.PrintPreviewParams(), TIOPrintPreviewParams{});
    EXPECT_EQ(io.PrintFilter, rfFastLinear);
    EXPECT_TRUE(io.ResetPrinter);
    EXPECT_EQ(io.DialogsMeasureUnit, ieduInches);
    EXPECT_EQ(io.MsgLanguage, msSystem);
}

// ---- The dialogs' numbers

TIEPrintFormTexts Texts(const char* margin, const char* width, const char* gamma) {
    TIEPrintFormTexts texts;
    texts.MarginTop = texts.MarginLeft = texts.MarginRight = texts.MarginBottom = margin;
    texts.Width = texts.Height = width;
    texts.Gamma = gamma;
    return texts;
}

TEST(PrintLayout, DialogNumbersReadWithTheirDefaults) {
    TIEPrintFormTexts texts = Texts("2.54", "0", "x");
    texts.Position = 2;
    texts.SizeIndex = 3;
    // With 2.54 units to the inch, margins of 2.54 read as 1 inch. A width of 0 is raised to
    // 0.001, and the unreadable gamma "x" becomes 1. Position 2 maps to vertical 0 and horizontal
    // 2.
    TIEPrintLayout layout = IEPrintLayoutOfTexts(texts, 2.54);
    EXPECT_DOUBLE_EQ(layout.MarginLeft, 1);
    EXPECT_DOUBLE_EQ(layout.MarginBottom, 1);
    EXPECT_DOUBLE_EQ(layout.SpecifiedWidth, 0.001);
    EXPECT_DOUBLE_EQ(layout.Gamma, 1);
    EXPECT_EQ(std::make_tuple(layout.VerticalPosition, layout.HorizontalPosition, layout.Size),
              std::make_tuple(uint8_t{0}, uint8_t{2}, uint8_t{3}));

    texts = Texts("1,5", "abc", "2");
    texts.SizeIndex = 7;
    // A comma reads as a decimal point, so "1,5" is 1.5. The unreadable width falls back to 1, and
    // the out-of-range size index 7 falls back to size 1.
    layout = IEPrintLayoutOfTexts(texts, 1);
    EXPECT_DOUBLE_EQ(layout.MarginTop, 1.5);
    EXPECT_DOUBLE_EQ(layout.SpecifiedHeight, 1);
    EXPECT_EQ(std::make_tuple(layout.VerticalPosition, layout.HorizontalPosition, layout.Size),
              std::make_tuple(uint8_t{1}, uint8_t{1}, uint8_t{1}));
    // An empty margin reads as 0.
    EXPECT_DOUBLE_EQ(IEPrintLayoutOfTexts(Texts("", "1", "1"), 1).MarginRight, 0);
}

TEST(PrintLayout, DialogNumbersStoreAsTyped) {
    TIOPrintPreviewParams params;
    params.Position = 6;
    TIEPrintFormTexts texts = Texts("bad", "0", "");
    texts.MarginTop = "2.54";
    texts.SizeIndex = 3;
    // Storing keeps a readable margin as typed (2.54, with no unit conversion) and stores an
    // unreadable one as 1. params.Position stays 6 here and follows the texts once they set 8.
    IEStorePrintTexts(texts, params);
    EXPECT_DOUBLE_EQ(params.MarginTop, 2.54);
    EXPECT_DOUBLE_EQ(params.MarginLeft, 1);
    EXPECT_EQ(params.Position, 6);
    EXPECT_DOUBLE_EQ(params.Width, 0);
    EXPECT_DOUBLE_EQ(params.Gamma, 1);
    texts = Texts("1", "?", "1");
    texts.SizeIndex = 3;
    // With size index 3, an unreadable width stores 6 x 4, while the typed 0 above was stored as
    // 0. Size index 0 then stores -1 for both.
    IEStorePrintTexts(texts, params);
    EXPECT_EQ(std::make_pair(params.Width, params.Height), std::make_pair(6.0, 4.0));
    texts.SizeIndex = 0;
    texts.Position = 8;
    IEStorePrintTexts(texts, params);
    EXPECT_EQ(std::make_pair(params.Width, params.Height), std::make_pair(-1.0, -1.0));
    EXPECT_EQ(params.Position, 8);
}

TEST(PrintLayout, DialogShowsThePictureSizeInItsUnit) {
    // 600 x 300 pixels at 300 dpi are 2 x 1 inches. They show as 5.08 x 2.54 with 2.54 units per
    // inch and as 2 x 1 in inches. Default parameters show margin 1, gamma 1, position 4 and size
    // index 1.
    const TIEPrintFormTexts cm = IEPrintTextsOfParams({}, {600, 300, 300, 300}, 2.54);
    EXPECT_EQ(std::make_tuple(cm.MarginTop, cm.Width, cm.Height, cm.Gamma, cm.Position, cm.SizeIndex),
              std::make_tuple("1", "5.08", "2.54", "1", 4, 1));
    EXPECT_EQ(IEPrintTextsOfParams({}, {600, 300, 300, 300}, 1).Width, "2");
    TIOPrintPreviewParams stored;
    stored.Width = 3.25;
    stored.Position = 12;
    // A stored width of 3.25 is shown as it is. The picture without dpi is sized at 300 dpi, and
    // the out-of-range Position 12 shows as -1.
    const TIEPrintFormTexts texts = IEPrintTextsOfParams(stored, {600, 300, 0, 0}, 1);
    EXPECT_EQ(texts.Width, "3.25");
    EXPECT_EQ(texts.Height, "1");  // the library's default 300 dpi
    EXPECT_EQ(texts.Position, -1);
}

TEST(PrintLayout, StepsAndUnitSwitches) {
    // Stepping adds the delta: 0.005 stepped down by 0.01 gives 0, not a negative number, and an
    // unreadable text starts from 0. Converting with ieduSelectableDefCm divides by 2.54 and with
    // ieduSelectableDefInches multiplies by it. 1234.5678 is shown rounded to 1235.
    EXPECT_EQ(IEStepPrintNumber("0.005", -0.01), "0");
    EXPECT_EQ(IEStepPrintNumber("1", 0.01), "1.01");
    EXPECT_EQ(IEStepPrintNumber("nonsense", 0.1), "0.1");
    EXPECT_EQ(IEConvertPrintNumber("2.54", ieduSelectableDefCm), "1");
    EXPECT_EQ(IEConvertPrintNumber("1", ieduSelectableDefInches), "2.54");
    EXPECT_EQ(IEConvertPrintNumber("5.08", ieduSelectableDefCm), "2");
    EXPECT_EQ(IEPrintNumberText(1234.5678), "1235");
}

}  // namespace
}  // namespace vantrel
