#pragma once
#include "engine/quantize/logical_palette.h"

namespace vantrel {

// 256 entries, entry i = grey i, flags 0.
TLogicalPalette CreateGrayPalette();

// The grey palette made once at first use.
const TLogicalPalette& GrayPalette();

}  // namespace vantrel
