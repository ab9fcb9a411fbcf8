#pragma once
// The command-line oracles (ImageMagick, netpbm, libtiff's tools, exiftool...) are run through
// the shell; a missing one skips a test on a developer's machine and fails it in CI.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::testing {

// True when the shell command succeeds (its output discarded).
bool RunTool(const std::string& command);

// The standard output of a shell command, or nothing when it fails.
std::optional<std::string> ToolOutput(const std::string& command);

// Runs a shell command with the bytes on its standard input; answers its standard output, or
// nothing when it fails.
std::optional<std::vector<uint8_t>> RunFilter(const std::string& command, const std::vector<uint8_t>& input);

// True when a program of that name is on the path.
bool HasTool(const std::string& name);

// True in a CI run (the variable CI is set), where a missing oracle must fail the test.
bool RunningInCi();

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
