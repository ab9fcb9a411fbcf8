/*
 * Blends each 24-bit pixel of dib with the pixel at the same position in background, weighted by
 * the mask at that position, row by row in memory order.
 */
#include "engine/ops/mask_mix.h"

namespace vantrel {

void MixThroughMask(TQxDIB& dib, const TQxDIB& background, const TQxDIB& mask) {
    auto mix = [](uint8_t back, uint8_t front, int32_t m) {
        return static_cast<uint8_t>((back * (255 - m) + front * m) / 255);
    };
    for (int32_t row = 0; row < dib.Rows; ++row) {
        TRGBTriple* pixels = dib.Pixels24(row);
        const TRGBTriple* back = background.Pixels24(row);
        const TRGBTriple* grey = mask.Pixels24(row);
        for (int32_t col = 0; col < dib.Width(); ++col) {
            // Only the red byte of the mask is read. Example: m = 128, back 0 and front 200 give
            // 25600 div 255 = 100.
            const int32_t m = grey[col].rgbtRed;
            pixels[col] = TRGBTriple{mix(back[col].rgbtBlue, pixels[col].rgbtBlue, m),
                                     mix(back[col].rgbtGreen, pixels[col].rgbtGreen, m),
                                     mix(back[col].rgbtRed, pixels[col].rgbtRed, m)};
        }
    }
}

}  // namespace vantrel
