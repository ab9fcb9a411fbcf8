#include "app/main/browser_items.h"

#include <filesystem>
#include <system_error>

#include <QItemSelectionModel>

#include "controls/shell/desktop_folder.h"
#include "controls/shell/shell_list.h"
#include "controls/shell/shell_namespace.h"

namespace vantrel {

namespace {

TBrowserItem MakeBrowserItem(const TQsShellListData& data, bool selected) {
    return {data.GetPathName(), data.IsFolder(), selected};
}

// Whether the folder's entries can be read.
bool CanList(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::directory_iterator entries(folder, error);
    return !error;
}

// The folder itself or its nearest parent whose entries can be read; empty when there is none.
std::filesystem::path NearestListableFolder(std::filesystem::path folder) {
    while (!folder.empty()) {
        if (CanList(folder)) return folder;
        if (!folder.has_relative_path()) break;
        folder = folder.parent_path();
    }
    return {};
}

// The folder the settings name, or where the browser starts instead: a folder that is gone or
// cannot be read gives way to its nearest readable parent; a value naming no folder (empty or
// not a full path) starts at the home folder, else at the desktop.
TIdList StartFolder(const std::string& folder) {
    if (folder == ShellGetDisplayNameOfIdList(TIdList::Desktop())) return TIdList::Desktop();
    if (const TIdList named = ShellGetIdListFromPath(folder); !named.IsNil() && named.Count() == 1) return named;
    const std::filesystem::path path(folder);
    const std::filesystem::path nearest = path.is_absolute() ? NearestListableFolder(path) : std::filesystem::path();
    for (const std::filesystem::path& candidate : {nearest, HomeFolderPath()}) {
        if (candidate.empty() || !CanList(candidate)) continue;
        if (const TIdList listed = ShellGetIdListFromPath(candidate.string()); !listed.IsNil()) return listed;
    }
    return TIdList::Desktop();
}

}  // namespace

std::vector<TBrowserItem> BrowserItems(const TQsCustomShellList& list) {
    std::vector<TBrowserItem> items;
    const QItemSelectionModel* selection = list.selectionModel();
    for (int row = 0; row < list.Items().Count(); ++row) {
        const TQsShellListData* data = list.GetListData(row);
        if (data) items.push_back(MakeBrowserItem(*data, selection && selection->isRowSelected(row, {})));
    }
    return items;
}

std::optional<TBrowserItem> BrowserSelectedItem(const TQsCustomShellList& list) {
    const TQsShellListData* data = list.GetSelectedData();
    if (!data) return std::nullopt;
    return MakeBrowserItem(*data, true);
}

std::string BrowserFolder(const TQsCustomShellList& list) {
    const std::string path = ShellGetPathFromIdList(list.Folder());
    // The computer and the desktop have no path: their names come back as themselves.
    return path.empty() ? ShellGetDisplayNameOfIdList(list.Folder()) : path;
}

void SetBrowserFolder(TQsCustomShellList& list, const std::string& folder) { list.SetFolder(StartFolder(folder)); }

}  // namespace vantrel
