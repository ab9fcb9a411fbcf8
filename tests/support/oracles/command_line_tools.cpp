/*
 * Runs the oracle tools through the shell. RunTool discards all output and reports only the exit
 * status, ToolOutput collects standard output through popen, and RunFilter passes bytes through a
 * command by way of temporary files. HasTool and RunningInCi are what the header's
 * VANTREL_REQUIRE_ORACLE macro decides with.
 */
#include "support/oracles/command_line_tools.h"

#include <stdio.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temp_folder.h"

namespace vantrel::testing {

bool RunTool(const std::string& command) {
    std::string quiet = "(";
    quiet.append(command).append(") >/dev/null 2>&1");
    return std::system(quiet.c_str()) == 0;
}

std::optional<std::string> ToolOutput(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string output;
    char buffer[65536];
    // Reads in 64 KiB chunks until fread returns nothing more.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // Output already read is dropped when the command exits with a failure.
    if (pclose(pipe) != 0) return std::nullopt;
    return output;
}

std::optional<std::vector<uint8_t>> RunFilter(const std::string& command, const std::vector<uint8_t>& input) {
    // The folder, with the input and output files, is removed when the function returns.
    const TempFolder folder;
    const std::filesystem::path in = folder / "in";
    const std::filesystem::path out = folder / "out";
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(input.data()),
                                              static_cast<std::streamsize>(input.size()));
    // The parentheses make the redirections apply to the whole command; standard error is
    // discarded.
    if (std::system(("(" + command + ") < " + in.string() + " > " + out.string() + " 2>/dev/null").c_str()) != 0) {
        return std::nullopt;
    }
    std::ifstream output(out, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(output), std::istreambuf_iterator<char>());
}

bool HasTool(const std::string& name) { return RunTool(std::string("command -v ").append(name)); }

bool RunningInCi() { return std::getenv("CI") != nullptr; }

}  // namespace vantrel::testing
