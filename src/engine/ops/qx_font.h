#pragma once
#include <cstdint>
#include <string>

#include "platform/gdi/platform_color.h"

namespace vantrel {

// The description of a watermark text: font, effects and placement.
struct TQXFont {
    int32_t Position = 1;  // anchor 1 to 9
    int32_t OffsetX = 0;
    int32_t OffsetY = 0;
    int32_t Size = 0;   // points
    int32_t Alpha = 0;  // percent
    int32_t ShadowBlur = 0;
    int32_t ShadowOffsetX = 0;
    int32_t ShadowOffsetY = 0;
    int32_t ShadowAlpha = 0;  // percent
    int32_t Quality = 0;      // 0 no supersampling, 1 highest, other values keep the font's setting
    uint8_t Transparent = 0;  // no box behind the text
    uint8_t Bold = 0;
    uint8_t Italic = 0;
    uint8_t StrikeOut = 0;
    uint8_t Underline = 0;
    uint8_t Outline = 0;
    uint8_t Shadow = 0;
    uint8_t RandomX = 0;
    uint8_t RandomY = 0;
    PlatformColor Color = 0;
    PlatformColor BackColor = 0;
    PlatformColor ShadowColor = 0;
    std::string FontName;
    std::string Text;  // may hold text tokens that the watermark command expands
    uint8_t Path = 0;  // draw the outline path
    PlatformColor PathColor = 0;
    int32_t PathSize = 0;
    int32_t PathAlpha = 0;  // percent
};

}  // namespace vantrel
