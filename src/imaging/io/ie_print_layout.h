#pragma once
// Where a picture goes on a printed page, and the scaled page of the print preview: the
// arithmetic of printing, independent of any device.
#include <cstdint>
#include <optional>

#include "imaging/proc/ie_resample.h"

namespace vantrel {

// The unit of the print dialogs: centimetres for ieduCm and ieduSelectableDefCm, inches
// otherwise; the two "selectable" units let the user switch.
enum TIEDialogsMeasureUnit : uint8_t { ieduInches, ieduCm, ieduSelectableDefInches, ieduSelectableDefCm };

bool IEIsCentimetreUnit(TIEDialogsMeasureUnit unit);
// 2.54 for the centimetre units, 1 for the inch units.
double IEPrintUnitFactor(TIEDialogsMeasureUnit unit);

// The layout the print dialogs load and store. Lengths are in the dialogs' unit (see
// TIEDialogsMeasureUnit) exactly as the user typed them.
class TIOPrintPreviewParams {
public:
    double MarginTop = 1.0;
    double MarginLeft = 1.0;
    double MarginRight = 1.0;
    double MarginBottom = 1.0;
    // The 3 x 3 grid row by row: 0 top left, 4 centre, 8 bottom right.
    uint8_t Position = 4;
    // 0 normal (the picture's resolution), 1 fit to the page, 2 stretch to the page, 3 specified.
    uint8_t Size = 1;
    // The specified size; -1 when not specified.
    double Width = -1.0;
    double Height = -1.0;
    double Gamma = 1.0;

    bool operator==(const TIOPrintPreviewParams&) const = default;
};

// The ten values that lay a picture out on a page; lengths in inches.
struct TIEPrintLayout {
    double MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
    uint8_t VerticalPosition = 1;    // 0 top, 1 centre, 2 bottom
    uint8_t HorizontalPosition = 1;  // 0 left, 1 centre, 2 right
    uint8_t Size = 1;                // as TIOPrintPreviewParams::Size
    double SpecifiedWidth = 0, SpecifiedHeight = 0;
    double Gamma = 1;
};

// A device: its resolution in dots per inch and its printable page in inches.
struct TIEPrintPage {
    int DpiX = 0, DpiY = 0;
    double Width = 0, Height = 0;
};

// A picture's size in pixels and its resolution (1 or less: the device's).
struct TIEPrintPicture {
    int Width = 0, Height = 0;
    int DpiX = 0, DpiY = 0;
};

// A place on the page in inches.
struct TIEPrintArea {
    double X = 0, Y = 0, Width = 0, Height = 0;
};

// A rectangle in device dots.
struct TIEDeviceRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const TIEDeviceRect&) const = default;
};

// The picture's place on the page. A position outside 0..2 puts the picture at 0 on that axis,
// an unknown size mode gives an empty area. Nothing for an empty page or picture, a device
// without resolution, or margins that leave no room on the page.
std::optional<TIEPrintArea> IEPrintPlacement(const TIEPrintPage& page, const TIEPrintPicture& picture,
                                             const TIEPrintLayout& layout);

// The area in device dots, each value truncated.
TIEDeviceRect IEPrintDeviceRect(int dpiX, int dpiY, const TIEPrintArea& area);

// The filter a picture pictureWidth pixels wide is drawn with into deviceWidth dots: the print
// filter when the picture is shrunk, else none.
TResampleFilter IEPrintDrawFilter(TResampleFilter printFilter, int deviceWidth, int pictureWidth);

// Whether a print corrects by gamma: not for 1, nor for 0 or less, where a power of 1 / gamma
// means nothing.
bool IEPrintHasGamma(double gamma);

// The print preview's picture of a whole page: its size in pixels and its resolution, scaled so
// the page fits maxWidth x maxHeight less 5 pixels.
struct TIEPrintPreviewGeometry {
    int Width = 0, Height = 0;
    int DpiX = 0, DpiY = 0;
    // The page the preview shows, in inches.
    TIEPrintPage Page() const;
};

// Nothing when the page or the room is empty or the scaled resolution falls below one dot per
// inch.
std::optional<TIEPrintPreviewGeometry> IEPrintPreviewGeometry(int maxWidth, int maxHeight, int pageWidthDots,
                                                              int pageHeightDots, int dpiX, int dpiY);

// Two corners in device dots.
struct TIEDeviceCorners {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool operator==(const TIEDeviceCorners&) const = default;
};

// The margins drawn on the preview, from the top left to the bottom right corner.
TIEDeviceCorners IEPrintPreviewMarginRect(const TIEPrintPreviewGeometry& preview, const TIEPrintLayout& layout);

}  // namespace vantrel
