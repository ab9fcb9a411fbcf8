/*
 * Draws two-colour frames and text hint boxes on a canvas. Lines are set pixel by pixel, inclusive
 * at both ends. A hint box is sized by measuring the text on a 1×1 engine picture and clamped into
 * the area. The pixels under it are saved, then it is filled and framed on the canvas. The text is
 * drawn by copying the box into a same-sized engine picture, drawing transparently there and
 * copying it back.
 */
#include "imaging/model/ie_canvas_helpers.h"

#include <algorithm>

#include "engine/fast_dib.h"
#include "engine/text/text_drawing.h"
#include "platform/gdi/transfer.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

namespace {

constexpr int kHintMargin = 12;  // the box is the text plus 12 pixels
constexpr int kHintInset = 6;    // the box starts 6 pixels in from the saved area
// Text origin inside the box: 3 pixels past the 6-pixel inset.
constexpr int kHintTextOffset = 9;

// Accepts the ends in either order and includes both.
void HorizontalLine(TCanvas& canvas, int x1, int x2, int y, PlatformColor color) {
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) canvas.SetPixel(x, y, color);
}

void VerticalLine(TCanvas& canvas, int x, int y1, int y2, PlatformColor color) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) canvas.SetPixel(x, y, color);
}

// A 24-bit work picture with the font.
std::unique_ptr<TQxDIB> TextPicture(int width, int height, const TCnFont& font) {
    auto picture = std::make_unique<TQxDIB>();
    picture->SetSize(width, height, 24);
    picture->GetFont() = font;
    picture->TextTransparent = true;
    return picture;
}

}  // namespace

void IEDraw3DFrame(TCanvas& canvas, int x1, int y1, int x2, int y2, PlatformColor topLeftColor,
                   PlatformColor bottomRightColor) {
    canvas.Pen.Style = TPenStyle::psSolid;
    VerticalLine(canvas, x1, y2, y1, topLeftColor);
    HorizontalLine(canvas, x1, x2, y1, topLeftColor);
    HorizontalLine(canvas, x1, x2, y2, bottomRightColor);
    VerticalLine(canvas, x2, y2, y1, bottomRightColor);
}

void IEDrawHintBox(TCanvas& canvas, int& x, int& y, std::string_view text, const TCnFont& font, const TBrush& brush,
                   std::unique_ptr<TBitmap>& saveBitmap, int areaWidth, int areaHeight, PlatformColor topLeftColor,
                   PlatformColor bottomRightColor) {
    canvas.Brush = brush;
    const std::unique_ptr<TQxDIB> measure = TextPicture(1, 1, font);
    const TSize textSize = MeasureText(*measure, text);
    const int width = textSize.cx + kHintMargin, height = textSize.cy + kHintMargin;
    // The box is clamped so its right edge stays one pixel inside the area. Example: area 640,
    // text 100 wide, width 112, x = 600 gives min(600, 527) = 527.
    x = std::min(std::max(x, 0), areaWidth - width - 1);
    y = std::min(std::max(y, 0), areaHeight - height - 1);

    if (!saveBitmap) saveBitmap = std::make_unique<TBitmap>();
    saveBitmap->SetPixelFormat(pf24bit);
    saveBitmap->SetSize(width, height);
    // Saves the whole width×height block at (x, y), including the 6-pixel inset strip that the
    // fill below does not touch.
    BitBlt(saveBitmap->Canvas().Handle(), 0, 0, width, height, canvas.Handle(), x, y);

    // The fill and frame start kHintInset in, so the visible box is width−6 by height−6 and ends
    // flush with the saved block's right and bottom.
    canvas.FillRect(TRect{x + kHintInset, y + kHintInset, x + width, y + height});
    IEDraw3DFrame(canvas, x + kHintInset, y + kHintInset, x + width - 1, y + height - 1, topLeftColor, bottomRightColor);

    // The text is drawn by the engine on a copy of the box, then copied back.
    const std::unique_ptr<TQxDIB> box = TextPicture(width, height, font);
    // The box picture must first hold the painted canvas pixels, so the transparent text lands on
    // the fill and frame and not on blank pixels.
    BitBlt(*box->DC, 0, 0, width, height, canvas.Handle(), x, y);
    DrawText(*box, kHintTextOffset, kHintTextOffset, text);
    BitBlt(canvas.Handle(), x, y, width, height, *box->DC, 0, 0);
}

}  // namespace vantrel
