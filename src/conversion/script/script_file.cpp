/*
 * Writes and reads ".qxs" script files: plain lines first, then an INI section holding the format
 * version and the output type. Loading checks the version before anything else and keeps only the
 * lines that hold a "$".
 */
#include "conversion/script/script_file.h"

#include "platform/ini_file.h"
#include "platform/string_list.h"

namespace vantrel {
namespace {

constexpr std::string_view kOutputSection = "Output";
constexpr std::string_view kVersionKey = "Ver";
constexpr std::string_view kTypeKey = "Type";

}  // namespace

void SaveScriptFile(const std::filesystem::path& file, std::string_view header, const std::vector<std::string>& lines,
                    int outputType) {
    TStringList text;
    text.Add(std::string(header));
    text.Add("");
    for (const std::string& line : lines) text.Add(line);
    text.SaveToFile(file);
    // The INI section is written after the text, because SaveToFile replaces the whole file and
    // would drop it otherwise.
    TIniFile ini(file);
    ini.WriteString(kOutputSection, kVersionKey, kScriptFileVersion);
    ini.WriteInteger(kOutputSection, kTypeKey, outputType);
}

bool IsAcceptedScriptVersion(std::string_view version) { return kScriptFileVersion >= version; }

std::optional<ScriptFileContent> LoadScriptFile(const std::filesystem::path& file) {
    const TIniFile ini(file);
    // A missing Ver key reads as "1", which "5.2" is not less than, so such files load.
    if (!IsAcceptedScriptVersion(ini.ReadString(kOutputSection, kVersionKey, "1"))) return std::nullopt;
    ScriptFileContent content;
    if (ini.ValueExists(kOutputSection, kTypeKey)) content.outputType = ini.ReadInteger(kOutputSection, kTypeKey, 0);
    TStringList text;
    text.LoadFromFile(file);
    for (const std::string& line : text.Items()) {
        // The [Output] keys hold no "$", so they never reach the script lines.
        if (line.find('$') != std::string::npos) content.lines.push_back(line);
    }
    return content;
}

}  // namespace vantrel
