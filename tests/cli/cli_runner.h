#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/build_tree.h"
#include "support/temp_folder.h"

namespace vantrel::testing {

// What a run of vantrel-cli gave: its exit status (-1 when it did not exit) and what it wrote.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted.append("'\\''");
        else
            quoted.push_back(c);
    }
    return quoted.append("'");
}

// The words of an argument line separated by spaces ("-batchconv -tobmp list.txt").
inline std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Runs the command with sh as std::system does and answers its wait status; with setUp, the child
// calls it first (system calls only: the test program has threads), so that the shell and what it
// starts run under the restrictions setUp made, and exits with 126 when setUp answers false.
inline int RunShellCommand(const std::string& command, bool (*setUp)() = nullptr) {
    if (setUp == nullptr) return std::system(command.c_str());
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (!setUp()) ::_exit(126);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = -1;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Runs the program (vantrel-cli or a copy of it) with the arguments in the folder (its working
// directory), with the variables of the environment added to the test's own, and nothing on
// standard input. With a time limit (seconds) a run still going then is killed and its status
// is 124. setUp restricts the run as RunShellCommand's does.
inline CliRun RunProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                         const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment = {}, int timeLimit = 0,
                         bool (*setUp)() = nullptr) {
    const TempFolder capture;
    std::string command = "cd ";
    command.append(ShellQuoted(folder.string())).append(" && ");
    if (timeLimit > 0) command.append("timeout -k 5 ").append(std::to_string(timeLimit)).append(" ");
    command.append("env");
    for (const auto& [name, value] : environment) command.append(" ").append(name).append("=").append(ShellQuoted(value));
    command.append(" ").append(ShellQuoted(program.string()));
    for (const std::string& argument : arguments) command.append(" ").append(ShellQuoted(argument));
    command.append(" >").append(ShellQuoted((capture / "out").string()));
    command.append(" 2>").append(ShellQuoted((capture / "err").string())).append(" </dev/null");
    const int raw = RunShellCommand(command, setUp);
    CliRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFileBytes(capture / "out");
    run.err = ReadFileBytes(capture / "err");
    return run;
}

inline CliRun RunCli(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment = {}, int timeLimit = 0,
                     bool (*setUp)() = nullptr) {
    return RunProgram(vantrel::testing::BuiltProgram("vantrel-cli"), folder, arguments, environment, timeLimit, setUp);
}

}  // namespace vantrel::testing
