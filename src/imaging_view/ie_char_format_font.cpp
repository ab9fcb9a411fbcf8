/*
 * Converts memo character formats to Qt fonts and back through the engine's TIEVLogFont, which
 * carries the height, the weight and the italic, underline and strike-out flags.
 */
#include "imaging_view/ie_char_format_font.h"

#include <algorithm>
#include <string>

#include "imaging_view/ievect_record.h"

namespace vantrel {

namespace {

// Heights beyond this (from pasted or stored formats) are drawn at this size.
constexpr int32_t kLargestFontHeight = 2048;

}  // namespace

QFont CharFormatToQFont(const TIEVCharFormat& format) {
    TIEVLogFont logFont;
    // Heights are held within plus or minus 2048 with their sign kept, so 5000 becomes 2048 and
    // -5000 becomes -2048.
    logFont.Height = std::clamp(format.Height, -kLargestFontHeight, kLargestFontHeight);
    logFont.Weight = (format.Style & ievcBold) != 0 ? 700 : 400;
    logFont.Italic = (format.Style & ievcItalic) != 0 ? 1 : 0;
    logFont.Underline = (format.Style & ievcUnderline) != 0 ? 1 : 0;
    logFont.StrikeOut = (format.Style & ievcStrikeOut) != 0 ? 1 : 0;
    // The face goes through SetFaceName on the log font, and IEVLogFontToQFont then builds the
    // QFont from it.
    logFont.SetFaceName(std::string(format.FaceName()));
    return IEVLogFontToQFont(logFont);
}

void CharFormatTakeQFont(TIEVCharFormat& format, const QFont& font) {
    const TIEVLogFont logFont = IEVLogFontFromQFont(font);
    format.SetFaceName(font.family().toStdString());
    format.Height = logFont.Height;
    // Any weight of 700 or more counts as bold, so a weight of 600 comes back as plain. The colour
    // and alignment fields of the format are not touched.
    format.Style = static_cast<uint8_t>((logFont.Weight >= 700 ? ievcBold : 0) | (logFont.Italic ? ievcItalic : 0) |
                                        (logFont.Underline ? ievcUnderline : 0) | (logFont.StrikeOut ? ievcStrikeOut : 0));
}

}  // namespace vantrel
