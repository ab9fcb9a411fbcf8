/*
 * Finds the closest colour-table entry by a linear scan.
 */
#include "platform/gdi/nearest_color.h"

#include <cstdlib>

namespace vantrel {

int NearestColorIndex(const RGBQUAD* colors, int lastIndex, int red, int green, int blue) {
    int best = 0;
    // 765 is 3 x 255, the largest possible distance, and the strict comparison keeps the earliest
    // of tied entries.
    int bestDistance = 765;
    for (int i = 0; i <= lastIndex; ++i) {
        const int distance = std::abs(blue - colors[i].rgbBlue) +
                             std::abs(green - colors[i].rgbGreen) + std::abs(red - colors[i].rgbRed);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

}  // namespace vantrel
