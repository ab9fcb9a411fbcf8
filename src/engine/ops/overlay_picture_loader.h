#pragma once
#include <functional>
#include <string>

#include "engine/fast_dib.h"

namespace vantrel {

// Reads a picture file for the operations that put pictures onto an image (overlays, masks,
// backgrounds). The conversion core installs it at start-up. It answers true when dib holds
// the file's picture at 24 bits per pixel, or at 32 when the file keeps an alpha channel.
// When the file is missing or does not load it answers false, after telling the user when
// reportFailure is set.
using TOverlayPictureLoader = std::function<bool(const std::string& fileName, TQxDIB& dib, bool reportFailure)>;

TOverlayPictureLoader& OverlayPictureLoader();

// Through the installed loader; false when none is installed or the file does not load. A
// loaded picture of another depth than 24 bits is converted unless keepAlpha and it has 32.
bool LoadOverlayPicture(const std::string& fileName, TQxDIB& dib, bool reportFailure, bool keepAlpha);

}  // namespace vantrel
