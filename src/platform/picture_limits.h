#pragma once
#include <cstdint>
#include <optional>

namespace vantrel {

// The one place that decides how large a picture the program allocates. Every reader checks a
// declared size here before allocating.
struct PictureLimits {
    // Default: 2^28 pixels (16384 x 16384) and 2 GiB of pixel memory.
    static constexpr int64_t kDefaultMaxPixels = int64_t{1} << 28;
    static constexpr int64_t kDefaultMaxBytes = int64_t{1} << 31;

    int64_t maxPixels = kDefaultMaxPixels;
    int64_t maxBytes = kDefaultMaxBytes;
};

// The limits in force (process-wide; the settings may raise them at start).
PictureLimits& CurrentPictureLimits();

// Bytes of pixel memory for a picture with 32-bit aligned rows, or nothing when the size is not
// positive or beyond the limits. Overflow-safe for any inputs.
std::optional<int64_t> PictureBytes(int64_t width, int64_t height, int bitsPerPixel);

// As PictureBytes, but raises EPictureTooLarge (or EInvalidGraphic for a non-positive size)
// with a message that names the size.
int64_t RequirePictureBytes(int64_t width, int64_t height, int bitsPerPixel);

}  // namespace vantrel
