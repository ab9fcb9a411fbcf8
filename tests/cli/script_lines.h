#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "conversion/script/script_commands.h"

namespace vantrel::testing {

// The script line of the command (named without its "Qx_" prefix) with its default values, as
// set changes them, ended by CR LF.
inline std::string ScriptCommandLine(std::string_view name, const std::function<void(PTFuntype&)>& set = {}) {
    const ScriptCommand* command = FindScriptCommand("Qx_" + std::string(name));
    EXPECT_NE(command, nullptr) << name;
    if (!command) return "";
    PTFuntype params = DefaultCommandParams(*command);
    if (set) set(params);
    return WriteCommandLine(*command, params) + "\r\n";
}

}  // namespace vantrel::testing
