#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/script/script_fields.h"
#include "conversion/script/script_params.h"
#include "engine/fast_dib.h"
#include "platform/errors.h"

namespace vantrel {

// A script command whose operation this version does not have yet.
class EScriptCommandUnavailable : public Error {
    using Error::Error;
};

// One value a command reads from its record: what it means, the range a user may give it
// and the value a new command starts with, as a line carries it.
struct CommandField {
    ScriptField field;
    std::string_view meaning;
    double minimum = 0;
    double maximum = 0;
    std::string_view defaultText;
    // For a text that carries numbers of its own (the watermark's font text): raises
    // EConvertError, naming the value, when one of them holds anything else; null otherwise.
    void (*requireNumbers)(std::string_view text) = nullptr;
};

// How a command relates to the run's IF state.
enum class CommandKind {
    Image,      // runs only while the record's Enabled is true
    Condition,  // IF, Else and Endif: run always and switch Enabled
};

// A command of the script language, declared once: the dispatcher and the script writer read
// this table, and a test keeps the command list of docs/command-line.md equal to it.
struct ScriptCommand {
    std::string_view name;  // as published after "Qx_", e.g. "Resize"
    std::string_view summary;
    std::vector<CommandField> fields;
    CommandKind kind = CommandKind::Image;
    // The command's work; null for a command whose operation this version does not have yet
    // (running it fails the file with a clear error).
    void (*run)(TQxDIB& dib, PTFuntype& params) = nullptr;
};

// The forty commands, in the order of the language's documentation.
std::span<const ScriptCommand> ScriptCommands();

// The command whose method name ("Qx_" + name) equals methodName without regard to ASCII
// letter case, or null.
const ScriptCommand* FindScriptCommand(std::string_view methodName);

// Whether the command runs under the record's IF state: conditions always, image commands
// while Enabled.
bool CommandRuns(const ScriptCommand& command, const PTFuntype& params);

// Runs a command on the image with the record's values: a disabled image command does
// nothing; a command without its operation raises EScriptCommandUnavailable.
void RunScriptCommand(const ScriptCommand& command, TQxDIB& dib, PTFuntype& params);

// A record holding the command's default values.
PTFuntype DefaultCommandParams(const ScriptCommand& command);

// The line for a command as the script editor writes it: the lower-case name in the key.
std::string WriteCommandLine(const ScriptCommand& command, const PTFuntype& params);

}  // namespace vantrel
