/*
 * A QLayout that keeps its own item list. Arrange is the one routine for both measuring, through
 * heightForWidth, and placing, through setGeometry, so the computed and the used heights always
 * agree. The layout owns the items in its list and deletes them when it is destroyed; takeAt hands
 * an item back to the caller.
 */
#include "imaging_view/flow_layout.h"

#include <algorithm>

#include <QWidget>

namespace vantrel {

TIEFlowLayout::TIEFlowLayout(QWidget* parent, int spacing) : QLayout(parent) { setSpacing(spacing); }

TIEFlowLayout::~TIEFlowLayout() {
    // Items still in the list are owned here.
    for (QLayoutItem* item : items_) delete item;
}

void TIEFlowLayout::addItem(QLayoutItem* item) { items_.push_back(item); }

int TIEFlowLayout::count() const { return static_cast<int>(items_.size()); }

QLayoutItem* TIEFlowLayout::itemAt(int index) const {
    // An index out of range gives nullptr, as QLayout expects.
    return index >= 0 && index < count() ? items_[static_cast<size_t>(index)] : nullptr;
}

QLayoutItem* TIEFlowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[static_cast<size_t>(index)];
    // Removed from the list, the item's ownership passes to the caller.
    items_.erase(items_.begin() + index);
    return item;
}

// Measures only: the rectangle's height is ignored, and only its width and margins count.
int TIEFlowLayout::heightForWidth(int width) const { return Arrange(QRect(0, 0, width, 0), false); }

QSize TIEFlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) {
        // Width and height are maximised separately, so they may come from different items.
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize TIEFlowLayout::sizeHint() const {
    int width = 0, height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        // Spacing goes only between visible items.
        width += (width > 0 ? spacing() : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void TIEFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int TIEFlowLayout::Arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), rowHeight = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize size = item->sizeHint();
        // A row wraps only when it already has an item. An item wider than the area therefore sits
        // alone on its row and overflows. For width 100, spacing 6 and items 60 and 50, the second
        // would start at 66, and 66 + 50 > 100, so it wraps.
        if (x > area.x() && x + size.width() > area.x() + area.width()) {
            x = area.x();
            y += rowHeight + spacing();
            rowHeight = 0;
        }
        if (place) item->setGeometry(QRect(QPoint(x, y), size));
        // The trailing spacing after the last item of a row is never used, because wrapping resets
        // x.
        x += size.width() + spacing();
        rowHeight = std::max(rowHeight, size.height());
    }
    // The height is measured from the rectangle's top, so it includes the top margin. With no
    // visible items it is just the top and bottom margins.
    return y + rowHeight - rect.y() + contentsMargins().bottom();
}

}  // namespace vantrel
