/*
 * Resizes a DIB in place. The filter and sizes are checked first, then the target is taken from
 * percent or pixel units and may be fitted inside that box keeping the aspect. The DIB is
 * reallocated with its old pixels moved into a temporary, and the new pixels are filled by a plain
 * fast resize or by resampling with the filter.
 */
#include <cmath>
#include <string>

#include "engine/ops/reallocate_dib.h"
#include "engine/ops/resample.h"
#include "platform/errors.h"
#include "platform/message_box.h"

namespace vantrel {
namespace {

struct TargetSize {
    int64_t width = 0;
    int64_t height = 0;
};

// The image scaled to the box width, then shrunk to the box height (sizes truncated).
TargetSize FitToBoxWidth(TargetSize box, int64_t imageWidth, int64_t imageHeight) {
    // For example, a 200 × 400 image in a 100 × 100 box gives height 400 × 100 / 200 = 200, which
    // is too tall, so the width becomes 100 × 100 / 200 = 50, giving 50 × 100.
    TargetSize fitted{box.width, imageHeight * box.width / imageWidth};
    if (fitted.height > box.height) fitted = TargetSize{box.width * box.height / fitted.height, box.height};
    return fitted;
}

TargetSize ResizeTarget(const TQxDIB& dib, int32_t width, int32_t height, int32_t unit, bool keepAspect) {
    TargetSize box;
    if (unit == 0) {
        box = TargetSize{static_cast<int64_t>(std::nearbyint(static_cast<double>(dib.Width()) * width / 100)),
                         static_cast<int64_t>(std::nearbyint(static_cast<double>(dib.Rows) * height / 100))};
    } else if (unit == 1) {
        box = TargetSize{width, height};
    } else {
        // Any other unit gives 0 × 0, which ResizeImage reports as error 1001.
        return box;
    }
    return keepAspect ? FitToBoxWidth(box, dib.Width(), dib.Rows) : box;
}

}  // namespace

void ResizeImage(TQxDIB& dib, int32_t width, int32_t height, int32_t unit, bool keepAspect, int32_t filter) {
    if (filter < kFilterNone || filter > kFilterFastLinear) {
        throw EInvalidArgument("Unknown resize filter " + std::to_string(filter) + " (filters are 0 to 8)");
    }
    if (width < 0 || height < 0) {
        throw EInvalidArgument("Negative resize size " + std::to_string(width) + " x " + std::to_string(height));
    }
    if (dib.Width() <= 0 || dib.Rows <= 0) return;
    if (filter != kFilterNone && dib.BitCount() != 24) throw EInvalidGraphic("Resampling needs 24-bit pictures");
    const TargetSize target = ResizeTarget(dib, width, height, unit, keepAspect);
    if (target.width <= 0 || target.height <= 0) {
        // A target that rounds to zero, such as 1% of a 40-pixel width (0.4 → 0), shows a message
        // instead of throwing.
        CurrentMessageBoxes().ShowError("Error #1001");
        return;
    }
    if (target.width > INT32_MAX || target.height > INT32_MAX) {
        throw EPictureTooLarge("Resize target " + std::to_string(target.width) + " x " + std::to_string(target.height) +
                               " is too large");
    }
    TQxDIB old;
    ReallocateMovingOut(dib, old, static_cast<int32_t>(target.width), static_cast<int32_t>(target.height));
    if (filter == kFilterNone) {
        FastResize(old, dib);
    } else {
        ResampleDIB(old, dib, filter);
    }
}

}  // namespace vantrel
