#pragma once
#include <algorithm>
#include <cstdint>

#include "engine/fast_dib.h"

namespace vantrel {

// Calls visit(pixel) for every pixel of a 24-bit bitmap, row by row in memory order; other
// depths are left alone.
template <class Visit>
void ForEachPixel24(TQxDIB& dib, Visit&& visit) {
    if (dib.BitCount() != 24) return;
    for (int32_t y = 0; y < dib.Rows; ++y) {
        TRGBTriple* row = dib.Pixels24(y);
        for (int32_t x = 0; x < dib.Width(); ++x) visit(row[x]);
    }
}

// A channel result limited to 0..255.
inline uint8_t Clamp8(int64_t value) { return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255)); }

// The grey value of a pixel: the sum of each channel div 3 (at most 255).
inline int GreyOf(const TRGBTriple& p) { return p.rgbtBlue / 3 + p.rgbtGreen / 3 + p.rgbtRed / 3; }

}  // namespace vantrel
