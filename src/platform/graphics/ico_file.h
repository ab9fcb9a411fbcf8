#pragma once
#include <cstdint>
#include <span>

#include "platform/graphics/icon_handle.h"

namespace vantrel {

class TStream;

// Decodes the PNG stream of an icon image into a 32-bit section with its alpha in the fourth
// byte; raises EInvalidGraphic or EPictureTooLarge. The platform layer has no PNG decoder of
// its own: the conversion core installs one at start-up (InstallIconPngDecoder).
using IconPngDecoder = BitmapHandle (*)(std::span<const uint8_t> png);
inline IconPngDecoder IconPngDecodeHook = nullptr;

// Reads an icon file (.ico) from the stream's position. Of several images it takes the
// largest, then the deepest; images stored as PNG streams are passed over while no PNG decoder
// is installed. A 32-bit image may lack its mask, as its alpha says what shows through. Bad or
// truncated data raises EInvalidGraphic.
IconHandle ReadIco(TStream& stream);

}  // namespace vantrel
