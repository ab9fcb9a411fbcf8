#include <algorithm>
#include <cstdlib>

#include "engine/ops/channel_pixels.h"
#include "engine/ops/neighbourhood_filters.h"

namespace vantrel {
namespace {

// The sample's offset inside a block: past the middle, or none for a block of one pixel (a
// one-pixel block is its own sample, so size 1 leaves the picture as it is).
int64_t SampleOffset(int64_t blockSize) { return blockSize == 1 ? 0 : (blockSize >> 1) + (blockSize & 1); }

}  // namespace

void MosaicImage(TQxDIB& dib, int32_t blockWidth, int32_t blockHeight) {
    const int64_t bw = std::llabs(int64_t{blockWidth});
    const int64_t bh = std::llabs(int64_t{blockHeight});
    if (bw == 0 || bh == 0 || (bw == 1 && bh == 1)) return;
    const int64_t width = dib.Width();
    const int64_t rows = dib.Rows;
    // The sample's channels are written, so byte 3 of a 32-bit pixel stays and a 16-bit word is
    // packed again from its channels.
    WithChannelPixels(dib, [&](const auto& pixels) {
        for (int64_t y0 = 0; y0 < rows; y0 += bh) {
            const auto sampleRow = static_cast<int32_t>(std::min(y0 + SampleOffset(bh), rows - 1));
            const int64_t blockEnd = std::min(y0 + bh, rows);
            for (int64_t x0 = 0; x0 < width; x0 += bw) {
                const auto sampleCol = static_cast<int32_t>(std::min(x0 + SampleOffset(bw), width - 1));
                const int64_t blockRight = std::min(x0 + bw, width);
                const Channels sample = pixels.Read(sampleRow, sampleCol);
                for (int64_t y = y0; y < blockEnd; ++y) {
                    for (int64_t x = x0; x < blockRight; ++x)
                        pixels.Write(static_cast<int32_t>(y), static_cast<int32_t>(x), sample);
                }
            }
        }
    });
}

}  // namespace vantrel
