#pragma once
#include <cstdint>

namespace vantrel {

// Pixel conversions of Adobe-style CMYK, whose bytes are stored complemented (255 = no ink);
// shared by the conversion core's JPEG codec and the imaging library's colour conversion.

// R = C x K div 255, G = M x K div 255, B = Y x K div 255, written blue first.
void CmykToBgr(const uint8_t* cmyk, uint8_t* bgr);
// K = max(R, G, B), at least 1; C = R x 255 div K, M = G x 255 div K, Y = B x 255 div K.
void BgrToCmyk(const uint8_t* bgr, uint8_t* cmyk);

}  // namespace vantrel
