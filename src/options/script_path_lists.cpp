/*
 * Reads and writes list files of script paths, one entry a line, through TStringList, and merges
 * new scripts into the context-menu list. AddScriptsToContextList chains the other functions: it
 * loads the list, appends, sorts without regard to case, drops duplicates, checks the paths and
 * saves. A path with a line break is refused before the file is touched, since each line is one
 * entry.
 */
#include "options/script_path_lists.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/string_list.h"
#include "platform/text_utils.h"

namespace vantrel {

std::vector<std::string> LoadScriptPathList(const std::filesystem::path& listFile) {
    std::error_code error;
    // A missing file, or one whose existence cannot be checked, gives an empty list rather than an
    // error.
    if (!std::filesystem::exists(listFile, error)) return {};
    TStringList list;
    list.LoadFromFile(listFile);
    return list.Items();
}

std::optional<std::string> ScriptPathListFault(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        if (path.find_first_of("\r\n") != std::string::npos)
            return "A script path with a line break cannot be listed: " + path;
    return std::nullopt;
}

void SaveScriptPathList(const std::filesystem::path& listFile, const std::vector<std::string>& paths) {
    if (const std::optional<std::string> fault = ScriptPathListFault(paths)) throw EWriteError(*fault);
    TStringList list;
    for (const std::string& path : paths) list.Add(path);
    list.SaveToFile(listFile);
}

// With 7 listed, 3 remain; with 12, max raises the -2 to 0.
int ContextScriptsAvailable(int count) { return std::max(kMaxContextScripts - count, 0); }

std::vector<std::string> ContextScriptsThatFit(int count, const std::vector<std::string>& chosen) {
    const size_t room = static_cast<size_t>(ContextScriptsAvailable(count));
    // Keeps the first room entries; room 3 with five chosen keeps the first three, and an empty
    // choice gives an empty list.
    return {chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(std::min(room, chosen.size()))};
}

void RemoveAdjacentDuplicates(std::vector<std::string>& entries) {
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
}

void SortWithoutDuplicates(std::vector<std::string>& paths) {
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        const std::string lowerA = LowerCase(a);
        const std::string lowerB = LowerCase(b);
        // Names equal in lower case fall back to byte order, so "A.js" sorts before "a.js"; only
        // identical strings end up adjacent, and both spellings are kept.
        return lowerA != lowerB ? lowerA < lowerB : a < b;
    });
    RemoveAdjacentDuplicates(paths);
}

void AddScriptsToContextList(const std::filesystem::path& shlexFile, const std::vector<std::string>& scripts) {
    std::vector<std::string> entries = LoadScriptPathList(shlexFile);
    entries.insert(entries.end(), scripts.begin(), scripts.end());
    SortWithoutDuplicates(entries);
    SaveScriptPathList(shlexFile, entries);
}

}  // namespace vantrel
