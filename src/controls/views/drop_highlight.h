#pragma once
// The row a drag would drop into, drawn as selected while the drag is over it.
#include <functional>

#include <QPersistentModelIndex>
#include <QStyleOptionViewItem>

namespace vantrel {

class TDropHighlight {
public:
    // Repaint redraws the view that shows the rows.
    explicit TDropHighlight(std::function<void()> repaint) : repaint_(std::move(repaint)) {}

    // Highlights the index's row; an invalid index removes the highlight. Repaints on a change.
    void Set(const QModelIndex& index);
    void Clear() { Set(QModelIndex()); }
    const QPersistentModelIndex& Index() const { return index_; }
    // Marks the option of the highlighted row as selected.
    void Decorate(QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    std::function<void()> repaint_;
    QPersistentModelIndex index_;
};

}  // namespace vantrel
