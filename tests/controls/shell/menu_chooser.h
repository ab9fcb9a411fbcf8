#pragma once
#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace vantrel::testing {

// Chooses the entry with that identifier in the next menu that pops up modally and closes it;
// Shown tells whether a menu came up.
inline void ChooseInNextMenu(int id, bool& shown) {
    shown = false;
    QTimer::singleShot(0, [id, &shown] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        shown = true;
        for (QAction* action : menu->actions()) {
            if (action->data().toInt() == id) action->trigger();
        }
        menu->close();
    });
}

}  // namespace vantrel::testing
