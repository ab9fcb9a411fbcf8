#pragma once
#include <cstdint>
#include <string>

#include "engine/text/cn_shadow.h"
#include "platform/gdi/platform_color.h"
#include "platform/graphics/font_style.h"

namespace vantrel {

enum class TCnDrawMode { dmDraw, dmCenter, dmStretched, dmResize, dmTiled };
enum class TFontQuality { fqHigh, fqNormal, fqLow, fqNone };

// Extra text styles, one bit each.
enum TFontStyleEx : uint8_t {
    fsShadow = 1,
    fsGradient = 2,
    fsTexture = 4,
    fsNoise = 8,
    fsOutline = 16,
};
using TFontStyleExs = uint8_t;

// The text font of a bitmap with its effects.
struct TCnFont {
    // Face.
    std::string Name = "Arial";
    int32_t Size = 8;    // points at 96 pixels per inch
    int32_t Height = 0;  // em height in device pixels when not 0, in place of Size
    PlatformColor Color = 0;
    TFontStyles Style = 0;

    // Effects.
    uint8_t Noise = 0;
    uint8_t Alpha = 100;     // percent
    bool Path = true;        // draw the outline layer
    PlatformColor PathColor = 0;
    int32_t PathSize = 3;    // outline width in output pixels
    uint8_t PathAlpha = 100; // percent
    TCnShadow Shadow;
    TCnDrawMode TextureMode = TCnDrawMode::dmTiled;
    TFontStyleExs StyleEx = 0;
    TFontQuality Quality = TFontQuality::fqNormal;
    int32_t Scale = 3;       // supersampling factor of Quality: 4, 3, 2, 1
    int32_t UpdateCount = 0;
};

}  // namespace vantrel
