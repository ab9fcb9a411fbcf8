#pragma once
#include <cstdint>
#include <vector>

namespace vantrel {

// Two 8-bit coverage planes of equal size (0 empty, 255 covered), row 0 at the top of the
// text; each row is RowBytes long (Width rounded up to a multiple of 4).
struct TCnFontMask {
    std::vector<uint8_t> TextPlane;
    std::vector<uint8_t> PathPlane;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t RowBytes = 0;
};

}  // namespace vantrel
