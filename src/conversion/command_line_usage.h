#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The short usage of the program named (vantrel-cli or vantrel): one line per switch with its
// arguments, then the output switches. Lines end with '\n'.
std::string CommandLineUsage(std::string_view programName);

// How many arguments must follow the switch (exact, case-sensitive) and what they are called,
// or none for a text that is no switch.
struct TSwitchArguments {
    size_t Count;
    std::string_view Names;
};
std::optional<TSwitchArguments> SwitchArgumentsOf(std::string_view switchText);

}  // namespace vantrel
