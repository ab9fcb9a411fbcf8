#pragma once
// Loaded bitmaps compared with a command-line oracle's decoding (tests/support/oracles).
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/graphics/bitmap.h"
#include "support/oracles/netpbm_oracle.h"

namespace vantrel::testing {

// The largest difference of one channel between a 24-bit platform bitmap and the picture.
inline int WorstChannelDifference(TBitmap& bitmap, const NetpbmPicture& expected) {
    int worst = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            const uint8_t* rgb = &expected.rgb[(static_cast<size_t>(y) * expected.width + x) * 3];
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(row[x * 3 + 2 - c] - rgb[c]));
        }
    }
    return worst;
}

}  // namespace vantrel::testing
