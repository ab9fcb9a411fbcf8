// In-place editing of text objects: F2 opens a frameless editor over the selected text's box;
// Enter stores the text, Escape keeps the old one.
#include <QFontMetrics>
#include <QKeyEvent>

#include "imaging/view/ie_edit.h"
#include "imaging/view/zozoz_ud_vect.h"

namespace vantrel {

// -1, written by EndTextEdit, means no edit is in progress.
bool TZozozUdVect::IsEditingText() const { return editedObject_ >= 0; }

// Built once as a child of the viewport. Enter and Escape end the edit, and each typed change
// re-places the editor so an auto-sized box keeps up with the text.
TIEEdit& TZozozUdVect::TextEditor() {
    if (!textEditor_) {
        textEditor_ = new TIEEdit(viewport());
        textEditor_->OnAccept = [this] { EndTextEdit(true); };
        textEditor_->OnCancel = [this] { EndTextEdit(false); };
        connect(textEditor_, &QLineEdit::textEdited, this, [this] { PlaceTextEditor(); });
    }
    return *textEditor_;
}

void TZozozUdVect::StartTextEdit(int hobj) {
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    // Non-editable objects are ignored, memos have their own editor, and other kinds do nothing.
    if (hobj < 0 || !record || !record->Editable) return;
    if (record->Kind == ievkMemo) {
        StartMemoEdit(hobj, *record);
        return;
    }
    if (record->Kind != ievkText) return;
    // Set before PlaceTextEditor, which reads the record through it.
    editedObject_ = hobj;
    TIEEdit& editor = TextEditor();
    editor.setText(QString::fromStdString(record->Text));
    PlaceTextEditor();
    editor.show();
    editor.setFocus();
    Update();
}

void TZozozUdVect::PlaceTextEditor() {
    TIEVObjectRecord* record = GetObjectRecord(editedObject_);
    if (editedObject_ < 0 || !record) return;
    if (record->Kind == ievkMemo) {
        PlaceMemoEditor(*record);
        return;
    }
    if (!textEditor_) return;
    // The font is scaled by the vertical zoom so the typed text matches the drawn size.
    const double zoomY = ZoomY() / 100;
    textEditor_->setFont(IEVLogFontToQFont(record->Font, zoomY));
    QPalette colours = textEditor_->palette();
    colours.setColor(QPalette::Text, ToQColor(record->PenColor));
    textEditor_->setPalette(colours);
    if (record->AutoSize) {
        // The box widens to the text plus one "M" of room for the next character.
        const QFontMetrics metrics(IEVLogFontToQFont(record->Font));
        const int needed = metrics.horizontalAdvance(textEditor_->text() + "M");
        record->X2 = std::max(record->X2, record->X1 + needed);
    }
    const QPoint topLeft(BitmapToScreenX(record->X1), BitmapToScreenY(record->Y1));
    const QPoint bottomRight(BitmapToScreenX(record->X2), BitmapToScreenY(record->Y2));
    textEditor_->setGeometry(QRect(topLeft, bottomRight).normalized().adjusted(1, 1, 0, 0));
}

void TZozozUdVect::EndTextEdit(bool store) {
    if (editedObject_ < 0) return;
    // Cleared first, so a call that arrives while the editor hides or the text is stored stops at
    // the guard above.
    const int hobj = editedObject_;
    editedObject_ = -1;
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    if (record && record->Kind == ievkMemo) {
        EndMemoEdit(*record);
        store = true;  // a memo keeps what was typed
    } else if (textEditor_) {
        if (store) SetObjectText(hobj, textEditor_->text().toStdString());
        textEditor_->hide();
    }
    // Only a stored edit reports a change; Escape on a text object leaves the model as it was.
    if (store) DoVectorialChanged();
    // Focus returns to the view so F2 and Escape reach keyPressEvent again.
    setFocus();
    Update();
}

void TZozozUdVect::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && IsEditingText()) {
        EndTextEdit(false);
    } else if (event->key() == Qt::Key_F2 && !selected_.empty()) {
        StartTextEdit(selected_.front());
    }
    // The base view still gets every key.
    TZozozUdView::keyPressEvent(event);
}

}  // namespace vantrel
