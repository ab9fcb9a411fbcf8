#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace vantrel {

// Turning a picture stored in one of the eight Exif orientations upright. 1 is upright already;
// 2 is mirrored, 3 turned half round, 4 flipped; 5 to 8 lie on their side (5 transposed, 6
// needing a quarter turn clockwise, 7 transversed, 8 needing a quarter turn counter-clockwise).

// True for 2 to 8: the picture is not stored upright.
bool IsTurnedExifOrientation(int32_t orientation);

// True for 5 to 8: the upright picture exchanges width and height.
bool ExifOrientationSwapsSides(int32_t orientation);

// Copies a stored picture of width x height pixels, pixelBytes each, upright. storedRows holds
// the stored picture's rows top-down (height of them), uprightRows the upright picture's rows
// top-down (width of them for 5 to 8, else height). A value outside 2..8 copies as stored.
void CopyUpright(int32_t orientation, int width, int height, size_t pixelBytes,
                 std::span<const uint8_t* const> storedRows, std::span<uint8_t* const> uprightRows);

}  // namespace vantrel
