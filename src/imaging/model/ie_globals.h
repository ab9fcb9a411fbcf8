#pragma once
#include <array>
#include <cstdint>

namespace vantrel {

// Library-wide values of the imaging library, built on first use.

// Percentages of the colour-to-grey conversion: grey = (R × Red + G × Green + B × Blue) div 100.
struct TIEGrayWeights {
    int32_t Red = 21;
    int32_t Green = 71;
    int32_t Blue = 8;
};
TIEGrayWeights& IEGrayWeights();
// grey8 of a colour with the library's weights.
int IEGray8(int red, int green, int blue);

// Memory threshold of new bitmaps; -1 lets each bitmap use half the free physical memory.
int32_t& IEDefaultMemoryThreshold();

// Entry i = Round(64 - cos(i × π / 255) × 64), halves to even: a smooth ramp 0..128.
const std::array<int32_t, 256>& IECosineTable();

// Resolution given to pictures that carry none, in dots per inch.
struct TIEResolution {
    int32_t X = 300;
    int32_t Y = 300;
};
TIEResolution& IEDefaultResolution();

}  // namespace vantrel
