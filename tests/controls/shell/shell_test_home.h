#pragma once
// A scratch home for the shell tests: HOME, XDG_DATA_HOME (the trash) and VANTREL_HOME (the
// Send To folder) point into one temporary folder, so no test touches the user's own files.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scoped_environment.h"
#include "platform/shell/item_id_list.h"
#include "support/temp_folder.h"

namespace vantrel::testing {

class ShellTestHome {
public:
    // withDataFolder false leaves out XDG_DATA_HOME, as on a fresh account.
    explicit ShellTestHome(bool withDataFolder = true)
        : home_("HOME", (root_ / "home").c_str()),
          data_("XDG_DATA_HOME", (root_ / "home" / ".local" / "share").c_str()),
          user_("VANTREL_HOME", (root_ / "home" / ".config" / "vantrel").c_str()) {
        if (withDataFolder) std::filesystem::create_directories(root_ / "home" / ".local" / "share");
        std::filesystem::create_directories(root_ / "home" / ".config" / "vantrel");
        std::filesystem::create_directories(root_ / "work");
    }

    std::filesystem::path Home() const { return root_ / "home"; }
    std::filesystem::path Trash() const { return Home() / ".local" / "share" / "Trash"; }
    // A folder for the test's own files, beside the home on the same file system.
    std::filesystem::path Work() const { return root_ / "work"; }

private:
    TempFolder root_;
    ScopedEnvironment home_;
    ScopedEnvironment data_;
    ScopedEnvironment user_;
};

// A list of one item per name, and a one-item list.
inline TIdList Names(std::vector<std::string> names) { return TIdList::FromNames(names); }
inline TIdList Item(const std::string& name) { return TIdList::FromNames(std::vector{name}); }

// Writes a small file and answers its path.
inline std::filesystem::path MakeFile(const std::filesystem::path& path, std::string_view bytes = "data") {
    WriteFileBytes(path, bytes);
    return path;
}

}  // namespace vantrel::testing
