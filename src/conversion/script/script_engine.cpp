#include "conversion/script/script_engine.h"

#include <algorithm>

#include "conversion/script/script_commands.h"
#include "conversion/script/script_line.h"
#include "conversion/script/script_numbers.h"
#include "platform/string_list.h"

namespace vantrel {
namespace {

bool HoldsText(ScriptField field) { return field == ScriptField::Text1 || field == ScriptField::Text2; }

// Raises EConvertError, naming the command and the field, when a number field the command reads
// holds anything else: run with the 0 it was stored as, the command would do something nobody
// asked for.
void RequireNumberFields(const ScriptCommand& command, std::string_view line) {
    const ScriptFieldTexts texts = ScriptLineFieldTexts(line);
    for (const CommandField& field : command.fields) {
        if (HoldsText(field.field)) continue;
        const auto position = std::find(kScriptLineFields.begin(), kScriptLineFields.end(), field.field);
        const std::string& text = texts[static_cast<size_t>(position - kScriptLineFields.begin())];
        try {
            if (field.field == ScriptField::Real1) RequireScriptReal(text);
            else RequireScriptInt(text);
        } catch (const EConvertError& error) {
            throw EConvertError(std::string(command.name) + ", " + std::string(field.meaning) + ": " + error.what());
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
