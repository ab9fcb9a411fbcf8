/*
 * Shows one folder's entries through a QFileSystemModel in a flat, sortable, multi-select tree
 * view. SetFolder is the single way the listed folder changes: a double click on a folder, GoUp
 * and outside callers all go through it, and it emits FolderChanged. Items and SelectedItem read
 * the paths, the kinds and the selection state back out of the model and the view's selection
 * model.
 */
#include "app/main/file_browser.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>

namespace vantrel {

namespace {

constexpr int kNameColumnWidth = 130;
constexpr int kSizeColumnWidth = 60;
// The file system model's columns the narrow browser shows: name and size.
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

}  // namespace

TFileBrowser::TFileBrowser(QWidget* parent) : QTreeView(parent), model_(new QFileSystemModel(this)) {
    // AllDirs keeps folders out of the name filters, so SetFileFilter only narrows the files.
    model_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    // With this false, files that fail the name filters are hidden rather than shown greyed out.
    model_->setNameFilterDisables(false);
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnWidth(0, kNameColumnWidth);
    setColumnWidth(1, kSizeColumnWidth);
    hideColumn(kTypeColumn);
    hideColumn(kDateColumn);
    // A double click on a file does nothing; only folders are entered.
    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (model_->isDir(index)) SetFolder(model_->filePath(index).toStdString());
    });
}

std::string TFileBrowser::Folder() const { return model_->rootPath().toStdString(); }

void TFileBrowser::SetFolder(const std::string& folder) {
    // A relative folder is resolved against the process's current folder.
    const QString path = QDir(QString::fromStdString(folder)).absolutePath();
    // A folder that does not exist is ignored: the root stays as it was and no FolderChanged is
    // emitted.
    if (!QDir(path).exists()) return;
    setRootIndex(model_->setRootPath(path));
    emit FolderChanged(path);
}

void TFileBrowser::SetFileFilter(const std::string& masks) {
    model_->setNameFilters(QString::fromStdString(masks).split(';', Qt::SkipEmptyParts));
}

// At a filesystem root cdUp fails, so nothing changes.
void TFileBrowser::GoUp() {
    QDir folder(model_->rootPath());
    if (folder.cdUp()) SetFolder(folder.absolutePath().toStdString());
}

// Walks the model's rows under the root index. Sorting is enabled on the view, which sorts the
// model itself, so row order matches what the user sees.
std::vector<TBrowserItem> TFileBrowser::Items() const {
    std::vector<TBrowserItem> items;
    const QModelIndex root = rootIndex();
    for (int row = 0; row < model_->rowCount(root); ++row) {
        const QModelIndex index = model_->index(row, 0, root);
        items.push_back(
            {model_->filePath(index).toStdString(), model_->isDir(index), selectionModel()->isSelected(index)});
    }
    return items;
}

std::optional<TBrowserItem> TFileBrowser::SelectedItem() const {
    const QModelIndex index = currentIndex();
    // With row selection the current index may sit in any column; filePath and isDir give the same
    // answer for every column of a row.
    if (!index.isValid() || !selectionModel()->isSelected(index)) return std::nullopt;
    return TBrowserItem{model_->filePath(index).toStdString(), model_->isDir(index), true};
}

}  // namespace vantrel
