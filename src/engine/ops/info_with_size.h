#pragma once
#include <cstdint>

#include "platform/bitmap_info.h"

namespace vantrel {

// A bitmap's header and colour table with another width and height, keeping the depth, the
// channel masks, the palette and the row order.
inline BITMAPINFO InfoWithSize(const BITMAPINFO& info, int32_t width, int32_t rows) {
    BITMAPINFO sized = info;
    sized.bmiHeader.biWidth = width;
    sized.bmiHeader.biHeight = info.bmiHeader.biHeight < 0 ? -rows : rows;
    return sized;
}

}  // namespace vantrel
