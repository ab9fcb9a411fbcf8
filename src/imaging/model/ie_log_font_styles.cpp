/*
 * Maps a logical font's weight and flags to a style set; weights from 700 up count as bold, so 600
 * does not.
 */
#include "imaging/model/ie_log_font_styles.h"

#include "platform/gdi/text_out.h"

namespace vantrel {

TFontStyles IELogFontStyles(const LOGFONT* font) {
    constexpr int kBoldWeight = 700;
    if (font == nullptr) return 0;
    TFontStyles styles = 0;
    if (font->Weight >= kBoldWeight) styles |= fsBold;
    if (font->Italic) styles |= fsItalic;
    if (font->Underline) styles |= fsUnderline;
    if (font->StrikeOut) styles |= fsStrikeOut;
    return styles;
}

}  // namespace vantrel
