#pragma once

#include "coding/bgr_triple.h"

namespace vantrel {

// CIELab (D65 white) to sRGB. lightness is 0..100, a and b are the CIE values; each channel is
// rounded and limited to 0..255, so colours outside sRGB come back clipped.
TBgrTriple LabToSRGB(double lightness, double a, double b);

}  // namespace vantrel
