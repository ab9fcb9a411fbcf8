#pragma once
#include <cstdint>

namespace vantrel {

class TBitmap;
class TIParams;

// Turns a 24-bit bitmap decoded from a file stored in an Exif orientation upright; 1 or a
// value outside 1..8 leaves it as it is.
void TurnUpright(TBitmap& bitmap, int32_t orientation);

// Turns a just-read JPEG picture upright by its Exif orientation; with params, the recorded
// size and orientation then describe the upright picture, so that a later writer stores
// Orientation 1 truthfully.
void TurnJpegUpright(TBitmap& bitmap, int32_t orientation, TIParams* params);

}  // namespace vantrel
