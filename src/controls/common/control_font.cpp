/*
 * Translates a control font's four QFont style flags to and from a TFontStyles bit set.
 */
#include "controls/common/control_font.h"

namespace vantrel {

TFontStyles TControlFont::Style() const {
    TFontStyles styles = 0;
    if (Font.bold()) styles |= fsBold;
    if (Font.italic()) styles |= fsItalic;
    if (Font.underline()) styles |= fsUnderline;
    if (Font.strikeOut()) styles |= fsStrikeOut;
    return styles;
}

// Every flag is set or cleared, so the styles replace the font's rather than add to them.
void TControlFont::SetStyle(TFontStyles styles) {
    Font.setBold((styles & fsBold) != 0);
    Font.setItalic((styles & fsItalic) != 0);
    Font.setUnderline((styles & fsUnderline) != 0);
    Font.setStrikeOut((styles & fsStrikeOut) != 0);
}

}  // namespace vantrel
