/*
 * Filters key presses on a watched edit: other events go to QObject, keys without text (arrows,
 * Home) pass, a lone ASCII character that IsNumericKey accepts passes, anything else beeps and is
 * consumed.
 */
#include "app/params/numeric_key_filter.h"

#include <QKeyEvent>

#include "controls/common/beep.h"
#include "conversion/common_helpers.h"

namespace vantrel {

bool TNumericKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.isEmpty()) return false;  // arrows, Home, ...
    if (text.size() == 1 && text[0].unicode() < 0x80 && IsNumericKey(static_cast<char>(text[0].unicode()))) {
        return false;
    }
    Beep();
    return true;
}

}  // namespace vantrel
