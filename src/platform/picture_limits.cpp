/*
 * Holds the picture limits per thread, changed only through TPictureLimitsScope. It checks a
 * declared size against them and notes each refusal of a valid size as a read warning.
 */
#include "platform/picture_limits.h"

#include <string>

#include "platform/bitmap_info.h"
#include "platform/errors.h"
#include "platform/read_warnings.h"

namespace vantrel {

namespace {

PictureLimits& ThreadPictureLimits() {
    thread_local PictureLimits limits;
    return limits;
}

}  // namespace

const PictureLimits& CurrentPictureLimits() { return ThreadPictureLimits(); }

// The earlier limits are copied before they are replaced, so nested scopes restore in reverse
// order.
TPictureLimitsScope::TPictureLimitsScope(const PictureLimits& limits) : saved_(ThreadPictureLimits()) {
    ThreadPictureLimits() = limits;
}

TPictureLimitsScope::~TPictureLimitsScope() { ThreadPictureLimits() = saved_; }

static bool SizeWithinLimits(int64_t width, int64_t height, int bitsPerPixel) {
    const PictureLimits& limits = CurrentPictureLimits();
    if (width <= 0 || height <= 0 || bitsPerPixel <= 0 || bitsPerPixel > 64) return false;
    // Both factors below 2^31 keep every product below in range.
    if (width > limits.maxPixels || height > limits.maxPixels) return false;
    // With the default limit of 2^28, 20000 x 20000 = 400,000,000 pixels is refused.
    return width * height <= limits.maxPixels;
}

std::string PictureTooLargeMessage(const RefusedPictureSize& size) {
    return "Picture too large: " + std::to_string(size.width) + " x " + std::to_string(size.height) + " at " +
           std::to_string(size.bitsPerPixel) + " bits per pixel";
}

static std::optional<int64_t> Refused(int64_t width, int64_t height, int bitsPerPixel) {
    // An invalid size (a non-positive side, or bits outside 1 to 64) is refused without a warning;
    // only sizes beyond the limits are noted.
    const bool validSize = width > 0 && height > 0 && bitsPerPixel > 0 && bitsPerPixel <= 64;
    if (validSize) NoteRefusedPictureSize(RefusedPictureSize{width, height, bitsPerPixel});
    return std::nullopt;
}

std::optional<int64_t> PictureBytes(int64_t width, int64_t height, int bitsPerPixel) {
    if (!SizeWithinLimits(width, height, bitsPerPixel)) return Refused(width, height, bitsPerPixel);
    const int64_t bytes = DibStride(width, bitsPerPixel) * height;
    // The byte limit is checked after the pixel limit, so a size within the pixel count can still
    // be refused here for the memory its rows take.
    if (bytes > CurrentPictureLimits().maxBytes) return Refused(width, height, bitsPerPixel);
    return bytes;
}

int64_t RequirePictureBytes(int64_t width, int64_t height, int bitsPerPixel) {
    if (width <= 0 || height <= 0) {
        throw EInvalidGraphic("Invalid picture size " + std::to_string(width) + " x " + std::to_string(height));
    }
    const std::optional<int64_t> bytes = PictureBytes(width, height, bitsPerPixel);
    // A positive size with bits outside 1 to 64 also ends here, as EPictureTooLarge.
    if (!bytes) throw EPictureTooLarge(PictureTooLargeMessage(RefusedPictureSize{width, height, bitsPerPixel}));
    return *bytes;
}

}  // namespace vantrel
