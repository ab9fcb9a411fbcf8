/*
 * Places pictures on a 24-bit image. OverlayBitmap scales the offsets and finds the anchored
 * memory-row position, or a random one per axis. It then hands off to the bitmap's alpha,
 * feathered or opacity drawing. OverlayImageFile loads the file and calls it with scale 1.
 * ApplyOverlayMask stretches a mask over the image and mixes in a flat colour.
 */
#include "engine/ops/overlay_image.h"

#include <algorithm>
#include <cmath>

#include "engine/ops/canvas.h"
#include "engine/ops/colour_adjustments.h"
#include "engine/ops/mask_mix.h"
#include "engine/ops/overlay_anchor.h"
#include "engine/ops/overlay_picture_loader.h"
#include "engine/ops/resample.h"

namespace vantrel {
namespace {

constexpr int32_t kBSplineFilter = 4;
// Scaled offsets are held well inside 32 bits before the anchor arithmetic.
constexpr double kMaxOffset = 1 << 30;

}  // namespace

void OverlayBitmap(TQxDIB& dib, int32_t anchor, int32_t offsetX, int32_t offsetY, int32_t opacityPercent,
                   const TQxDIB& picture, bool transparent, bool randomX, bool randomY,
                   PlatformColor transparentColorPlatform, int32_t featherPercent, bool feather, double scale,
                   TRandomSequence& random) {
    if (dib.BitCount() != 24 || picture.Width() <= 0 || picture.Rows <= 0) return;
    // lround rounds halves away from zero: offset 10 at scale 0.25 becomes 3.
    offsetX = static_cast<int32_t>(std::lround(std::clamp(offsetX * scale, -kMaxOffset, kMaxOffset)));
    offsetY = static_cast<int32_t>(std::lround(std::clamp(offsetY * scale, -kMaxOffset, kMaxOffset)));
    int32_t x = AnchorLeft(anchor, dib.Width(), picture.Width(), offsetX);
    int32_t y = AnchorMemoryRow(anchor, dib.Rows, picture.Rows, offsetY);
    // A random axis replaces the anchored value, so the offset has no effect on that axis.
    if (randomX) x = RandomPlace(dib.Width(), picture.Width(), random);
    if (randomY) y = RandomPlace(dib.Rows, picture.Rows, random);
    featherPercent = std::clamp(featherPercent, 0, 100);
    // A 32-bit picture always takes the alpha path, so opacity and the transparent colour are not
    // used for it.
    if (picture.BitCount() == 32) {
        dib.DrawAlphaImage(picture, x, y, feather, featherPercent);
    } else if (feather) {
        dib.DrawFeathered(picture, x, y, featherPercent);
    } else {
        dib.BlendImage(picture, x, y, std::clamp(opacityPercent, 0, 100), transparent, transparentColorPlatform);
    }
}

void OverlayImageFile(TQxDIB& dib, int32_t anchor, int32_t offsetX, int32_t offsetY, int32_t opacityPercent,
                      const std::string& fileName, bool transparent, bool randomX, bool randomY, bool useAlpha,
                      PlatformColor transparentColorPlatform, int32_t featherPercent, bool feather,
                      TRandomSequence& random) {
    if (dib.BitCount() != 24) return;
    TQxDIB picture;
    if (!LoadOverlayPicture(fileName, picture, true, useAlpha)) return;
    OverlayBitmap(dib, anchor, offsetX, offsetY, opacityPercent, picture, transparent, randomX, randomY,
                  transparentColorPlatform, featherPercent, feather, 1, random);
}

void ApplyOverlayMask(TQxDIB& dib, const std::string& maskFile, PlatformColor colorPlatform, bool invert) {
    if (dib.BitCount() != 24) return;
    TQxDIB picture;
    if (!LoadOverlayPicture(maskFile, picture, true, false)) return;
    TQxDIB mask;
    mask.SetSize(dib.Width(), dib.Rows, 24);
    // The mask was loaded without alpha, so it is 24-bit as ResampleDIB needs. It is stretched to
    // the image's size with the B-spline filter.
    ResampleDIB(picture, mask, kBSplineFilter);
    // Inverting before the mix swaps which end of the grey scale keeps the image.
    if (invert) InvertImage(mask);
    TQxDIB colour;
    MakeFilledCanvas(colour, dib.Width(), dib.Rows, 24, colorPlatform);
    MixThroughMask(dib, colour, mask);
}

}  // namespace vantrel
