/*
 * Presents the browsable mount points as the items of the computer folder, each one named by its
 * path. The mount table is read again for each enumeration, attribute query and bind, so listings
 * follow mounts as they change. ParseDisplayName maps an absolute path to its longest mount point
 * followed by the remaining path parts, and PathOf joins such a list back into a path. BindToItem
 * opens a mount point as a file-system folder that lies below this one.
 */
#include "controls/shell/computer_folder.h"

#include <algorithm>
#include <system_error>

#include "controls/shell/desktop_folder.h"
#include "controls/shell/file_system_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kMountAttributes =
    kAttrFolder | kAttrFileSystem | kAttrFileSysAncestor | kAttrHasSubfolder | kAttrDropTarget | kAttrCanLink;

std::vector<TMountPoint> CurrentMounts() { return BrowsableMountPoints(ReadMountTable()); }

bool IsRemovableMount(std::string_view path) {
    // Only mounts under /media/ or /run/media/ are flagged as removable.
    return path.starts_with("/media/") || path.starts_with("/run/media/");
}

// The length of the mount point when the path lies on it, else 0.
size_t MatchLength(const std::string& mount, const std::string& path) {
    // "/" matches every path with length 1, so it wins only when no longer mount point matches.
    if (mount == "/") return 1;
    // The slash check stops a mount point from matching on a name prefix alone. For "/media/usb",
    // the path "/media/usb2" gives 0 while "/media/usb/a" gives 10.
    const bool under = path == mount || (path.starts_with(mount) && path[mount.size()] == '/');
    return under ? mount.size() : 0;
}

}  // namespace

TComputerFolder::TComputerFolder()
    : TShellFolder(TIdList::FromNames(std::vector{std::string(kComputerItemName)})) {}

std::optional<TMountPoint> TComputerFolder::FindMount(const std::string& name) {
    const std::vector<TMountPoint> mounts = CurrentMounts();
    const auto found = std::ranges::find(mounts, name, &TMountPoint::path);
    if (found == mounts.end()) return std::nullopt;
    return *found;
}

std::vector<TIdList> TComputerFolder::EnumObjects(uint32_t flags) const {
    std::vector<TIdList> items;
    if ((flags & kEnumFolders) == 0) return items;
    for (const TMountPoint& mount : CurrentMounts()) items.push_back(TIdList::FromNames(std::vector{mount.path}));
    return items;
}

uint32_t TComputerFolder::GetAttributesOf(const TIdList& item, uint32_t request) const {
    const std::vector<std::string> names = item.Names();
    if (names.empty() || !FindMount(names.front())) return 0;
    // The flags are filtered by request, so a caller that asks only for kAttrFolder gets just that
    // bit.
    return (kMountAttributes | (IsRemovableMount(names.front()) ? kAttrRemovable : 0)) & request;
}

std::string TComputerFolder::GetDisplayNameOf(const TIdList& item, TDisplayNameKind kind) const {
    const std::vector<std::string> names = item.Names();
    if (names.size() != 1) return {};
    if (kind == TDisplayNameKind::ForParsing) return names.front();
    // Except for the root, the display name is the last path part, for example "usb" for
    // "/media/usb".
    if (names.front() == "/") return "File System";
    return fs::path(names.front()).filename().string();
}

fs::path TComputerFolder::PathOf(const TIdList& item) const {
    const std::vector<std::string> names = item.Names();
    if (names.empty()) return {};
    fs::path path = names.front();
    for (size_t index = 1; index < names.size(); ++index) path /= names[index];
    return path;
}

TIdList TComputerFolder::ParseDisplayName(std::string_view name) const {
    const fs::path path = fs::path(name).lexically_normal();
    std::error_code error;
    // symlink_status counts a dangling link as existing, and the error_code overload reports
    // failure without throwing.
    if (!path.is_absolute() || !fs::exists(fs::symlink_status(path, error))) return {};
    std::string text = path.string();
    // Removes the trailing slash that lexically_normal keeps, so "/media/usb/docs/" compares as
    // "/media/usb/docs".
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    std::string best = "/";
    for (const TMountPoint& mount : CurrentMounts()) {
        if (MatchLength(mount.path, text) > MatchLength(best, text)) best = mount.path;
    }
    std::vector<std::string> names{best};
    // The parts below the chosen mount point follow it. "/media/usb/docs" becomes {"/media/usb",
    // "docs"}, and "/" alone gives "." relative to itself, which is skipped.
    for (const fs::path& part : fs::path(text).lexically_relative(best)) {
        if (!part.empty() && part != ".") names.push_back(part.string());
    }
    return TIdList::FromNames(names);
}

std::unique_ptr<TShellFolder> TComputerFolder::BindToItem(const std::string& name) const {
    if (!FindMount(name)) return nullptr;
    // The new folder's absolute list is this folder's list with the mount path added to it.
    return std::make_unique<TFileSystemFolder>(name, ConcatIdLists(AbsoluteIdList(), TIdList::FromNames(std::vector{name})));
}

int TComputerFolder::CompareItems(TShellColumn column, const std::string& a, const std::string& b) const {
    // When exactly one of the two names is "/", that name sorts first; otherwise the base
    // comparison decides.
    if ((a == "/") != (b == "/")) return a == "/" ? -1 : 1;
    return TShellFolder::CompareItems(column, a, b);
}

}  // namespace vantrel
