#pragma once
#include "platform/graphics/icon_handle.h"

namespace vantrel {

class TStream;

// Reads an icon file (.ico) from the stream's position. Of several images it takes the
// largest, then the deepest, that is stored as a DIB (PNG-compressed images are passed over).
// Bad or truncated data raises EInvalidGraphic.
IconHandle ReadIco(TStream& stream);

}  // namespace vantrel
