#pragma once
// The commands the script editor offers: their captions, names and menu entries, and the groups
// of the command bar.
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

struct ScriptCatalogueEntry {
    const char* caption;      // the item's caption in the command bar
    const char* name;         // the command name written in lines, without "Qx_"
    bool noParameters;        // added at once, without the parameter dialog
    const char* menuCaption;  // the entry of the "Co&mmands" menu
};

// The Tag of a command-bar item whose command takes no parameters.
inline constexpr int kNoParametersTag = 88;

// Every command in catalogue order; an entry's index is its menu entry's Tag.
std::span<const ScriptCatalogueEntry> ScriptCatalogue();

// A command-bar group after "All Commands": its component name, caption and commands.
struct ScriptCommandGroup {
    const char* objectName;
    const char* caption;
    std::span<const char* const> names;
};
std::span<const ScriptCommandGroup> ScriptCommandGroups();

// The catalogue index of a command name (exact, lower case); -1 when none.
int ScriptCatalogueIndex(std::string_view name);

// The caption of a command row: the "EndIF" message for "endif", else the caption of the
// catalogue entry whose name equals the lower-cased name; empty when none does.
std::string ScriptCommandCaption(std::string_view name);

}  // namespace vantrel
