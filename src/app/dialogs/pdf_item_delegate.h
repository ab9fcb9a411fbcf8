#pragma once
#include <QStyledItemDelegate>

namespace vantrel {

// Draws an item of the Create PDF list: the thumbnail centred 5 pixels below the item's top,
// its caption centred 3 pixels below it; a selected item on the highlight colour with a dotted
// frame and a rule above the caption, any other in a silver frame around the thumbnail.
class TPdfItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace vantrel
