#pragma once
#include <memory>
#include <optional>

#include "platform/dib_section.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/geometry.h"

namespace vantrel {

// The depth of the stand-in screen: 24 bits per pixel (blue, green, red), so a bitmap made
// "at the screen depth" is a plain 24-bit DIB section.
constexpr int kScreenBitsPerPixel = 24;

// A software memory device context: the drawing calls paint into the pixels of the DIB
// section selected into it, using its selected pen and brush. Device coordinates are top-down
// (y 0 is the top row of the picture, whatever the section's row order). A new context has no
// bitmap (drawing does nothing), a solid black pen of width 1 and a solid white brush.
class DeviceContext {
public:
    DeviceContext();

    // Each Select answers the object that was selected before.
    BitmapHandle SelectBitmap(BitmapHandle bitmap);
    PenHandle SelectPen(PenHandle pen);
    BrushHandle SelectBrush(BrushHandle brush);

    const BitmapHandle& Bitmap() const { return bitmap_; }
    const PenHandle& Pen() const { return pen_; }
    const BrushHandle& Brush() const { return brush_; }

    // Bits per pixel of the selected bitmap, or the screen depth when none is selected.
    int BitsPerPixel() const;

    // With a clip rectangle, figures, lines, fills and text paint only inside it; block
    // transfers and single pixels are not clipped. None at first.
    void SetClipRect(const std::optional<TRect>& clip) { clip_ = clip; }
    const std::optional<TRect>& ClipRect() const { return clip_; }
    // The colour between the lines of hatched brushes and the dashes of styled pens; none
    // leaves those pixels as they are. None at first.
    void SetBackground(const std::optional<PlatformColor>& color) { background_ = color; }
    const std::optional<PlatformColor>& Background() const { return background_; }

    // The part of a width x rows picture inside the clip rectangle.
    TRect VisibleRect(int width, int rows) const;

private:
    BitmapHandle bitmap_;
    PenHandle pen_;
    BrushHandle brush_;
    std::optional<TRect> clip_;
    std::optional<PlatformColor> background_;
};

// A memory context compatible with the screen (the reference context is not needed here).
std::unique_ptr<DeviceContext> CreateCompatibleDC(const DeviceContext* reference = nullptr);

// A zero-filled bitmap at the depth of the reference context (the screen depth when none),
// with the reference's colour table at 8 bits or fewer.
BitmapHandle CreateCompatibleBitmap(const DeviceContext* reference, int width, int height);

}  // namespace vantrel
