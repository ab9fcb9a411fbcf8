/*
 * Fills the commands menu from the catalogue in catalogue order. Each entry gets an object name
 * from its command name and its catalogue index as its component Tag, so the choose callback can
 * map the chosen entry back to the catalogue. Effects go into a submenu that is added after all
 * the other entries.
 */
#include "app/script/script_commands_menu.h"

#include <QMenu>
#include <algorithm>
#include <string_view>

#include "app/language/component_texts.h"
#include "app/script/script_catalogue.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

constexpr std::string_view kEffectsGroup = "Effectsbox";

// Finds the "Effectsbox" group by object name and tests whether the name is among its commands. It
// answers false when no such group exists.
bool IsEffect(const char* name) {
    for (const ScriptCommandGroup& group : ScriptCommandGroups()) {
        if (group.objectName != kEffectsGroup) continue;
        return std::any_of(group.names.begin(), group.names.end(),
                           [name](const char* effect) { return std::string_view(effect) == name; });
    }
    return false;
}

}  // namespace

void BuildCommandsMenu(QMenu& menu, const std::function<void(QAction& entry)>& choose) {
    auto* effects = new QMenu("&Effects", &menu);
    effects->setObjectName("Effects1");
    const auto catalogue = ScriptCatalogue();
    for (size_t index = 0; index < catalogue.size(); ++index) {
        const ScriptCatalogueEntry& command = catalogue[index];
        // An effect is added only to the submenu, not to the main menu as well.
        QMenu& target = IsEffect(command.name) ? *effects : menu;
        QAction* entry = target.addAction(command.menuCaption);
        entry->setObjectName(QString("Command_%1").arg(command.name));
        SetComponentTag(*entry, static_cast<int>(index));
        // The menu is the connection's context object, so the connection ends with the menu. Each
        // handler holds its own entry pointer and a copy of choose.
        QObject::connect(entry, &QAction::triggered, &menu, Guarded([entry, choose](bool) { choose(*entry); }));
    }
    menu.addMenu(effects);
}

}  // namespace vantrel
