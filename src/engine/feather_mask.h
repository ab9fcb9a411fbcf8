#pragma once
#include <cstdint>
#include <memory>

#include "engine/fast_dib.h"

namespace vantrel {

// Rings of a feather mask: the centred inner rectangle (device coordinates, top-down) and the
// number of one-pixel rings around it.
struct TFeatherRings {
    TRect Inner;
    int32_t Count = 1;
};

// featherPercent is clamped to 0..100.
TFeatherRings FeatherRings(int32_t width, int32_t rows, int featherPercent);

// Paints the rings into a sized 24-bit mask as DrawFeatherRing would one after another (ring
// k of n grows the inner rectangle by n - k with corner n x n and is grey 255 k / n, later rings
// covering earlier ones; outside every ring the mask is black), writing every pixel once.
void PaintFeatherRings(TQxDIB& mask, const TFeatherRings& rings);

// A 24-bit grey mask: the painted rings softened by a Gaussian blur of 1. The height is signed
// as in a header, so the mask's memory rows run like those of the picture it masks.
std::unique_ptr<TQxDIB> BuildFeatherMask(int32_t width, int32_t height, int featherPercent);

}  // namespace vantrel
