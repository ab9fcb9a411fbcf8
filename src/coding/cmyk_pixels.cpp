/*
 * Converts between Adobe-style complemented CMYK and blue-green-red bytes; e.g. CMYK 255, 128, 0,
 * 200 gives R 200, G 100, B 0.
 */
#include "coding/cmyk_pixels.h"

#include <algorithm>

namespace vantrel {

void CmykToBgr(const uint8_t* cmyk, uint8_t* bgr) {
    const int k = cmyk[3];
    bgr[2] = static_cast<uint8_t>(cmyk[0] * k / 255);
    bgr[1] = static_cast<uint8_t>(cmyk[1] * k / 255);
    bgr[0] = static_cast<uint8_t>(cmyk[2] * k / 255);
}

void BgrToCmyk(const uint8_t* bgr, uint8_t* cmyk) {
    // The floor of 1 avoids dividing by zero; black comes out 0, 0, 0, 1.
    const int k = std::max({1, int{bgr[0]}, int{bgr[1]}, int{bgr[2]}});
    cmyk[0] = static_cast<uint8_t>(bgr[2] * 255 / k);
    cmyk[1] = static_cast<uint8_t>(bgr[1] * 255 / k);
    cmyk[2] = static_cast<uint8_t>(bgr[0] * 255 / k);
    cmyk[3] = static_cast<uint8_t>(k);
}

}  // namespace vantrel
