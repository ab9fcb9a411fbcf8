#include "controls/shell/shell_rename.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/errors.h"
#include "platform/shell/item_id_list.h"

namespace vantrel {
namespace {

// Renames without ever replacing an entry that appeared after the check; falls back to a plain
// rename where the file system cannot refuse replacing.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

void RenameInFolder(const std::filesystem::path& folder, std::string_view oldName, std::string_view newName) {
    namespace fs = std::filesystem;
    if (newName == oldName) return;
    const std::string name(newName);
    if (!IsSinglePathComponent(name)) throw Error("\"" + name + "\" is not a valid file name.");
    const fs::path target = folder / name;
    std::error_code error;
    if (fs::exists(fs::symlink_status(target, error))) {
        throw Error("A file or folder named \"" + name + "\" already exists.");
    }
    if (const int failure = RenameNoReplace(folder / std::string(oldName), target); failure != 0) {
        throw Error("Cannot rename \"" + std::string(oldName) + "\": " + std::generic_category().message(failure));
    }
}

}  // namespace vantrel
