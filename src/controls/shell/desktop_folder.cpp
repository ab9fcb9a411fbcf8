/*
 * Implements the root of the shell namespace, which holds exactly two items, Home and Computer.
 * Home maps onto the user's home folder. Computer delegates to a TComputerFolder for path building
 * and parsing, so any parsed path is placed under Computer. CompareItems orders Home before
 * Computer.
 */
#include "controls/shell/desktop_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "controls/shell/computer_folder.h"
#include "controls/shell/file_system_folder.h"

namespace vantrel {
namespace {

constexpr uint32_t kHomeAttributes =
    kAttrFolder | kAttrFileSystem | kAttrFileSysAncestor | kAttrHasSubfolder | kAttrDropTarget | kAttrCanLink;
constexpr uint32_t kComputerAttributes = kAttrFolder | kAttrFileSysAncestor | kAttrHasSubfolder;

std::string FirstName(const TIdList& item) {
    const std::vector<std::string> names = item.Names();
    return names.empty() ? std::string() : names.front();
}

TIdList OneItem(std::string_view name) { return TIdList::FromNames(std::vector{std::string(name)}); }

}  // namespace

std::filesystem::path HomeFolderPath() {
    // An unset or empty HOME falls through to the password entry, and "/" is the last resort.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
    return "/";
}

std::vector<TIdList> TDesktopFolder::EnumObjects(uint32_t flags) const {
    if ((flags & kEnumFolders) == 0) return {};
    // The desktop always lists the same two items, and only when folders are requested.
    return {OneItem(kHomeItemName), OneItem(kComputerItemName)};
}

uint32_t TDesktopFolder::GetAttributesOf(const TIdList& item, uint32_t request) const {
    const std::string name = FirstName(item);
    if (name == kHomeItemName) return kHomeAttributes & request;
    if (name == kComputerItemName) return kComputerAttributes & request;
    return 0;
}

std::string TDesktopFolder::GetDisplayNameOf(const TIdList& item, TDisplayNameKind kind) const {
    const std::string name = FirstName(item);
    // Only Home parses to a real path. Both items otherwise display as their fixed names, and an
    // unknown item yields an empty string.
    if (name == kHomeItemName && kind == TDisplayNameKind::ForParsing) return HomeFolderPath().string();
    if (name == kHomeItemName || name == kComputerItemName) return name;
    return {};
}

std::filesystem::path TDesktopFolder::PathOf(const TIdList& item) const {
    const std::vector<std::string> names = item.Names();
    if (names.empty()) return {};
    if (names.front() == kHomeItemName) {
        std::filesystem::path path = HomeFolderPath();
        // The names after Home are appended to the home path, so {"Home", "docs"} becomes
        // $HOME/docs.
        for (size_t index = 1; index < names.size(); ++index) path /= names[index];
        return path;
    }
    if (names.front() == kComputerItemName && names.size() > 1) {
        // The computer folder receives the list without "Computer", so {"Computer", "/media/usb",
        // "docs"} becomes "/media/usb/docs". Computer alone has no path and yields an empty one.
        return TComputerFolder().PathOf(TIdList::FromNames(std::span(names).subspan(1)));
    }
    return {};
}

TIdList TDesktopFolder::ParseDisplayName(std::string_view name) const {
    // A path is always parsed through the computer, even one that lies inside the home folder.
    if (name == kHomeItemName || name == kComputerItemName) return OneItem(name);
    const TIdList inComputer = TComputerFolder().ParseDisplayName(name);
    if (inComputer.IsNil()) return {};
    return ConcatIdLists(OneItem(kComputerItemName), inComputer);
}

std::unique_ptr<TShellFolder> TDesktopFolder::BindToItem(const std::string& name) const {
    if (name == kHomeItemName) return std::make_unique<TFileSystemFolder>(HomeFolderPath(), OneItem(kHomeItemName));
    if (name == kComputerItemName) return std::make_unique<TComputerFolder>();
    return nullptr;
}

int TDesktopFolder::CompareItems(TShellColumn column, const std::string& a, const std::string& b) const {
    // Home ranks 0, Computer ranks 1 and any other name ranks 2, so the rank difference alone
    // decides between different kinds of item.
    const auto rank = [](const std::string& name) { return name == kHomeItemName ? 0 : (name == kComputerItemName ? 1 : 2); };
    if (rank(a) != rank(b)) return rank(a) - rank(b);
    return TShellFolder::CompareItems(column, a, b);
}

}  // namespace vantrel
