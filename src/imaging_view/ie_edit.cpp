/*
 * Sets up the in-place line editor hidden and frameless, and turns Enter and Escape into calls of
 * its callbacks.
 */
#include "imaging_view/ie_edit.h"

#include <QKeyEvent>

namespace vantrel {

TIEEdit::TIEEdit(QWidget* parent) : QLineEdit(parent) {
    setObjectName("TIEEdit");
    setFrame(false);
    hide();
}

bool TIEEdit::event(QEvent* event) {
    // Tab presses are marked as handled in event(), before Qt's focus handling can act on them.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) return true;
    return QLineEdit::event(event);
}

void TIEEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // When no callback is set, the key falls through to QLineEdit's default handling.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && OnAccept) {
        OnAccept();
        return;
    }
    if (key == Qt::Key_Escape && OnCancel) {
        OnCancel();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace vantrel
