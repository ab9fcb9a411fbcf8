#pragma once
#include <QWidget>
#include <functional>
#include <string>

namespace vantrel {

// The command bar ScriptBar: "All Commands" (allcmdbox) with the whole catalogue, then the
// groups of related commands. An item carries its command name as CustomString and Tag 88
// when it takes no parameters; a click calls choose with the name.
QWidget* BuildScriptCommandBar(const std::function<void(const std::string& commandName)>& choose);

}  // namespace vantrel
