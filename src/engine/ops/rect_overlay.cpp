/*
 * Blends the pixels inside or outside a clipped, anchored rectangle of a 24-bit image towards a
 * flat colour. Every pixel is visited and tested against the clip.
 */
#include "engine/ops/rect_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/ops/overlay_anchor.h"
#include "engine/ops/overlay_blend.h"

namespace vantrel {

void AddRectangle(TQxDIB& dib, int32_t anchor, int32_t offsetX, int32_t offsetY, int32_t width, int32_t height,
                  int32_t opacityPercent, PlatformColor colorPlatform, bool outside, double scale) {
    if (dib.BitCount() != 24) return;
    const double s = std::fabs(scale);
    // Scaled sizes below 0 become 0.
    const int32_t w = std::max(ScaleRound(s, width), 0), h = std::max(ScaleRound(s, height), 0);
    const int32_t x = AnchorLeft(anchor, dib.Width(), w, ScaleRound(s, offsetX));
    const int32_t y = AnchorMemoryRow(anchor, dib.Rows, h, ScaleRound(s, offsetY));
    TBlendClip clip;
    if (!ClipBlendRect(x, y, dib.Width(), dib.Rows, TRect{0, 0, w, h}, clip)) return;
    const int32_t weight = OpacityWeight(opacityPercent);
    const uint8_t red = GetRValue(colorPlatform), green = GetGValue(colorPlatform), blue = GetBValue(colorPlatform);
    auto inside = [&](int32_t row, int32_t col) {
        return row >= clip.DstY && row < clip.DstY + clip.Height && col >= clip.DstX && col < clip.DstX + clip.Width;
    };
    for (int32_t row = 0; row < dib.Rows; ++row) {
        TRGBTriple* pixels = dib.Pixels24(row);
        for (int32_t col = 0; col < dib.Width(); ++col) {
            // Skips pixels on the side not chosen: inside ones when outside is set, outside ones
            // otherwise.
            if (inside(row, col) == outside) continue;
            TRGBTriple& p = pixels[col];
            // The weight counts out of 256. At 100 percent the weight is 255, so a channel of 0
            // blended towards 255 reaches 254.
            p = TRGBTriple{BlendToward(p.rgbtBlue, blue, weight), BlendToward(p.rgbtGreen, green, weight),
                           BlendToward(p.rgbtRed, red, weight)};
        }
    }
}

}  // namespace vantrel
