// The script editor's catalogue offers the commands of the command table, and nothing else.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/script/script_catalogue.h"
#include "conversion/script/script_commands.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

TEST(ScriptCatalogue, OffersEveryCommandOfTheCommandTableButEndif) {
    std::set<std::string> catalogued;
    for (const ScriptCatalogueEntry& entry : ScriptCatalogue()) {
        EXPECT_NE(FindScriptCommand(std::string("Qx_") + entry.name), nullptr) << entry.name;
        catalogued.insert(entry.name);
    }
    std::set<std::string> commands;
    for (const ScriptCommand& command : ScriptCommands()) commands.insert(LowerCase(std::string(command.name)));
    commands.erase("endif");  // written by the editor after an IF block, never chosen
    EXPECT_EQ(catalogued, commands);
    for (const ScriptCommandGroup& group : ScriptCommandGroups()) {
        for (const char* name : group.names) EXPECT_EQ(catalogued.count(name), 1u) << group.caption << ": " << name;
    }
}

}  // namespace
}  // namespace vantrel
