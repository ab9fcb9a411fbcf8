/*
 * Resolves id lists, paths, display names and special-folder numbers, mostly through a
 * TDesktopFolder constructed on the spot for each call. The desktop and computer folders map to
 * fixed lists. A few other numbers map to paths under the home and user folders, which are then
 * parsed into lists. Splitting a list into a bound parent folder and a child item builds on the
 * binding functions here.
 */
#include "controls/shell/shell_namespace.h"

#include "controls/shell/desktop_folder.h"
#include "platform/user_folder.h"

namespace vantrel {
namespace {

// Only a few numbers map to a path; any other gives an empty path, which callers take as unknown.
std::filesystem::path SpecialFolderPath(int csidl) {
    switch (csidl) {
        case kCsidlPersonal:
        case kCsidlProfile: return HomeFolderPath();
        case kCsidlDesktopDirectory: {
            const std::filesystem::path desktop = HomeFolderPath() / "Desktop";
            std::error_code error;
            // The error_code overload makes a failed check return false instead of throwing, so
            // the home folder is used whenever no Desktop directory can be seen.
            return std::filesystem::is_directory(desktop, error) ? desktop : HomeFolderPath();
        }
        case kCsidlSendTo: return SendToFolderPath();
        default: return {};
    }
}

}  // namespace

std::filesystem::path SendToFolderPath() { return UserFolder() / "SendTo"; }

std::unique_ptr<TShellFolder> ShellGetDesktopFolder() { return std::make_unique<TDesktopFolder>(); }

std::unique_ptr<TShellFolder> ShellGetFolderFromIdList(const TIdList& idList) {
    // A list with no items is the desktop itself; any other list is bound starting from the
    // desktop.
    if (idList.Count() == 0) return ShellGetDesktopFolder();
    return TDesktopFolder().BindToObject(idList);
}

TIdList ShellGetIdListFromPath(std::string_view path) { return TDesktopFolder().ParseDisplayName(path); }

TIdList ShellNearestBindableIdList(const TIdList& idList) {
    if (idList.IsNil()) return idList;
    std::vector<std::string> names = idList.Names();
    while (!names.empty() && !ShellGetFolderFromIdList(TIdList::FromNames(names))) names.pop_back();
    return TIdList::FromNames(names);
}

std::string ShellFolderNameForMessage(const TIdList& idList) {
    const std::string path = ShellGetPathFromIdList(idList);
    // Virtual folders have no path, so their display name is used instead.
    return path.empty() ? ShellGetDisplayNameOfIdList(idList) : path;
}

std::string ShellGetPathFromIdList(const TIdList& idList) { return TDesktopFolder().PathOf(idList).string(); }

TIdList ShellGetSpecialFolderIdList(int csidl) {
    // Only the low seven bits select the folder, so a number with bit 0x80 set resolves the same
    // way as one without it.
    switch (csidl & 0x7F) {
        case kCsidlDesktop: return TIdList::Desktop();
        case kCsidlDrives: return TIdList::FromNames(std::vector{std::string(kComputerItemName)});
        default: {
            const std::filesystem::path path = SpecialFolderPath(csidl & 0x7F);
            if (path.empty()) return {};
            return ShellGetIdListFromPath(path.string());
        }
    }
}

std::string ShellGetSpecialFolderPath(int csidl) { return SpecialFolderPath(csidl & 0x7F).string(); }

int ShellFindSpecialFolder(const TIdList& idList) {
    // Tries every number below kCsidlNone in order and returns the first that matches. So when two
    // numbers resolve to the same folder, as kCsidlPersonal and kCsidlProfile both do for the home
    // folder, the lower number wins.
    for (int csidl = 0; csidl < kCsidlNone; ++csidl) {
        const TIdList special = ShellGetSpecialFolderIdList(csidl);
        if (!special.IsNil() && ShellCompareIdLists(special, idList) == 0) return csidl;
    }
    return kCsidlNone;
}

std::string ShellGetDisplayName(const TShellFolder* folder, const TIdList& idList, TDisplayNameKind kind) {
    // A null folder means names are taken relative to the desktop.
    if (folder == nullptr) return TDesktopFolder().GetDisplayNameOf(idList, kind);
    return folder->GetDisplayNameOf(idList, kind);
}

std::string ShellGetDisplayNameOfIdList(const TIdList& idList) {
    TParentAndChild split;
    if (idList.Count() == 0) return "Desktop";
    // Returns an empty name when the parent cannot be bound.
    if (!GetParentFolderAndChild(idList, split)) return {};
    return split.parentFolder->GetDisplayNameOf(split.childIdList, TDisplayNameKind::InFolder);
}

int ShellCompareIdLists(const TIdList& list1, const TIdList& list2) {
    // A nil or empty list equals only one of its own kind; any other pair involving one gives -1,
    // whichever side it is on.
    if (list1.IsNil() || list2.IsNil()) return list1.IsNil() && list2.IsNil() ? 0 : -1;
    if (list1.IsEmpty() || list2.IsEmpty()) return list1.IsEmpty() && list2.IsEmpty() ? 0 : -1;
    return TDesktopFolder().CompareIDs(TShellColumn::Name, list1, list2);
}

bool GetParentFolderAndChild(const TIdList& absolute, TParentAndChild& result) {
    TIdList list = absolute;
    // An empty list (the desktop) is replaced by the home folder's list, so the split gives the
    // home item and its parent.
    if (list.Count() == 0) list = ShellGetIdListFromPath(HomeFolderPath().string());
    const TQsIdListArray items(list);
    if (items.Count() == 0) return false;
    result.parentIdList = items.GetParentList(1);
    // The child is the last item. The parent list is bound to a folder, and the result is false
    // when that binding gives null.
    result.childIdList = items.GetItem(items.Count() - 1);
    result.parentFolder = ShellGetFolderFromIdList(result.parentIdList);
    return result.parentFolder != nullptr;
}

}  // namespace vantrel
