/*
 * Computes the pixel size a metafile is played at, filling a missing side from its aspect and
 * limiting the longer side.
 */
#include "imaging/io/ie_metafile_size.h"

#include <algorithm>
#include <cstdint>

namespace vantrel {

TIEMetafileSize IEMetafilePictureSize(int ownWidth, int ownHeight, int width, int height) {
    // Held in int64 so products such as h * ownWidth cannot overflow int.
    int64_t w = width, h = height;
    if (width < 0 && height < 0) {
        w = ownWidth;
        h = ownHeight;
    } else if (width < 0) {
        w = ownHeight > 0 ? h * ownWidth / ownHeight : 0;
    } else if (height < 0) {
        h = ownWidth > 0 ? w * ownHeight / ownWidth : 0;
    }
    if (w <= 0 || h <= 0) return {};
    if (w > kIEMaxMetafileSide || h > kIEMaxMetafileSide) {
        // E.g. 32000 x 8000 gives 16000 x 4000; the max with 1 keeps a very thin side from
        // reaching 0.
        if (w >= h) {
            h = std::max<int64_t>(h * kIEMaxMetafileSide / w, 1);
            w = kIEMaxMetafileSide;
        } else {
            w = std::max<int64_t>(w * kIEMaxMetafileSide / h, 1);
            h = kIEMaxMetafileSide;
        }
    }
    return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace vantrel
