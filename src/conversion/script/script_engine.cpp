#include "conversion/script/script_engine.h"

#include <algorithm>

#include "conversion/script/script_commands.h"
#include "conversion/script/script_line.h"
#include "conversion/script/script_numbers.h"
#include "platform/string_list.h"

namespace vantrel {
namespace {

bool HoldsText(ScriptField field) { return field == ScriptField::Text1 || field == ScriptField::Text2; }

// Raises EConvertError when the field's text is not the number it must be, or holds numbers of
// its own of which one is not.
void RequireFieldNumbers(const CommandField& field, const std::string& text) {
    if (field.field == ScriptField::Real1) {
        RequireScriptReal(text);
    } else if (!HoldsText(field.field)) {
        RequireScriptInt(text);
    } else if (field.requireNumbers != nullptr) {
        field.requireNumbers(text);
    }
}

// Raises EConvertError, naming the command and the field, when a number the command reads
// holds anything else: run with the 0 it was stored as, the command would do something nobody
// asked for. The numbers inside a text are named after the field ("font text, size").
void RequireNumberFields(const ScriptCommand& command, std::string_view line) {
    const ScriptFieldTexts texts = ScriptLineFieldTexts(line);
    for (const CommandField& field : command.fields) {
        const auto position = std::find(kScriptLineFields.begin(), kScriptLineFields.end(), field.field);
        try {
            RequireFieldNumbers(field, texts[static_cast<size_t>(position - kScriptLineFields.begin())]);
        } catch (const EConvertError& error) {
            const char* separator = HoldsText(field.field) ? ", " : ": ";
            throw EConvertError(std::string(command.name) + ", " + std::string(field.meaning) + separator + error.what());
        }
    }
}

}  // namespace

void ExecuteScriptLine(TQxDIB& dib, std::string_view line, PTFuntype& params) {
    std::string name;
    if (!ParseScriptLine(line, name, params)) return;
    const ScriptCommand* command = FindScriptCommand(name);
    // A line that does not run changes nothing, whatever its fields hold.
    if (command == nullptr || !CommandRuns(*command, params)) return;
    RequireNumberFields(*command, line);
    RunScriptCommand(*command, dib, params);
}

void RunScriptFile(TQxDIB& dib, const std::filesystem::path& scriptFile, const std::string& sourceFileName) {
    TStringList lines;
    lines.LoadFromFile(scriptFile);
    PTFuntype params = StartScriptRun(sourceFileName);
    for (int i = 0; i < lines.Count(); ++i) ExecuteScriptLine(dib, lines[i], params);
}

}  // namespace vantrel
