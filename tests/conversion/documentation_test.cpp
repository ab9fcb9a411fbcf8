#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "conversion/codec_table.h"
#include "conversion/loader_hooks.h"
#include "conversion/script/script_commands.h"
#include "conversion/script/script_fields.h"

namespace vantrel {
namespace {

// docs/command-line.md lists the formats and the script commands from their tables. Each list
// sits between the lines "<!-- NAME: ... -->" and "<!-- end NAME -->"; when a table changes,
// this test fails and prints the list the page must hold.

std::string PageText() {
    std::ifstream in(std::string(VANTREL_SOURCE_DIR) + "/docs/command-line.md", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines between the section's markers, or a note that they are missing.
std::string SectionOfPage(const std::string& name) {
    const std::string page = PageText();
    const size_t open = page.find("<!-- " + name + ":");
    const size_t close = page.find("<!-- end " + name + " -->");
    if (open == std::string::npos || close == std::string::npos || close < open) return "(no section " + name + ")";
    const size_t start = page.find('\n', open) + 1;
    return page.substr(start, close - start);
}

std::string Joined(std::span<const std::string_view> texts) {
    std::string joined;
    for (std::string_view text : texts) joined += (joined.empty() ? "" : ", ") + std::string(text);
    return joined;
}

std::string FormatsSection() {
    std::string text = "| format | read from | output switch | written as |\n|---|---|---|---|\n";
    for (const TCodecRow& row : CodecTable()) {
        const auto code = [](std::string_view s) { return s.empty() ? std::string() : "`" + std::string(s) + "`"; };
        // A format read through a hook that no module installs is not read by this version.
        const bool unread = row.Hook != nullptr && !(LoaderHooks().*row.Hook);
        const std::string read = Joined(row.ReadExtensions) + (unread ? " (not read by this version)" : "");
        text += "| " + std::string(row.TypeName) + " | " + read + " | " + code(row.Switch) + " | " +
                std::string(row.Extension) + " |\n";
    }
    return text;
}

// 3, -255, 0.01, 16777215: as short as the value allows.
std::string NumberText(double value) {
    if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string FieldText(const CommandField& field) {
    std::string text = "`" + std::string(ScriptFieldName(field.field)) + "` " + std::string(field.meaning);
    if (field.minimum != 0 || field.maximum != 0) text += ", " + NumberText(field.minimum) + " to " + NumberText(field.maximum);
    if (!field.defaultText.empty()) text += ", default " + std::string(field.defaultText);
    return text;
}

std::string CommandsSection() {
    std::string text = "| command | what it does | fields |\n|---|---|---|\n";
    for (const ScriptCommand& command : ScriptCommands()) {
        std::string fields;
        for (const CommandField& field : command.fields) fields += (fields.empty() ? "" : "; ") + FieldText(field);
        text += "| `" + std::string(command.name) + "` | " + std::string(command.summary) + " | " + fields + " |\n";
    }
    return text;
}

TEST(Documentation, ListsTheFormatsOfTheCodecTable) { EXPECT_EQ(SectionOfPage("formats"), FormatsSection()); }

TEST(Documentation, ListsTheCommandsOfTheCommandTable) { EXPECT_EQ(SectionOfPage("commands"), CommandsSection()); }

}  // namespace
}  // namespace vantrel
