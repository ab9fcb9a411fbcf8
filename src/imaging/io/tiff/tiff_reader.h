#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
class TIEMask;
struct TIOParamsVals;

// How a TIFF structure is read.
struct TTIFFReadRequest {
    // Stop after filling the parameters; no pixels are decoded.
    bool TagsOnly = false;
    // Offsets in the file count from the stream's position at entry, else from position 0.
    bool OffsetsFromPosition = false;
    // No mask is made and alpha samples are skipped.
    bool IgnoreAlpha = false;
    // The image is an Exif thumbnail: larger than 400 pixels a side is refused; old-style JPEG
    // without size tags takes the size of its JPEG data.
    bool ExifThumbnail = false;
    bool& Aborting;
    std::function<void(int percent)> Progress;
};

// Reads image params.TIFFImageIndex of the TIFF structure at the stream's position into the
// picture, and what the file says about it into the parameters. imageCount receives the
// number of images whenever the header is valid. A missing image returns quietly with the
// picture untouched. Data the reader cannot decode (a bad header, differing bit counts, no
// size, an unknown compression or layout, LZW without a decoder, a tag value past the end of
// the stream) sets Aborting before the picture is touched; a missing, short or corrupt strip
// or tile sets it after a partial decode (the rest zero). Sizes beyond the picture limits
// raise EPictureTooLarge. The alpha samples go into alphaMask (made when null), unless the
// request ignores them. With TIFFAdjustOrientation the picture is turned upright by its
// orientation.
void IEReadTIFFStream(TIEBitmap& bitmap, TStream& stream, int32_t& imageCount, TIOParamsVals& params,
                      const TTIFFReadRequest& request, std::unique_ptr<TIEMask>& alphaMask);

}  // namespace vantrel
