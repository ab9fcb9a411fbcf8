#pragma once
// Shift+F10 opens the context menu of the focused item, as the menu key does.
#include <QKeyEvent>

namespace vantrel {

inline bool IsContextMenuKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier;
}

}  // namespace vantrel
