/*
 * Spreads each pixel's error over several rows with a fixed weight matrix. Each channel keeps one
 * error row per matrix row, padded by Reach entries on both sides. DitherPixel reads the current
 * row at entry_, SpreadError adds into that row and the later ones, and StartNextRow clears and
 * rotates the rows so each becomes current in turn. Strength is passed on but not used.
 */
#include "engine/quantize/error_matrix_ditherer.h"

#include <algorithm>

namespace vantrel {
namespace {

// Each row lists the weights of the offsets -3 to +3.
constexpr TDiffusionMatrix kStucki{42, 3, 2, {{{0, 0, 0, 0, 8, 4, 0}, {0, 2, 4, 8, 4, 2, 0}, {0, 1, 2, 4, 2, 1, 0}}}};
// As in every matrix here, the weights add up to the divisor: 8 + 17 + 7 = 32.
constexpr TDiffusionMatrix kSierra{32, 3, 2, {{{0, 0, 0, 0, 5, 3, 0}, {0, 2, 4, 5, 4, 2, 0}, {0, 0, 2, 3, 2, 0, 0}}}};
constexpr TDiffusionMatrix kJaJuNi{48, 3, 2, {{{0, 0, 0, 0, 7, 5, 0}, {0, 3, 5, 7, 5, 3, 0}, {0, 1, 3, 5, 3, 1, 0}}}};
constexpr TDiffusionMatrix kBurkes{32, 2, 2, {{{0, 0, 0, 0, 8, 4, 0}, {0, 2, 4, 8, 4, 2, 0}}}};
// Four rows of alternating weights: 32 + 84 + 50 + 34 = 200.
constexpr TDiffusionMatrix kSteveArche{
    200, 4, 3, {{{0, 0, 0, 0, 0, 32, 0}, {12, 0, 26, 0, 30, 0, 16}, {0, 12, 0, 26, 0, 12, 0}, {5, 0, 12, 0, 12, 0, 5}}}};

}  // namespace

TErrorMatrixDitherer::TErrorMatrixDitherer(int32_t width, TColorLookup& lookup, const TDiffusionMatrix& matrix)
    : TDitherEngine(width, lookup), matrix_(matrix), entry_(matrix.Reach) {
    // entry_ starts at Reach, the first real column. Reach spare entries at each end keep every
    // offset up to Reach from any column inside the row.
    const size_t entries = static_cast<size_t>(std::max(width, 0)) + 2 * static_cast<size_t>(matrix.Reach);
    for (auto& channelRows : rows_) channelRows.assign(static_cast<size_t>(matrix.Rows), std::vector<int32_t>(entries, 0));
}

uint8_t TErrorMatrixDitherer::DitherPixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t& r, uint8_t& g, uint8_t& b,
                                          int32_t strength) {
    const uint8_t input[3] = {red, green, blue};
    uint8_t value[3];
    for (int c = 0; c < 3; ++c) {
        // Half the divisor is added before dividing. Under Stucki, 63 gives (63 + 21) / 42 = 2,
        // and -63 gives -42 / 42 = -1.
        const int32_t carried = (rows_[c][0][entry_] + matrix_.Divisor / 2) / matrix_.Divisor;
        value[c] = static_cast<uint8_t>(std::clamp(input[c] + carried, 0, 255));
    }
    const uint8_t index = TDitherEngine::DitherPixel(value[0], value[1], value[2], r, g, b, strength);
    const uint8_t mapped[3] = {r, g, b};
    for (int c = 0; c < 3; ++c) {
        const int32_t error = value[c] - mapped[c];
        if (error != 0) SpreadError(c, error);
    }
    entry_ += Direction;
    return index;
}

void TErrorMatrixDitherer::SpreadError(int channel, int32_t error) {
    const int reach = matrix_.Reach;
    for (int row = 0; row < matrix_.Rows; ++row) {
        std::vector<int32_t>& errors = rows_[channel][row];
        for (int offset = -reach; offset <= reach; ++offset) {
            const int32_t weight = matrix_.Weights[row][TDiffusionMatrix::kMaxReach + offset];
            // Offsets count in the direction of travel, so on a right-to-left row a positive
            // offset points left.
            if (weight != 0) errors[entry_ + offset * Direction] += error * weight;
        }
    }
}

void TErrorMatrixDitherer::StartNextRow() {
    for (auto& channelRows : rows_) {
        // The finished row is zeroed and rotated to the back, where it becomes the farthest row.
        // The next row, already holding spread errors, moves to the front.
        std::fill(channelRows.front().begin(), channelRows.front().end(), 0);
        std::rotate(channelRows.begin(), channelRows.begin() + 1, channelRows.end());
    }
    TDitherEngine::StartNextRow();
    // The base call has already reset Column, so entry_ points at the new row's first pixel past
    // the padding.
    entry_ = Column + matrix_.Reach;
}

TStuckiDitherer::TStuckiDitherer(int32_t width, TColorLookup& lookup) : T5by3Ditherer(width, lookup, kStucki) {}
TSierraDitherer::TSierraDitherer(int32_t width, TColorLookup& lookup) : T5by3Ditherer(width, lookup, kSierra) {}
TJaJuNiDitherer::TJaJuNiDitherer(int32_t width, TColorLookup& lookup) : T5by3Ditherer(width, lookup, kJaJuNi) {}
TSteveArcheDitherer::TSteveArcheDitherer(int32_t width, TColorLookup& lookup) : TErrorMatrixDitherer(width, lookup, kSteveArche) {}
TBurkesDitherer::TBurkesDitherer(int32_t width, TColorLookup& lookup) : TErrorMatrixDitherer(width, lookup, kBurkes) {}

}  // namespace vantrel
