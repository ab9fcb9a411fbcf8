/*
 * Embosses 8, 24 and 32-bit bitmaps: each pixel becomes half of its right neighbour minus itself
 * plus 255.
 */
#include "engine/ops/channel_pixels.h"
#include "engine/ops/neighbourhood_filters.h"

namespace vantrel {

void EmbossImage(TQxDIB& dib) {
    if (dib.BitCount() == 16) return;
    const int32_t width = dib.Width();
    WithChannelPixels(dib, [&](const auto& pixels) {
        for (int32_t y = 0; y < dib.Rows; ++y) {
            for (int32_t x = 0; x + 1 < width; ++x) {
                const Channels self = pixels.Read(y, x);
                const Channels right = pixels.Read(y, x + 1);
                Channels result{};
                // Equal neighbours give 127. The right neighbour is read before it is rewritten
                // later in the same rightward pass.
                for (int k = 0; k < pixels.kChannels; ++k) result[k] = (right[k] + 255 - self[k]) >> 1;
                pixels.Write(y, x, result);
            }
            if (width > 0) pixels.Write(y, width - 1, Channels{127, 127, 127});
        }
    });
}

}  // namespace vantrel
