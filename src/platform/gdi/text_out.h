#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/geometry.h"

namespace vantrel {

// A font as drawing records describe it. Height in device pixels: negative for the em size,
// positive for the height of the character cell, 0 for the default size.
struct LOGFONT {
    int Height = 0;
    int Weight = 400;  // 700 is bold
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::string FaceName;
};

// A line of text rendered as coverage, row 0 at the top of its line cell: 0 is none, 255 full.
struct TextCoverage {
    int Width = 0;
    int Height = 0;
    int Ascent = 0;  // rows from the top of the cell to the baseline
    std::vector<uint8_t> Pixels;
};

// Renders a line of UTF-8 text in the font. The platform draws no glyphs of its own: the text
// engine above it installs this at start-up; until then text is not drawn.
using TextRasterizer = TextCoverage (*)(const LOGFONT& font, std::string_view utf8);
inline TextRasterizer TextRasterizeHook = nullptr;

// Text alignment flags: the reference point is the cell's top, its baseline or its bottom, and
// the text's left, right or centre.
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_UPDATECP = 1;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;

// Background modes: text cells painted with the background colour, or left as they are.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

struct TextStyle {
    PlatformColor TextColor = 0;
    PlatformColor BackColor = 0xFFFFFF;
    int BackMode = OPAQUE;
    unsigned Align = TA_TOP | TA_LEFT;
};

// Draws a line of text at the reference point (x, y) placed as the style's alignment says.
// Answer: the text's advance in pixels, or -1 when no rasterizer is installed or the context
// has no bitmap.
int DrawTextLine(DeviceContext& dc, int x, int y, std::string_view utf8, const LOGFONT& font, const TextStyle& style);

}  // namespace vantrel
