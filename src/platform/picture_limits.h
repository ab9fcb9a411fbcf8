#pragma once
#include <cstdint>
#include <optional>
#include <string>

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

// The limits in force on the calling thread: the defaults, or those of the innermost
// TPictureLimitsScope. Each thread has its own, so work on one file never sees another's.
const PictureLimits& CurrentPictureLimits();

// Puts limits in force on the calling thread for its lifetime, then restores the earlier ones.
// The one way to change them: a job (or a thread working for one) opens it on entry.
class TPictureLimitsScope {
public:
    explicit TPictureLimitsScope(const PictureLimits& limits);
    ~TPictureLimitsScope();
    TPictureLimitsScope(const TPictureLimitsScope&) = delete;
    TPictureLimitsScope& operator=(const TPictureLimitsScope&) = delete;

private:
    PictureLimits saved_;
};

// Bytes of pixel memory for a picture with 32-bit aligned rows, or nothing when the size is not
// positive or beyond the limits (a read warning of the calling thread's job, see
// read_warnings.h). Overflow-safe for any inputs.
std::optional<int64_t> PictureBytes(int64_t width, int64_t height, int bitsPerPixel);

// A size PictureBytes refused for being beyond the limits (not for being invalid).
struct RefusedPictureSize {
    int64_t width = 0;
    int64_t height = 0;
    int bitsPerPixel = 0;
};

// "Picture too large: W x H at B bits per pixel".
std::string PictureTooLargeMessage(const RefusedPictureSize& size);

// As PictureBytes, but raises EPictureTooLarge (or EInvalidGraphic for a non-positive size)
// with a message that names the size.
int64_t RequirePictureBytes(int64_t width, int64_t height, int bitsPerPixel);

}  // namespace vantrel
