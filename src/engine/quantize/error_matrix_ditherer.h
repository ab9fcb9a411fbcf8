#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/quantize/dither_engine.h"

namespace vantrel {

// The weights with which an error-matrix engine spreads a pixel's error: Weights[row][kMaxReach
// + offset] for the pixel offset columns ahead (in the direction of travel) in this row (row 0)
// or a later row, for offsets within Reach; the sum of the spread errors is divided by Divisor
// when used.
struct TDiffusionMatrix {
    static constexpr int kMaxRows = 4;
    static constexpr int kMaxReach = 3;
    int32_t Divisor;
    int Rows;
    int Reach;
    std::array<std::array<int32_t, 2 * kMaxReach + 1>, kMaxRows> Weights;
};

// Error diffusion over several rows by a fixed matrix of weights.
class TErrorMatrixDitherer : public TDitherEngine {
public:
    TErrorMatrixDitherer(int32_t width, TColorLookup& lookup, const TDiffusionMatrix& matrix);
    uint8_t DitherPixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t& r, uint8_t& g, uint8_t& b, int32_t strength) override;
    void StartNextRow() override;

private:
    void SpreadError(int channel, int32_t error);

    const TDiffusionMatrix& matrix_;
    int32_t entry_;
    // Per channel, the error rows: this line first. Each row has Width + 2 x reach entries.
    std::array<std::vector<std::vector<int32_t>>, 3> rows_;
};

// The three 5 x 3 matrices.
class T5by3Ditherer : public TErrorMatrixDitherer {
    using TErrorMatrixDitherer::TErrorMatrixDitherer;
};
class TStuckiDitherer : public T5by3Ditherer {
public:
    TStuckiDitherer(int32_t width, TColorLookup& lookup);
};
class TSierraDitherer : public T5by3Ditherer {
public:
    TSierraDitherer(int32_t width, TColorLookup& lookup);
};
class TJaJuNiDitherer : public T5by3Ditherer {
public:
    TJaJuNiDitherer(int32_t width, TColorLookup& lookup);
};
// Stevenson-Arce: four rows, reach 3.
class TSteveArcheDitherer : public TErrorMatrixDitherer {
public:
    TSteveArcheDitherer(int32_t width, TColorLookup& lookup);
};
class TBurkesDitherer : public TErrorMatrixDitherer {
public:
    TBurkesDitherer(int32_t width, TColorLookup& lookup);
};

}  // namespace vantrel
