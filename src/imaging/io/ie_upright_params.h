#pragma once
#include <cstdint>

namespace vantrel {

struct TIOParamsVals;

// After a reader has turned the picture upright from the orientation: the parameters describe
// the upright picture (sides, resolutions and the Exif image size exchanged for 5 to 8) with
// the orientation 1, so that a save does not have the picture turned once more by every viewer.
void IERecordTurnedUpright(TIOParamsVals& params, int32_t orientation);

}  // namespace vantrel
