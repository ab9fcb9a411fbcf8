/*
 * Filters key presses on the object it is installed on: a single printable character goes on only
 * when the rule accepts it, and any other printable character is swallowed with a beep.
 */
#include "controls/common/numeric_key_filter.h"

#include <QKeyEvent>

#include "qt_support/beep.h"

namespace vantrel {

TNumericKeyFilter::TNumericKeyFilter(QObject& edit, std::function<bool(char key)> accepts)
    : QObject(&edit), accepts_(std::move(accepts)) {
    // Parented to the edit, so the edit deletes the filter with itself.
    edit.installEventFilter(this);
}

bool TNumericKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Returning false lets the key through: empty text, text of several characters and control
    // characters below 0x20 such as Backspace never reach the rule.
    if (text.size() != 1 || text[0].unicode() < 0x20) return false;
    const char16_t key = text[0].unicode();
    // Characters at or above 0x80 are refused without asking the rule, because it only takes a
    // char.
    if (key < 0x80 && accepts_(static_cast<char>(key))) return false;
    Beep();
    return true;
}

bool IsDigitKey(char key) { return key >= '0' && key <= '9'; }

}  // namespace vantrel
