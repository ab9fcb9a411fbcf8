#pragma once
#include <cstdint>

#include "engine/text/cn_persistent.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

// Drop-shadow settings of a text font. Whoever changes them tells the listeners: inside an
// update bracket, or by Changed afterwards.
struct TCnShadow : TCnPersistent {
    uint8_t Blur = 1;              // blur passes on the shadow mask, 0..10
    uint8_t Alpha = 100;           // percent, multiplied by the font's Alpha
    PlatformColor Color = 0x444444;
    int8_t OffsetX = 2;            // -50..50, to the right
    int8_t OffsetY = 2;            // -50..50, downward
};

}  // namespace vantrel
