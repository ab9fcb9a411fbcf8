#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ops/pixel_rows.h"
#include "engine/ops/resample.h"
#include "platform/errors.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

// For every output position of one pass, the source positions and their weights; the
// weights of a position add up to 1.
struct Contributors {
    std::vector<size_t> first;  // output position k uses entries first[k] to first[k + 1] - 1
    std::vector<int32_t> source;
    std::vector<double> weight;
};

// A position mirrored at the source's edges, then clamped into a source smaller than the reach.
int32_t MirroredPosition(int64_t j, int32_t length) {
    if (j < 0) j = -j;
    if (j >= length) j = 2 * int64_t{length} - j - 1;
    return static_cast<int32_t>(std::clamp<int64_t>(j, 0, length - 1));
}

Contributors BuildContributors(int32_t srcLength, int32_t dstLength, const ResampleKernel& kernel) {
    const double scale = static_cast<double>(dstLength) / srcLength;
    const bool reducing = scale < 1;
    const double reach = reducing ? kernel.Support / scale : kernel.Support;
    const double kernelScale = reducing ? scale : 1.0;
    Contributors lists;
    lists.first.reserve(static_cast<size_t>(dstLength) + 1);
    for (int32_t i = 0; i < dstLength; ++i) {
        lists.first.push_back(lists.source.size());
        const double centre = i / scale;
        double total = 0;
        const auto last = static_cast<int64_t>(std::ceil(centre + reach));
        for (auto j = static_cast<int64_t>(std::floor(centre - reach)); j <= last; ++j) {
            const double w = kernel.Function((centre - j) * kernelScale) * kernelScale;
            if (w == 0) continue;
            lists.source.push_back(MirroredPosition(j, srcLength));
            lists.weight.push_back(w);
            total += w;
        }
        if (total != 0) {
            for (size_t k = lists.first.back(); k < lists.weight.size(); ++k) lists.weight[k] /= total;
        }
    }
    lists.first.push_back(lists.source.size());
    return lists;
}

// Held to 0..255 and rounded half to even, as nearbyint does in the default rounding mode, but
// without branches or a library call, so that loops over it vectorise: after adding 1.5 * 2^52
// no fraction bits are left, so the addition itself does the rounding.
uint8_t ToChannel(double sum) {
    constexpr double kRoundingShift = 6755399441055744.0;
    const double held = std::min(std::max(sum, 0.0), 255.0);
    return static_cast<uint8_t>(static_cast<int32_t>((held + kRoundingShift) - kRoundingShift));
}

// Rows of 24-bit pixels, row by row, without padding.
struct PixelPlane {
    int32_t width = 0;
    int32_t rows = 0;
    std::vector<uint8_t> bytes;
    uint8_t* Row(int32_t y) { return bytes.data() + static_cast<size_t>(y) * width * 3; }
};

// Each source row is widened to doubles once, as every source pixel serves several outputs.
void HorizontalPass(const PixelRows24& src, const Contributors& columns, PixelPlane& work) {
    std::vector<double> in(static_cast<size_t>(src.width) * 3);
    for (int32_t y = 0; y < work.rows; ++y) {
        std::copy_n(src.rows[y], in.size(), in.begin());
        uint8_t* out = work.Row(y);
        for (int32_t i = 0; i < work.width; ++i) {
            double sum[3] = {0, 0, 0};
            for (size_t k = columns.first[i]; k < columns.first[i + 1]; ++k) {
                const double* p = in.data() + static_cast<size_t>(columns.source[k]) * 3;
                const double w = columns.weight[k];
                sum[0] += w * p[0];
                sum[1] += w * p[1];
                sum[2] += w * p[2];
            }
            for (int c = 0; c < 3; ++c) out[i * 3 + c] = ToChannel(sum[c]);
        }
    }
}

void VerticalPass(PixelPlane& work, const Contributors& rows, const PixelRows24& dst) {
    const size_t lineBytes = static_cast<size_t>(work.width) * 3;
    std::vector<double> sums(lineBytes);
    for (int32_t i = 0; i < dst.Rows(); ++i) {
        std::fill(sums.begin(), sums.end(), 0.0);
        for (size_t k = rows.first[i]; k < rows.first[i + 1]; ++k) {
            const uint8_t* in = work.Row(rows.source[k]);
            const double w = rows.weight[k];
            for (size_t b = 0; b < lineBytes; ++b) sums[b] += w * in[b];
        }
        uint8_t* out = dst.rows[i];
        for (size_t b = 0; b < lineBytes; ++b) out[b] = ToChannel(sums[b]);
    }
}

}  // namespace

void ResampleRows(const PixelRows24& src, const PixelRows24& dst, int32_t filter) {
    const ResampleKernel& kernel = KernelOfFilter(filter);
    if (src.width <= 0 || src.Rows() <= 0 || (src.width < 2 && src.Rows() < 2)) return;
    if (dst.width <= 0 || dst.Rows() <= 0) return;
    PixelPlane work{dst.width, src.Rows(), {}};
    work.bytes.resize(static_cast<size_t>(RequirePictureBytes(work.width, work.rows, 24)));
    HorizontalPass(src, BuildContributors(src.width, dst.width, kernel), work);
    VerticalPass(work, BuildContributors(src.Rows(), dst.Rows(), kernel), dst);
}

void ResampleDIB(const TQxDIB& src, TQxDIB& dst, int32_t filter) {
    if (src.BitCount() != 24 || dst.BitCount() != 24) throw EInvalidGraphic("Resampling needs 24-bit pictures");
    if (src.Width() == dst.Width() && src.Rows == dst.Rows) {
        dst.MakeCopy(src, true);
        return;
    }
    if (filter == kFilterFastLinear) {
        StretchLinearDIB(src, dst);
        return;
    }
    ResampleRows(MemoryRowsOf(src), MemoryRowsOf(dst), filter);
}

}  // namespace vantrel
