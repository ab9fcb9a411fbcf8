#pragma once
#include <cstdint>
#include <vector>

#include "imaging/io/tiff/tiff_directory_reader.h"
#include "imaging/model/ie_pixel_format.h"

namespace vantrel {

// The colour map (tag 320) of a picture of bitsPerSample bits: 2^bits entries from the reds,
// greens and blues of the tag, taken whole when every value is below 256, else by their upper
// 8 bits. Empty when the tag is missing or holds too few values.
std::vector<TBGRPixel> IETIFFReadColorMap(const TTIFFDirectory& directory, int32_t bitsPerSample);

// A grey ramp of 2^bits entries, for palette pictures without a usable colour map.
std::vector<TBGRPixel> IETIFFGreyRamp(int32_t bitsPerSample);

}  // namespace vantrel
