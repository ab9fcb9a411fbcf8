/*
 * Adds random offsets to the channels of 24-bit pictures, drawing from the job's sequence in pixel
 * order. Colour noise draws separately for blue, green and red. Mono noise draws once per pixel
 * and adds that offset to all three channels.
 */
#include <algorithm>

#include "engine/ops/colour_adjustments.h"
#include "engine/ops/pixels24.h"

namespace vantrel {
namespace {

// A random offset from -(amount shr 1) to amount - 1 - (amount shr 1).
int64_t NoiseOffset(uint32_t amount, TRandomSequence& random) { return int64_t{random.Below(amount)} - (amount >> 1); }

// Negative amounts become 0, for which Below answers 0, so the offset is 0 and pixels stay
// unchanged.
uint32_t NoiseAmount(int32_t amount) { return static_cast<uint32_t>(std::max(amount, 0)); }

}  // namespace

void AddColorNoise(TQxDIB& dib, int32_t amount, TRandomSequence& random) {
    const uint32_t reach = NoiseAmount(amount);
    ForEachPixel24(dib, [reach, &random](TRGBTriple& p) {
        for (uint8_t* c : {&p.rgbtBlue, &p.rgbtGreen, &p.rgbtRed}) *c = Clamp8(*c + NoiseOffset(reach, random));
    });
}

void AddMonoNoise(TQxDIB& dib, int32_t amount, TRandomSequence& random) {
    const uint32_t reach = NoiseAmount(amount);
    ForEachPixel24(dib, [reach, &random](TRGBTriple& p) {
        const int64_t n = NoiseOffset(reach, random);
        for (uint8_t* c : {&p.rgbtBlue, &p.rgbtGreen, &p.rgbtRed}) *c = Clamp8(*c + n);
    });
}

}  // namespace vantrel
