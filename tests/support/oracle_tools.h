#pragma once
#include <gtest/gtest.h>

#include <stdio.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace vantrel::testing {

// True when the shell command succeeds (its output discarded).
inline bool RunTool(const std::string& command) {
    std::string quiet = "(";
    quiet.append(command).append(") >/dev/null 2>&1");
    return std::system(quiet.c_str()) == 0;
}

// The standard output of a shell command, or nothing when it fails.
inline std::optional<std::string> ToolOutput(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string output;
    char buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    if (pclose(pipe) != 0) return std::nullopt;
    return output;
}

// True when a program of that name is on the path.
inline bool HasTool(const std::string& name) { return RunTool(std::string("command -v ").append(name)); }

// True in a CI run (the variable CI is set), where a missing oracle must fail the test.
inline bool RunningInCi() { return std::getenv("CI") != nullptr; }

}  // namespace vantrel::testing

// Ends the test when an independent oracle (a tool or library the test checks against) is
// missing: skipped on a developer's machine, failed in CI so that a check is never lost there.
#define VANTREL_REQUIRE_ORACLE(available, what)                                            \
    do {                                                                                   \
        if (!(available)) {                                                                \
            if (::vantrel::testing::RunningInCi()) GTEST_FAIL() << what << " is missing"; \
            GTEST_SKIP() << what << " is missing";                                         \
        }                                                                                  \
    } while (false)
