#include "app/main/browser_items.h"

#include <filesystem>
#include <system_error>

#include <QItemSelectionModel>

#include "controls/shell/shell_list.h"
#include "controls/shell/shell_namespace.h"

namespace vantrel {

namespace {

TBrowserItem MakeBrowserItem(const TQsShellListData& data, bool selected) {
    return {data.GetPathName(), data.IsFolder(), selected};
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

std::string BrowserFolder(const TQsCustomShellList& list) { return ShellGetPathFromIdList(list.Folder()); }

void SetBrowserFolder(TQsCustomShellList& list, const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_directory(path, error)) return;
    list.SetFolder(ShellGetIdListFromPath(std::filesystem::absolute(path, error).string()));
}

}  // namespace vantrel
