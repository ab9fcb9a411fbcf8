#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/ops/neighbourhood_filters.h"

namespace vantrel {
namespace {

// The sample's offset inside a block: past the middle, or none for a block of one pixel (a
// one-pixel block is its own sample, so size 1 leaves the picture as it is).
int64_t SampleOffset(int64_t blockSize) { return blockSize == 1 ? 0 : (blockSize >> 1) + (blockSize & 1); }

}  // namespace

void MosaicImage(TQxDIB& dib, int32_t blockWidth, int32_t blockHeight) {
    const int bpp = dib.BitCount();
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return;
    const size_t pixelBytes = static_cast<size_t>(bpp / 8);
    const int64_t bw = std::llabs(int64_t{blockWidth});
    const int64_t bh = std::llabs(int64_t{blockHeight});
    const int64_t width = dib.Width();
    const int64_t rows = dib.Rows;
    if (bw == 0 || bh == 0 || (bw == 1 && bh == 1)) return;
    for (int64_t y0 = 0; y0 < rows; y0 += bh) {
        const int64_t sampleRow = std::min(y0 + SampleOffset(bh), rows - 1);
        const int64_t blockRows = std::min(bh, rows - y0);
        for (int64_t x0 = 0; x0 < width; x0 += bw) {
            const int64_t sampleCol = std::min(x0 + SampleOffset(bw), width - 1);
            const int64_t blockCols = std::min(bw, width - x0);
            uint8_t sample[4];
            std::memcpy(sample, dib.Scanlines[sampleRow] + sampleCol * pixelBytes, pixelBytes);
            for (int64_t y = y0; y < y0 + blockRows; ++y) {
                uint8_t* pixel = dib.Scanlines[y] + x0 * pixelBytes;
                for (int64_t x = 0; x < blockCols; ++x, pixel += pixelBytes) std::memcpy(pixel, sample, pixelBytes);
            }
        }
    }
}

}  // namespace vantrel
