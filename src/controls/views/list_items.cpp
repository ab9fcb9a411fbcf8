/*
 * A flat table model: each row is an item, column 0 holds its caption, icon and check box, and
 * each further column holds one sub-item. An item added unfetched gets its texts from the fetch
 * function the first time Item reads it, which is why items_ is mutable. Caption edits and tick
 * changes pass through handlers that may refuse them.
 */
#include "controls/views/list_items.h"

#include <algorithm>

#include "qt_support/system_colors.h"

namespace vantrel {
namespace {

// The icon drawn greyed at every size it has, so that the icon styles' large icons grey too.
QIcon GhostedIcon(const QIcon& icon) {
    QIcon ghosted;
    for (const QSize& size : icon.availableSizes()) ghosted.addPixmap(icon.pixmap(size, QIcon::Disabled));
    // An icon that lists no sizes still gets one greyed small pixmap.
    return ghosted.isNull() ? QIcon(icon.pixmap(kSmallIconSize, QIcon::Disabled)) : ghosted;
}

}  // namespace

TQsListItems::TQsListItems(QObject* parent) : QAbstractTableModel(parent) {}

const TQsListItem& TQsListItems::Item(int index) const {
    TQsListItem& item = items_.at(static_cast<size_t>(index));
    // Fetched is set after fetch runs, whatever it filled in, so each item is fetched once until
    // Refetch.
    if (!item.Fetched && fetch_) {
        fetch_(item);
        item.Fetched = true;
    }
    return item;
}

void TQsListItems::Add(TQsListItem item) {
    const int row = Count();
    beginInsertRows({}, row, row);
    items_.push_back(std::move(item));
    endInsertRows();
}

void TQsListItems::Assign(std::vector<TQsListItem> items) {
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

void TQsListItems::Remove(int index) {
    if (index < 0 || index >= Count()) return;
    beginRemoveRows({}, index, index);
    items_.erase(items_.begin() + index);
    endRemoveRows();
}

void TQsListItems::Refetch(int index) {
    if (index < 0 || index >= Count()) return;
    items_[static_cast<size_t>(index)].Fetched = false;
    // dataChanged over every column makes the views read the row again, and Item then fetches it
    // anew.
    emit dataChanged(this->index(index, 0), this->index(index, columnCount() - 1));
}

void TQsListItems::SetColumns(std::vector<TQsListColumn> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

void TQsListItems::Sort(const std::function<int(const TQsListItem&, const TQsListItem&)>& compare) {
    emit layoutAboutToBeChanged();
    // Equal items keep their order, and compare's three-way answer becomes a less-than test.
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const TQsListItem& a, const TQsListItem& b) { return compare(a, b) < 0; });
    emit layoutChanged();
}

int TQsListItems::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

int TQsListItems::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TQsListItems::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count()) return {};
    const int column = index.column();
    // Alignment is answered without reading the item, so it never fetches; vertical centring is
    // added to the column's alignment.
    if (role == Qt::TextAlignmentRole && column < static_cast<int>(columns_.size()))
        return QVariant::fromValue(columns_[static_cast<size_t>(column)].Alignment | Qt::AlignVCenter);
    if (role == Qt::ForegroundRole)
        return Item(index.row()).Ghosted ? QVariant(ToQColor(clGrayText)) : QVariant();
    if (role == Qt::CheckStateRole) {
        if (!checkboxes_ || column != 0) return {};
        return Item(index.row()).Checked ? Qt::Checked : Qt::Unchecked;
    }
    // Other roles answer nothing before the item is read, so they never fetch it.
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::DecorationRole) return {};
    const TQsListItem& item = Item(index.row());
    if (role == Qt::DecorationRole) {
        if (column != 0 || item.Icon.isNull()) return {};
        return item.Ghosted ? QVariant(GhostedIcon(item.Icon)) : QVariant(item.Icon);
    }
    if (column == 0) return item.Caption;
    // Column n shows sub-item n - 1; with two sub-items, column 3 shows an empty string.
    return column - 1 < item.SubItems.size() ? item.SubItems[column - 1] : QString();
}

void TQsListItems::SetCheckboxes(bool on) {
    if (on == checkboxes_) return;
    // A reset, because the check boxes change the data and flags of every row.
    beginResetModel();
    checkboxes_ = on;
    endResetModel();
}

bool TQsListItems::SetChecked(int index, bool checked) {
    TQsListItem& item = items_[static_cast<size_t>(index)];
    // Setting the tick an item already has answers true without asking checkChanging_.
    if (item.Checked == checked) return true;
    if (checkChanging_ && !checkChanging_(index, checked)) return false;
    item.Checked = checked;
    // Only column 0's check state is reported, and checkChanged_ runs after the views were told.
    emit dataChanged(this->index(index, 0), this->index(index, 0), {Qt::CheckStateRole});
    if (checkChanged_) checkChanged_(index);
    return true;
}

bool TQsListItems::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role == Qt::CheckStateRole && checkboxes_ && index.isValid() && index.column() == 0 && index.row() < Count())
        return SetChecked(index.row(), value.toInt() == Qt::Checked);
    if (role != Qt::EditRole || !index.isValid() || index.column() != 0 || index.row() >= Count()) return false;
    const QString caption = value.toString();
    // A refused caption makes setData answer false, and the old caption stays.
    if (edit_ && !edit_(index.row(), caption)) return false;
    items_[static_cast<size_t>(index.row())].Caption = caption;
    emit dataChanged(index, index);
    return true;
}

QVariant TQsListItems::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size())) return {};
    const TQsListColumn& column = columns_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole) return column.Caption;
    // The header gets the column's alignment without the vertical centring the cells get.
    if (role == Qt::TextAlignmentRole) return static_cast<int>(column.Alignment);
    return {};
}

Qt::ItemFlags TQsListItems::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    // Only column 0 is editable and checkable, the same column setData accepts.
    if (index.column() == 0) flags |= Qt::ItemIsEditable;
    if (index.column() == 0 && checkboxes_) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

}  // namespace vantrel
