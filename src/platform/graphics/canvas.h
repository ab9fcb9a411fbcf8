#pragma once
#include <memory>

#include "platform/gdi/device_context.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

class TGraphic;

enum class TBrushStyle { bsSolid, bsClear };
enum class TPenStyle { psSolid, psClear };

struct TBrush {
    PlatformColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TPen {
    PlatformColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
};

// Drawing surface over a software device context. Brush and Pen are read at each call, so
// changing their fields takes effect with the next drawing.
class TCanvas {
public:
    TCanvas();

    TBrush Brush;
    TPen Pen;

    DeviceContext& Handle() { return *dc_; }
    const DeviceContext& Handle() const { return *dc_; }

    // Fills with the brush, without outline.
    void FillRect(const TRect& rect);
    // Outlined with the pen and filled with the brush.
    void Rectangle(int left, int top, int right, int bottom);
    // A picture at its own size with its top-left corner at (x, y), or stretched into rect.
    void Draw(int x, int y, const TGraphic& graphic);
    void StretchDraw(const TRect& rect, const TGraphic& graphic);

    PlatformColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, PlatformColor color);

    // Expires when the canvas is destroyed, so that work outliving a call can tell whether its
    // canvas is still there.
    std::weak_ptr<const void> LivenessToken() const { return alive_; }

private:
    void SelectTools();

    std::unique_ptr<DeviceContext> dc_;
    std::shared_ptr<const void> alive_ = std::make_shared<const char>('\0');
};

}  // namespace vantrel
