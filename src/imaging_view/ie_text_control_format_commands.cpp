// Format commands of the memo editor: they change the selected characters and the format
// given to the next typed ones.
#include <algorithm>
#include <cstdint>

#include "imaging_view/ie_char_format_font.h"
#include "imaging_view/ie_text_control.h"

namespace vantrel {

// Works on the selection clamped to the text, so an empty selection changes only CurrentFormat.
// The caches are reset from SelStart so that the changed characters are measured again.
void TIETextControl::ChangeSelectionFormat(const std::function<void(TIEVCharFormat&)>& change) {
    for (int i = std::max(0, SelStart); i < std::min(SelEnd, Length()); ++i) {
        TIEVCharFormat format = GetCharFormat(i);
        change(format);
        SetCharFormat(i, format);
    }
    ResetCachesFrom(SelStart);
    change(CurrentFormat);
}

void TIETextControl::SetSelectionFont(const QFont& font, TColor color) {
    ChangeSelectionFormat([&](TIEVCharFormat& format) {
        CharFormatTakeQFont(format, font);
        format.TextColor = color;
    });
}

void TIETextControl::SetSelectionBackColor(TColor color) {
    ChangeSelectionFormat([&](TIEVCharFormat& format) { format.BackColor = color; });
}

void TIETextControl::ToggleSelectionStyle(uint8_t styleBit) {
    // styleBit is a bit position, shifted here into a one-bit mask.
    const uint8_t bit = static_cast<uint8_t>(1u << styleBit);
    // With no selection, only the format of the next typed characters is toggled.
    if (SelStart >= SelEnd) {
        CurrentFormat.Style ^= bit;
        return;
    }
    // Every selected character takes the opposite of the first one's state.
    const bool set = (GetCharFormat(SelStart).Style & bit) == 0;
    ChangeSelectionFormat([&](TIEVCharFormat& format) {
        format.Style = static_cast<uint8_t>(set ? format.Style | bit : format.Style & ~bit);
    });
}

void TIETextControl::SetParagraphAlign(uint8_t value) {
    // The paragraph runs from just after the previous line feed to just before the next one, so
    // the line feeds themselves keep their alignment.
    int first = std::clamp(Caret, 0, Length());
    while (first > 0 && Memo.Text[static_cast<size_t>(first - 1)] != U'\n') --first;
    int last = std::clamp(Caret, 0, Length());
    while (last < Length() && Memo.Text[static_cast<size_t>(last)] != U'\n') ++last;
    for (int i = first; i < last; ++i) {
        TIEVCharFormat format = GetCharFormat(i);
        format.Alignment = value;
        SetCharFormat(i, format);
    }
    ResetCachesFrom(first);
    CurrentFormat.Alignment = value;
}

// Height grows in magnitude whatever its sign: -12 becomes -13 and 12 becomes 13. The extreme
// values are left unchanged so the step cannot overflow.
void TIETextControl::EnlargeFont() {
    ChangeSelectionFormat([](TIEVCharFormat& format) {
        if (format.Height == INT32_MIN || format.Height == INT32_MAX) return;
        format.Height = format.Height < 0 ? format.Height - 1 : format.Height + 1;
    });
}

// Height shrinks in magnitude, and a result of 0 becomes 1. For example, -1 goes to 0 and then to
// 1, and 1 goes to 0 and then back to 1.
void TIETextControl::ShrinkFont() {
    ChangeSelectionFormat([](TIEVCharFormat& format) {
        format.Height = format.Height < 0 ? format.Height + 1 : format.Height - 1;
        if (format.Height == 0) format.Height = 1;
    });
}

}  // namespace vantrel
