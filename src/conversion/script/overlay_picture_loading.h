#pragma once

namespace vantrel {

// Installs the picture loader that overlays, masks and backgrounds read their files with:
// LoadImageFile, the file's own depth kept, and the not-found message when asked to report.
void InstallOverlayPictureLoader();

}  // namespace vantrel
