#pragma once

namespace vantrel {

// Lets the platform's icon reader decode icon images stored as PNG streams with the program's
// PNG reader.
void InstallIconPngDecoder();

}  // namespace vantrel
