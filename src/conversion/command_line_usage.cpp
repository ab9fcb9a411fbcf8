/*
 * Builds the command-line usage text from one table of switches and tells how many arguments a
 * switch requires. Each table line gives one usage line, with its call padded to a fixed column
 * before the purpose, and the output format switches follow on a last line. SwitchArgumentsOf
 * looks switches up in the same table.
 */
#include "conversion/command_line_usage.h"

#include <algorithm>
#include <array>

#include "conversion/output_formats.h"

namespace vantrel {

namespace {

// Where the purposes start, past the switch and its arguments.
constexpr size_t kPurposeColumn = 26;

struct TSwitchUsage {
    std::string_view Switch;  // empty for the lines without a switch
    std::string_view Arguments;
    // Arguments that must follow; optional bracketed ones, as "[-no]", count 0.
    size_t RequiredArguments;
    std::string_view Purpose;
};

constexpr std::array<TSwitchUsage, 13> kSwitchUsages = {{
    {"", "", 0, "the main window (desktop program only)"},
    {"", "PICTURE", 0, "opens the picture in the main window (desktop program only)"},
    {"-convert", "OUTPUT PICTURE", 2, "converts the picture beside itself"},
    {"-docmd", "PICTURE SCRIPT", 2, "runs the script (.qxs) on the picture"},
    {"-batchconv", "OUTPUT LIST", 2, "converts every picture of the list file (one path a line)"},
    {"-batchscript", "SCRIPT LIST", 2, "runs the script on every picture of the list file"},
    {"-addqxstocm", "SCRIPT", 1, "adds the script to the file manager's script menu"},
    {"-regqxs", "[-no]", 0, "registers (with -no removes) the script file type"},
    {"-regdll", "[-no]", 0, "registers (with -no removes) the file manager's script menu"},
    {"-option", "-1|-2", 1, "the options dialog (desktop program only)"},
    {"-optweb", "PICTURE", 1, "Save For Web (desktop program only)"},
    {"-openqxs", "SCRIPT", 1, "opens the script in the main window (desktop program only)"},
    {"-createexe", "LIST", 1, "the slide-show builder (desktop program only)"},
}};

}  // namespace

std::string CommandLineUsage(std::string_view programName) {
    std::string usage = "Usage: " + std::string(programName) + " [SWITCH ARGUMENTS...]\n";
    for (const TSwitchUsage& line : kSwitchUsages) {
        std::string call = std::string(line.Switch);
        // The space goes in only when both a switch and arguments are present.
        if (!line.Switch.empty() && !line.Arguments.empty()) call += ' ';
        call += line.Arguments;
        if (call.empty()) call = "(no argument)";
        // Pads to 26 characters but always leaves at least one space: "-convert OUTPUT PICTURE"
        // (23 characters) gets 3.
        call.resize(std::max(call.size() + 1, kPurposeColumn), ' ');
        usage.append("  ").append(call).append(line.Purpose).append("\n");
    }
    usage += "OUTPUT is one of";
    for (int32_t type = 0; type < kOutputFormatCount; ++type) {
        usage.append(" ").append(OutputFormatInfo(static_cast<TOutputFormat>(type)).Switch);
    }
    return usage + "\n";
}

std::optional<TSwitchArguments> SwitchArgumentsOf(std::string_view switchText) {
    // The first two table lines have an empty Switch, so empty text would otherwise match them.
    if (switchText.empty()) return std::nullopt;
    for (const TSwitchUsage& line : kSwitchUsages) {
        // Matching is exact and case-sensitive.
        if (line.Switch == switchText) return TSwitchArguments{line.RequiredArguments, line.Arguments};
    }
    return std::nullopt;
}

}  // namespace vantrel
