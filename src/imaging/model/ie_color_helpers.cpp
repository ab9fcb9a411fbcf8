/*
 * Converts packed pixels between the complemented CMYK packing, BGR pixels and 0x00BBGGRR platform
 * colours.
 */
#include "imaging/model/ie_color_helpers.h"

#include <algorithm>

namespace vantrel {

TBGRPixel IECMYKToBGR(uint32_t cmyk) {
    const uint32_t c = cmyk & 0xFF, m = (cmyk >> 8) & 0xFF, y = (cmyk >> 16) & 0xFF, k = cmyk >> 24;
    // Each complemented ink is scaled by K'/255. Example: C' 255, M' 0, Y' 128, K' 255 gives r
    // 255, g 0, b 128.
    return TBGRPixel{static_cast<uint8_t>(y * k / 255), static_cast<uint8_t>(m * k / 255), static_cast<uint8_t>(c * k / 255)};
}

uint32_t IEBGRToCMYK(uint32_t packedColor) {
    const TBGRPixel pixel = TBGRPixel::FromPacked(packedColor);
    // The floor of 1 avoids division by zero: black gives K' = 1 and all three channels 0.
    const uint32_t k = std::max({pixel.r, pixel.g, pixel.b, uint8_t{1}});
    return (pixel.r * 255u / k) | ((pixel.g * 255u / k) << 8) | ((pixel.b * 255u / k) << 16) | (k << 24);
}

TBGRPixel IETColorToBGRPixel(PlatformColor color) {
    return TBGRPixel{GetBValue(color), GetGValue(color), GetRValue(color)};
}

PlatformColor IEBGRToTColor(uint32_t packedColor) {
    const TBGRPixel pixel = TBGRPixel::FromPacked(packedColor);
    return RGB(pixel.r, pixel.g, pixel.b);
}

}  // namespace vantrel
