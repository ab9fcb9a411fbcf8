/*
 * Copies a stored picture into upright order by walking each upright row and stepping through
 * stored pixels along a linear map. MapFor gives, per orientation, the stored pixel under upright
 * (0, 0) and how stored x and y change per upright column (xu, yu) and per row (xv, yv).
 * CopyUpright starts each row at that origin plus v row steps and adds the column steps per pixel,
 * copying pixelBytes at a time.
 */
#include "coding/exif_orientation.h"

#include <cstring>

namespace vantrel {

namespace {

// The stored pixel under upright pixel (u, v): x = x0 + xu*u + xv*v, y = y0 + yu*u + yv*v.
struct StoredPixelMap {
    int64_t x0, xu, xv, y0, yu, yv;
};

StoredPixelMap MapFor(int32_t orientation, int64_t w, int64_t h) {
    switch (orientation) {
        case 2: return {w - 1, -1, 0, 0, 0, 1};
        case 3: return {w - 1, -1, 0, h - 1, 0, -1};
        case 4: return {0, 1, 0, h - 1, 0, -1};
        case 5: return {0, 0, 1, 0, 1, 0};
        // In a 4x3 stored picture, upright (0, 0) is stored (0, 2); each step right moves one
        // stored row up, and each upright row one stored column right.
        case 6: return {0, 0, 1, h - 1, -1, 0};
        case 7: return {w - 1, 0, -1, h - 1, -1, 0};
        case 8: return {w - 1, 0, -1, 0, 1, 0};
        default: return {0, 1, 0, 0, 0, 1};
    }
}

}  // namespace

bool IsTurnedExifOrientation(int32_t orientation) { return orientation >= 2 && orientation <= 8; }

bool ExifOrientationSwapsSides(int32_t orientation) { return orientation >= 5 && orientation <= 8; }

void CopyUpright(int32_t orientation, int width, int height, size_t pixelBytes,
                 std::span<const uint8_t* const> storedRows, std::span<uint8_t* const> uprightRows) {
    const StoredPixelMap map = MapFor(orientation, width, height);
    const bool swaps = ExifOrientationSwapsSides(orientation);
    const int64_t uprightWidth = swaps ? height : width;
    const int64_t uprightHeight = swaps ? width : height;
    for (int64_t v = 0; v < uprightHeight; ++v) {
        uint8_t* out = uprightRows[static_cast<size_t>(v)];
        int64_t x = map.x0 + map.xv * v;
        int64_t y = map.y0 + map.yv * v;
        for (int64_t u = 0; u < uprightWidth; ++u, x += map.xu, y += map.yu, out += pixelBytes) {
            std::memcpy(out, storedRows[static_cast<size_t>(y)] + x * static_cast<int64_t>(pixelBytes), pixelBytes);
        }
    }
}

}  // namespace vantrel
