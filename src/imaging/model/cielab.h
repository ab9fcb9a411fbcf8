#pragma once
#include <cstdint>

#include "imaging/model/ie_pixel_format.h"

namespace vantrel {

// The three bytes of an ieCIELab pixel: L 0..255 for 0..100, a and b signed.
#pragma pack(push, 1)
struct TIECIELab {
    uint8_t L = 0;
    int8_t a = 0;
    int8_t b = 0;
    bool operator==(const TIECIELab&) const = default;
};
#pragma pack(pop)
static_assert(sizeof(TIECIELab) == 3);

// sRGB (D65) to CIELab; L is stored as L × 255 / 100 rounded, so white is 255. a and b keep
// the low 8 bits of their truncated values.
TIECIELab IERGBToCIELab(uint32_t packedColor);
// CIELab to sRGB, each channel rounded and limited to 0..255.
TBGRPixel IECIELabToRGB(TIECIELab lab);

}  // namespace vantrel
