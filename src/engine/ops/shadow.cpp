/*
 * Builds a larger canvas of the background colour. For directions 1 to 4 it paints a
 * shadow-coloured rectangle where the shadow falls, blurs the whole canvas and copies the picture
 * on top. The canvas is then handed to the DIB, and the preview shrinks that result into a box.
 */
#include "engine/ops/shadow.h"

#include <algorithm>

#include "engine/ops/canvas.h"
#include "engine/ops/neighbourhood_filters.h"

namespace vantrel {

void DropShadow(TQxDIB& dib, int32_t direction, int32_t offsetX, int32_t offsetY, int32_t blur,
                PlatformColor shadowColorPlatform, PlatformColor backColorPlatform) {
    const int32_t width = dib.Width(), rows = dib.Rows;
    offsetX = std::clamp(offsetX, 0, width);
    offsetY = std::clamp(offsetY, 0, rows);
    blur = std::clamp(blur, 0, 9);
    const int32_t margin = 5 * blur;
    TQxDIB canvas;
    // For example, blur 3 gives a margin of 15, so a 100 × 80 picture with offsets 10 and 10 gets
    // a 125 × 105 canvas.
    MakeFilledCanvas(canvas, int64_t{offsetX} + width + margin, int64_t{offsetY} + rows + margin, 24,
                     backColorPlatform);
    struct Placement {
        TPoint shadow, image;
    };
    const Placement placements[] = {
        {{margin, margin}, {offsetX + margin, offsetY + margin}},
        {{offsetX, margin}, {0, offsetY + margin}},
        {{margin, offsetY}, {offsetX + margin, 0}},
        {{offsetX, offsetY}, {0, 0}},
    };
    if (direction >= 1 && direction <= 4) {
        const Placement& place = placements[direction - 1];
        TQxDIB shadow;
        MakeFilledCanvas(shadow, width, rows, 24, shadowColorPlatform);
        canvas.CopyRectFrom(shadow, place.shadow.X, place.shadow.Y, width, rows, 0, 0);
        // Blurring before the picture is copied softens only the shadow; the picture itself stays
        // sharp.
        GaussianBlur(canvas, blur);
        canvas.CopyRectFrom(dib, place.image.X, place.image.Y, width, rows, 0, 0);
    }
    dib.TakeOver(canvas);
}

void DropShadowPreview(TQxDIB& dib, int32_t direction, int32_t offsetX, int32_t offsetY, int32_t blur,
                       PlatformColor shadowColorPlatform, PlatformColor backColorPlatform) {
    constexpr int32_t kPreviewBox = 220;
    constexpr int32_t kLanczos3 = 5;
    DropShadow(dib, direction, offsetX, offsetY, blur, shadowColorPlatform, backColorPlatform);
    TQxDIB shadowed;
    // The result moves into a temporary so the reduced copy can be written back into dib.
    shadowed.TakeOver(dib);
    ReduceIntoBox(shadowed, dib, kPreviewBox, kLanczos3);
}

}  // namespace vantrel
