/*
 * Stretches 24-bit rows in two passes. First each source row is stretched across into a work
 * buffer dstWidth wide and srcRows high, then each work column is stretched down into dst. The
 * steps for every output position are worked out once per axis. When enlarging, an output blends
 * two neighbours by a 17-bit fraction; when reducing, it averages every source position in its
 * range.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ops/pixel_rows.h"
#include "engine/ops/resample.h"
#include "platform/errors.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

// 2^17, matching the shift in Interpolate.
constexpr int64_t kFractionOne = 131072;  // 17-bit fixed point

// Where an output position takes its source: the first source position, the fraction
// towards the next one (enlarging) and the last position covered (reducing).
struct StretchStep {
    int32_t pos = 0;
    int64_t frac = 0;
    int32_t last = 0;
};

// The steps of every output position. Columns nudge the last covered position by 1e-10
// against rounding down; rows do not.
std::vector<StretchStep> StretchSteps(int32_t srcLength, int32_t dstLength, double scale, double lastNudge) {
    std::vector<StretchStep> steps(static_cast<size_t>(dstLength));
    for (int32_t i = 0; i < dstLength; ++i) {
        // For example, enlarging 4 to 10 (scale 2.5) at i = 3 gives at 1.2, pos 1 and frac 0.2 ×
        // 131072 = 26214. Reducing 10 to 4 (scale 0.4) at i = 1 gives pos 2 and last 2 / 0.4 = 5,
        // so sources 2 to 5 are averaged.
        const double at = i / scale;
        const auto pos = static_cast<int32_t>(at);
        const auto last = static_cast<int64_t>(std::min(i + 1, dstLength - 1) / scale + lastNudge);
        steps[i] = StretchStep{pos, static_cast<int64_t>((at - pos) * kFractionOne),
                               static_cast<int32_t>(std::min<int64_t>(last, srcLength - 1))};
    }
    return steps;
}

// frac is below 2^17, so the result stays between from and to.
int64_t Interpolate(int64_t from, int64_t to, int64_t frac) { return from + ((frac * (to - from)) >> 17); }

// One output pixel (three channels) from the source pixels at `at(k)` for k in the step.
template <class PixelAt>
void StretchPixel(const StretchStep& step, bool enlarging, int32_t srcLength, PixelAt&& at, uint8_t* out) {
    if (enlarging) {
        const uint8_t* p0 = at(step.pos);
        // At the last source position the next neighbour is clamped to itself.
        const uint8_t* p1 = at(std::min(step.pos + 1, srcLength - 1));
        for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(Interpolate(p0[c], p1[c], step.frac));
        return;
    }
    int64_t sum[3] = {0, 0, 0};
    for (int32_t k = step.pos; k <= step.last; ++k) {
        const uint8_t* p = at(k);
        for (int c = 0; c < 3; ++c) sum[c] += p[c];
    }
    // Never below 1, so the division stays defined.
    const int64_t count = std::max<int64_t>(step.last - step.pos + 1, 1);
    for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(sum[c] / count);
}

}  // namespace

void StretchLinearRows(const PixelRows24& src, const PixelRows24& dst) {
    const int32_t srcWidth = src.width, srcRows = src.Rows();
    const int32_t dstWidth = dst.width, dstRows = dst.Rows();
    if (srcWidth <= 0 || srcRows <= 0 || dstWidth <= 0 || dstRows <= 0) return;
    const double sx = static_cast<double>(dstWidth) / srcWidth;
    const double sy = static_cast<double>(dstRows) / srcRows;
    const size_t workStride = static_cast<size_t>(dstWidth) * 3;
    // work is addressed as srcRows rows of workStride bytes, with no row padding.
    std::vector<uint8_t> work(static_cast<size_t>(RequirePictureBytes(dstWidth, srcRows, 24)));
    const std::vector<StretchStep> columns = StretchSteps(srcWidth, dstWidth, sx, 1e-10);
    for (int32_t y = 0; y < srcRows; ++y) {
        const uint8_t* in = src.rows[y];
        for (int32_t i = 0; i < dstWidth; ++i) {
            StretchPixel(
                columns[i], sx > 1, srcWidth, [in](int32_t k) { return in + static_cast<size_t>(k) * 3; },
                work.data() + y * workStride + static_cast<size_t>(i) * 3);
        }
    }
    const std::vector<StretchStep> rows = StretchSteps(srcRows, dstRows, sy, 0);
    for (int32_t i = 0; i < dstRows; ++i) {
        uint8_t* out = dst.rows[i];
        for (int32_t x = 0; x < dstWidth; ++x) {
            const size_t column = static_cast<size_t>(x) * 3;
            StretchPixel(
                rows[i], sy > 1, srcRows, [&](int32_t k) { return work.data() + k * workStride + column; },
                out + column);
        }
    }
}

void StretchLinearDIB(const TQxDIB& src, TQxDIB& dst) {
    if (src.BitCount() != 24 || dst.BitCount() != 24) throw EInvalidGraphic("The linear stretch needs 24-bit pictures");
    StretchLinearRows(MemoryRowsOf(src), MemoryRowsOf(dst));
}

}  // namespace vantrel
