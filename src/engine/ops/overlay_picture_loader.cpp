/*
 * Holds the process-wide picture loader and wraps it with a depth check.
 */
#include "engine/ops/overlay_picture_loader.h"

#include "engine/dib_depth.h"

namespace vantrel {

TOverlayPictureLoader& OverlayPictureLoader() {
    // Created empty on the first call. An empty function tests false, so loads fail until one is
    // installed.
    static TOverlayPictureLoader loader;
    return loader;
}

bool LoadOverlayPicture(const std::string& fileName, TQxDIB& dib, bool reportFailure, bool keepAlpha) {
    const TOverlayPictureLoader& loader = OverlayPictureLoader();
    if (!loader || !loader(fileName, dib, reportFailure) || dib.Scanlines.empty()) return false;
    if (dib.BitCount() != 24 && !(keepAlpha && dib.BitCount() == 32)) ConvertDIBBitDepth(dib, 24);
    return dib.BitCount() == 24 || dib.BitCount() == 32;
}

}  // namespace vantrel
