#pragma once
#include <cstdint>
#include <functional>

#include "engine/pixel_color.h"

namespace vantrel {

// Read-only access to the rows of a 24-bit picture (blue, green, red bytes), row 0 at the top.
struct TBgrPictureView {
    int32_t Width = 0;
    int32_t Height = 0;
    std::function<const TRGBTriple*(int32_t row)> Row;
};

}  // namespace vantrel
