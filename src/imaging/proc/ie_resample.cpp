// Resampling kernels of the imaging library.
#include "imaging/proc/ie_resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/ops/resample.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging/proc/ie_helpers.h"
#include "platform/errors.h"
#include "platform/picture_limits.h"

namespace vantrel {

namespace {

// Fractions of the fast linear stretch are fixed-point numbers with 17 bits, so kFractionOne is
// 131072.
constexpr int kFractionBits = 17;
constexpr int64_t kFractionOne = int64_t{1} << kFractionBits;

struct Contributor {
    // index is the source sample after mirroring at the edges; weight is the kernel value times
    // 256, rounded.
    int index;
    int weight;
};
using Contributions = std::vector<std::vector<Contributor>>;

// Reflects indices at both edges without repeating the edge sample. With size 5, -2 gives 2, 5
// gives 4 and 6 gives 3. The clamp catches indices more than one size outside, which occur with
// very small sizes.
int MirrorIndex(int j, int size) {
    if (j < 0) j = -j;
    if (j >= size) j = 2 * size - 1 - j;
    return std::clamp(j, 0, size - 1);
}

// Source samples and integer weights (scaled by 256) of every destination position.
Contributions ComputeContributions(int sourceSize, int destSize, const TIEResampleKernel& kernel) {
    // A scale of (destSize - 1) / (sourceSize - 1) lines up the first and last samples of both
    // sides; for example, 5 source samples to 9 gives scale 2, so destination 3 sits at source
    // 1.5. A size of 1 on either side uses the plain ratio instead, avoiding a division by zero.
    const double scale = sourceSize == 1 || destSize == 1 ? static_cast<double>(destSize) / sourceSize
                                                          : static_cast<double>(destSize - 1) / (sourceSize - 1);
    const bool reducing = scale < 1;
    // When reducing, the kernel is widened by 1 / scale and its weights are multiplied by scale.
    // Going from 9 to 5 gives scale 0.5, so a support of 1 reaches 2 source samples each way.
    const double radius = reducing ? kernel.Support / scale : kernel.Support;
    Contributions contributions(static_cast<size_t>(destSize));
    for (int i = 0; i < destSize; ++i) {
        const double centre = i / scale;
        auto& list = contributions[i];
        list.reserve(static_cast<size_t>(2 * radius + 1));
        for (int j = IEFloor(centre - radius); j <= IECeil(centre + radius); ++j) {
            const double weight = reducing ? kernel.Function((centre - j) * scale) * 256 * scale
                                           : kernel.Function(centre - j) * 256;
            const auto rounded = static_cast<int>(std::nearbyint(weight));
            // Weights that round to 0 are dropped, so a list may be empty.
            if (rounded != 0) list.push_back(Contributor{MirrorIndex(j, sourceSize), rounded});
        }
    }
    return contributions;
}

// Normally divides by the weight sum, clamps to -1..256 and then to 0..255. When the weights sum
// to 0, it uses the sum shifted right by 8, read as unsigned and capped before clamping.
uint8_t WeightedValue(int64_t sum, int64_t weights) {
    if (weights != 0) return static_cast<uint8_t>(IEClampByte(static_cast<int>(std::clamp<int64_t>(sum / weights, -1, 256))));
    return static_cast<uint8_t>(IEClampByte(static_cast<int>(std::min<uint32_t>(static_cast<uint32_t>(sum) >> 8, 256))));
}

// ie24RGB counts as 3 one-byte channels; every other format counts as one byte per pixel.
int ChannelsOf(TIEBitmap& bitmap) { return bitmap.GetPixelFormat() == ie24RGB ? 3 : 1; }

// The first pass of a separable resampling: every source row to destWidth pixels of `channels`
// bytes, value(row, column, channel) giving each byte.
template <class Value>
std::vector<uint8_t> HorizontalPass(TIEBitmap& source, int destWidth, int channels, const Value& value) {
    const int rows = source.GetHeight();
    const size_t midRow = static_cast<size_t>(destWidth) * channels;
    // The intermediate holds destWidth × rows tightly packed pixels, checked through
    // RequirePictureBytes before it is allocated.
    RequirePictureBytes(destWidth, rows, 8 * channels);
    std::vector<uint8_t> middle(midRow * rows);
    for (int y = 0; y < rows; ++y) {
        const uint8_t* row = source.GetScanLine(y);
        uint8_t* out = middle.data() + midRow * y;
        for (int i = 0; i < destWidth; ++i) {
            for (int c = 0; c < channels; ++c) out[i * channels + c] = value(row, i, c);
        }
    }
    return middle;
}

// Two separable passes of a convolution kernel; channels 1 or 3, bytes per channel 1.
void Convolve(TIEBitmap& source, TIEBitmap& dest, const TIEResampleKernel& kernel) {
    const int sw = source.GetWidth(), sh = source.GetHeight(), dw = dest.GetWidth(), dh = dest.GetHeight();
    // Returns without touching dest when any size is 0, or when the source is 1 × 1.
    if (sw == 0 || sh == 0 || (sw < 2 && sh < 2) || dw == 0 || dh == 0) return;
    const int channels = ChannelsOf(source);
    const Contributions columns = ComputeContributions(sw, dw, kernel);
    const Contributions rows = ComputeContributions(sh, dh, kernel);
    const size_t midRow = static_cast<size_t>(dw) * channels;
    const std::vector<uint8_t> middle = HorizontalPass(source, dw, channels, [&](const uint8_t* row, int i, int c) {
        int64_t sum = 0, weights = 0;
        for (const Contributor& k : columns[i]) {
            sum += int64_t{k.weight} * row[k.index * channels + c];
            weights += k.weight;
        }
        return WeightedValue(sum, weights);
    });
    std::vector<int64_t> sums(midRow);
    // Each destination row adds whole intermediate rows, each multiplied by its weight, then
    // scales every byte with WeightedValue. One sums buffer is reused for all rows.
    for (int j = 0; j < dh; ++j) {
        std::fill(sums.begin(), sums.end(), 0);
        int64_t weights = 0;
        for (const Contributor& k : rows[j]) {
            const uint8_t* in = middle.data() + midRow * k.index;
            for (size_t i = 0; i < midRow; ++i) sums[i] += int64_t{k.weight} * in[i];
            weights += k.weight;
        }
        uint8_t* out = dest.GetScanLine(j);
        for (size_t i = 0; i < midRow; ++i) out[i] = WeightedValue(sums[i], weights);
    }
    dest.UnmapAllRows();
}

// Steps from a towards b by fraction / 131072. With a 10, b 20 and fraction 65536, (10 × 65536) >>
// 17 = 5, giving 15. Going down from 20 to 10, the shift of -655360 gives -5, again 15.
uint8_t Interpolate(int a, int b, int64_t fraction) { return static_cast<uint8_t>(a + (((b - a) * fraction) >> kFractionBits)); }

// One axis of the fast linear stretch: for each destination position the start, fraction and
// inclusive end of its source run.
struct FastAxis {
    std::vector<int> start, end;
    std::vector<int64_t> fraction;
    bool enlarge = false;
};

// An axis of unchanged size maps every position to itself; a reduced axis averages the source
// run from the position's start to the next position's start, both ends included.
FastAxis ComputeFastAxis(int sourceSize, int destSize, double endEpsilon) {
    // Source 4 to destination 2 gives ratio 0.5. Position 0 starts at 0 and ends at int(1 / 0.5) =
    // 2; position 1 starts at 2 and ends at 4, clamped to 3. The runs therefore share sample 2.
    // For an enlargement of 2 to 4, position 1 gets f = 0.5, start 0 and fraction 65536.
    const double ratio = static_cast<double>(destSize) / sourceSize;
    FastAxis axis;
    axis.enlarge = ratio > 1;
    for (int i = 0; i < destSize; ++i) {
        const double f = i / ratio;
        const int s = static_cast<int>(f);
        axis.start.push_back(s);
        axis.fraction.push_back(static_cast<int64_t>((f - s) * kFractionOne));
        // The caller's endEpsilon is added before truncating. Columns pass 1e-10, so a quotient
        // just below a whole number reaches it; rows pass 0.
        const int end = ratio == 1 ? s : static_cast<int>((i + 1) / ratio + endEpsilon);
        axis.end.push_back(std::clamp(end, s, sourceSize - 1));
    }
    return axis;
}

// Fast linear from rows of `channels` bytes: a value of destination position i along an axis.
template <class Sample>
uint8_t FastValue(const FastAxis& axis, int i, int last, const Sample& sample) {
    const int s = axis.start[i];
    // An enlarged axis interpolates towards the next sample, repeating the last one at the end.
    // Otherwise the run is averaged with integer division, which truncates.
    if (axis.enlarge) return Interpolate(sample(s), sample(std::min(s + 1, last)), axis.fraction[i]);
    int sum = 0;
    for (int k = s; k <= axis.end[i]; ++k) sum += sample(k);
    return static_cast<uint8_t>(sum / (axis.end[i] - s + 1));
}

void FastLinearPasses(TIEBitmap& source, TIEBitmap& dest, int channels) {
    const int sw = source.GetWidth(), sh = source.GetHeight(), dw = dest.GetWidth(), dh = dest.GetHeight();
    const FastAxis columns = ComputeFastAxis(sw, dw, 1e-10);
    const FastAxis rows = ComputeFastAxis(sh, dh, 0);
    const size_t midRow = static_cast<size_t>(dw) * channels;
    const std::vector<uint8_t> middle = HorizontalPass(source, dw, channels, [&](const uint8_t* row, int i, int c) {
        // The horizontal pass is done first. The vertical pass below reads the intermediate
        // column-wise, one byte position i across the rows of each run.
        return FastValue(columns, i, sw - 1, [&](int k) { return row[k * channels + c]; });
    });
    for (int j = 0; j < dh; ++j) {
        uint8_t* out = dest.GetScanLine(j);
        for (size_t i = 0; i < midRow; ++i) {
            out[i] = FastValue(rows, j, sh - 1, [&](int k) { return middle[midRow * k + i]; });
        }
    }
    dest.UnmapAllRows();
}

// An ie1g picture as an ie8g one of 0 and 255.
void ExpandBits(TIEBitmap& source, TIEBitmap& grey) {
    grey.Allocate(source.GetWidth(), source.GetHeight(), ie8g);
    for (int y = 0; y < source.GetHeight(); ++y) {
        const uint8_t* bits = source.GetScanLine(y);
        uint8_t* row = grey.GetScanLine(y);
        for (int x = 0; x < source.GetWidth(); ++x) row[x] = IEGetBit(bits, x) ? 255 : 0;
    }
    grey.UnmapAllRows();
}

// A grey plane into equal channels of an ie24RGB picture.
void WriteGreyAsColour(TIEBitmap& grey, TIEBitmap& dest) {
    dest.Allocate(grey.GetWidth(), grey.GetHeight(), ie24RGB);
    for (int y = 0; y < grey.GetHeight(); ++y) {
        const uint8_t* row = grey.GetScanLine(y);
        auto* out = reinterpret_cast<TBGRPixel*>(dest.GetScanLine(y));
        for (int x = 0; x < grey.GetWidth(); ++x) out[x] = TBGRPixel{row[x], row[x], row[x]};
    }
    dest.UnmapAllRows();
}

bool IsProjection(TResampleFilter filter) { return filter == rfProjectBW || filter == rfProjectWB; }
// Both IsConvolution and IEResampleFilters rely on the convolution filters being consecutive, from
// rfTriangle to rfLinear.
bool IsConvolution(TResampleFilter filter) { return filter >= rfTriangle && filter <= rfLinear; }

// Every pixel whose alpha is 0 becomes grey 128, so that it does not tint its neighbours.
void GreyTransparentPixels(TIEBitmap& bitmap) {
    TIEBitmap& alpha = *bitmap.GetAlphaChannel();
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        // Copies the alpha row before any colour in the row is rewritten.
        std::vector<uint8_t> alphaRow(alpha.GetScanLine(y), alpha.GetScanLine(y) + bitmap.GetWidth());
        auto* row = reinterpret_cast<TBGRPixel*>(bitmap.GetScanLine(y));
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            if (alphaRow[x] == 0) row[x] = TBGRPixel{128, 128, 128};
        }
    }
    bitmap.UnmapAllRows();
}

void ResampleColour(TIEBitmap& source, TIEBitmap& dest, TResampleFilter filter) {
    const TIEPixelFormat format = source.GetPixelFormat();
    if (filter == rfNone) {
        IEResampleNearest(source, dest);
    } else if (format == ie1g) {
        // Projections need an ie1g destination and other filters need ie24RGB, so dest is
        // reallocated only when its format differs.
        if (IsProjection(filter) && dest.GetPixelFormat() != ie1g) dest.Allocate(dest.GetWidth(), dest.GetHeight(), ie1g);
        if (!IsProjection(filter) && dest.GetPixelFormat() != ie24RGB) dest.Allocate(dest.GetWidth(), dest.GetHeight(), ie24RGB);
        IEResampleBWFiltered(source, dest, filter);
    } else if (format == ie24RGB) {
        IEResampleFiltered(source, dest, filter);
    } else if (format == ie8g) {
        IEResampleGrayFiltered(source, dest, filter);
    } else {
        // Other formats go through an ie24RGB copy. The result is then converted back to the
        // source format using dest's QuantizeColors setting, and assigned to dest.
        TIEBitmap work, result(dest.GetWidth(), dest.GetHeight(), ie24RGB);
        work.AssignImage(source);
        work.SetPixelFormat(ie24RGB);
        IEResampleFiltered(work, result, filter);
        result.QuantizeColors = dest.QuantizeColors;
        result.SetPixelFormat(format);
        dest.AssignImage(result);
    }
}

// A piece of a destination pixel's extent along one axis lying in one source pixel: the source
// index, the piece's length and the interpolation fraction at its far end.
struct AreaPiece {
    int index;
    double length;
    double fraction;
};

std::vector<std::vector<AreaPiece>> AreaPieces(int sourceSize, int destSize) {
    constexpr double kReached = 1e-4;
    // Splits each destination pixel's extent, from i × step to (i + 1) × step, into pieces lying
    // in single source pixels. The last extent ends exactly at sourceSize. Leftovers shorter than
    // kReached / 2 are dropped.
    const double step = static_cast<double>(sourceSize) / destSize;
    std::vector<std::vector<AreaPiece>> pieces(static_cast<size_t>(destSize));
    for (int i = 0; i < destSize; ++i) {
        const double end = i + 1 == destSize ? sourceSize : (i + 1) * step;
        double position = i * step;
        while (position < end - kReached / 2) {
            const int index = std::clamp(static_cast<int>(std::floor(position + 1e-9)), 0, sourceSize - 1);
            const double boundary = index + 1;
            // For source 3 to destination 2 (step 1.5), pixel 0 gets pieces {0, 1, 1.0} and {1,
            // 0.5, 0.5}, and pixel 1 gets {1, 0.5, 1.0} and {2, 1, 1.0}. A boundary within
            // kReached past the end counts as reached.
            const bool reachesSource = boundary <= end + kReached;
            const double pieceEnd = reachesSource ? std::min(boundary, end + kReached) : end;
            pieces[i].push_back(AreaPiece{index, pieceEnd - position, reachesSource ? 1.0 : end - index});
            position = pieceEnd;
        }
    }
    return pieces;
}

// The source rows of a picture in memory, a few at a time.
class RowWindow {
public:
    explicit RowWindow(TIEBitmap& bitmap) : bitmap_(bitmap) {}
    // Returns a copy of source row y, with y clamped to the picture. The cache keeps up to eight
    // rows and evicts the oldest loaded, whether or not it was used lately. A returned pointer
    // stays usable until its row is evicted, which takes more misses than the four rows
    // IEResampleBilinearBicubic fetches together.
    const TBGRPixel* Row(int y) {
        y = std::clamp(y, 0, bitmap_.GetHeight() - 1);
        for (auto& [index, row] : rows_) {
            if (index == y) return row.data();
        }
        if (rows_.size() == 8) rows_.erase(rows_.begin());
        const auto* line = reinterpret_cast<const TBGRPixel*>(bitmap_.GetScanLine(y));
        rows_.emplace_back(y, std::vector<TBGRPixel>(line, line + bitmap_.GetWidth()));
        return rows_.back().second.data();
    }

private:
    TIEBitmap& bitmap_;
    std::vector<std::pair<int, std::vector<TBGRPixel>>> rows_;
};

// One channel of the source near (x, rows[1]) interpolated towards the following pixels by the
// fractions l (horizontal) and g (vertical); rows holds the rows y - 1 .. y + 2.
double AreaSample(const std::array<const TBGRPixel*, 4>& rows, int width, int x, double l, double g, int c, bool bicubic) {
    // Columns are clamped into the row, and c picks blue (0), green (1) or red (2).
    auto value = [&](int row, int column) {
        const TBGRPixel p = rows[row + 1][std::clamp(column, 0, width - 1)];
        return c == 0 ? p.b : c == 1 ? p.g : p.r;
    };
    // The bilinear sample mixes x with x + 1 and row y with row y + 1.
    if (!bicubic) {
        auto line = [&](int row) { return (1 - l) * value(row, x) + l * value(row, x + 1); };
        return (1 - g) * line(0) + g * line(1);
    }
    // The bicubic sample first interpolates each of the four rows horizontally, truncating the
    // result to an integer, then interpolates those four values vertically.
    auto line = [&](int row) {
        return static_cast<int>(IECubicInterpolate(value(row, x - 1), value(row, x), value(row, x + 1), value(row, x + 2), l) + 1e-6);
    };
    return IECubicInterpolate(line(-1), line(0), line(1), line(2), g);
}

}  // namespace

// A triangle of support 1, which is 1 at 0 and falls to 0 at -1 and at 1.
double IEFilterLinear(double x) {
    if (x >= -1 && x < 0) return x + 1;
    if (x >= 0 && x < 1) return 1 - x;
    return 0;
}

const TIEResampleKernel& IEResampleFilters(TResampleFilter filter) {
    static const TIEResampleKernel kLinear{IEFilterLinear, 1.0};
    static const TIEResampleKernel kEngine[] = {
        {KernelOfFilter(kFilterTriangle).Function, KernelOfFilter(kFilterTriangle).Support},
        {KernelOfFilter(kFilterHermite).Function, KernelOfFilter(kFilterHermite).Support},
        {KernelOfFilter(kFilterBell).Function, KernelOfFilter(kFilterBell).Support},
        {KernelOfFilter(kFilterBSpline).Function, KernelOfFilter(kFilterBSpline).Support},
        {KernelOfFilter(kFilterLanczos).Function, KernelOfFilter(kFilterLanczos).Support},
        {KernelOfFilter(kFilterMitchell).Function, KernelOfFilter(kFilterMitchell).Support},
        {KernelOfFilter(kFilterNearest).Function, KernelOfFilter(kFilterNearest).Support},
    };
    if (filter == rfLinear) return kLinear;
    // Throws EInvalidArgument for any filter outside the convolution range.
    if (!IsConvolution(filter)) throw EInvalidArgument("No convolution kernel for this resampling filter");
    return kEngine[filter - rfTriangle];
}

double IECubicInterpolate(int p0, int p1, int p2, int p3, double t) {
    // The cubic convolution kernel with a = -1. At t = 0 the result equals p1 and at t = 1 it
    // equals p2.
    auto k = [](double x) {
        x = std::abs(x);
        if (x < 1) return x * x * x - 2 * x * x + 1;
        if (x < 2) return -x * x * x + 5 * x * x - 8 * x + 4;
        return 0.0;
    };
    const double value = p0 * k(t + 1) + p1 * k(t) + p2 * k(t - 1) + p3 * k(t - 2);
    return std::clamp(value, 0.0, 255.0);
}

void IEResampleBitmap(TIEBitmap& source, TIEBitmap& dest, TResampleFilter filter) {
    if (source.IsEmpty() || dest.GetWidth() == 0 || dest.GetHeight() == 0) return;
    TIEBitmap* input = &source;
    TIEBitmap greyed;
    // Only an ie24RGB source with alpha is greyed, and in a copy, so the caller's pixels stay as
    // they were.
    if (source.HasAlphaChannel() && source.GetPixelFormat() == ie24RGB) {
        greyed.Assign(source);
        GreyTransparentPixels(greyed);
        input = &greyed;
    }
    ResampleColour(*input, dest, filter);
    if (!source.HasAlphaChannel()) return;
    TIEBitmap& sourceAlpha = *source.GetAlphaChannel();
    TIEBitmap& destAlpha = *dest.GetAlphaChannel();
    // The alpha plane is resampled on its own: nearest for rfNone, the grey path otherwise.
    if (filter == rfNone) IEResampleNearest(sourceAlpha, destAlpha);
    else IEResampleGrayFiltered(sourceAlpha, destAlpha, filter);
    destAlpha.SetFull(sourceAlpha.Full());
}

void IEResampleNearest(TIEBitmap& source, TIEBitmap& dest) {
    const int sw = source.GetWidth(), sh = source.GetHeight(), dw = dest.GetWidth(), dh = dest.GetHeight();
    if (sw == 0 || sh == 0 || dw == 0 || dh == 0 || source.GetPixelFormat() != dest.GetPixelFormat()) return;
    const int bits = source.GetBitCount();
    const size_t bytes = static_cast<size_t>(bits / 8);
    const double xRatio = static_cast<double>(sw) / dw, yRatio = static_cast<double>(sh) / dh;
    std::vector<int> columns(static_cast<size_t>(dw));
    // Maps each destination column to the truncated source column. For 3 to 5 (ratio 0.6) the
    // columns are 0, 0, 1, 1 and 2.
    for (int i = 0; i < dw; ++i) columns[i] = std::min(static_cast<int>(i * xRatio), sw - 1);
    std::vector<uint8_t> row(static_cast<size_t>(source.GetRowLen()));
    int loaded = -1;
    for (int j = 0; j < dh; ++j) {
        const int sy = std::min(static_cast<int>(j * yRatio), sh - 1);
        // A source row is copied into the buffer only when the mapped row changes.
        if (sy != loaded) {
            std::memcpy(row.data(), source.GetScanLine(sy), row.size());
            loaded = sy;
        }
        uint8_t* out = dest.GetScanLine(j);
        for (int i = 0; i < dw; ++i) {
            if (bits == 1) IESetBit(out, i, IEGetBit(row.data(), columns[i]));
            else std::memcpy(out + i * bytes, row.data() + columns[i] * bytes, bytes);
        }
    }
    dest.UnmapAllRows();
    // Copies the palette entry by entry.
    for (int i = 0; i < source.GetPaletteLength(); ++i) {
        TBGRPixel entry;
        source.GetPaletteEntry(i, entry);
        dest.SetPaletteEntry(i, entry.Packed());
    }
}

void IEResampleFiltered(TIEBitmap& source, TIEBitmap& dest, TResampleFilter filter) {
    // Only ie24RGB to ie24RGB is handled. Any other filter, such as rfNone, leaves dest as it was.
    if (source.GetPixelFormat() != ie24RGB || dest.GetPixelFormat() != ie24RGB) return;
    if (IsConvolution(filter)) Convolve(source, dest, IEResampleFilters(filter));
    else if (filter == rfFastLinear) IEResampleFastLinear(source, dest);
    else if (filter == rfBilinear || filter == rfBicubic) IEResampleBilinearBicubic(source, dest, filter == rfBicubic);
    else if (IsProjection(filter)) IEResampleProject(source, dest, filter == rfProjectWB);
}

void IEResampleBilinearBicubic(TIEBitmap& source, TIEBitmap& dest, bool bicubic) {
    if (source.GetPixelFormat() != ie24RGB || dest.GetPixelFormat() != ie24RGB || source.IsEmpty() || dest.IsEmpty()) return;
    const int sw = source.GetWidth(), sh = source.GetHeight(), dw = dest.GetWidth(), dh = dest.GetHeight();
    const double gx = static_cast<double>(sw) / dw, gy = static_cast<double>(sh) / dh;
    // Interpolation fractions are used only along enlarged axes; a reduced axis averages the
    // pieces.
    const bool enlargeX = gx < 1, enlargeY = gy < 1;
    const auto columns = AreaPieces(sw, dw);
    const auto rows = AreaPieces(sh, dh);
    RowWindow window(source);
    for (int j = 0; j < dh; ++j) {
        auto* out = reinterpret_cast<TBGRPixel*>(dest.GetScanLine(j));
        for (int i = 0; i < dw; ++i) {
            std::array<double, 3> sums{};
            for (const AreaPiece& v : rows[j]) {
                const std::array<const TBGRPixel*, 4> lines = {window.Row(v.index - 1), window.Row(v.index),
                                                               window.Row(v.index + 1), window.Row(v.index + 2)};
                for (const AreaPiece& h : columns[i]) {
                    const double area = v.length * h.length;
                    const double l = enlargeX ? h.fraction : 0, g = enlargeY ? v.fraction : 0;
                    // Each piece adds its sample weighted by its area. For 2 to 4 columns, pixel 0
                    // has the piece {0, 0.5, 0.5} and samples halfway between sources 0 and 1.
                    // Pixel 1 has {0, 0.5, 1.0} and samples source 1. Dividing the area 0.5 by gx
                    // = 0.5 gives a full weight.
                    for (int c = 0; c < 3; ++c) sums[c] += area * AreaSample(lines, sw, h.index, l, g, c, bicubic);
                }
            }
            // The small addition keeps flat areas flat against rounding in the sums.
            auto channel = [&](int c) { return static_cast<uint8_t>(IEClampByte(static_cast<int>(sums[c] / (gx * gy) + 1e-6))); };
            out[i] = TBGRPixel{channel(0), channel(1), channel(2)};
        }
    }
    dest.UnmapAllRows();
}

void IEResampleGrayFiltered(TIEBitmap& source, TIEBitmap& dest, TResampleFilter filter) {
    // Requires 8 bits on both sides. Convolution filters use their kernel, rfNone does nothing,
    // and any other filter uses the fast linear stretch.
    if (source.GetBitCount() != 8 || dest.GetBitCount() != 8) return;
    if (IsConvolution(filter)) Convolve(source, dest, IEResampleFilters(filter));
    else if (filter != rfNone) IEResampleFastLinear(source, dest);
}

void IEResampleBWFiltered(TIEBitmap& source, TIEBitmap& dest, TResampleFilter filter) {
    if (source.GetPixelFormat() != ie1g || source.IsEmpty() || dest.GetWidth() == 0 || dest.GetHeight() == 0) return;
    if (IsProjection(filter)) {
        IEResampleProject(source, dest, filter == rfProjectWB);
        return;
    }
    const double rx = static_cast<double>(dest.GetWidth()) / source.GetWidth();
    const double ry = static_cast<double>(dest.GetHeight()) / source.GetHeight();
    // An unchanged size with a non-convolution filter is a plain copy.
    if (!IsConvolution(filter) && rx == 1 && ry == 1) {
        dest.Assign(source);
        return;
    }
    // When both axes shrink, a non-convolution filter counts set bits per cell over the whole
    // picture instead.
    if (!IsConvolution(filter) && rx < 1 && ry < 1) {
        IEShrinkBWToGray(source, 0, 0, source.GetWidth() - 1, source.GetHeight() - 1, dest);
        return;
    }
    // Otherwise the bits are expanded to grey levels 0 and 255, scaled, and written out as equal
    // ie24RGB channels.
    TIEBitmap grey, scaled(dest.GetWidth(), dest.GetHeight(), ie8g);
    ExpandBits(source, grey);
    if (IsConvolution(filter)) {
        Convolve(grey, scaled, IEResampleFilters(filter));
    } else {
        FastLinearPasses(grey, scaled, 1);
    }
    WriteGreyAsColour(scaled, dest);
}

void IEResampleFastLinear(TIEBitmap& source, TIEBitmap& dest) {
    // Returns when the channel counts differ. An equal size is simply copied.
    if (source.IsEmpty() || dest.IsEmpty() || ChannelsOf(source) != ChannelsOf(dest)) return;
    if (source.GetWidth() == dest.GetWidth() && source.GetHeight() == dest.GetHeight()) {
        dest.AssignImage(source);
        return;
    }
    FastLinearPasses(source, dest, ChannelsOf(source));
}

void IEResampleProject(TIEBitmap& source, TIEBitmap& dest, bool keepWhite) {
    const TIEPixelFormat format = source.GetPixelFormat();
    if ((format != ie1g && format != ie24RGB) || source.IsEmpty() || dest.GetWidth() == 0 || dest.GetHeight() == 0) return;
    if (dest.GetPixelFormat() != ie1g) dest.Allocate(dest.GetWidth(), dest.GetHeight(), ie1g);
    const int sw = source.GetWidth(), sh = source.GetHeight(), dw = dest.GetWidth(), dh = dest.GetHeight();
    const double sx = static_cast<double>(sw) / dw, sy = static_cast<double>(sh) / dh;
    std::vector<int> columns(static_cast<size_t>(dw));
    // Destination column k covers source columns columns[k - 1] through columns[k], and column 0
    // covers only source column 0; rows are mapped the same way. For 8 to 4, the columns are 0, 2,
    // 4 and 6, so k = 2 covers source 2..4.
    for (int k = 0; k < dw; ++k) columns[k] = std::min(static_cast<int>(sx * k), sw - 1);
    auto decisive = [&](const uint8_t* row, int x) {
        if (format == ie1g) return IEGetBit(row, x) == keepWhite;
        const TBGRPixel c = reinterpret_cast<const TBGRPixel*>(row)[x];
        // In an ie24RGB source, only a pixel whose channels are all above 128 (or, for black, all
        // below 128) counts.
        return keepWhite ? c.r > 128 && c.g > 128 && c.b > 128 : c.r < 128 && c.g < 128 && c.b < 128;
    };
    std::vector<uint8_t> flags(static_cast<size_t>(dw));
    for (int j = 0; j < dh; ++j) {
        std::fill(flags.begin(), flags.end(), 0);
        const int firstRow = j == 0 ? 0 : std::min(static_cast<int>(sy * (j - 1)), sh - 1);
        const int lastRow = j == 0 ? 0 : std::min(static_cast<int>(sy * j), sh - 1);
        for (int y = firstRow; y <= lastRow; ++y) {
            const uint8_t* row = source.GetScanLine(y);
            for (int k = 0; k < dw; ++k) {
                const int first = k == 0 ? 0 : columns[k - 1];
                const int last = k == 0 ? 0 : columns[k];
                for (int x = first; x <= last && !flags[k]; ++x) flags[k] = decisive(row, x);
            }
        }
        uint8_t* out = dest.GetScanLine(j);
        // A cell with any decisive pixel takes the kept colour; every other cell takes the
        // opposite colour.
        for (int k = 0; k < dw; ++k) IESetBit(out, k, flags[k] ? keepWhite : !keepWhite);
    }
    dest.UnmapAllRows();
}

void IEShrinkBWToGray(TIEBitmap& source, int x0, int y0, int x1, int y1, TIEBitmap& dest) {
    const int sw = source.GetWidth(), sh = source.GetHeight(), dw = dest.GetWidth(), dh = dest.GetHeight();
    if (sw == 0 || sh == 0 || dw == 0 || dh == 0 || source.GetPixelFormat() != ie1g) return;
    if (dest.GetPixelFormat() != ie24RGB) dest.Allocate(dw, dh, ie24RGB);
    // fx and fy are source pixels per destination pixel over the inclusive area x0..x1 and y0..y1.
    const double fx = static_cast<double>(x1 - x0 + 1) / dw, fy = static_cast<double>(y1 - y0 + 1) / dh;
    const int ty = static_cast<int>(fy);
    for (int i = 0; i < dh; ++i) {
        const int firstRow = std::clamp(static_cast<int>(fy * i - fy / 2), 0, sh - 1) + y0;
        const int lastRow = std::clamp(static_cast<int>(ty / 2.0 + fy * i), 0, sh - 1) + y0;
        std::vector<int> set(static_cast<size_t>(dw)), cells(static_cast<size_t>(dw));
        for (int y = std::max(firstRow, 0); y <= std::min(lastRow, sh - 1); ++y) {
            const uint8_t* row = source.GetScanLine(y);
            for (int k = 0; k < dw; ++k) {
                // Each window is centred on fx × k, half a cell to each side, and clamped. With fx
                // = 4 and k = 2 it runs from int(8 - 2) = 6 to int(2 + 8) = 10, five columns.
                const int first = std::clamp(x0 + static_cast<int>(fx * k - fx / 2), 0, sw - 1);
                const int last = std::clamp(x0 + static_cast<int>(fx / 2 + fx * k), 0, sw - 1);
                for (int x = first; x <= last; ++x) {
                    set[k] += IEGetBit(row, x);
                    ++cells[k];
                }
            }
        }
        auto* out = reinterpret_cast<TBGRPixel*>(dest.GetScanLine(i));
        for (int k = 0; k < dw; ++k) {
            // The share of set bits times 255, truncated, with set bits counting as white. A cell
            // that received no samples stays 0.
            const auto level = static_cast<uint8_t>(cells[k] ? set[k] * 255 / cells[k] : 0);
            out[k] = TBGRPixel{level, level, level};
        }
    }
    dest.UnmapAllRows();
}

}  // namespace vantrel
