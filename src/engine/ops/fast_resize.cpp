/*
 * Resizes by nearest-neighbour sampling between bitmaps of the same depth of 8 to 32 bits. Each
 * destination pixel copies the whole source pixel found by stepping in 16.16 fixed point.
 */
#include <cstring>

#include "engine/ops/resample.h"

namespace vantrel {

void FastResize(const TQxDIB& src, TQxDIB& dst) {
    const int bpp = src.BitCount();
    if ((bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) || dst.BitCount() != bpp) return;
    if (src.Width() <= 0 || src.Rows <= 0 || dst.Width() <= 0 || dst.Rows <= 0) return;
    const size_t pixelBytes = static_cast<size_t>(bpp / 8);
    // 16.16 fixed point in 64 bits: exact for any picture size.
    const uint64_t xstep = (uint64_t(src.Width()) << 16) / uint64_t(dst.Width());
    // For 300 source rows and 200 destination rows, ystep is 98304, or 1.5. Destination row 1
    // reads source row 1, and row 2 reads source row 3.
    const uint64_t ystep = (uint64_t(src.Rows) << 16) / uint64_t(dst.Rows);
    uint64_t c = 0;
    for (int32_t y = 0; y < dst.Rows; ++y, c += ystep) {
        const uint8_t* in = src.Scanlines[c >> 16];
        uint8_t* out = dst.Scanlines[y];
        uint64_t d = 0;
        for (int32_t x = 0; x < dst.Width(); ++x, d += xstep, out += pixelBytes) {
            std::memcpy(out, in + (d >> 16) * pixelBytes, pixelBytes);
        }
    }
}

}  // namespace vantrel
