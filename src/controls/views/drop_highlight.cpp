/*
 * Keeps the drop row as a persistent column-0 index and repaints only when it changes; Decorate
 * marks every cell of that row selected.
 */
#include "controls/views/drop_highlight.h"

namespace vantrel {

void TDropHighlight::Set(const QModelIndex& index) {
    const QModelIndex row = index.siblingAtColumn(0);
    if (row == index_) return;
    index_ = row;
    repaint_();
}

void TDropHighlight::Decorate(QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index_.isValid() && index.siblingAtColumn(0) == index_) option.state |= QStyle::State_Selected;
}

}  // namespace vantrel
