#include "engine/ops/channel_pixels.h"
#include "engine/ops/clamp_position.h"
#include "engine/ops/neighbourhood_filters.h"

namespace vantrel {

void SplitBlur(TQxDIB& dib, int32_t amount) {
    const int32_t width = dib.Width();
    const int32_t rows = dib.Rows;
    if (amount == 0 || width <= 0 || rows <= 0) return;
    WithChannelPixels(dib, [&](const auto& pixels) {
        for (int32_t y = 0; y < rows; ++y) {
            const int32_t u = ClampPosition(int64_t{y} - amount, rows);
            const int32_t v = ClampPosition(int64_t{y} + amount, rows);
            for (int32_t x = 0; x < width; ++x) {
                const int32_t l = ClampPosition(int64_t{x} - amount, width);
                const int32_t r = ClampPosition(int64_t{x} + amount, width);
                const Channels a = pixels.Read(u, l), b = pixels.Read(u, r), c = pixels.Read(v, l),
                               d = pixels.Read(v, r);
                Channels result{};
                for (int k = 0; k < pixels.kChannels; ++k) result[k] = (a[k] + b[k] + c[k] + d[k]) >> 2;
                pixels.Write(y, x, result);
            }
        }
    });
}

void GaussianBlur(TQxDIB& dib, int32_t amount) {
    for (int32_t k = amount; k >= 1; --k) SplitBlur(dib, k);
}

}  // namespace vantrel
