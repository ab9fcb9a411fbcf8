#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The version a script file is written with, and the newest it is read from.
inline constexpr std::string_view kScriptFileVersion = "5.2";

// A ".qxs" file: the header, an empty line, one script line per row, then the section
// "[Output]" with "Ver" and "Type" (the output-type index). Lines end with CR LF.
void SaveScriptFile(const std::filesystem::path& file, std::string_view header, const std::vector<std::string>& lines,
                    int outputType);

struct ScriptFileContent {
    std::vector<std::string> lines;  // the lines holding a "$", in file order
    std::optional<int> outputType;   // missing when the file names none
};

// A version is accepted when "5.2" is not less than it as text, byte by byte (so "5.10" is,
// "6.0" is not); a file without one counts as version "1".
bool IsAcceptedScriptVersion(std::string_view version);

// The file's script lines and output type, or nothing when it comes from a newer version.
// Raises the platform's read errors when the file cannot be read.
std::optional<ScriptFileContent> LoadScriptFile(const std::filesystem::path& file);

}  // namespace vantrel
