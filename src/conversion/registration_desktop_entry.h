#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// A freedesktop desktop-entry file (also the format of file-manager action files): groups in
// order, each with its keys in order. Values are kept unescaped; escapes ("\n", "\\", ...) are
// applied when saving and undone when loading.
class TDesktopEntry {
public:
    // Loads the file; false (and an empty entry) when it cannot be read.
    bool LoadFromFile(const std::filesystem::path& path);
    // Writes the file with LF line ends, creating its folder; raises EFCreateError on failure.
    void SaveToFile(const std::filesystem::path& path) const;

    std::string Value(std::string_view group, std::string_view key) const;
    void SetValue(std::string_view group, std::string_view key, std::string_view value);
    void RemoveGroup(std::string_view group);

    // The entries of a ";"-separated list value, and adding or removing one entry.
    std::vector<std::string> ListValue(std::string_view group, std::string_view key) const;
    void AddToList(std::string_view group, std::string_view key, std::string_view item);
    void RemoveFromList(std::string_view group, std::string_view key, std::string_view item);

private:
    struct Group {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
    };

    Group* FindGroup(std::string_view name);
    const Group* FindGroup(std::string_view name) const;
    void SetList(std::string_view group, std::string_view key, const std::vector<std::string>& items);

    std::vector<Group> groups_;
};

constexpr std::string_view kDesktopEntryGroup = "Desktop Entry";

// One argument of a desktop-entry Exec line: as it is when it needs no quoting, else in double
// quotes with '"', '`', '$' and '\' escaped; a '%' is doubled either way.
std::string ExecArgument(std::string_view argument);

}  // namespace vantrel
