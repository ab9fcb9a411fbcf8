/*
 * Median-cut quantisation on colours reduced to 5 bits per channel. The constructor counts a
 * histogram of cells, with per-channel level counts, and starts from one box over all cells. It
 * then repeatedly splits the box with the largest error until enough boxes exist or none can be
 * split. The boxes are sorted by the sum of their rounded mean levels, and each becomes a palette
 * entry whose index is written into lookup_ for every cell it covers. All steps share histogram_,
 * boxes_ and pixelCount_, so BuildHistogram must run before any statistics.
 */
#include "engine/quantize/median_cut.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

// The score of a channel whose split failed; a split is taken only below it.
constexpr double kNoSplitScore = 17523.6;

// In the default rounding mode, ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

TMedianCut::TMedianCut(const TBgrPictureView& picture, int32_t wanted)
    : histogram_(kCells, 0), boxes_(kMaxColors), lookup_(kCells, 0) {
    wanted = std::clamp(wanted, 1, kMaxColors);
    BuildHistogram(picture);
    TColorBox& first = boxes_[0];
    first.Low = {0, 0, 0};
    // High bounds are exclusive here and throughout.
    first.High = {kLevels, kLevels, kLevels};
    first.Count = pixelCount_;
    ComputeStatistics(first);

    int count = 1;
    while (count < wanted) {
        const int chosen = ChooseBoxToSplit(count);
        // Every box has zero error, from a single colour or a failed split, so no further split is
        // possible.
        if (chosen < 0) break;
        if (SplitBox(boxes_[chosen], boxes_[count])) {
            ++count;
        } else {
            // Zeroing the error removes the box from later choices, so the loop ends.
            boxes_[chosen].Error = 0;
        }
    }
    // Sorting before the palette is built makes the palette order, and so the lookup indices,
    // follow the sort key.
    SortBoxes(0, count - 1);
    BuildPaletteAndLookup(count);
}

void TMedianCut::BuildHistogram(const TBgrPictureView& picture) {
    TColorBox& first = boxes_[0];
    for (int32_t y = 0; y < picture.Height; ++y) {
        const TRGBTriple* row = picture.Row(y);
        for (int32_t x = 0; x < picture.Width; ++x) {
            // Counts go straight into box 0's marginals, since they describe the first box.
            const int red = row[x].rgbtRed >> 3, green = row[x].rgbtGreen >> 3, blue = row[x].rgbtBlue >> 3;
            ++histogram_[Cell(red, green, blue)];
            ++first.Marginal[0][red];
            ++first.Marginal[1][green];
            ++first.Marginal[2][blue];
        }
    }
    // An empty picture leaves pixelCount_ at 0, and the first box then gets no statistics.
    pixelCount_ = picture.Width > 0 && picture.Height > 0 ? int64_t{picture.Width} * picture.Height : 0;
}

void TMedianCut::ComputeStatistics(TColorBox& box) const {
    box.Error = 0;
    box.Mean = {0, 0, 0};
    if (box.Count == 0) return;
    for (int c = 0; c < 3; ++c) {
        double sum = 0, squares = 0;
        for (int j = box.Low[c]; j < box.High[c]; ++j) {
            const double count = static_cast<double>(box.Marginal[c][j]);
            sum += j * count;
            squares += static_cast<double>(j) * j * count;
        }
        const double mean = sum / static_cast<double>(box.Count);
        box.Mean[c] = mean;
        // Each channel adds its sum of squared deviations, which is Count times the variance.
        // Dividing by the picture's pixel count puts every box's error on the same scale.
        box.Error += squares - mean * mean * static_cast<double>(box.Count);
    }
    box.Error /= static_cast<double>(pixelCount_);
}

int TMedianCut::ChooseBoxToSplit(int count) const {
    int chosen = -1;
    double largest = 0;
    for (int i = 0; i < count; ++i) {
        // The comparison is strictly greater, so the first box wins ties and a box with zero error
        // is never chosen.
        if (boxes_[i].Error > largest) {
            largest = boxes_[i].Error;
            chosen = i;
        }
    }
    return chosen;
}

bool TMedianCut::SplitBox(TColorBox& box, TColorBox& upper) const {
    // A box with no error or no pixels is not split. Otherwise, of the channels that split, the
    // one whose halves have the lowest combined error wins, and only if that sum is below
    // kNoSplitScore.
    if (box.Error == 0 || box.Count == 0) return false;
    TColorBox bestLower, bestUpper, lower, candidate;
    double bestScore = kNoSplitScore;
    for (int c = 0; c < 3; ++c) {
        if (!SplitChannel(box, c, lower, candidate)) continue;
        const double score = lower.Error + candidate.Error;
        if (score < bestScore) {
            bestScore = score;
            bestLower = lower;
            bestUpper = candidate;
        }
    }
    if (bestScore >= kNoSplitScore) return false;
    box = bestLower;
    upper = bestUpper;
    return true;
}

bool TMedianCut::SplitChannel(const TColorBox& box, int channel, TColorBox& lower, TColorBox& upper) const {
    const int low = box.Low[channel], high = box.High[channel];
    if (high - low == 1) return false;
    const double mean = box.Mean[channel];
    const double total = static_cast<double>(box.Count);
    const auto& marginal = box.Marginal[channel];
    // Cuts are tried from the rounded midpoint of the low bound and the mean to that of the mean
    // and the high bound. For example, low 4, high 20 and mean 10.4 try cuts 7 to 15.
    const int start = RoundHalfEven((low + mean) / 2);
    const int stop = std::min(RoundHalfEven((mean + high) / 2), kLevels - 1);
    int64_t below = 0;
    for (int j = low; j < start; ++j) below += marginal[j];

    double bestScore = -1, partialMean = 0;
    int best = -1;
    int64_t lowerCount = 0;
    for (int j = start; j <= stop; ++j) {
        below += marginal[j];
        // A cut that would leave nothing above ends the scan.
        if (below == box.Count) break;
        partialMean += static_cast<double>(marginal[j]) * j / total;
        const double deviation = mean - partialMean;
        // The score grows with the ratio of pixels below to pixels above and with the squared gap
        // between the box mean and the running partial mean. The highest score wins, the first on
        // ties.
        const double score = static_cast<double>(below) / static_cast<double>(box.Count - below) * deviation * deviation;
        if (score > bestScore) {
            best = j;
            lowerCount = below;
            bestScore = score;
        }
    }
    if (best < 0) return false;

    lower = box;
    lower.High[channel] = best + 1;
    lower.Count = lowerCount;
    upper = box;
    upper.Low[channel] = best + 1;
    upper.Count = box.Count - lowerCount;
    if (lower.Count == 0 || upper.Count == 0) return false;

    // Only the lower half is recounted from the histogram; the upper half's marginals are the
    // difference, which spares a pass over its cells.
    RecountMarginals(lower);
    for (int c = 0; c < 3; ++c) {
        for (int j = 0; j < kLevels; ++j) upper.Marginal[c][j] = box.Marginal[c][j] - lower.Marginal[c][j];
    }
    // Each bound shrinks to its outermost non-empty level, so later statistics, splits and lookup
    // cells cover only occupied levels.
    Tighten(lower);
    Tighten(upper);
    ComputeStatistics(lower);
    ComputeStatistics(upper);
    return true;
}

void TMedianCut::RecountMarginals(TColorBox& box) const {
    for (auto& marginal : box.Marginal) marginal.fill(0);
    for (int red = box.Low[0]; red < box.High[0]; ++red) {
        for (int green = box.Low[1]; green < box.High[1]; ++green) {
            for (int blue = box.Low[2]; blue < box.High[2]; ++blue) {
                const int64_t count = histogram_[Cell(red, green, blue)];
                box.Marginal[0][red] += count;
                box.Marginal[1][green] += count;
                box.Marginal[2][blue] += count;
            }
        }
    }
}

void TMedianCut::Tighten(TColorBox& box) {
    for (int c = 0; c < 3; ++c) {
        const auto& marginal = box.Marginal[c];
        int low = box.Low[c], high = box.High[c];
        while (low < high && marginal[low] == 0) ++low;
        while (high > low && marginal[high - 1] == 0) --high;
        box.Low[c] = low;
        box.High[c] = high;
    }
}

int TMedianCut::SortKey(const TColorBox& box) {
    return RoundHalfEven(box.Mean[0]) + RoundHalfEven(box.Mean[1]) + RoundHalfEven(box.Mean[2]);
}

// Quicksort on the middle element as pivot; the order of equal keys follows from its swaps.
void TMedianCut::SortBoxes(int left, int right) {
    while (left < right) {
        int i = left, j = right;
        const int pivot = SortKey(boxes_[(left + right) / 2]);
        while (i <= j) {
            while (SortKey(boxes_[i]) < pivot) ++i;
            while (SortKey(boxes_[j]) > pivot) --j;
            if (i <= j) std::swap(boxes_[i++], boxes_[j--]);
        }
        if (left < j) SortBoxes(left, j);
        left = i;
    }
}

void TMedianCut::BuildPaletteAndLookup(int count) {
    palette_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const TColorBox& box = boxes_[i];
        // Means are in 5-bit levels, so rounding and multiplying by 8 gives the byte: a mean red
        // of 12.6 becomes 13 x 8 = 104. The triple is stored blue, green, red.
        palette_[i] = TRGBTriple{static_cast<uint8_t>(RoundHalfEven(box.Mean[2]) * 8),
                                 static_cast<uint8_t>(RoundHalfEven(box.Mean[1]) * 8),
                                 static_cast<uint8_t>(RoundHalfEven(box.Mean[0]) * 8)};
        // Every cell of the box gets the box's index; cells that no box covers keep index 0.
        for (int red = box.Low[0]; red < box.High[0]; ++red) {
            for (int green = box.Low[1]; green < box.High[1]; ++green) {
                for (int blue = box.Low[2]; blue < box.High[2]; ++blue) lookup_[Cell(red, green, blue)] = static_cast<uint8_t>(i);
            }
        }
    }
}

}  // namespace vantrel
