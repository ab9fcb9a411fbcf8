#pragma once
#include <array>
#include <cstdint>

#include "engine/ops/channel_pixels.h"
#include "engine/ops/clamp_position.h"

namespace vantrel {

// Rewrites every pixel of a bitmap in place, rows from memory row 0 upward and each row from
// column 0 rightward: pixel (y, x) becomes result(centre, corners), the corners being the
// pixels at (y - d, x - d), (y - d, x + d), (y + d, x - d) and (y + d, x + d), clamped to the
// picture and read in their present state. Depths without a channel accessor are left alone.
template <class Result>
void RewriteFromCorners(TQxDIB& dib, int32_t distance, Result&& result) {
    const int32_t width = dib.Width();
    const int32_t rows = dib.Rows;
    if (width <= 0 || rows <= 0) return;
    WithChannelPixels(dib, [&](const auto& pixels) {
        for (int32_t y = 0; y < rows; ++y) {
            const int32_t u = ClampPosition(int64_t{y} - distance, rows);
            const int32_t v = ClampPosition(int64_t{y} + distance, rows);
            for (int32_t x = 0; x < width; ++x) {
                const int32_t l = ClampPosition(int64_t{x} - distance, width);
                const int32_t r = ClampPosition(int64_t{x} + distance, width);
                const std::array<Channels, 4> corners = {pixels.Read(u, l), pixels.Read(u, r), pixels.Read(v, l),
                                                         pixels.Read(v, r)};
                Channels out{};
                const Channels centre = pixels.Read(y, x);
                for (int k = 0; k < pixels.kChannels; ++k) out[k] = result(centre[k], corners, k);
                pixels.Write(y, x, out);
            }
        }
    });
}

}  // namespace vantrel
