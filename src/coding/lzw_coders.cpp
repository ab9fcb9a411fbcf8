/*
 * Points the four module-wide LZW hooks at this module's GIF and TIFF coders.
 */
#include "coding/lzw_coders.h"

#include "coding/lzw_hooks.h"

namespace vantrel {

void InstallLzwCoders() {
    GifLzwDecodeHook = GifLzwDecode;
    GifLzwEncodeHook = GifLzwEncode;
    TiffLzwDecodeHook = TiffLzwDecode;
    TiffLzwEncodeHook = TiffLzwEncode;
}

}  // namespace vantrel
