/*
 * Clips a requested rectangle to the screen size the grabber reports, then has the grabber copy
 * those pixels into a new bitmap. The full-screen and window grabs differ only in the rectangle
 * they pass on.
 */
#include "platform/screen_grabber.h"

#include <algorithm>

#include "platform/graphics/bitmap.h"

namespace vantrel {

TRect ClipToScreen(const TRect& rect, TSize screen) {
    const TRect clipped{std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, screen.cx),
                        std::min(rect.Bottom, screen.cy)};
    // A rectangle wholly off screen turns inverted after clamping: Left 2000 on a 1920-wide screen
    // gives Width -80. The all-zero result lets callers test Width alone.
    if (clipped.Width() <= 0 || clipped.Height() <= 0) return {};
    return clipped;
}

std::unique_ptr<TBitmap> GrabScreenRect(TScreenGrabber& grabber, const TRect& rect) {
    const TRect clipped = ClipToScreen(rect, grabber.ScreenSize());
    // Only the empty result of ClipToScreen has a Width of 0 or less.
    if (clipped.Width() <= 0) throw EInvalidArgument("The rectangle to capture lies outside the screen.");
    auto bitmap = std::make_unique<TBitmap>();
    grabber.CopyScreenRect(clipped, *bitmap);
    bitmap->SetPixelFormat(pf24bit);
    return bitmap;
}

std::unique_ptr<TBitmap> GrabFullScreen(TScreenGrabber& grabber) {
    const TSize screen = grabber.ScreenSize();
    return GrabScreenRect(grabber, Rect(0, 0, screen.cx, screen.cy));
}

std::unique_ptr<TBitmap> GrabWindow(TScreenGrabber& grabber) {
    return GrabScreenRect(grabber, grabber.WindowUnderPointer());
}

}  // namespace vantrel
