#include <algorithm>

#include "engine/ops/channel_pixels.h"
#include "engine/ops/clamp_position.h"
#include "engine/ops/neighbourhood_filters.h"

namespace vantrel {

void SharpenKernel(TQxDIB& dib, int32_t distance, int32_t weightA, int32_t weightB, int32_t weightC, int32_t weightD,
                   int32_t weightCentre) {
    const int32_t width = dib.Width();
    const int32_t rows = dib.Rows;
    if (width <= 0 || rows <= 0) return;
    int64_t total = int64_t{weightA} + weightB + weightC + weightD + weightCentre;
    if (total == 0) total = 1;
    WithChannelPixels(dib, [&](const auto& pixels) {
        for (int32_t y = 0; y < rows; ++y) {
            const int32_t u = ClampPosition(int64_t{y} - distance, rows);
            const int32_t v = ClampPosition(int64_t{y} + distance, rows);
            for (int32_t x = 0; x < width; ++x) {
                const int32_t l = ClampPosition(int64_t{x} - distance, width);
                const int32_t r = ClampPosition(int64_t{x} + distance, width);
                const Channels centre = pixels.Read(y, x);
                const Channels a = pixels.Read(u, l), b = pixels.Read(u, r), c = pixels.Read(v, l),
                               d = pixels.Read(v, r);
                Channels result{};
                for (int k = 0; k < pixels.kChannels; ++k) {
                    const int64_t sum = int64_t{weightCentre} * centre[k] + int64_t{weightA} * a[k] +
                                        int64_t{weightB} * b[k] + int64_t{weightC} * c[k] + int64_t{weightD} * d[k];
                    result[k] = static_cast<int>(std::clamp<int64_t>(sum / total, 0, 255));
                }
                pixels.Write(y, x, result);
            }
        }
    });
}

void SharpenImage(TQxDIB& dib, int32_t distance) { SharpenKernel(dib, distance, 1, 1, 1, 1, -10); }

void SharpenImageMore(TQxDIB& dib, int32_t distance) { SharpenKernel(dib, distance, 5, 5, 5, 5, -35); }

}  // namespace vantrel
