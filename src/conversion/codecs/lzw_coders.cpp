/*
 * Points the four GIF and TIFF LZW hooks at this library's decoders and encoders.
 */
#include "conversion/codecs/lzw_coders.h"

#include "conversion/lzw_hooks.h"

namespace vantrel {

void InstallLzwCoders() {
    GifLzwDecodeHook = GifLzwDecode;
    GifLzwEncodeHook = GifLzwEncode;
    TiffLzwDecodeHook = TiffLzwDecode;
    TiffLzwEncodeHook = TiffLzwEncode;
}

}  // namespace vantrel
