/*
 * Converts between the print dialogs' box texts and two numeric forms: a layout in inches for
 * drawing, and stored parameters kept in the dialogs' unit. Each text is read with
 * IEStrToFloatAnySep and a per-field default, and numbers go back out through IEPrintNumberText,
 * so values round-trip at four significant digits. The layout divides lengths by unitFactor; the
 * shown picture size multiplies by it.
 */
#include "imaging/io/ie_print_form_values.h"

#include <algorithm>
#include <charconv>

#include "imaging/io/ie_length_units.h"
#include "imaging/model/ie_globals.h"
#include "imaging/model/ie_text_number.h"

namespace vantrel {

namespace {

constexpr int kSignificantDigits = 4;
constexpr double kSmallestSpecifiedSize = 0.001;
// 1 / 2.54, the factor IEConvertPrintNumber applies when leaving centimetres.
constexpr double kInchesPerCentimetre = 0.3937007874015748;
constexpr int kPositions = 9;
constexpr int kSizeModes = 4;
constexpr uint8_t kSpecifiedSize = 3;

double SpecifiedLength(std::string_view text, double unitFactor) {
    // The zero test comes after the division, so 0.001 is in inches whatever the unit; an
    // unreadable text gives 1 / unitFactor.
    const double value = IEStrToFloatAnySep(text, 1) / unitFactor;
    return value == 0 ? kSmallestSpecifiedSize : value;
}

// The picture's side at its resolution (the library's default when it has none) in the unit.
double PictureLength(int pixels, int dpi, int defaultDpi, double unitFactor) {
    // E.g. 600 pixels at 300 dpi in centimetres: 600 / 300 * 2.54 = 5.08.
    return static_cast<double>(pixels) / (dpi >= 1 ? dpi : defaultDpi) * unitFactor;
}

}  // namespace

std::string IEPrintNumberText(double value) {
    char text[32];
    // General format, 4 significant digits: 0.3937007874 gives "0.3937", 123456 gives "1.235e+05".
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, kSignificantDigits);
    return std::string(text, result.ptr);
}

TIEPrintLayout IEPrintLayoutOfTexts(const TIEPrintFormTexts& texts, double unitFactor) {
    TIEPrintLayout layout;
    const bool positioned = texts.Position >= 0 && texts.Position < kPositions;
    // Row by row: button 5 gives row 1, column 2, so vertically centred and on the right.
    layout.VerticalPosition = static_cast<uint8_t>(positioned ? texts.Position / 3 : 1);
    layout.HorizontalPosition = static_cast<uint8_t>(positioned ? texts.Position % 3 : 1);
    layout.Size = static_cast<uint8_t>(texts.SizeIndex >= 0 && texts.SizeIndex < kSizeModes ? texts.SizeIndex : 1);
    layout.MarginLeft = IEStrToFloatAnySep(texts.MarginLeft, 0) / unitFactor;
    layout.MarginTop = IEStrToFloatAnySep(texts.MarginTop, 0) / unitFactor;
    layout.MarginRight = IEStrToFloatAnySep(texts.MarginRight, 0) / unitFactor;
    layout.MarginBottom = IEStrToFloatAnySep(texts.MarginBottom, 0) / unitFactor;
    layout.SpecifiedWidth = SpecifiedLength(texts.Width, unitFactor);
    layout.SpecifiedHeight = SpecifiedLength(texts.Height, unitFactor);
    layout.Gamma = IEStrToFloatAnySep(texts.Gamma, 1);
    return layout;
}

void IEStorePrintTexts(const TIEPrintFormTexts& texts, TIOPrintPreviewParams& params) {
    params.MarginTop = IEStrToFloatAnySep(texts.MarginTop, 1);
    params.MarginLeft = IEStrToFloatAnySep(texts.MarginLeft, 1);
    params.MarginRight = IEStrToFloatAnySep(texts.MarginRight, 1);
    params.MarginBottom = IEStrToFloatAnySep(texts.MarginBottom, 1);
    if (texts.Position >= 0 && texts.Position < kPositions) params.Position = static_cast<uint8_t>(texts.Position);
    // Unlike the layout, which falls back to fit, an index out of range is clamped here: -1 stores
    // 0 (normal), 7 stores 3.
    params.Size = static_cast<uint8_t>(std::clamp(texts.SizeIndex, 0, kSizeModes - 1));
    const bool specified = params.Size == kSpecifiedSize;
    params.Width = specified ? IEStrToFloatAnySep(texts.Width, 6) : -1;
    params.Height = specified ? IEStrToFloatAnySep(texts.Height, 4) : -1;
    params.Gamma = IEStrToFloatAnySep(texts.Gamma, 1);
}

TIEPrintFormTexts IEPrintTextsOfParams(const TIOPrintPreviewParams& params, const TIEPrintPicture& picture,
                                       double unitFactor) {
    TIEPrintFormTexts texts;
    texts.MarginTop = IEPrintNumberText(params.MarginTop);
    texts.MarginLeft = IEPrintNumberText(params.MarginLeft);
    texts.MarginRight = IEPrintNumberText(params.MarginRight);
    texts.MarginBottom = IEPrintNumberText(params.MarginBottom);
    // Position and Size are unsigned, so only the upper bound needs checking.
    texts.Position = params.Position < kPositions ? params.Position : -1;
    texts.SizeIndex = params.Size < kSizeModes ? params.Size : -1;
    const TIEResolution& fallback = IEDefaultResolution();
    // A stored -1 (unspecified) shows the picture's own size instead, so the width and height
    // boxes always get a number.
    texts.Width = IEPrintNumberText(params.Width > 0 ? params.Width
                                                     : PictureLength(picture.Width, picture.DpiX, fallback.X, unitFactor));
    texts.Height = IEPrintNumberText(
        params.Height > 0 ? params.Height : PictureLength(picture.Height, picture.DpiY, fallback.Y, unitFactor));
    texts.Gamma = IEPrintNumberText(params.Gamma);
    return texts;
}

std::string IEStepPrintNumber(std::string_view text, double step) {
    // E.g. "0.5" stepped by -1 gives -0.5, raised to 0 and shown as "0".
    return IEPrintNumberText(std::max(IEStrToFloatAnySep(text, 0) + step, 0.0));
}

std::string IEConvertPrintNumber(std::string_view text, TIEDialogsMeasureUnit oldUnit) {
    // Only ieduSelectableDefCm counts as leaving centimetres; every other oldUnit multiplies by
    // 2.54. "2.54" from ieduSelectableDefCm becomes "1".
    const double factor = oldUnit == ieduSelectableDefCm ? kInchesPerCentimetre : kCentimetresPerInch;
    return IEPrintNumberText(IEStrToFloatAnySep(text, 0) * factor);
}

}  // namespace vantrel
