// Caret moves of the memo editor over the last layout, and extending the selection.
#include <algorithm>
#include <cstdlib>

#include "imaging_view/ie_text_control.h"

namespace vantrel {
namespace {

// Any code below 33 counts as blank, which includes space, line feed, tab and the other control
// characters.
bool IsBlank(char32_t character) { return character < 33; }

}  // namespace

void TIETextControl::CaretLeft() { Caret = std::max(0, Caret - 1); }

void TIETextControl::CaretRight() { Caret = std::min(Length(), Caret + 1); }

// Starts one before the caret, skips blanks, then skips the word, and steps forward once if it
// stopped on a blank. In "ab cd" with Caret 5 it goes 4, 3, 2, stops on the blank and settles at
// 3.
void TIETextControl::WordLeft() {
    if (Length() == 0) return;
    int at = std::clamp(Caret - 1, 0, Length() - 1);
    const auto blank = [&](int i) { return IsBlank(Memo.Text[static_cast<size_t>(i)]); };
    while (at > 0 && blank(at)) --at;
    while (at > 0 && !blank(at)) --at;
    if (blank(at)) ++at;
    // A single blank character would make the step forward reach 1; the clamp keeps the caret at
    // most at Length()-1.
    Caret = std::clamp(at, 0, Length() - 1);
}

void TIETextControl::WordRight() {
    if (Length() == 0) return;
    int at = Caret;
    const auto blank = [&](int i) { return IsBlank(Memo.Text[static_cast<size_t>(i)]); };
    while (at < Length() && blank(at)) ++at;
    while (at < Length() && !blank(at)) ++at;
    // The clamp leaves the caret on the last character, rather than after it, when the word runs
    // to the end of the text.
    Caret = std::clamp(at, 0, Length() - 1);
}

void TIETextControl::LineStart() {
    while (Caret > 0 && YPositions[static_cast<size_t>(Caret - 1)] >= CaretY) --Caret;
}

void TIETextControl::LineEnd() {
    // Up to the first place on another line (the end of the text counts as a place), then one
    // back: before the line feed or blank that ends the line, or after the text's last character.
    int at = Caret;
    while (at <= Length() && YPositions[static_cast<size_t>(at)] == CaretY) ++at;
    Caret = std::max(Caret, at - 1);
}

// Finds the last place above the caret's line, then walks left along that line to the first place
// not right of CaretX. It takes the next place instead when that one is closer. With places at x
// 0, 8, 16 and CaretX 10, the walk stops at 8, and 16 is farther (6 against 2), so 8 stays. On the
// first line it returns without moving.
void TIETextControl::LineUp() {
    int at = Caret - 1;
    while (at >= 0 && YPositions[static_cast<size_t>(at)] >= CaretY) --at;
    if (at < 0) return;
    const int line = YPositions[static_cast<size_t>(at)];
    const auto x = [&](int i) { return XPositions[static_cast<size_t>(i)]; };
    while (at > 0 && YPositions[static_cast<size_t>(at - 1)] == line && x(at) > CaretX) --at;
    // at+1 is at most Caret here, so the entry exists.
    if (YPositions[static_cast<size_t>(at + 1)] == line && std::abs(x(at + 1) - CaretX) < std::abs(x(at) - CaretX)) ++at;
    Caret = at;
}

// Mirrors LineUp: it finds the first place below the caret's line, walks right while a place lies
// left of CaretX, then takes the previous place if that one is closer. On the last line it returns
// without moving.
void TIETextControl::LineDown() {
    int at = Caret;
    while (at <= Length() && YPositions[static_cast<size_t>(at)] <= CaretY) ++at;
    if (at > Length()) return;
    const int line = YPositions[static_cast<size_t>(at)];
    const auto x = [&](int i) { return XPositions[static_cast<size_t>(i)]; };
    while (at < Length() && YPositions[static_cast<size_t>(at + 1)] == line && x(at) < CaretX) ++at;
    if (at > 0 && YPositions[static_cast<size_t>(at - 1)] == line && std::abs(x(at - 1) - CaretX) < std::abs(x(at) - CaretX)) --at;
    Caret = at;
}

// Takes the last place whose line top is at or above y. It then moves left while x lies more than
// one pixel left of that place's x. The format of the character before the new caret becomes
// CurrentFormat.
void TIETextControl::CaretFromPoint(int x, int y) {
    int at = Length();
    while (at > 0 && YPositions[static_cast<size_t>(at)] > y) --at;
    const int line = YPositions[static_cast<size_t>(at)];
    while (at > 0 && YPositions[static_cast<size_t>(at - 1)] == line && x < XPositions[static_cast<size_t>(at)] - 1) --at;
    Caret = at;
    FormatBeforeCaret();
}

void TIETextControl::FormatBeforeCaret() {
    // With Caret 0, the first character's format is taken.
    if (Length() > 0) CurrentFormat = GetCharFormat(std::max(0, Caret - 1));
}

// Without shift the selection is dropped. With no selection, it spans oldCaret to Caret.
// Otherwise, moving right sets SelEnd if the caret passed it and SelStart if not, and moving left
// does the reverse; the ends swap if they crossed. For example, selection 2..5 with the caret
// moving from 5 to 7 makes SelEnd 7.
void TIETextControl::ExtendSelection(int oldCaret, bool shift) {
    if (!shift) {
        ClearTextSelection();
        return;
    }
    if (SelStart >= SelEnd) {
        SelStart = oldCaret;
        SelEnd = Caret;
    } else if (oldCaret < Caret) {
        (SelEnd < Caret ? SelEnd : SelStart) = Caret;
    } else {
        (Caret < SelStart ? SelStart : SelEnd) = Caret;
    }
    if (SelStart > SelEnd) std::swap(SelStart, SelEnd);
}

}  // namespace vantrel
