// Keyboard, mouse and clipboard of the memo editor.
#include <QColorDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <exception>
#include <map>

#include "imaging/model/memo_clipboard_block.h"
#include "imaging_view/ie_char_format_font.h"
#include "imaging_view/ie_text_control.h"

namespace vantrel {
namespace {

// No exception leaves an event handler; a failed edit leaves the text as far as it got.
template <typename Action>
void Guarded(Action action) {
    // Only std::exception is caught; anything else still propagates out of the handler.
    try {
        action();
    } catch (const std::exception&) {
    }
}

// Control codes below 32 and DEL are not typed. Line feeds come from Return through EditByKey
// instead.
bool Typed(char32_t character) { return character >= 32 && character != 127; }

}  // namespace

// Lays the text out on a throwaway image of at least 1x1, so that XPositions, YPositions and
// CaretY describe the current text. The box is the widget size divided by Zoom because
// LayoutAndPaint takes sizes before zoom.
void TIETextControl::Relayout() {
    QImage scratch(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    QPainter painter(&scratch);
    LayoutAndPaint(painter, 0, 0, static_cast<int>(width() / Zoom), static_cast<int>(height() / Zoom));
}

bool TIETextControl::event(QEvent* event) {
    // Tab stays in the editor instead of moving the focus.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            // Returning true marks the key as handled, so the base event handling never sees it.
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return QWidget::event(event);
}

// The handlers run in order and the first one that claims the key wins; a key none claims is typed
// as text. OnKeyDown runs afterwards whether or not anything changed.
void TIETextControl::keyPressEvent(QKeyEvent* event) {
    Guarded([&] {
        if (!MoveCaretByKey(*event) && !EditByKey(*event) && !RunShortcut(*event)) TypeText(event->text());
        if (OnKeyDown) OnKeyDown(*event);
    });
}

bool TIETextControl::MoveCaretByKey(const QKeyEvent& event) {
    const int key = event.key();
    // Qt::Key_Left through Qt::Key_Down are consecutive codes covering Left, Up, Right and Down.
    if (key != Qt::Key_End && key != Qt::Key_Home && (key < Qt::Key_Left || key > Qt::Key_Down)) return false;
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const int oldCaret = Caret;
    Relayout();  // line moves work from the places of the current text
    if (key == Qt::Key_End && ctrl) {
        Caret = Length();
    } else if (key == Qt::Key_Home && ctrl) {
        Caret = 0;
    } else if (key == Qt::Key_Left && ctrl) {
        WordLeft();
    } else if (key == Qt::Key_Right && ctrl) {
        WordRight();
    } else {
        // Plain Home and End, and every arrow except Ctrl+Left and Ctrl+Right, reach this table.
        // Ctrl+Up and Ctrl+Down move by line like the plain keys.
        static const std::map<int, void (TIETextControl::*)()> kMoves = {
            {Qt::Key_End, &TIETextControl::LineEnd},     {Qt::Key_Home, &TIETextControl::LineStart},
            {Qt::Key_Left, &TIETextControl::CaretLeft},  {Qt::Key_Right, &TIETextControl::CaretRight},
            {Qt::Key_Up, &TIETextControl::LineUp},       {Qt::Key_Down, &TIETextControl::LineDown}};
        (this->*kMoves.at(key))();
    }
    // The format before the caret and the selection change only when the caret moved, but the key
    // is claimed either way.
    if (Caret != oldCaret) {
        FormatBeforeCaret();
        ExtendSelection(oldCaret, event.modifiers() & Qt::ShiftModifier);
        Update();
    }
    return true;
}

bool TIETextControl::EditByKey(const QKeyEvent& event) {
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    switch (event.key()) {
        // Backspace removes the selection if there is one, and otherwise the character before the
        // caret.
        case Qt::Key_Backspace:
            if (SelStart < SelEnd) {
                DeleteSelection();
            } else if (Caret > 0) {
                DeleteChar(--Caret);
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            InsertChar(U'\n');
            break;
        case Qt::Key_Insert:
            // Insert only flips the mode, so it returns before Update.
            InsertMode = !InsertMode;
            return true;
        case Qt::Key_Delete:
            // At the end of the text, DeleteChar(Caret) is out of range and does nothing.
            SelStart < SelEnd ? DeleteSelection() : DeleteChar(Caret);
            break;
        case Qt::Key_F1:
            // F1 and F2 without Shift are not claimed here and go on to the shortcuts and typing.
            if (!shift) return false;
            ShrinkFont();
            break;
        case Qt::Key_F2:
            if (!shift) return false;
            EnlargeFont();
            break;
        default:
            return false;
    }
    Update();
    return true;
}

namespace {

struct TextShortcut {
    Qt::Key Key;
    void (*Run)(TIETextControl& control);
};

}  // namespace

bool TIETextControl::RunShortcut(const QKeyEvent& event) {
    // Ctrl must be the only modifier, apart from the keypad flag, so Ctrl+Shift combinations fall
    // through to typing.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
    // The lambdas capture nothing, so each converts to the plain function pointer in TextShortcut
    // and the table can be constexpr.
    static constexpr TextShortcut kShortcuts[] = {
        {Qt::Key_L, [](TIETextControl& c) { c.SetParagraphAlign(ievaLeft); }},
        {Qt::Key_E, [](TIETextControl& c) { c.SetParagraphAlign(ievaCenter); }},
        {Qt::Key_R, [](TIETextControl& c) { c.SetParagraphAlign(ievaRight); }},
        {Qt::Key_J, [](TIETextControl& c) { c.SetParagraphAlign(ievaJustified); }},
        {Qt::Key_C, [](TIETextControl& c) { c.CopyToClipboard(); }},
        {Qt::Key_X, [](TIETextControl& c) { c.CutSelection(); }},
        {Qt::Key_V, [](TIETextControl& c) { c.PasteReplacingSelection(); }},
        {Qt::Key_F, [](TIETextControl& c) { c.OpenFontDialog(); }},
        {Qt::Key_B, [](TIETextControl& c) { c.ToggleSelectionStyle(0); }},
        {Qt::Key_I, [](TIETextControl& c) { c.ToggleSelectionStyle(1); }},
        {Qt::Key_U, [](TIETextControl& c) { c.ToggleSelectionStyle(2); }},
        {Qt::Key_G, [](TIETextControl& c) { c.OpenColourDialog(); }},
    };
    // The first entry with the pressed key runs and the text is relaid. An unmatched key falls
    // through to TypeText.
    for (const TextShortcut& shortcut : kShortcuts) {
        if (event.key() != shortcut.Key) continue;
        shortcut.Run(*this);
        Update();
        return true;
    }
    return false;
}

// Each typed character replaces the selection, and in overwrite mode also the character at the
// caret, before it is inserted. repaint draws at once, but only when something was typed.
void TIETextControl::TypeText(const QString& text) {
    bool typed = false;
    for (const char32_t character : text.toUcs4()) {
        if (!Typed(character)) continue;
        DeleteSelection();
        // In overwrite mode at the end of the text there is no character to overwrite, so the
        // character is simply appended.
        if (!InsertMode) DeleteChar(Caret);
        InsertChar(character);
        typed = true;
    }
    if (typed) repaint();
}

void TIETextControl::CutSelection() {
    if (SelStart >= SelEnd) return;
    CopyToClipboard();
    DeleteSelection();
}

void TIETextControl::PasteReplacingSelection() {
    DeleteSelection();
    PasteFromClipboard();
}

void TIETextControl::OpenFontDialog() {
    // With FixedFont every character is drawn in Font, so the font dialog is not offered.
    if (fixedFont_) return;
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, CharFormatToQFont(CurrentFormat), this);
    // The text colour of CurrentFormat is kept, since the dialog only picks the font.
    if (accepted) SetSelectionFont(font, CurrentFormat.TextColor);
}

void TIETextControl::OpenColourDialog() {
    if (fixedFont_) return;
    // An invalid colour is what QColorDialog returns on cancel, so nothing changes then.
    const QColor colour = QColorDialog::getColor(ToQColor(CurrentFormat.BackColor), this);
    if (colour.isValid()) SetSelectionBackColor(FromQColor(colour));
}

// ---- Clipboard

void TIETextControl::CopyToClipboard() {
    // Only a non-empty selection lying inside the text is copied.
    if (SelStart >= SelEnd || SelStart < 0 || SelEnd > Length()) return;
    std::string plain;
    for (int i = SelStart; i < SelEnd; ++i) {
        const char32_t character = Memo.Text[static_cast<size_t>(i)];
        // Line feeds become CR LF in the plain text, while the memo block carries the characters
        // with their formats.
        plain += character == U'\n' ? std::string("\r\n") : EncodeUtf8Character(character);
    }
    Clipboard& clipboard = CurrentClipboard();
    // The clipboard is cleared first, so the plain text and the memo block are offered together.
    clipboard.Clear();
    clipboard.SetAsText(plain);
    clipboard.AddData(MemoClipboardFormat(), EncodeMemoClipboardBlock(Memo, static_cast<size_t>(SelStart), static_cast<size_t>(SelEnd)));
}

void TIETextControl::PasteFromClipboard() {
    const Clipboard& clipboard = CurrentClipboard();
    // A memo block that does not hold together is passed over for the plain text.
    if (const auto block = clipboard.GetData(MemoClipboardFormat())) {
        if (const std::optional<TIEMemoText> pasted = DecodeMemoClipboardBlock(*block)) {
            // Carriage returns are dropped. CurrentFormat is set from pasted->Formats[i] before
            // each insert, so after the paste it keeps the last format used.
            for (size_t i = 0; i < pasted->Text.size(); ++i) {
                if (pasted->Text[i] == U'\r') continue;
                CurrentFormat = pasted->Formats[i];
                InsertChar(pasted->Text[i]);
            }
            return;
        }
    }
    // Plain text is inserted in CurrentFormat, with carriage returns dropped so that CR LF becomes
    // one line feed.
    for (const Utf8Character& character : DecodeUtf8Characters(clipboard.AsText())) {
        if (character.Code != U'\r') InsertChar(character.Code);
    }
}

// ---- Mouse

void TIETextControl::mousePressEvent(QMouseEvent* event) {
    Guarded([&] {
        setFocus();
        // Relayout first, so CaretFromPoint works from places for the current text and size.
        Relayout();
        const QPoint point = event->position().toPoint();
        // Shift-click extends from the anchor of the last plain press: the caret is put at the
        // anchor, then at the click, and the selection spans the two.
        if (event->modifiers() & Qt::ShiftModifier) {
            CaretFromPoint(Anchor.x(), Anchor.y());
            const int oldCaret = Caret;
            CaretFromPoint(point.x(), point.y());
            if (Caret != oldCaret) ExtendSelection(oldCaret, true);
        } else {
            Anchor = point;
            ClearTextSelection();
            CaretFromPoint(point.x(), point.y());
        }
        Update();
        if (OnCursorMoved) OnCursorMoved();
    });
}

void TIETextControl::mouseMoveEvent(QMouseEvent* event) {
    // Only drags with the left button count. The selection is rebuilt from the anchor on each move
    // rather than extended, so moving back shrinks it.
    if (!(event->buttons() & Qt::LeftButton)) return;
    Guarded([&] {
        Relayout();
        const QPoint point = event->position().toPoint();
        ClearTextSelection();
        CaretFromPoint(Anchor.x(), Anchor.y());
        const int oldCaret = Caret;
        CaretFromPoint(point.x(), point.y());
        if (Caret != oldCaret) ExtendSelection(oldCaret, true);
        update();
        if (OnCursorMoved) OnCursorMoved();
    });
}

void TIETextControl::mouseDoubleClickEvent(QMouseEvent* event) {
    (void)event;
    if (Length() == 0) return;
    // The word under the caret, without the blanks after it.
    WordLeft();
    const int start = Caret;
    // From the word's start, WordRight stops on the first blank after the word, or on the last
    // character when the word ends the text.
    WordRight();
    int end = Caret;
    while (end > start && Memo.Text[static_cast<size_t>(end)] < 33) --end;
    SelStart = start;
    SelEnd = end + 1;
    Caret = SelEnd;
    update();
}

void TIETextControl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace vantrel
