// In-place editing of text objects: F2 opens a frameless editor over the selected text's box;
// Enter stores the text, Escape keeps the old one.
#include <cmath>

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>

#include "imaging_view/ie_edit.h"
#include "imaging_view/ie_text_control.h"
#include "imaging_view/zozoz_ud_vect.h"

namespace vantrel {

bool TZozozUdVect::IsEditingText() const { return editedObject_ >= 0; }

// Created once, on first use, as a child of the viewport. Accept and cancel end the edit with and
// without storing. textEdited fires only for user edits, so the setText in StartTextEdit does not
// resize the box.
TIEEdit& TZozozUdVect::TextEditor() {
    if (!textEditor_) {
        textEditor_ = new TIEEdit(viewport());
        textEditor_->installEventFilter(this);
        textEditor_->OnAccept = [this] { EndTextEdit(true); };
        textEditor_->OnCancel = [this] { EndTextEdit(false); };
        connect(textEditor_, &QLineEdit::textEdited, this, [this] { TextEditChanged(); });
    }
    return *textEditor_;
}

// Missing or non-editable objects are ignored. Memos go to the memo editor, and any kind other
// than text is ignored.
void TZozozUdVect::StartTextEdit(int hobj) {
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    if (hobj < 0 || !record || !record->Editable) return;
    if (record->Kind == ievkMemo) {
        StartMemoEdit(hobj, *record);
        return;
    }
    if (record->Kind != ievkText) return;
    editedObject_ = hobj;
    // X2 is kept so Escape can undo the widening done by AutoSize while typing.
    editStartX2_ = record->X2;
    TIEEdit& editor = TextEditor();
    editor.setText(QString::fromStdString(record->Text));
    // The editor is placed before it is shown, so it appears over the object's box.
    PlaceTextEditor();
    editor.show();
    editor.setFocus();
    Update();
    if (OnActivateTextEdit) OnActivateTextEdit(*this);
}

void TZozozUdVect::PlaceTextEditor() {
    TIEVObjectRecord* record = GetObjectRecord(editedObject_);
    if (editedObject_ < 0 || !record) return;
    if (record->Kind == ievkMemo) {
        PlaceMemoEditor(*record);
        return;
    }
    if (!textEditor_) return;
    // The box corners are mapped to screen coordinates, and normalized() copes with reversed
    // corners.
    const QPoint topLeft(BitmapToScreenX(record->X1), BitmapToScreenY(record->Y1));
    const QPoint bottomRight(BitmapToScreenX(record->X2), BitmapToScreenY(record->Y2));
    const QRect box = QRect(topLeft, bottomRight).normalized();
    // The text keeps the size it is drawn in.
    textEditor_->setFont(IEVTextObjectFont(record->Font, ZoomY() / 100, box.height()));
    QPalette colours = textEditor_->palette();
    colours.setColor(QPalette::Text, ToQColor(record->PenColor));
    // The background is the object's brush colour only when its brush is solid, and the view's
    // background otherwise.
    colours.setColor(QPalette::Base, ToQColor(record->BrushStyle == bsSolid ? record->BrushColor : Background()));
    textEditor_->setPalette(colours);
    textEditor_->setGeometry(box.adjusted(1, 1, 0, 0));
}

int TZozozUdVect::EditedTextWidth(const QString& text) const {
    const QFontMetrics metrics(textEditor_->font());
    // Screen pixels are divided by the zoom factor to give bitmap units. Example: 150 pixels at
    // zoom 300 give 50.
    return static_cast<int>(std::trunc(metrics.horizontalAdvance(text) / (ZoomX() / 100)));
}

// An AutoSize text's box follows the typed text, with one "M" of room for the next character.
void TZozozUdVect::TextEditChanged() {
    TIEVObjectRecord* record = GetObjectRecord(editedObject_);
    if (!record || !textEditor_) return;
    // Example: with the text 40 units wide and "M" 8 units wide, X2 becomes X1 + 48.
    if (record->AutoSize) record->X2 = record->X1 + EditedTextWidth(textEditor_->text()) + EditedTextWidth("M");
    Update();
}

void TZozozUdVect::EndTextEdit(bool store) {
    if (editedObject_ < 0) return;
    const int hobj = editedObject_;
    // Cleared before anything else, so a nested call stops at the first check.
    editedObject_ = -1;
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    if (record && record->Kind == ievkMemo) {
        EndMemoEdit(*record);
        store = true;  // a memo keeps what was typed
    } else if (textEditor_) {
        // An AutoSize text ends as wide as its text; Escape leaves the object as it was.
        if (record && store) {
            // The final width is the text's own width, without the extra "M".
            if (record->AutoSize) record->X2 = record->X1 + EditedTextWidth(textEditor_->text());
            SetObjectText(hobj, textEditor_->text().toStdString());
        } else if (record) {
            record->X2 = editStartX2_;
        }
        textEditor_->hide();
    }
    // The deactivation callback runs before the change is reported, and the change is reported
    // only when the text is stored.
    if (OnDeactivateTextEdit) OnDeactivateTextEdit(*this);
    if (store) DoVectorialChanged();
    // The keyboard goes back to the view.
    setFocus();
    Update();
}

void TZozozUdVect::ResetInteraction() {
    // An open edit is stored, not cancelled, before the rest of the interaction state is cleared.
    EndTextEdit(true);
    EndClickCreation();
    grip_ = 0;
    polylinePoint_ = polylineSegment_ = -1;
    dragging_ = false;
}

void TZozozUdVect::Update() {
    TZozozUdView::Update();
    // After every repaint the editor follows the object's box, for example after zooming or
    // scrolling.
    PlaceTextEditor();
}

void TZozozUdVect::ViewChange(int change) {
    TZozozUdView::ViewChange(change);
    PlaceTextEditor();
}

// The open editor keeps the keyboard when the view gets the focus back.
void TZozozUdVect::focusInEvent(QFocusEvent* event) {
    TZozozUdView::focusInEvent(event);
    TIEVObjectRecord* record = GetObjectRecord(editedObject_);
    if (editedObject_ < 0 || !record) return;
    // The editor chosen depends on the edited object's kind.
    QWidget* editor = record->Kind == ievkMemo ? static_cast<QWidget*>(memoEditor_) : textEditor_;
    if (editor && editor->isVisible()) editor->setFocus();
}

// Keys of the editors go to OnTextKeyDown first.
bool TZozozUdVect::eventFilter(QObject* watched, QEvent* event) {
    const bool editor = watched == textEditor_ || watched == memoEditor_;
    // Only key presses on either editor reach OnTextKeyDown, and only when it is set. Everything
    // else goes to the base filter.
    if (!editor || event->type() != QEvent::KeyPress || !OnTextKeyDown) return TZozozUdView::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    int key = keyEvent->key();
    try {
        OnTextKeyDown(*this, *static_cast<QWidget*>(watched), key, keyEvent->modifiers());
    } catch (const std::exception&) {
        // A key whose handler throws is consumed.
        return true;
    }
    // The key is consumed when key is 0 after the call.
    return key == 0;
}

void TZozozUdVect::keyPressEvent(QKeyEvent* event) {
    // Escape cancels the edit, and F2 starts editing the first selected object. The base handler
    // still receives the key afterwards.
    if (event->key() == Qt::Key_Escape && IsEditingText()) {
        EndTextEdit(false);
    } else if (event->key() == Qt::Key_F2 && !selected_.empty()) {
        StartTextEdit(selected_.front());
    }
    TZozozUdView::keyPressEvent(event);
}

}  // namespace vantrel
