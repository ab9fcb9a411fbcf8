/*
 * Sharpens through RewriteFromCorners: each channel becomes a weighted sum of the pixel and four
 * corner pixels at the given distance. That sum is divided by the total of the weights and held to
 * 0..255.
 */
#include <algorithm>

#include "engine/ops/corner_pixels.h"
#include "engine/ops/neighbourhood_filters.h"

namespace vantrel {

void SharpenKernel(TQxDIB& dib, int32_t distance, int32_t weightA, int32_t weightB, int32_t weightC, int32_t weightD,
                   int32_t weightCentre) {
    const std::array<int64_t, 4> weights = {weightA, weightB, weightC, weightD};
    int64_t total = int64_t{weightA} + weightB + weightC + weightD + weightCentre;
    // A zero total would divide by zero, so 1 is used instead.
    if (total == 0) total = 1;
    RewriteFromCorners(dib, distance, [&](int centre, const std::array<Channels, 4>& corners, int k) {
        int64_t sum = int64_t{weightCentre} * centre;
        for (size_t i = 0; i < corners.size(); ++i) sum += weights[i] * corners[i][k];
        return static_cast<int>(std::clamp<int64_t>(sum / total, 0, 255));
    });
}

// The weights total −6, so a flat area of value v gives (4v − 10v) / −6 = v and is unchanged; the
// stronger form totals −15 the same way.
void SharpenImage(TQxDIB& dib, int32_t distance) { SharpenKernel(dib, distance, 1, 1, 1, 1, -10); }

void SharpenImageMore(TQxDIB& dib, int32_t distance) { SharpenKernel(dib, distance, 5, 5, 5, 5, -35); }

}  // namespace vantrel
