#pragma once

namespace vantrel {

// Registers TGIFImage with the picture class for ".gif" ("GIF Image") and the clipboard
// format "GIF Image".
void RegisterGIFImage();

}  // namespace vantrel
