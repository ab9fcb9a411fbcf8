#pragma once
// The row a drag would drop into, drawn as selected while the drag is over it.
#include <QPersistentModelIndex>
#include <QStyleOptionViewItem>

class QAbstractItemView;

namespace vantrel {

class TDropHighlight {
public:
    explicit TDropHighlight(QAbstractItemView& view) : view_(view) {}

    // Highlights the index's row; an invalid index removes the highlight. Repaints on a change.
    void Set(const QModelIndex& index);
    void Clear() { Set(QModelIndex()); }
    const QPersistentModelIndex& Index() const { return index_; }
    // Marks the option of the highlighted row as selected.
    void Decorate(QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    QAbstractItemView& view_;
    QPersistentModelIndex index_;
};

}  // namespace vantrel
