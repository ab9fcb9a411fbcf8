/*
 * Applies and reverses the five PNG row filters byte by byte, offset being the bytes per pixel the
 * predictions reach back over. Unfilter restores one row in place; TRowFilter keeps the previous
 * raw row between calls and, per row, picks the allowed filter whose output has the most runs of
 * equal bytes.
 */
#include "formats/png/png_filters.h"

#include <cstdlib>

#include "formats/png/png_error.h"

namespace vantrel {

namespace {

bool Allows(TFilters filters, int filterType) { return (filters & (1 << filterType)) != 0; }

uint8_t Predictor(int filterType, uint8_t left, uint8_t up, uint8_t upperLeft) {
    switch (filterType) {
        case ftSub: return left;
        case ftUp: return up;
        // The sum is taken in int, so 200 and 100 average to 150 without wrapping.
        case ftAverage: return static_cast<uint8_t>((left + up) / 2);
        case ftPaeth: return PaethPredictor(left, up, upperLeft);
        default: return 0;
    }
}

// Positions k >= 4 whose byte equals each of the four bytes before it.
int RunScore(const uint8_t* row, int64_t count) {
    // A run of 8 equal bytes scores 4, at positions 4 to 7.
    int score = 0;
    for (int64_t k = 4; k < count; ++k) {
        const uint8_t value = row[k];
        if (row[k - 1] == value && row[k - 2] == value && row[k - 3] == value && row[k - 4] == value) ++score;
    }
    return score;
}

}  // namespace

uint8_t PaethPredictor(uint8_t left, uint8_t up, uint8_t upperLeft) {
    const int p = left + up - upperLeft;
    const int toLeft = std::abs(p - left);
    const int toUp = std::abs(p - up);
    const int toUpperLeft = std::abs(p - upperLeft);
    // Ties go to left, then up; left 10, up 20, upper-left 15 give p 15 and distances 5, 5 and 0,
    // so upper-left wins.
    if (toLeft <= toUp && toLeft <= toUpperLeft) return left;
    if (toUp <= toUpperLeft) return up;
    return upperLeft;
}

void Unfilter(uint8_t filterType, uint8_t* row, int64_t count, int offset, const uint8_t* previousRow) {
    if (filterType > ftPaeth) {
        RaisePNGError("The image could not be loaded because it uses an unknown set of filter types.");
    }
    if (filterType == ftNone) return;
    // Bytes before offset use 0 for left and upper-left; left bytes were restored earlier in this
    // loop, which the in-place work relies on.
    for (int64_t k = 0; k < count; ++k) {
        const uint8_t left = k >= offset ? row[k - offset] : 0;
        const uint8_t upperLeft = k >= offset ? previousRow[k - offset] : 0;
        row[k] = static_cast<uint8_t>(row[k] + Predictor(filterType, left, previousRow[k], upperLeft));
    }
}

TRowFilter::TRowFilter(TFilters filters, int64_t count, int offset)
    : filters_(filters | 1), count_(count), offset_(offset), previous_(static_cast<size_t>(count)) {
    for (int type = ftNone; type <= ftPaeth; ++type) {
        if (Allows(filters_, type)) rows_[type].resize(static_cast<size_t>(count));
    }
}

uint8_t TRowFilter::ChooseFilter(const uint8_t* row) {
    for (int type = ftSub; type <= ftPaeth; ++type) {
        if (!Allows(filters_, type)) continue;
        uint8_t* filtered = rows_[type].data();
        for (int64_t k = 0; k < count_; ++k) {
            const uint8_t left = k >= offset_ ? row[k - offset_] : 0;
            const uint8_t upperLeft = k >= offset_ ? previous_[k - offset_] : 0;
            filtered[k] = static_cast<uint8_t>(row[k] - Predictor(type, left, previous_[k], upperLeft));
        }
    }
    // The raw row becomes previous only after every prediction has used the old one.
    std::copy_n(row, count_, previous_.begin());
    std::copy_n(row, count_, rows_[ftNone].begin());
    uint8_t best = ftNone;
    int bestScore = 0;
    for (int type = ftNone; type <= ftPaeth; ++type) {
        if (!Allows(filters_, type)) continue;
        const int score = RunScore(rows_[type].data(), count_);
        // Only a strictly higher score wins, so ties go to the lower type and a row without runs
        // keeps the initial type.
        if (score > bestScore) {
            best = static_cast<uint8_t>(type);
            bestScore = score;
        }
    }
    return best;
}

}  // namespace vantrel
