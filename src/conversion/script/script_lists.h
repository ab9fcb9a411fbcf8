#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The recent-script box's items as "ScriptList.ini" keeps them: item 0 stands for a new script
// (its text in the current language), the others are script paths, oldest first.
class RecentScriptList {
public:
    // The most items the box holds.
    static constexpr int kCapacity = 99;

    explicit RecentScriptList(std::string newScriptText);

    const std::vector<std::string>& Items() const { return items_; }
    int Selected() const { return selected_; }
    void Select(int index);
    void Delete(int index);

    // Reads the list file (a missing one reads as empty), then puts the new-script item first
    // and drops paths whose files are gone; item 0 ends selected.
    void Load(const std::filesystem::path& listFile);
    void Save(const std::filesystem::path& listFile) const;

    // Selects the path when the list holds it (letter case aside); otherwise appends and
    // selects it, first dropping the oldest path when the list is full.
    void Remember(std::string_view path);

private:
    std::string newScriptText_;
    std::vector<std::string> items_;
    int selected_ = 0;
};

// True for an existing file whose lower-case extension is ".qxs".
bool IsScriptFile(std::string_view path);

// The scripts "Script.ini" offers as batch scripts: its lines naming existing ".qxs" files. The
// cleaned list is written back when the file exists; a missing file reads as empty.
std::vector<std::string> LoadScriptIni(const std::filesystem::path& iniFile);

// Appends a path to "Script.ini", creating it when missing.
void AppendScriptIni(const std::filesystem::path& iniFile, std::string_view path);

}  // namespace vantrel
