/*
 * Does the device-independent arithmetic of printing: IEPrintPlacement turns a page, a picture and
 * a layout in inches into an area, and IEPrintDeviceRect scales that area to dots.
 * IEPrintPreviewGeometry builds a scaled-down page whose Page() has the type IEPrintPlacement
 * takes, so a preview can be laid out with the same layout.
 */
#include "imaging/io/ie_print_layout.h"

#include <algorithm>

#include "imaging/io/ie_length_units.h"
#include "imaging/model/saturated_int.h"

namespace vantrel {

namespace {

// Room the preview leaves around the page.
constexpr int kPreviewBorder = 5;

// The place of a side of length size in room starting at margin: 0 start, 1 centre, 2 end.
double PlaceOnAxis(uint8_t position, double margin, double room, double size) {
    switch (position) {
        case 0: return margin;
        // Centre: margin 1, room 6.5, size 4 gives 1 + 1.25 = 2.25; a size larger than the room
        // starts before the margin.
        case 1: return margin + (room - size) / 2;
        case 2: return margin + room - size;
        default: return 0;
    }
}

}  // namespace

bool IEIsCentimetreUnit(TIEDialogsMeasureUnit unit) { return unit == ieduCm || unit == ieduSelectableDefCm; }

double IEPrintUnitFactor(TIEDialogsMeasureUnit unit) { return IEIsCentimetreUnit(unit) ? kCentimetresPerInch : 1.0; }

std::optional<TIEPrintArea> IEPrintPlacement(const TIEPrintPage& page, const TIEPrintPicture& picture,
                                             const TIEPrintLayout& layout) {
    // Written as !(x > 0) so NaN is rejected along with zero and negative sizes.
    if (page.DpiX < 1 || page.DpiY < 1 || !(page.Width > 0) || !(page.Height > 0)) return std::nullopt;
    if (picture.Width < 1 || picture.Height < 1) return std::nullopt;
    const double roomWidth = page.Width - (layout.MarginLeft + layout.MarginRight);
    const double roomHeight = page.Height - (layout.MarginTop + layout.MarginBottom);
    if (!(roomWidth > 0) || !(roomHeight > 0)) return std::nullopt;
    // A resolution of 1 or less takes the page's, so normal size then prints one pixel per dot.
    const double pictureDpiX = picture.DpiX <= 1 ? page.DpiX : picture.DpiX;
    const double pictureDpiY = picture.DpiY <= 1 ? page.DpiY : picture.DpiY;
    TIEPrintArea area;
    switch (layout.Size) {
        case 0:
            area.Width = picture.Width / pictureDpiX;
            area.Height = picture.Height / pictureDpiY;
            break;
        case 1: {
            // Fit takes the pixel sizes at the page resolution and scales by the smaller room
            // ratio: 1000 x 500 pixels at 100 dpi is 10 x 5, room 6.5 x 9 gives f = 0.65 and 6.5 x
            // 3.25.
            const double a = static_cast<double>(picture.Width) / page.DpiX;
            const double b = static_cast<double>(picture.Height) / page.DpiY;
            const double f = std::min(roomWidth / a, roomHeight / b);
            area.Width = a * f;
            area.Height = b * f;
            break;
        }
        case 2:
            area.Width = roomWidth;
            area.Height = roomHeight;
            break;
        case 3:
            // A specified size is not limited to the room and may run past the margins.
            area.Width = layout.SpecifiedWidth;
            area.Height = layout.SpecifiedHeight;
            break;
        default: break;
    }
    area.X = PlaceOnAxis(layout.HorizontalPosition, layout.MarginLeft, roomWidth, area.Width);
    area.Y = PlaceOnAxis(layout.VerticalPosition, layout.MarginTop, roomHeight, area.Height);
    return area;
}

TIEDeviceRect IEPrintDeviceRect(int dpiX, int dpiY, const TIEPrintArea& area) {
    // E.g. 300 dpi and X = 2.25 inches gives dot 675.
    return {SaturatedTrunc(dpiX * area.X), SaturatedTrunc(dpiY * area.Y), SaturatedTrunc(dpiX * area.Width),
            SaturatedTrunc(dpiY * area.Height)};
}

TResampleFilter IEPrintDrawFilter(TResampleFilter printFilter, int deviceWidth, int pictureWidth) {
    // E.g. 500 dots for 1000 pixels is 0.5, a shrink, so the print filter is used; an equal or
    // wider device, or a zero picture width, draws without one.
    const bool shrunk = pictureWidth > 0 && static_cast<double>(deviceWidth) / pictureWidth < 1.0;
    return printFilter != rfNone && shrunk ? printFilter : rfNone;
}

bool IEPrintHasGamma(double gamma) { return gamma > 0 && gamma != 1; }

TIEPrintPage TIEPrintPreviewGeometry::Page() const {
    return {DpiX, DpiY, static_cast<double>(Width) / DpiX, static_cast<double>(Height) / DpiY};
}

std::optional<TIEPrintPreviewGeometry> IEPrintPreviewGeometry(int maxWidth, int maxHeight, int pageWidthDots,
                                                              int pageHeightDots, int dpiX, int dpiY) {
    if (pageWidthDots < 1 || pageHeightDots < 1 || dpiX < 1 || dpiY < 1) return std::nullopt;
    // Equals min((maxWidth - 5) / pageWidthDots, (maxHeight - 5) / pageHeightDots): room 505 x 705
    // for a 5000 x 7000 dot page gives 0.1, a 500 x 700 preview, and 600 dpi becomes 60.
    const double scale = std::min((maxWidth - kPreviewBorder) / (pageWidthDots / 100.0),
                                  (maxHeight - kPreviewBorder) / (pageHeightDots / 100.0)) /
                         100;
    if (!(scale > 0)) return std::nullopt;
    TIEPrintPreviewGeometry preview;
    preview.Width = SaturatedTrunc(pageWidthDots * scale);
    preview.Height = SaturatedTrunc(pageHeightDots * scale);
    preview.DpiX = SaturatedTrunc(dpiX * scale);
    preview.DpiY = SaturatedTrunc(dpiY * scale);
    // A resolution that truncates to 0, such as 72 dpi at scale 0.01, gives nothing.
    if (preview.Width < 1 || preview.Height < 1 || preview.DpiX < 1 || preview.DpiY < 1) return std::nullopt;
    return preview;
}

TIEDeviceCorners IEPrintPreviewMarginRect(const TIEPrintPreviewGeometry& preview, const TIEPrintLayout& layout) {
    // The second corner counts back from the preview's right and bottom edges.
    return {SaturatedTrunc(preview.DpiX * layout.MarginLeft), SaturatedTrunc(preview.DpiY * layout.MarginTop),
            SaturatedTrunc(preview.Width - preview.DpiX * layout.MarginRight),
            SaturatedTrunc(preview.Height - preview.DpiY * layout.MarginBottom)};
}

}  // namespace vantrel
