#include "conversion/script/script_engine.h"

#include <algorithm>

#include "conversion/script/script_commands.h"
#include "conversion/script/script_line.h"
#include "conversion/script/script_numbers.h"
#include "platform/string_list.h"

namespace vantrel {
namespace {

bool HoldsText(ScriptField field) {
    return field == ScriptField::Text1 || field == ScriptField::Text2 || field == ScriptField::Real1;
}

// Raises EConvertError when a whole-number field the command reads holds anything else: run
// with the 0 it would read as, the command would do something nobody asked for.
void RequireWholeNumbers(const ScriptCommand& command, std::string_view line) {
    const ScriptFieldTexts texts = ScriptLineFieldTexts(line);
    for (const CommandField& field : command.fields) {
        if (HoldsText(field.field)) continue;
        const auto position = std::find(kScriptLineFields.begin(), kScriptLineFields.end(), field.field);
        const std::string& text = texts[static_cast<size_t>(position - kScriptLineFields.begin())];
        try {
            RequireScriptInt(text);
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
    if (command == nullptr) return;
    RequireWholeNumbers(*command, line);
    RunScriptCommand(*command, dib, params);
}

void RunScriptFile(TQxDIB& dib, const std::filesystem::path& scriptFile, const std::string& sourceFileName) {
    TStringList lines;
    lines.LoadFromFile(scriptFile);
    PTFuntype params = StartScriptRun(sourceFileName);
    for (int i = 0; i < lines.Count(); ++i) ExecuteScriptLine(dib, lines[i], params);
}

}  // namespace vantrel
