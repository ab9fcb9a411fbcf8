#pragma once
#include <QFont>
#include <cstdint>

#include "platform/graphics/font_style.h"
#include "qt_support/system_colors.h"

namespace vantrel {

// A control's font with its text colour, as the controls' properties carry them.
struct TControlFont {
    QFont Font;
    TColor Color = clWindowText;

    TFontStyles Style() const;
    void SetStyle(TFontStyles styles);
    // Adds styles to those the font has.
    void AddStyle(TFontStyles styles) { SetStyle(Style() | styles); }
    bool operator==(const TControlFont& other) const { return Font == other.Font && Color == other.Color; }
};

}  // namespace vantrel
