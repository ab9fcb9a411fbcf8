/*
 * Keeps docs/command-line.md in step with the codec table and the script command table. Each test
 * rebuilds a Markdown table from a table in code and compares it with the text between that
 * section's markers on the page. On a mismatch the failure prints the expected table, ready to be
 * pasted into the page.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "support/build_tree.h"
#include "conversion/codec_table.h"
#include "conversion/script/script_commands.h"
#include "conversion/script/script_fields.h"

namespace vantrel {
namespace {

// docs/command-line.md lists the formats and the script commands from their tables. Each list
// sits between the lines "<!-- NAME: ... -->" and "<!-- end NAME -->"; when a table changes,
// this test fails and prints the list the page must hold.

std::string PageText() {
    std::ifstream in(vantrel::testing::SourceTree().string() + "/docs/command-line.md", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines between the section's markers, or a note that they are missing.
std::string SectionOfPage(const std::string& name) {
    const std::string page = PageText();
    const size_t open = page.find("<!-- " + name + ":");
    const size_t close = page.find("<!-- end " + name + " -->");
    // When a marker is absent or the two are out of order, the note is returned instead, so the
    // comparison fails and shows it.
    if (open == std::string::npos || close == std::string::npos || close < open) return "(no section " + name + ")";
    // The section starts on the line after the opening marker, so whatever follows "NAME:" in that
    // marker is not compared.
    const size_t start = page.find('\n', open) + 1;
    return page.substr(start, close - start);
}

std::string Joined(std::span<const std::string_view> texts, std::string_view separator) {
    std::ostringstream joined;
    // The separator goes only between items, so one item gives no separator and no items give an
    // empty string.
    for (size_t i = 0; i < texts.size(); ++i) joined << (i == 0 ? "" : separator) << texts[i];
    return joined.str();
}

std::string FormatsSection() {
    std::ostringstream text;
    text << "| format | read from | output switch | written as |\n|---|---|---|---|\n";
    for (const TCodecRow& row : CodecTable()) {
        text << "| " << row.TypeName << " | " << Joined(row.ReadExtensions, ", ") << " | ";
        // An empty switch leaves the cell empty instead of holding a pair of backticks.
        if (!row.Switch.empty()) text << "`" << row.Switch << "`";
        text << " | " << row.Extension << " |\n";
    }
    return text.str();
}

// 3, -255, 0.01, 16777215: as short as the value allows.
std::string NumberText(double value) {
    std::ostringstream text;
    // Whole values go through long long because the stream's default precision of six digits would
    // print 16777215 as 1.67772e+07. Other values keep that default.
    if (value == std::floor(value)) text << static_cast<long long>(value);
    else text << value;
    return text.str();
}

void WriteField(std::ostream& text, const CommandField& field) {
    text << "`" << ScriptFieldName(field.field) << "` " << field.meaning;
    // The range is left out when both bounds are zero.
    if (field.minimum != 0 || field.maximum != 0) {
        text << ", " << NumberText(field.minimum) << " to " << NumberText(field.maximum);
    }
    if (!field.defaultText.empty()) text << ", default " << field.defaultText;
}

std::string CommandsSection() {
    std::ostringstream text;
    text << "| command | what it does | fields |\n|---|---|---|\n";
    for (const ScriptCommand& command : ScriptCommands()) {
        text << "| `" << command.name << "` | " << command.summary << " | ";
        for (size_t i = 0; i < command.fields.size(); ++i) {
            if (i > 0) text << "; ";
            WriteField(text, command.fields[i]);
        }
        text << " |\n";
    }
    return text.str();
}

TEST(Documentation, ListsTheFormatsOfTheCodecTable) { EXPECT_EQ(SectionOfPage("formats"), FormatsSection()); }

TEST(Documentation, ListsTheCommandsOfTheCommandTable) { EXPECT_EQ(SectionOfPage("commands"), CommandsSection()); }

}  // namespace
}  // namespace vantrel
