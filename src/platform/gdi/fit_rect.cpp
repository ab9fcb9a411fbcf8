#include "platform/gdi/fit_rect.h"

#include <climits>
#include <optional>

#include "platform/message_box.h"

namespace vantrel {
namespace {

// a * b / c truncated; none when c is 0 or the result leaves 32 bits.
std::optional<int32_t> ScaledSize(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return std::nullopt;
    const int64_t size = int64_t{a} * b / c;
    if (size < INT32_MIN || size > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(size);
}

TRect SizeRect(int32_t width, int32_t height) { return TRect{0, 0, width, height}; }

std::optional<TRect> WidthByHeight(std::optional<int32_t> width, int32_t height) {
    return width ? std::optional(SizeRect(*width, height)) : std::nullopt;
}

std::optional<TRect> HeightByWidth(int32_t width, std::optional<int32_t> height) {
    return height ? std::optional(SizeRect(width, *height)) : std::nullopt;
}

// The image scaled to the box width, then shrunk to the box height.
std::optional<TRect> ScaleToWidthThenHeight(int32_t boxWidth, int32_t boxHeight, int32_t imageWidth,
                                            int32_t imageHeight) {
    const auto height = ScaledSize(imageHeight, boxWidth, imageWidth);
    if (height && *height > boxHeight) return WidthByHeight(ScaledSize(boxWidth, boxHeight, *height), boxHeight);
    return HeightByWidth(boxWidth, height);
}

// The fitted rectangle, or the whole box after an error box when a size gave no proportion.
TRect FittedOrBox(std::optional<TRect> fitted, int32_t boxWidth, int32_t boxHeight) {
    if (fitted) return *fitted;
    CurrentMessageBoxes().ShowError("Division by zero");
    return SizeRect(boxWidth, boxHeight);
}

}  // namespace

TRect FitRect(int32_t boxWidth, int32_t boxHeight, int32_t imageWidth, int32_t imageHeight) {
    const bool wider = imageWidth > boxWidth;
    const bool higher = imageHeight > boxHeight;
    std::optional<TRect> fitted = SizeRect(imageWidth, imageHeight);
    if (wider && higher)
        fitted = ScaleToWidthThenHeight(boxWidth, boxHeight, imageWidth, imageHeight);
    else if (higher)
        fitted = WidthByHeight(ScaledSize(imageWidth, boxHeight, imageHeight), boxHeight);
    else if (wider)
        fitted = HeightByWidth(boxWidth, ScaledSize(imageHeight, boxWidth, imageWidth));
    return FittedOrBox(fitted, boxWidth, boxHeight);
}

TRect FitWidthRect(int32_t boxWidth, int32_t boxHeight, int32_t imageWidth, int32_t imageHeight) {
    return FittedOrBox(ScaleToWidthThenHeight(boxWidth, boxHeight, imageWidth, imageHeight), boxWidth, boxHeight);
}

}  // namespace vantrel
