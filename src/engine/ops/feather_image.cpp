/*
 * Fades a 24-bit image into a background through a mask. MakeBackground fills a canvas with a
 * colour and can stretch a loaded picture over it. FeatherImage places a rectangular region by
 * anchor and offsets, paints feather rings around it into a black 24-bit mask, blurs the mask and
 * mixes the image with the background through it.
 */
#include "engine/ops/feather_image.h"

#include <algorithm>
#include <cmath>

#include "engine/feather_mask.h"
#include "engine/ops/canvas.h"
#include "engine/ops/mask_mix.h"
#include "engine/ops/neighbourhood_filters.h"
#include "engine/ops/overlay_anchor.h"
#include "engine/ops/overlay_picture_loader.h"
#include "engine/ops/resample.h"

namespace vantrel {
namespace {

int32_t PercentOf(int32_t extent, int32_t percent) {
    // An extent of 640 at 25 percent gives 160, rounded to the nearest value.
    return static_cast<int32_t>(std::nearbyint(extent / 100.0 * percent));
}

}  // namespace

void MakeBackground(TQxDIB& background, int64_t width, int64_t height, bool useBackColor,
                    const std::string& backImageFile, PlatformColor backColorPlatform) {
    MakeFilledCanvas(background, width, height, 24, backColorPlatform);
    if (useBackColor || backImageFile.empty()) return;
    TQxDIB picture;
    // If the load fails, the colour fill already painted stays.
    if (LoadOverlayPicture(backImageFile, picture, false, false)) ResampleDIB(picture, background, kFilterFastLinear);
}

void FeatherImage(TQxDIB& dib, int32_t anchor, int32_t offsetX, int32_t offsetY, int32_t widthPercent,
                  int32_t heightPercent, int32_t featherPercent, bool useBackColor, const std::string& backImageFile,
                  PlatformColor backColorPlatform, double scale) {
    if (dib.BitCount() != 24) return;
    const int32_t width = dib.Width(), rows = dib.Rows;
    TQxDIB background;
    MakeBackground(background, width, rows, useBackColor, backImageFile, backColorPlatform);
    const int32_t regionWidth = PercentOf(width, std::clamp(widthPercent, 0, 100));
    const int32_t regionRows = PercentOf(rows, std::clamp(heightPercent, 0, 100));
    // Scale -1 means full size, so there the offsets stay as given.
    if (scale != -1) {
        offsetX = ScaleRound(scale, offsetX);
        offsetY = ScaleRound(scale, offsetY);
    }
    // Past twice the picture's extent a region and its rings no longer reach the picture, so
    // larger offsets change nothing; holding them there keeps the placement arithmetic in range.
    const int64_t reach = 2 * (int64_t{width} + rows);
    offsetX = static_cast<int32_t>(std::clamp<int64_t>(offsetX, -reach, reach));
    offsetY = static_cast<int32_t>(std::clamp<int64_t>(offsetY, -reach, reach));
    const int32_t left = AnchorLeft(anchor, width, regionWidth, offsetX);
    const int32_t top = AnchorTop(anchor, rows, regionRows, offsetY);
    featherPercent = std::clamp(featherPercent, 0, 100);
    // The ring count follows the larger leftover space. For 640 x 480 with a 320 x 240 region at
    // 50 percent, it is max(160, 120) = 160, and at least one ring is always painted.
    const int32_t rings = std::max(PercentOf(width - regionWidth, featherPercent), PercentOf(rows - regionRows, featherPercent));
    TQxDIB mask;
    MakeFilledCanvas(mask, width, rows, 24, 0);
    PaintFeatherRings(mask, TFeatherRings{TRect{left, top, left + regionWidth, top + regionRows}, std::max(rings, 1)});
    GaussianBlur(mask, 1);
    MixThroughMask(dib, background, mask);
}

}  // namespace vantrel
