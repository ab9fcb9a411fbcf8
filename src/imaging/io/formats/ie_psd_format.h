#pragma once
// What the PSD reader and writer share: colour modes, their pixel formats and channel placement.
#include <cstddef>
#include <cstdint>

#include "imaging/model/ie_pixel_format.h"

namespace vantrel {

class TIEBitmap;

enum TPsdColorMode : uint16_t {
    kPsdBitmap = 0,
    kPsdGray = 1,
    kPsdIndexed = 2,
    kPsdRGB = 3,
    kPsdCMYK = 4,
    kPsdDuotone = 8,
    kPsdLab = 9,
};

// Channel ids of a layer besides its colour channels (numbered from 0).
inline constexpr int16_t kPsdTransparencyChannel = -1;
inline constexpr int16_t kPsdMaskChannel = -2;
// The longest layer name, in bytes.
inline constexpr size_t kPsdLongestLayerName = 255;

// The pixel format of a mode at a depth; ieNull when the pair is not read.
TIEPixelFormat PsdPixelFormat(uint16_t mode, uint16_t depth);
// Colour channels of a mode (alpha not counted).
int PsdColorChannels(uint16_t mode);
// Bytes of one channel row.
int64_t PsdRowLength(int64_t width, uint16_t depth);

// Stores a decoded row of channel `channel` (colour channels from 0, alpha at PsdColorChannels)
// into row y of the picture (its alpha channel for alpha, except in 1-bit rows); other channels
// change nothing.
void PsdPutChannelRow(TIEBitmap& bitmap, uint16_t mode, uint16_t depth, int channel, int y, const uint8_t* row);
// The file row of channel `channel` of row y (alpha at PsdColorChannels, not at depth 1); row
// must hold PsdRowLength bytes.
void PsdGetChannelRow(TIEBitmap& bitmap, uint16_t mode, uint16_t depth, int channel, int y, uint8_t* row);

}  // namespace vantrel
