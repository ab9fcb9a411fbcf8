#pragma once
#include <memory>

#include "platform/errors.h"
#include "platform/gdi/geometry.h"

namespace vantrel {

class TBitmap;

// Raised when this session offers no way to read the screen (no X11 display).
class ECaptureUnavailable : public Error { using Error::Error; };

// The screen as the capture commands read it. An implementation talks to the display; tests
// give a picture of their own.
class TScreenGrabber {
public:
    virtual ~TScreenGrabber() = default;

    virtual TSize ScreenSize() const = 0;
    // Copies the rectangle, which lies inside the screen and is not empty, into target as a
    // 24-bit bitmap of its size.
    virtual void CopyScreenRect(const TRect& rect, TBitmap& target) = 0;
    // The screen rectangle of the top-level window under the pointer, leaving out this
    // program's own windows; the whole screen when the pointer is over no window.
    virtual TRect WindowUnderPointer() = 0;
};

// The rectangle's part that lies on the screen; empty (all zero) when none does.
TRect ClipToScreen(const TRect& rect, TSize screen);

// A new 24-bit bitmap with the screen's pixels of the rectangle, clipped to the screen first.
// Raises EInvalidArgument when nothing of it is on the screen.
std::unique_ptr<TBitmap> GrabScreenRect(TScreenGrabber& grabber, const TRect& rect);
// The whole screen.
std::unique_ptr<TBitmap> GrabFullScreen(TScreenGrabber& grabber);
// The top-level window under the pointer.
std::unique_ptr<TBitmap> GrabWindow(TScreenGrabber& grabber);

}  // namespace vantrel
