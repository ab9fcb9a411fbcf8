#pragma once

namespace vantrel {

class TIEBitmap;

// Turns the picture of a sensor stored at 45 degrees (ie24RGB or ieRGB48) upright: the corner of
// the diamond found from the black margin of row 0 (L leading black pixels, R the last lit one)
// gives an upright picture 2R wide and E = 2 (W - L) - 4 high; pixels between the diamond's
// samples are averaged from their four neighbours, column 0 stays black and the last row
// repeats the row above it. A picture with no diamond (E <= 1 or R = 0) is left as it is.
// False, picture unchanged, when the upright size is beyond the picture limits.
bool IEUnrotateRaw45(TIEBitmap& bitmap);

}  // namespace vantrel
