/*
 * Checks the colour and frame drawing helpers by painting into a small RGB32 image filled with a
 * marker colour and reading the pixels back. Canvas owns the image. Paint opens a QPainter for one
 * drawing call, and Row turns one line of pixels into a string, so whole frames can be compared as
 * text. The tests go from colour maths (HLS conversion, blending, adjusting) to gradients, focus
 * borders, 3D frame styles and the drop-down arrow. They end with the guard that turns thrown
 * errors into message boxes.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "controls/common/color_blend.h"
#include "controls/common/color_hls.h"
#include "controls/common/frame_drawing.h"
#include "gui_support/scoped_message_boxes.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

// Marker for unpainted pixels: a pixel that still equals it after Paint was left untouched, which
// the empty-gradient and fsNone cases depend on.
constexpr TColor kPaper = RGB(1, 2, 3);

// A small picture filled with kPaper to draw on, read back as colour values.
class Canvas {
public:
    // Format_RGB32 has no alpha, so pixels read back are plain colours that compare directly with
    // TColor values.
    Canvas(int width, int height) : image_(width, height, QImage::Format_RGB32) { image_.fill(ToQColor(kPaper)); }
    template <typename Draw>
    void Paint(Draw draw) {
        // The painter lives only for this call and is destroyed when draw returns, so painting is
        // finished before At or Row read the image.
        QPainter painter(&image_);
        draw(painter);
    }
    TColor At(int x, int y) const { return FromQColor(image_.pixelColor(x, y)); }
    // One row as characters: '.' for paper, or the letter the legend gives the pixel's colour.
    std::string Row(int y, const std::vector<std::pair<TColor, char>>& legend) const {
        std::string row;
        for (int x = 0; x < image_.width(); ++x) {
            // '?' remains for any colour that is neither paper nor in the legend, so a stray
            // colour shows up in the compared string.
            char mark = '?';
            if (At(x, y) == kPaper) mark = '.';
            for (const auto& [color, letter] : legend)
                if (At(x, y) == ResolveColor(color)) mark = letter;
            row += mark;
        }
        return row;
    }

private:
    QImage image_;
};

TEST(FrameHelpers, HlsConversionsHoldTheReferenceVectors) {
    // Red maps to {0, 240, 120}; grey 0x808080 keeps the same last value, 120, while the middle
    // value drops to 0.
    EXPECT_EQ(ColorToHLS(clRed), (THLS{0, 240, 120}));
    EXPECT_EQ(ColorToHLS(0x808080), (THLS{0, 0, 120}));
    EXPECT_EQ(HLSToColor(0, 240, 120), clRed);
    // The conversion back is not exact for every hue: 160, 240, 120 gives RGB(4, 0, 255), with 4
    // left in red.
    EXPECT_EQ(HLSToColor(160, 240, 120), RGB(4, 0, 255));
    // Darkening black and lightening white leave them unchanged rather than wrapping past the
    // extreme.
    EXPECT_EQ(DarkerColor(clBlack, 50), clBlack);
    EXPECT_EQ(LighterColor(clWhite, 100), clWhite);
    EXPECT_TRUE(ColorsTooClose(0x000000, 0x202020));
    EXPECT_FALSE(ColorsTooClose(clBlack, clWhite));
    // System colours resolve through the classic table.
    EXPECT_EQ(ResolveColor(clBtnFace), RGB(212, 208, 200));
    EXPECT_EQ(ColorToHLS(clBtnFace), ColorToHLS(RGB(212, 208, 200)));
}

TEST(FrameHelpers, BlendAndAdjustFollowTheirRounding) {
    // The weight, out of 255, applies to the first colour and the result rounds towards it: white
    // over black at 128 gives 128, black over white gives 127. Weight 0 yields the second colour
    // and 255 the first.
    EXPECT_EQ(BlendColors(clWhite, clBlack, 128), RGB(128, 128, 128));
    EXPECT_EQ(BlendColors(clBlack, clWhite, 128), RGB(127, 127, 127));
    EXPECT_EQ(BlendColors(clRed, clBlue, 0), clBlue);
    EXPECT_EQ(BlendColors(clRed, clBlue, 255), clRed);
    // An amount of 0 changes nothing; a positive amount matches LighterColor and a negative one
    // matches DarkerColor with its magnitude.
    EXPECT_EQ(AdjustColor(clBtnFace, 0), clBtnFace);
    EXPECT_EQ(AdjustColor(clBtnFace, 30), LighterColor(clBtnFace, 30));
    EXPECT_EQ(AdjustColor(clBtnFace, -30), DarkerColor(clBtnFace, 30));
}

TEST(FrameHelpers, GradientRowsStopOneStepShortOfTheEndColour) {
    Canvas two(3, 2);
    // Two rows from white to black: the last row gets the end colour and the first row the
    // midpoint 127, not white.
    two.Paint([](QPainter& p) { GradientFill(p, TRect{0, 0, 3, 2}, TGradientType::Vertical, clWhite, clBlack, 1); });
    EXPECT_EQ(two.At(1, 1), clBlack);
    EXPECT_EQ(two.At(1, 0), RGB(127, 127, 127));

    Canvas one(3, 1);
    one.Paint([](QPainter& p) { GradientFill(p, TRect{0, 0, 3, 1}, TGradientType::Vertical, clWhite, clRed, 1); });
    // A single row is filled with the end colour.
    EXPECT_EQ(one.At(0, 0), clRed);

    Canvas mirrored(5, 1);
    mirrored.Paint([](QPainter& p) {
        GradientFill(p, TRect{0, 0, 5, 1}, TGradientType::HorizontalMirrored, clWhite, clBlack, 1);
    });
    // Mirrored over 5 columns: the end colour sits in the middle column and the start colour at
    // the right edge, and the left edge is painted too.
    EXPECT_EQ(mirrored.At(2, 0), clBlack);
    EXPECT_NE(mirrored.At(0, 0), kPaper);
    EXPECT_EQ(mirrored.At(4, 0), clWhite);

    // An empty rectangle draws nothing (and divides by nothing).
    Canvas empty(2, 2);
    empty.Paint([](QPainter& p) {
        // Zero height and zero width leave (1, 1) as paper; only the one-column mirrored fill
        // paints, at (0, 0).
        GradientFill(p, TRect{0, 0, 2, 0}, TGradientType::Vertical, clWhite, clBlack, 1);
        GradientFill(p, TRect{1, 0, 1, 2}, TGradientType::Horizontal, clWhite, clBlack, 1);
        GradientFill(p, TRect{0, 0, 1, 1}, TGradientType::HorizontalMirrored, clWhite, clBlack, 1);
    });
    EXPECT_EQ(empty.At(1, 1), kPaper);
    EXPECT_EQ(empty.At(0, 0), clBlack);  // one column: the start colour of the first run
}

TEST(FrameHelpers, FocusBorderDotsEveryOtherPixel) {
    Canvas canvas(6, 5);
    TRect inner;
    // DrawFocusBorder returns the rectangle inside the one-pixel border.
    canvas.Paint([&](QPainter& p) { inner = DrawFocusBorder(p, TRect{0, 0, 6, 5}); });
    EXPECT_EQ(inner, (TRect{1, 1, 5, 4}));
    const std::vector<std::pair<TColor, char>> legend = {{clBlack, 'x'}};
    // The dots alternate along the perimeter: on 6 by 5 the top and bottom rows get x at 1, 3 and
    // 5, rows 1 and 3 get both ends, and row 2 gets none.
    EXPECT_EQ(canvas.Row(0, legend), ".x.x.x");
    EXPECT_EQ(canvas.Row(1, legend), "x....x");
    EXPECT_EQ(canvas.Row(2, legend), "......");
    EXPECT_EQ(canvas.Row(3, legend), "x....x");
    EXPECT_EQ(canvas.Row(4, legend), ".x.x.x");
}

// One expected frame: the 6 by 5 picture as rows of legend letters, plus the inner rectangle
// DrawCtl3DFrame should return.
struct FrameCase {
    TFrameStyle style;
    TSides sides;
    std::vector<std::string> rows;  // h highlight, s shadow, d dark shadow, l 3D light
    TRect inner;
};

TEST(FrameHelpers, FrameStylesDrawPixelByPixel) {
    using enum TFrameStyleEx;
    const std::vector<std::pair<TColor, char>> legend = {
        {clBtnHighlight, 'h'}, {clBtnShadow, 's'}, {cl3DDkShadow, 'd'}, {cl3DLight, 'l'}};
    const TSides all = TSides::All();
    // Single-line styles shrink the inner rectangle by 1 on each drawn side and two-line styles by
    // 2; with only left and top drawn, right and bottom stay at 6 and 5.
    const std::vector<FrameCase> cases = {
        {fsNone, all, {"......", "......", "......", "......", "......"}, {0, 0, 6, 5}},
        {fsFlat, all, {"dddddd", "d....d", "d....d", "d....d", "dddddd"}, {1, 1, 5, 4}},
        {fsStatus, all, {"sssssh", "s....h", "s....h", "s....h", "hhhhhh"}, {1, 1, 5, 4}},
        {fsPopup, all, {"hhhhhs", "h....s", "h....s", "h....s", "ssssss"}, {1, 1, 5, 4}},
        {fsFlatBold, all, {"ssssss", "ssssss", "ss..ss", "ssssss", "ssssss"}, {2, 2, 4, 3}},
        {fsLowered, all, {"sssssh", "sdddlh", "sd..lh", "sllllh", "hhhhhh"}, {2, 2, 4, 3}},
        {fsRaised, all, {"llllld", "lhhhsd", "lh..sd", "lssssd", "dddddd"}, {2, 2, 4, 3}},
        {fsGroove, all, {"sssssh", "shhhsh", "sh..sh", "sssssh", "hhhhhh"}, {2, 2, 4, 3}},
        {fsFlat, TSides{TSide::sdLeft, TSide::sdTop}, {"dddddd", "d.....", "d.....", "d.....", "d....."}, {1, 1, 6, 5}},
    };
    for (const FrameCase& test : cases) {
        Canvas canvas(6, 5);
        TRect inner;
        canvas.Paint([&](QPainter& p) { inner = DrawCtl3DFrame(p, TRect{0, 0, 6, 5}, test.style, test.sides); });
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(canvas.Row(y, legend), test.rows[y]) << "style " << static_cast<int>(test.style) << " row " << y;
        EXPECT_EQ(inner, test.inner) << "style " << static_cast<int>(test.style);
    }
}

TEST(FrameHelpers, DrawFrameUsesSystemColoursOnlyOnWindowColour) {
    Canvas system(6, 5);
    system.Paint([](QPainter& p) {
        // Against clWindow the groove takes the given system shadow colour; against another
        // background its colours come from that background.
        DrawFrame(p, 6, 5, TFrameStyleEx::fsGroove, clWindow, clBtnShadow, TSides::All(), false);
    });
    EXPECT_EQ(system.At(0, 0), ResolveColor(clBtnShadow));
    Canvas shaded(6, 5);
    shaded.Paint([](QPainter& p) {
        DrawFrame(p, 6, 5, TFrameStyleEx::fsGroove, clBtnFace, clBtnShadow, TSides::All(), false);
    });
    // With clBtnFace the outer line is DarkerColor(face, 50) and the inner one LighterColor(face,
    // 100).
    EXPECT_EQ(shaded.At(0, 0), DarkerColor(clBtnFace, 50));
    EXPECT_EQ(shaded.At(1, 1), LighterColor(clBtnFace, 100));
}

TEST(FrameHelpers, ClassicDropDownArrowTipsAtTheMiddlePlusTwo) {
    Canvas canvas(9, 16);
    canvas.Paint([](QPainter& p) {
        // The brush is set to white first; the checked rows hold only black and paper, so the
        // arrow does not fill with the painter's brush.
        p.setBrush(QColor(Qt::white));
        DrawDropDownArrow(p, TRect{0, 0, 9, 16}, 2, true);
    });
    const std::vector<std::pair<TColor, char>> legend = {{clBlack, 'x'}};
    // In a 9 by 16 rectangle the triangle narrows from 7 pixels at row 6 to a one-pixel tip at row
    // 9, column 4; row 5 above it stays empty.
    EXPECT_EQ(canvas.Row(9, legend), "....x....");
    EXPECT_EQ(canvas.Row(8, legend), "...xxx...");
    EXPECT_EQ(canvas.Row(6, legend), ".xxxxxxx.");
    EXPECT_EQ(canvas.Row(5, legend), ".........");
}

TEST(FrameHelpers, TheGuardReportsWhatAHandlerRaises) {
    testing::ScopedMessageBoxes boxes;
    // RunGuarded returns true when the call returns normally and false when it throws, for std
    // exceptions and other thrown values alike. Each failure adds one message box, two here,
    // carrying a std exception's text.
    EXPECT_TRUE(RunGuarded([] {}));
    EXPECT_FALSE(RunGuarded([] { throw std::runtime_error("disk full"); }));
    EXPECT_FALSE(RunGuarded([] { throw 42; }));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "disk full");
    int calls = 0;
    // Guarded wraps a callable that takes arguments: calling the wrapper runs the body with them
    // and turns its exception into a third box instead of letting it escape.
    auto slot = Guarded([&](int value) {
        calls += value;
        throw std::runtime_error("slot failed");
    });
    slot(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(boxes.Boxes().size(), 3u);
}

}  // namespace
}  // namespace vantrel
