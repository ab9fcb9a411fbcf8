/*
 * Keeps the library-wide settings as function-local statics shared by every caller, and builds the
 * cosine ramp once on first use.
 */
#include "imaging/model/ie_globals.h"

#include <cfenv>
#include <cmath>
#include <numbers>

namespace vantrel {

TIEGrayWeights& IEGrayWeights() {
    static TIEGrayWeights weights;
    return weights;
}

int IEGray8(int red, int green, int blue) {
    const TIEGrayWeights& w = IEGrayWeights();
    // The default weights sum to 100, so white stays white: (255,255,255) gives 25500 / 100 = 255.
    return (red * w.Red + green * w.Green + blue * w.Blue) / 100;
}

int32_t& IEDefaultMemoryThreshold() {
    static int32_t threshold = -1;
    return threshold;
}

const std::array<int32_t, 256>& IECosineTable() {
    static const std::array<int32_t, 256> table = [] {
        std::array<int32_t, 256> entries{};
        for (int i = 0; i < 256; ++i) {
            // i = 0 gives 0, and i = 255 gives 64 + 64 = 128.
            const long double value = 64.0L - std::cos(i * std::numbers::pi_v<long double> / 255.0L) * 64.0L;
            entries[i] = static_cast<int32_t>(std::nearbyint(value));  // the default mode rounds halves to even
        }
        return entries;
    }();
    return table;
}

TIEResolution& IEDefaultResolution() {
    static TIEResolution resolution;
    return resolution;
}

}  // namespace vantrel
