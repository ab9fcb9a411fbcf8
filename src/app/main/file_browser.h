#pragma once
#include <QTreeView>
#include <string>
#include <vector>

class QFileSystemModel;

namespace vantrel {

// One entry the file browser lists.
struct TBrowserItem {
    std::string Path;
    bool IsFolder = false;
    bool Selected = false;
};

// The batch page's file browser: the folders and the picture files of one folder in a
// report view, several selectable at once; a double click opens a folder. It stands in the
// place of the shell list and gives the page what it needs of one: the items with their
// selection, the folder, a file filter and going up.
class TFileBrowser : public QTreeView {
    Q_OBJECT
public:
    explicit TFileBrowser(QWidget* parent = nullptr);

    std::string Folder() const;
    void SetFolder(const std::string& folder);
    // The ";"-separated masks of the files listed (folders always are).
    void SetFileFilter(const std::string& masks);
    void GoUp();
    // The listed entries in view order, with their selection.
    std::vector<TBrowserItem> Items() const;
    // The item under the cursor of the selection, if any.
    std::optional<TBrowserItem> SelectedItem() const;

signals:
    void FolderChanged(const QString& folder);

private:
    QFileSystemModel* model_;
};

}  // namespace vantrel
