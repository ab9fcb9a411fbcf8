/*
 * Keeps the batch list's rows in a vector and serves them to Qt views as a flat table. `data`
 * reads each cell straight from that vector. `SetRows`, `AddFile` and `RemoveRows` wrap each
 * change in the matching reset, insert or remove notifications, so attached views and selection
 * models stay in step. Icons are fetched once per lower-cased extension and cached in a mutable
 * hash, which lets the const `data` call fill the cache. Header captions live in `columns_` and
 * can be replaced through `setHeaderData`, which announces the change.
 */
#include "app/main/batch_list_model.h"

#include <QFileInfo>
#include <algorithm>

#include "qt_support/qt_text.h"

namespace vantrel {

namespace {

// Column numbers as `data` reads them; they must match the order of the captions given to
// `columns_` in the constructor.
enum TColumn { colName, colSize, colPath };

}  // namespace

TBatchListModel::TBatchListModel(QObject* parent) : QAbstractTableModel(parent), columns_{"Name", "Size", "Path"} {}

void TBatchListModel::SetRows(TBatchList rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// `AddFileToBatchList` fills a scratch list, and an empty result leaves the model untouched and
// returns false. Only the scratch list's first row is kept, appended at the end, so with 4 rows
// the new one becomes row 4.
bool TBatchListModel::AddFile(const std::string& fileName) {
    TBatchList added;
    AddFileToBatchList(fileName, added);
    if (added.empty()) return false;
    const int row = static_cast<int>(rows_.size());
    beginInsertRows({}, row, row);
    rows_.push_back(std::move(added.front()));
    endInsertRows();
    return true;
}

void TBatchListModel::RemoveRows(std::vector<int> indexes) {
    // Removing from the highest index down keeps the lower indexes valid: {1, 3, 1} becomes 3, 1,
    // so removing row 3 first does not shift row 1. Duplicates must go, or a second removal at the
    // same index would take the next row. Out-of-range indexes are skipped.
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (const int row : indexes) {
        if (row < 0 || row >= rowCount()) continue;
        beginRemoveRows({}, row, row);
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
    }
}

std::string TBatchListModel::FullPath(int row) const {
    // `at` throws `std::out_of_range` for a row outside the list; the folder and caption are
    // joined with nothing between them.
    return rows_.at(static_cast<size_t>(row)).Folder + rows_.at(static_cast<size_t>(row)).Caption;
}

int TBatchListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TBatchListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QIcon TBatchListModel::IconOf(const TBatchListRow& row) const {
    // Files with the same extension share one icon: the first file of an extension asks the
    // provider with its full path, and later ones reuse that icon. A caption with no suffix uses
    // the empty key.
    const QString extension = QFileInfo(ToQString(row.Caption)).suffix().toLower();
    auto found = iconsByExtension_.find(extension);
    if (found == iconsByExtension_.end()) {
        found = iconsByExtension_.insert(extension, iconProvider_.icon(QFileInfo(ToQString(row.Folder + row.Caption))));
    }
    return *found;
}

QVariant TBatchListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const TBatchListRow& row = rows_[static_cast<size_t>(index.row())];
    // The tooltip repeats the cell text, so a text shortened in the view can still be read in
    // full.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case colName: return ToQString(row.Caption);
        case colSize: return ToQString(row.SizeText);
        case colPath: return ToQString(row.Folder);
        default: return {};
        }
    }
    if (role == Qt::DecorationRole && index.column() == colName) return IconOf(row);
    if (role == Qt::TextAlignmentRole && index.column() == colSize) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    return {};
}

QVariant TBatchListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display captions within the list are answered; any other request gets an
    // empty `QVariant`.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.size())
        return {};
    return columns_[section];
}

bool TBatchListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0 || section >= columns_.size())
        return false;
    columns_[section] = value.toString();
    // Announcing the change makes attached headers repaint with the new caption.
    emit headerDataChanged(orientation, section, section);
    return true;
}

}  // namespace vantrel
