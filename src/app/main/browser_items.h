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
// The listed folder's path; empty outside the file system.
std::string BrowserFolder(const TQsCustomShellList& list);
// Lists the folder at the path; a path that is no folder changes nothing.
void SetBrowserFolder(TQsCustomShellList& list, const std::string& path);

}  // namespace vantrel
