#pragma once
#include <cstdint>

namespace vantrel {

// Scroll-bar settings of an image view.
struct TIEScrollBarParams {
    int32_t LineStep = -1;  // one arrow click; -1 = the view's default step
    int32_t PageStep = -1;  // one page click; -1 = the visible client size
    bool Tracking = true;   // scroll while the thumb is dragged
};

// Mouse-wheel settings of an image view.
struct TIEMouseWheelParams {
    bool InvertDirection = false;
    uint8_t Action = 2;     // 0 nothing, 1 scroll, 2 zoom
    uint8_t Variation = 1;  // how Value applies: 1 as a percentage, 0 as an absolute amount
    int32_t Value = 8;      // amount per wheel step
    bool ZoomPosition = false;  // zooming keeps the point under the mouse in place
};

}  // namespace vantrel
