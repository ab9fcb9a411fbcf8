// 3 × 3 and Gaussian filters of grey planes, soft shadows and histogram matching.
#include "imaging/proc/ie_grey_filters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging/proc/ie_helpers.h"

namespace vantrel {

namespace {

constexpr int kGaussRadius = 100;

std::vector<TIENamedFilter> BuiltInFilters() {
    return {
        {{{0, 0, 0, 0, 1, 0, 0, 0, 0}, 0}, "None"},          {{{1, 1, 1, 1, 1, 1, 1, 1, 1}, 9}, "Blur"},
        {{{1, 1, 1, 1, -8, 1, 1, 1, 1}, 1}, "Edges"},        {{{-1, 0, 1, -1, 1, 1, -1, 0, 1}, 1}, "Emboss"},
        {{{0, -1, 0, -1, 5, -1, 0, -1, 0}, 1}, "High Pass 1"}, {{{-1, -1, -1, -1, 9, -1, -1, -1, -1}, 1}, "High Pass 2"},
        {{{1, -2, 1, -2, 5, -2, 1, -2, 1}, 1}, "High Pass 3"}, {{{1, 1, 1, 1, 1, 1, 1, 1, 1}, 10}, "Low Pass 1"},
        {{{1, 2, 1, 2, 4, 2, 1, 2, 1}, 16}, "Low Pass 2"},
    };
}

// The Gaussian weights k[-100..100] in 1/65536 and the half width in use.
struct GaussKernel {
    std::array<int64_t, 2 * kGaussRadius + 1> k{};
    int n = kGaussRadius;
};

GaussKernel MakeKernel(double sigma) {
    std::array<double, 2 * kGaussRadius + 1> w{};
    double sum = 0;
    for (int i = 0; i <= 2 * kGaussRadius; ++i) {
        const double t = (i - kGaussRadius) / sigma;
        w[i] = std::exp(-t * t / 2);
        sum += w[i];
    }
    GaussKernel kernel;
    for (int i = 0; i <= 2 * kGaussRadius; ++i) kernel.k[i] = std::llround(w[i] * 65536 / sum);
    while (kernel.n > 1 && kernel.k[kGaussRadius + kernel.n] == 0 && kernel.k[kGaussRadius - kernel.n] == 0) --kernel.n;
    return kernel;
}

// The kernel of sigma; a shadow's blur uses the same one object after object.
const GaussKernel& KernelFor(double sigma) {
    thread_local double lastSigma = 0;
    thread_local GaussKernel last;
    if (sigma != lastSigma) {
        last = MakeKernel(sigma);
        lastSigma = sigma;
    }
    return last;
}

constexpr int kSumBlock = 512;

constexpr int kPairsAtOnce = 4;

// Pairs of taps at the same place in the outputs and their weights; pairs left over weigh 0.
struct TapPairs {
    std::array<const uint8_t*, kPairsAtOnce> earlier{}, later{};
    std::array<int16_t, kPairsAtOnce> weights{};
};

// sums[j] += the sum over pairs p of weights[p] * (earlier[p][j] + later[p][j]) for j in
// 0..size-1 (size at most kSumBlock). The pairs are added into 16-bit arrays of their own first:
// the compiler then vectorises both loops, where one loop doing both runs value by value. Each
// sum is loaded and stored once for all the pairs.
void AddWeightedPairs(int32_t* __restrict sums, const TapPairs& taps, int size) {
    std::array<std::array<int16_t, kSumBlock>, kPairsAtOnce> pairs;
    for (int p = 0; p < kPairsAtOnce; ++p) {
        for (int j = 0; j < size; ++j) pairs[p][j] = static_cast<int16_t>(taps.earlier[p][j] + taps.later[p][j]);
    }
    const auto [w0, w1, w2, w3] = taps.weights;
    for (int j = 0; j < size; ++j) sums[j] += w0 * pairs[0][j] + w1 * pairs[1][j] + w2 * pairs[2][j] + w3 * pairs[3][j];
}

// Indices first..last; none when first > last.
struct Span {
    int first = 0, last = -1;
    bool Empty() const { return first > last; }
};

// The smallest span holding both.
Span Hull(Span a, Span b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.first, b.first), std::max(a.last, b.last)};
}

Span Within(Span span, int first, int last) { return {std::max(span.first, first), std::min(span.last, last)}; }

// out[j] = (sum over i = -n..n of k[i] * taps[n + i][j] + 32768) shr 16, at most 255, for j in
// 0..count-1: the taps are the values i places before or after each output. Tap t may be other
// than 0 only at the outputs of inks[t], so each tap is summed only there: the zeros around an
// object's ink add nothing. The weights are symmetric (k[-i] and k[i] come from the same
// square), so each pair of taps is added before it is weighted, four pairs at a time; an
// off-centre weight is below 32768 and a pair below 512, so the products are those of 16-bit
// values. The sums stay below
// 2^31 (at most 255 times the weights' sum of about 65536); they are kept for a block of outputs
// in a local array, which the taps cannot overlap, so that the loops over j vectorise.
void WeightedSum(const GaussKernel& kernel, const uint8_t* const* taps, const Span* inks, int count, uint8_t* out) {
    const int n = kernel.n;
    const auto centre = static_cast<int32_t>(kernel.k[kGaussRadius]);
    std::array<int32_t, kSumBlock> sums;
    for (int start = 0; start < count; start += kSumBlock) {
        const int size = std::min(kSumBlock, count - start);
        std::fill_n(sums.begin(), size, 32768);
        const Span middle = Within(inks[n], start, start + size - 1);
        for (int j = middle.first; j <= middle.last; ++j) sums[j - start] += centre * taps[n][j];
        for (int i = 1; i <= n; i += kPairsAtOnce) {
            TapPairs pairs;
            Span ink;
            for (int p = 0; p < kPairsAtOnce; ++p) {
                const int distance = std::min(i + p, n);
                ink = Hull(ink, Hull(inks[n - distance], inks[n + distance]));
                if (i + p <= n) pairs.weights[p] = static_cast<int16_t>(kernel.k[kGaussRadius + distance]);
            }
            ink = Within(ink, start, start + size - 1);
            if (ink.Empty()) continue;
            for (int p = 0; p < kPairsAtOnce; ++p) {
                const int distance = std::min(i + p, n);
                pairs.earlier[p] = taps[n - distance] + ink.first;
                pairs.later[p] = taps[n + distance] + ink.first;
            }
            AddWeightedPairs(sums.data() + (ink.first - start), pairs, ink.last - ink.first + 1);
        }
        for (int j = 0; j < size; ++j) out[start + j] = static_cast<uint8_t>(std::min(sums[j] >> 16, 255));
    }
}

// The span of the values that are not 0; none for none.
Span InkOf(const uint8_t* values, int count) {
    const auto isInk = [](uint8_t value) { return value != 0; };
    const uint8_t* first = std::find_if(values, values + count, isInk);
    if (first == values + count) return {};
    const auto last = std::find_if(std::make_reverse_iterator(values + count), std::make_reverse_iterator(first), isInk);
    return {static_cast<int>(first - values), static_cast<int>(last.base() - values) - 1};
}

}  // namespace

std::vector<TIENamedFilter>& IEPredefinedFilters() {
    static std::vector<TIENamedFilter> filters = BuiltInFilters();
    return filters;
}

int IEAddPredefinedFilter(const TIEFilter3x3& filter, const std::string& name) {
    IEPredefinedFilters().push_back(TIENamedFilter{filter, name});
    return static_cast<int>(IEPredefinedFilters().size()) - 1;
}

void IEApplyFilter3x3(TIEBitmap& bitmap, const TIEFilter3x3& filter, int x1, int y1, int x2, int y2) {
    if (bitmap.GetPixelFormat() != ie8g) return;
    const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width);
    y2 = std::min(y2, height);
    if (x2 <= x1 || y2 <= y1) return;
    const int divisor = filter.Divisor == 0 ? 1 : filter.Divisor;
    TIEBitmap result(width, height, ie8g);
    std::vector<uint8_t> above, row, below;
    auto load = [&](std::vector<uint8_t>& buffer, int y) {
        const uint8_t* line = bitmap.GetScanLine(std::clamp(y, 0, height - 1));
        buffer.assign(line, line + width);
    };
    for (int y = y1; y < y2; ++y) {
        load(above, y - 1);
        load(row, y);
        load(below, y + 1);
        const std::vector<uint8_t>* lines[3] = {&above, &row, &below};
        uint8_t* out = result.GetScanLine(y);
        for (int x = x1; x < x2; ++x) {
            int sum = 0;
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 3; ++i) sum += filter.Values[j * 3 + i] * (*lines[j])[std::clamp(x + i - 1, 0, width - 1)];
            }
            out[x] = static_cast<uint8_t>(IEClampByte(std::abs(sum) / divisor));
        }
    }
    result.UnmapAllRows();
    result.CopyRectTo(bitmap, x1, y1, x1, y1, x2 - x1, y2 - y1);
}

void IEGaussianBlurGray(TIEBitmap& bitmap, int x1, int y1, int x2, int y2, double sigma) {
    if (bitmap.GetPixelFormat() != ie8g || !(sigma > 0)) return;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, bitmap.GetWidth() - 1);
    y2 = std::min(y2, bitmap.GetHeight() - 1);
    if (x2 < x1 || y2 < y1) return;
    const GaussKernel& kernel = KernelFor(sigma);
    const int n = kernel.n, w = x2 - x1 + 1, h = y2 - y1 + 1, taps = 2 * n + 1;
    // Rows first, each widened by its end pixels repeated n times on both sides, into a plane of
    // the rectangle's size. Tap t of output j is line[j + t]; rows of zeros stay zeros.
    std::vector<uint8_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h)), line(static_cast<size_t>(w + 2 * n));
    std::vector<Span> rowInks(static_cast<size_t>(h));
    std::vector<const uint8_t*> lineTaps(static_cast<size_t>(taps));
    std::vector<Span> lineTapInks(static_cast<size_t>(taps));
    for (int t = 0; t < taps; ++t) lineTaps[static_cast<size_t>(t)] = line.data() + t;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = bitmap.GetScanLine(y1 + y) + x1;
        const Span ink = InkOf(row, w);
        if (ink.Empty()) continue;
        std::fill_n(line.begin(), n, row[0]);
        std::copy_n(row, w, line.begin() + n);
        std::fill_n(line.begin() + n + w, n, row[w - 1]);
        const Span lineInk{row[0] != 0 ? 0 : ink.first + n, row[w - 1] != 0 ? w + 2 * n - 1 : ink.last + n};
        for (int t = 0; t < taps; ++t) lineTapInks[static_cast<size_t>(t)] = Within({lineInk.first - t, lineInk.last - t}, 0, w - 1);
        uint8_t* blurred = rows.data() + static_cast<size_t>(y) * w;
        WeightedSum(kernel, lineTaps.data(), lineTapInks.data(), w, blurred);
        rowInks[static_cast<size_t>(y)] = InkOf(blurred, w);
    }
    // Then the columns, all of a row at once, the first and last rows repeated beyond the ends:
    // tap t of output row y is row y + t - n.
    std::vector<const uint8_t*> columnTaps(static_cast<size_t>(h + 2 * n));
    std::vector<Span> columnTapInks(columnTaps.size());
    for (int r = 0; r < h + 2 * n; ++r) {
        const auto y = static_cast<size_t>(std::clamp(r - n, 0, h - 1));
        columnTaps[static_cast<size_t>(r)] = rows.data() + y * w;
        columnTapInks[static_cast<size_t>(r)] = rowInks[y];
    }
    for (int y = 0; y < h; ++y) {
        WeightedSum(kernel, columnTaps.data() + y, columnTapInks.data() + y, w, bitmap.GetScanLine(y1 + y) + x1);
    }
    bitmap.UnmapAllRows();
}

int IESoftShadowMargin(int offsetX, int offsetY, double radius) {
    if (radius == 0) radius = 2;
    return std::max(2 * std::max(std::abs(offsetX), std::abs(offsetY)) + static_cast<int>(radius * 5), 1);
}

int IESoftShadow(TIEBitmap& bitmap, int offsetX, int offsetY, double radius, int left, int top, int right, int bottom) {
    const int margin = IESoftShadowMargin(offsetX, offsetY, radius);
    const bool boxBlur = radius == 0;
    if (boxBlur) radius = 2;
    const int half = margin / 2;
    // An object of no extent casts no shadow.
    if (right < left || bottom < top) return margin;
    TIEBitmap* alpha = bitmap.GetAlphaChannel();
    if (!alpha || bitmap.IsEmpty()) return margin;
    alpha->SetFull(false);
    const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
    const int x1 = std::clamp(left - margin, 0, width - 1), y1 = std::clamp(top - margin, 0, height - 1);
    const int x2 = std::clamp(right + margin, 0, width - 1), y2 = std::clamp(bottom + margin, 0, height - 1);
    // The object's own opacity in the rectangle the shadow is laid in, row by row.
    const int savedWidth = x2 - x1 + 1;
    std::vector<uint8_t> saved(static_cast<size_t>(savedWidth) * static_cast<size_t>(std::max(y2 - y1 + 1, 0)));
    const auto savedRow = [&](int y) { return saved.data() + static_cast<ptrdiff_t>(y - y1) * savedWidth; };
    for (int y = y1; y <= y2; ++y) std::copy_n(alpha->GetScanLine(y) + x1, savedWidth, savedRow(y));
    const int bx1 = std::clamp(left - half, 0, width - 1), by1 = std::clamp(top - half, 0, height - 1);
    const int bx2 = std::clamp(right + half, 0, width - 1), by2 = std::clamp(bottom + half, 0, height - 1);
    if (boxBlur) IEApplyFilter3x3(*alpha, IEPredefinedFilters()[1].Filter, bx1, by1, bx2 + 1, by2 + 1);
    else IEGaussianBlurGray(*alpha, bx1, by1, bx2, by2, radius);
    if (offsetX != 0 || offsetY != 0) alpha->MoveRect(bx1, by1, bx2, by2, bx1 + offsetX, by1 + offsetY, 0);
    const TIEPixelFormat format = bitmap.GetPixelFormat();
    const bool coloured = format == ie24RGB || format == ie1g;
    for (int y = y1; y <= y2; ++y) {
        const uint8_t* original = savedRow(y) - x1;
        uint8_t* shadow = alpha->GetScanLine(y);
        // The shadow is black where it lies beside the object.
        uint8_t* pixels = coloured ? bitmap.GetScanLine(y) : nullptr;
        for (int x = x1; pixels && x <= x2; ++x) {
            if (original[x] != 0 || shadow[x] == 0) continue;
            if (format == ie24RGB) std::memset(pixels + 3 * int64_t{x}, 0, 3);
            else IESetBit(pixels, x, false);
        }
        for (int x = x1; x <= x2; ++x) shadow[x] = original[x] != 0 ? original[x] : shadow[x];
    }
    bitmap.UnmapAllRows();
    alpha->UnmapAllRows();
    return margin;
}

void IEMatchHistogram(TIEBitmap& reference, TIEBitmap& target) {
    if (reference.GetPixelFormat() != ie24RGB || reference.IsEmpty() || target.IsEmpty()) return;
    std::array<std::array<int64_t, 256>, 3> counts{};
    for (int y = 0; y < reference.GetHeight(); ++y) {
        const uint8_t* row = reference.GetScanLine(y);
        for (int x = 0; x < reference.GetWidth(); ++x) {
            for (int c = 0; c < 3; ++c) ++counts[c][row[3 * x + c]];
        }
    }
    const int64_t total = int64_t{reference.GetWidth()} * reference.GetHeight();
    for (int c = 0; c < 3; ++c) IEMatchHistogramChannel(target, c, counts[c], total);
}

void IEMatchHistogramChannel(TIEBitmap& target, int channel, const std::array<int64_t, 256>& refCounts, int64_t refTotal) {
    const TIEPixelFormat format = target.GetPixelFormat();
    if (target.IsEmpty() || (format != ie24RGB && format != ieRGB48) || refTotal <= 0 || channel < 0 || channel > 2) return;
    const bool wide = format == ieRGB48;
    const int step = wide ? 6 : 3;
    // ieRGB48 words are red, green, blue: blue is the third word.
    const int offset = wide ? (2 - channel) * 2 + 1 : channel;
    auto forEach = [&](const auto& change) {
        for (int y = 0; y < target.GetHeight(); ++y) {
            uint8_t* row = target.GetScanLine(y);
            for (int x = 0; x < target.GetWidth(); ++x) change(row + int64_t{x} * step + offset);
        }
        target.UnmapAllRows();
    };
    std::array<int64_t, 256> counts{};
    forEach([&](uint8_t* value) { ++counts[*value]; });
    const double pixels = static_cast<double>(target.GetWidth()) * target.GetHeight();
    std::array<double, 256> equalised{}, referenceMap{};
    double cumulative = 0, referenceCumulative = 0;
    for (int v = 0; v < 256; ++v) {
        cumulative += counts[v];
        equalised[v] = cumulative * 255 / pixels;
        referenceCumulative += refCounts[v];
        referenceMap[v] = 255.0 / refTotal * referenceCumulative;
    }
    // Each level maps straight to the reference level of the nearest cumulative share (the
    // lowest on ties), without rounding the equalised level in between.
    std::array<uint8_t, 256> matchedLevel{};
    for (int v = 0; v < 256; ++v) {
        const double level = equalised[v];
        const auto nearest = std::min_element(referenceMap.begin(), referenceMap.end(),
                                              [level](double a, double b) { return std::abs(level - a) < std::abs(level - b); });
        matchedLevel[v] = static_cast<uint8_t>(nearest - referenceMap.begin());
    }
    forEach([&](uint8_t* value) {
        const uint8_t matched = matchedLevel[*value];
        if (wide) {
            const auto word = static_cast<uint16_t>(matched * 257);
            std::memcpy(value - 1, &word, 2);
        } else {
            *value = matched;
        }
    });
}

}  // namespace vantrel
