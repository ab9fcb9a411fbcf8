#include "conversion/script/script_engine.h"

#include "conversion/script/script_commands.h"
#include "conversion/script/script_line.h"
#include "platform/string_list.h"

namespace vantrel {

void ExecuteScriptLine(TQxDIB& dib, std::string_view line, PTFuntype& params) {
    std::string name;
    if (!ParseScriptLine(line, name, params)) return;
    if (const ScriptCommand* command = FindScriptCommand(name)) RunScriptCommand(*command, dib, params);
}

void RunScriptFile(TQxDIB& dib, const std::filesystem::path& scriptFile, const std::string& sourceFileName) {
    TStringList lines;
    lines.LoadFromFile(scriptFile);
    PTFuntype params = StartScriptRun(sourceFileName);
    for (int i = 0; i < lines.Count(); ++i) ExecuteScriptLine(dib, lines[i], params);
}

}  // namespace vantrel
