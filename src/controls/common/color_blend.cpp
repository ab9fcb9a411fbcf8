#include "controls/common/color_blend.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "controls/common/color_hls.h"

namespace vantrel {
namespace {

// The colours of one run of lines from the start colour towards the end colour in 16.16 fixed
// point; the last line stops one step short of the end colour.
std::vector<PlatformColor> GradientRun(PlatformColor start, PlatformColor end, int lines) {
    std::vector<PlatformColor> colors;
    if (lines <= 0) return colors;
    const auto channelStep = [lines](uint8_t from, uint8_t to) {
        return ((int32_t{to} << 16) - (int32_t{from} << 16)) / lines;
    };
    const int32_t stepR = channelStep(GetRValue(start), GetRValue(end));
    const int32_t stepG = channelStep(GetGValue(start), GetGValue(end));
    const int32_t stepB = channelStep(GetBValue(start), GetBValue(end));
    int32_t r = int32_t{GetRValue(start)} << 16, g = int32_t{GetGValue(start)} << 16, b = int32_t{GetBValue(start)} << 16;
    for (int line = 0; line < lines; ++line) {
        if (line > 0) r += stepR, g += stepG, b += stepB;
        colors.push_back(RGB(static_cast<uint8_t>(r >> 16), static_cast<uint8_t>(g >> 16), static_cast<uint8_t>(b >> 16)));
    }
    return colors;
}

int LeastBandHeight(int steps) { return steps <= 8 ? std::max(steps, 1) : 255 / steps + 1; }

// Fills each band of equal colour (at least the least band height) as one stripe across the
// rectangle; lines[i] is the colour of line i counted from the rectangle's top or left.
void FillBands(QPainter& painter, const TRect& rect, bool vertical, const std::vector<PlatformColor>& lines, int steps) {
    const int least = LeastBandHeight(steps);
    for (size_t start = 0; start < lines.size();) {
        size_t end = start + 1;
        while (end < lines.size() && (end - start < static_cast<size_t>(least) || lines[end] == lines[start])) ++end;
        const QColor color = ToQColor(lines[start]);
        const int offset = static_cast<int>(start), length = static_cast<int>(end - start);
        if (vertical) {
            painter.fillRect(rect.Left, rect.Top + offset, rect.Width(), length, color);
        } else {
            painter.fillRect(rect.Left + offset, rect.Top, length, rect.Height(), color);
        }
        start = end;
    }
}

}  // namespace

TColor BlendColors(TColor first, TColor second, uint8_t amount) {
    const PlatformColor a = ResolveColor(first);
    const PlatformColor b = ResolveColor(second);
    const float t = static_cast<float>(amount) / 255.0f;
    const auto channel = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lrint(x * static_cast<double>(t) + y * (1.0 - static_cast<double>(t))));
    };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)), channel(GetBValue(a), GetBValue(b)));
}

TColor AdjustColor(TColor color, int amount) {
    if (amount < 0) return DarkerColor(color, static_cast<uint8_t>(-amount));
    if (amount > 0) return LighterColor(color, static_cast<uint8_t>(amount));
    return color;
}

void GradientFill(QPainter& painter, const TRect& rect, TGradientType type, TColor first, TColor second, int steps) {
    const TRect area{std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::max(rect.Left, rect.Right),
                     std::max(rect.Top, rect.Bottom)};
    const int width = area.Width(), height = area.Height();
    if (width == 0 || height == 0) return;
    const PlatformColor a = ResolveColor(first), b = ResolveColor(second);
    std::vector<PlatformColor> lines;
    switch (type) {
        case TGradientType::Vertical:
        case TGradientType::Horizontal: {
            // The run starts at the bottom row or right column with the second colour.
            lines = GradientRun(b, a, type == TGradientType::Vertical ? height : width);
            std::reverse(lines.begin(), lines.end());
            break;
        }
        case TGradientType::HorizontalMirrored: {
            const int middle = width / 2;
            lines = GradientRun(b, a, middle + 1);
            std::reverse(lines.begin(), lines.end());
            const std::vector<PlatformColor> right = GradientRun(a, b, width - middle - 1);
            lines.insert(lines.end(), right.rbegin(), right.rend());
            break;
        }
    }
    FillBands(painter, area, type == TGradientType::Vertical, lines, steps);
}

}  // namespace vantrel
