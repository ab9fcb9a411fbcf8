#pragma once
#include <memory>

#include "platform/screen_grabber.h"

namespace vantrel {

// The screen grabber of an X11 session: pixels through the primary screen, the pointer and the
// window stack through the application's xcb connection. Raises ECaptureUnavailable when the
// program does not run on X11 (Wayland, no display).
std::unique_ptr<TScreenGrabber> MakeX11ScreenGrabber();

}  // namespace vantrel
