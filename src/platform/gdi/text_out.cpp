/*
 * Draws one line of text: it asks the installed rasterizer for a coverage map, places the cell by
 * the alignment flags, and blends the text colour over the pixels inside the visible rectangle.
 */
#include "platform/gdi/text_out.h"

#include <algorithm>

#include "platform/gdi/dib_pixels.h"

namespace vantrel {

namespace {

// TA_CENTER and TA_BASELINE have every bit of their groups set, so they serve as masks: TA_RIGHT
// is 2 under mask 6 and TA_BOTTOM is 8 under mask 24.
constexpr unsigned kHorizontalAlign = TA_CENTER;
constexpr unsigned kVerticalAlign = TA_BASELINE;

// The top-left of the text's cell for the reference point.
TPoint CellOrigin(int x, int y, const TextCoverage& text, unsigned align) {
    // Working in 64 bits means subtracting the width or ascent cannot overflow before the cast.
    int64_t left = x, top = y;
    if ((align & kHorizontalAlign) == TA_CENTER) {
        left -= text.Width / 2;
    } else if ((align & kHorizontalAlign) == TA_RIGHT) {
        left -= text.Width;
    }
    if ((align & kVerticalAlign) == TA_BASELINE) {
        top -= text.Ascent;
    } else if ((align & kVerticalAlign) == TA_BOTTOM) {
        top -= text.Height;
    }
    return TPoint{static_cast<int32_t>(left), static_cast<int32_t>(top)};
}

// This is a rounded blend: from 0 to 255 at coverage 128 gives (32640 + 127) / 255 = 128.
uint8_t Mix(uint8_t from, uint8_t to, int coverage) { return static_cast<uint8_t>((from * (255 - coverage) + to * coverage + 127) / 255); }

}  // namespace

int DrawTextLine(DeviceContext& dc, int x, int y, std::string_view utf8, const LOGFONT& font, const TextStyle& style) {
    if (TextRasterizeHook == nullptr || !dc.Bitmap()) return -1;
    const auto pixels = DibPixels::Of(*dc.Bitmap());
    if (!pixels) return -1;
    const TextCoverage text = TextRasterizeHook(font, utf8);
    // A coverage map smaller than its stated size is refused.
    if (text.Pixels.size() < static_cast<size_t>(std::max(text.Width, 0)) * std::max(text.Height, 0)) return -1;
    const TPoint origin = CellOrigin(x, y, text, style.Align);
    const TRect bounds = dc.VisibleRect(pixels->Width(), pixels->Rows());
    const int firstRow = std::max(0, bounds.Top - origin.Y), lastRow = std::min(text.Height, bounds.Bottom - origin.Y);
    const int firstColumn = std::max(0, bounds.Left - origin.X);
    const int lastColumn = std::min(text.Width, bounds.Right - origin.X);
    for (int row = firstRow; row < lastRow; ++row) {
        for (int column = firstColumn; column < lastColumn; ++column) {
            const int coverage = text.Pixels[static_cast<size_t>(row) * text.Width + column];
            const int px = origin.X + column, py = origin.Y + row;
            // Opaque mode blends over the background colour, so uncovered cells take that colour
            // too. Transparent mode blends over the existing pixel and skips uncovered cells.
            const PlatformColor under = style.BackMode == OPAQUE ? style.BackColor : pixels->Get(px, py);
            if (coverage == 0 && style.BackMode != OPAQUE) continue;
            pixels->Set(px, py, RGB(Mix(GetRValue(under), GetRValue(style.TextColor), coverage),
                                    Mix(GetGValue(under), GetGValue(style.TextColor), coverage),
                                    Mix(GetBValue(under), GetBValue(style.TextColor), coverage)));
        }
    }
    return text.Width;
}

}  // namespace vantrel
