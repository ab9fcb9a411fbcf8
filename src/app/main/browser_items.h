#pragma once
// What the batch page reads of its shell list: the listed entries as paths with their
// selection, and the listed folder as a path.
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

class TQsCustomShellList;

// One entry the browser lists.
struct TBrowserItem {
    std::string Path;
    bool IsFolder = false;
    bool Selected = false;
};

// The listed entries in view order, with their selection.
std::vector<TBrowserItem> BrowserItems(const TQsCustomShellList& list);
// The current item when it is selected.
std::optional<TBrowserItem> BrowserSelectedItem(const TQsCustomShellList& list);
// The listed folder as the settings keep it: its path, or for the computer and the desktop,
// which have none, their names.
std::string BrowserFolder(const TQsCustomShellList& list);
// Lists the folder BrowserFolder gave. A folder that is gone or cannot be read gives way to its
// nearest readable parent; an empty value or one naming no folder starts at the home folder,
// else at the desktop.
void SetBrowserFolder(TQsCustomShellList& list, const std::string& folder);

}  // namespace vantrel
