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

    // Resizes both planes (negative sizes as 0; the size is checked against the picture limits).
    // Unchanged sizes keep the planes; new planes start empty.
    void SetSize(int32_t width, int32_t height);
    uint8_t* GetScanline(int32_t row) { return TextPlane.data() + static_cast<size_t>(row) * RowBytes; }
    const uint8_t* GetScanline(int32_t row) const { return TextPlane.data() + static_cast<size_t>(row) * RowBytes; }
    uint8_t* GetPathScanline(int32_t row) { return PathPlane.data() + static_cast<size_t>(row) * RowBytes; }
    const uint8_t* GetPathScanline(int32_t row) const {
        return PathPlane.data() + static_cast<size_t>(row) * RowBytes;
    }
    void CopyTo(TCnFontMask& dest) const { dest = *this; }

    // Softens the text plane with a 3 x 3 weighted kernel whose taps lie `radius` apart; rows and
    // columns beyond an edge repeat the edge.
    void BlurStep(int32_t radius);
    // BlurStep with radius amount, then amount - 1, down to 1.
    void Blur(int32_t amount);
    // Replaces the text plane's inner pixels by their edge strength (planes under 3 rows keep
    // their values; border pixels always do).
    void Outline();
};

}  // namespace vantrel
