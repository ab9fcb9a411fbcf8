#pragma once
#include <cstdint>

namespace vantrel {

class TIEBitmap;

// Turns a picture stored in the Exif orientation upright: 2 mirrors it, 3 turns it half round,
// 4 flips it, 5 mirrors it and turns it a quarter counter-clockwise, 6 turns it a quarter
// clockwise, 7 mirrors it and turns it a quarter clockwise, 8 turns it a quarter
// counter-clockwise; other values leave it as it is.
void IEApplyExifOrientation(TIEBitmap& bitmap, int32_t orientation);

}  // namespace vantrel
