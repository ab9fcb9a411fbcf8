/*
 * Registers GIF as a picture file format built from a new TGIFImage, then registers the clipboard
 * format.
 */
#include "formats/gif/gif_registration.h"

#include "formats/gif/gif_image.h"
#include "platform/graphics/picture.h"

namespace vantrel {

void RegisterGIFImage() {
    TPicture::RegisterFileFormat("gif", "GIF Image", [] { return std::make_unique<TGIFImage>(); });
    GIFClipboardFormat();
}

}  // namespace vantrel
