#pragma once
// Routines over absolute item-id lists: binding, paths, names, special folders, comparison.
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "controls/shell/shell_folder.h"

namespace vantrel {

// Special folder numbers the controls use.
inline constexpr int kCsidlDesktop = 0;
inline constexpr int kCsidlPersonal = 5;
inline constexpr int kCsidlSendTo = 9;
inline constexpr int kCsidlDesktopDirectory = 16;
inline constexpr int kCsidlDrives = 17;
inline constexpr int kCsidlProfile = 40;
// What ShellFindSpecialFolder answers when no special folder matches.
inline constexpr int kCsidlNone = 50;

// The folder "SendTo" in the per-user folder, which holds the Send To entries.
std::filesystem::path SendToFolderPath();

// The root of the namespace.
std::unique_ptr<TShellFolder> ShellGetDesktopFolder();
// The folder of an absolute list; the desktop for nil or empty; null when it cannot be bound.
std::unique_ptr<TShellFolder> ShellGetFolderFromIdList(const TIdList& idList);
// The list itself when it can be bound, else its nearest ancestor that can (at least the
// desktop's empty list); nil stays nil. A folder removed with its parents gives way to the
// nearest folder that is still there.
TIdList ShellNearestBindableIdList(const TIdList& idList);
// A name for a folder in a message: its path, else its display name. A folder that is gone
// keeps its path, while its display name needs its parent.
std::string ShellFolderNameForMessage(const TIdList& idList);
// The absolute list of a path (or "Home", "Computer"); nil when it does not parse.
TIdList ShellGetIdListFromPath(std::string_view path);
// The file-system path of an absolute list; empty outside the file system.
std::string ShellGetPathFromIdList(const TIdList& idList);
// The absolute list of a special folder; nil for a number without one.
TIdList ShellGetSpecialFolderIdList(int csidl);
// The path of a special folder; empty when it has none.
std::string ShellGetSpecialFolderPath(int csidl);
// The first special folder number (0 to 50) whose list equals the list; 50 when none.
int ShellFindSpecialFolder(const TIdList& idList);
// The item's name of that kind in the folder; the desktop answers for a null folder.
std::string ShellGetDisplayName(const TShellFolder* folder, const TIdList& idList, TDisplayNameKind kind);
// The in-folder name of the last item of an absolute list; the desktop's name for the empty list.
std::string ShellGetDisplayNameOfIdList(const TIdList& idList);

// Both nil: 0; one nil: -1; both empty: 0; one empty: -1; else the desktop's name comparison,
// level by level. INT_MAX when that cannot be made.
int ShellCompareIdLists(const TIdList& list1, const TIdList& list2);

// The folder holding the last item of an absolute list, with the parent list and the child item.
// For the desktop's empty list, the desktop directory (Home) is split instead. False when the
// parent cannot be bound.
struct TParentAndChild {
    std::unique_ptr<TShellFolder> parentFolder;
    TIdList parentIdList;
    TIdList childIdList;
};
bool GetParentFolderAndChild(const TIdList& absolute, TParentAndChild& result);

}  // namespace vantrel
