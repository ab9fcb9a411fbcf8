#pragma once
// The items and columns of the framed list view, as the model its view shows.
#include <functional>
#include <vector>

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>

namespace vantrel {

// The side of a small icon in the list views, in pixels.
inline constexpr int kSmallIconSize = 16;

struct TQsListItem {
    QString Caption;
    QStringList SubItems;
    QIcon Icon;
    // Cleared for items whose texts and icon are fetched on demand; set once they are.
    bool Fetched = true;
    // Drawn greyed, as hidden files are.
    bool Ghosted = false;
    // The tick of the item's check box, shown when the items have check boxes.
    bool Checked = false;
    // The owner's data: the shell list keeps the item's index into its own table here.
    qint64 Data = 0;
};

struct TQsListColumn {
    QString Caption;
    int Width = 50;
    Qt::Alignment Alignment = Qt::AlignLeft;
};

class TQsListItems : public QAbstractTableModel {
    Q_OBJECT
public:
    // Fills in the caption, sub-items and icon of an item that was added unfetched.
    using TFetchItem = std::function<void(TQsListItem&)>;
    // Takes a caption typed in place; answers false to keep the old one.
    using TEditItem = std::function<bool(int index, const QString& caption)>;

    // Asked before a tick changes (false keeps it), and told after it changed.
    using TCheckChanging = std::function<bool(int index, bool checked)>;
    using TCheckChanged = std::function<void(int index)>;

    explicit TQsListItems(QObject* parent = nullptr);

    void SetFetchItem(TFetchItem fetch) { fetch_ = std::move(fetch); }
    void SetEditItem(TEditItem edit) { edit_ = std::move(edit); }
    void SetCheckHandlers(TCheckChanging changing, TCheckChanged changed) {
        checkChanging_ = std::move(changing);
        checkChanged_ = std::move(changed);
    }
    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool on);
    int Count() const { return static_cast<int>(items_.size()); }
    // The item, fetched first when its texts are asked for on demand.
    const TQsListItem& Item(int index) const;
    TQsListItem& MutableItem(int index) { return items_.at(static_cast<size_t>(index)); }
    void Add(TQsListItem item);
    // Replaces every item at once.
    void Assign(std::vector<TQsListItem> items);
    void Remove(int index);
    void Clear() { Assign({}); }
    // Forgets what was fetched for the item and shows it again.
    void Refetch(int index);

    const std::vector<TQsListColumn>& Columns() const { return columns_; }
    void SetColumns(std::vector<TQsListColumn> columns);

    // Sorts the items stably; compare answers negative, zero or positive.
    void Sort(const std::function<int(const TQsListItem&, const TQsListItem&)>& compare);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool SetChecked(int index, bool checked);

    mutable std::vector<TQsListItem> items_;
    std::vector<TQsListColumn> columns_;
    TFetchItem fetch_;
    TEditItem edit_;
    TCheckChanging checkChanging_;
    TCheckChanged checkChanged_;
    bool checkboxes_ = false;
};

}  // namespace vantrel
