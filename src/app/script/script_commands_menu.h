#pragma once
#include <functional>

class QAction;
class QMenu;

namespace vantrel {

// Fills the "Co&mmands" menu with an entry per catalogue command (its Tag the catalogue index),
// the effects in their own "&Effects" submenu; every entry calls choose.
void BuildCommandsMenu(QMenu& menu, const std::function<void(QAction& entry)>& choose);

}  // namespace vantrel
