/*
 * Implements a framed list control on top of QTreeView. It keeps its items in its own model and
 * shows them either as a report, with a header and columns, or through an icon view laid over the
 * client area. Hit-testing, scrolling, editing, keys, tips and context menus go to whichever view
 * is showing. Header clicks sort the items through CompareItems, and header or widget resizes
 * refit the last column to the viewport. Focus, hover and enabled changes are passed to the
 * framing object, which draws the frame after each paint.
 */
#include "controls/views/custom_list_view.h"

#include <algorithm>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include "controls/views/context_menu_key.h"
#include "controls/views/decorating_delegate.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

// Serves as the header's minimum section size and as the width the last column gets when the
// leftover space is too small to use.
constexpr int kNarrowestStretchedColumn = 5;
// For example, 3 pixels left over gives the last column 5 pixels, while 10 pixels left over gives
// it all 10.
constexpr int kStretchSlack = 4;

// Column 0 is the caption and column n is SubItems[n-1]. A column past the sub-items gives an
// empty text, e.g. column 3 of an item with two sub-items, and CompareItems sorts such text last.
QString CellText(const TQsListItem& item, int column) {
    if (column == 0) return item.Caption;
    return column - 1 < item.SubItems.size() ? item.SubItems[column - 1] : QString();
}

}  // namespace

TQsCustomListView::TQsCustomListView(QWidget* parent)
    : QTreeView(parent), TQsFrameControllerLink(static_cast<QWidget&>(*this)), header_(this), framing_(*this) {
    setObjectName("TQsCustomListView");
    setHeader(&header_);
    setModel(&items_);
    setItemDelegate(new TDecoratingDelegate(
        [this](QStyleOptionViewItem& option, const QModelIndex& index) { DecorateItem(option, index); }, this));
    viewport()->setMouseTracking(true);
    // The first handler returns whether the check may change. Allow starts true, so without an
    // OnItemCheckChanging handler every change goes ahead.
    items_.SetCheckHandlers(
        [this](int item, bool checked) {
            bool allow = true;
            if (OnItemCheckChanging) OnItemCheckChanging(item, checked, allow);
            return allow;
        },
        [this](int item) {
            if (OnItemCheckChanged) OnItemCheckChanged(item);
        });
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    // FitLastColumn does the stretching itself, so Qt's own stretching is left off.
    header_.setStretchLastSection(false);
    header_.setSectionsClickable(true);
    // Keeps the header from clamping FitLastColumn's narrowest width.
    header_.setMinimumSectionSize(kNarrowestStretchedColumn);
    connect(&header_, &QHeaderView::sectionClicked, this, Guarded([this](int column) {
                if (sortOnColumnClick_) ColumnClick(column);
            }));
    // Only resizing a column before the last refits the last one. FitLastColumn blocks header
    // signals while it sets the last width, so this does not fire again for its own change.
    connect(&header_, &QHeaderView::sectionResized, this, [this](int column, int, int) {
        if (column < header_.count() - 1) FitLastColumn();
    });
    framing_.UpdateColors();
}

void TQsCustomListView::SetStretchLastColumn(bool stretch) {
    if (stretch == stretchLastColumn_) return;
    stretchLastColumn_ = stretch;
    FitLastColumn();
}

// The model gets the columns first, so the header already has those sections when their widths are
// set.
void TQsCustomListView::SetColumns(std::vector<TQsListColumn> columns) {
    items_.SetColumns(columns);
    for (size_t column = 0; column < columns.size(); ++column)
        setColumnWidth(static_cast<int>(column), columns[column].Width);
    FitLastColumn();
}

// Focus is remembered beforehand because hiding or showing the icon view and changing the focus
// proxy can move it away.
void TQsCustomListView::SetViewStyle(TViewStyle style) {
    if (style == viewStyle_) return;
    const bool focused = hasFocus();
    viewStyle_ = style;
    if (ShowsIcons()) ShowIcons(style);
    else ShowReport();
    if (focused) setFocus();
}

// Reached only when leaving an icon style, since the style starts as report and SetViewStyle
// ignores an unchanged style; so iconView_ exists here. The column fitting skipped during icon
// styles is redone.
void TQsCustomListView::ShowReport() {
    iconView_->hide();
    setFocusProxy(nullptr);
    header_.viewport()->update();
    FitLastColumn();
    scrollTo(currentIndex());
}

void TQsCustomListView::ShowIcons(TViewStyle style) {
    // The icon view is made on first use and kept for later switches.
    if (!iconView_) iconView_ = std::make_unique<TQsListIconView>(*this);
    iconView_->FollowOwnerSettings();
    iconView_->SetStyle(style);
    PlaceIconView();
    // The icon view has no other columns: its current item sits in the first.
    const QModelIndex current = currentIndex();
    if (current.column() != 0)
        selectionModel()->setCurrentIndex(current.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
    // Focusing the list then focuses the icon view.
    setFocusProxy(iconView_.get());
    iconView_->show();
    // Puts the icon view above the tree's viewport and header, which stay beneath it.
    iconView_->raise();
    iconView_->scrollTo(currentIndex());
}

void TQsCustomListView::PlaceIconView() {
    // contentsRect lies inside the frame, so the frame drawn by the framing object stays visible.
    if (iconView_) iconView_->setGeometry(contentsRect());
}

QAbstractItemView& TQsCustomListView::ItemView() {
    if (ShowsIcons()) return *iconView_;
    return *this;
}

QModelIndex TQsCustomListView::indexAt(const QPoint& point) const {
    return ShowsIcons() ? iconView_->indexAt(point) : QTreeView::indexAt(point);
}

// The icon view shows only captions, so any column maps to column 0 and the rectangle is in the
// icon view's viewport coordinates.
QRect TQsCustomListView::visualRect(const QModelIndex& index) const {
    return ShowsIcons() ? iconView_->visualRect(index.siblingAtColumn(0)) : QTreeView::visualRect(index);
}

void TQsCustomListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (ShowsIcons()) iconView_->scrollTo(index.siblingAtColumn(0), hint);
    else QTreeView::scrollTo(index, hint);
}

bool TQsCustomListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (ShowsIcons()) return iconView_->StartEdit(index.siblingAtColumn(0), trigger, event);
    // Only a mouse release or double-click counts. Keys, programmatic edits, invalid indexes and
    // clicks during an edit go straight to QTreeView.
    const bool byMouse = (trigger == SelectedClicked || trigger == DoubleClicked) && event &&
                         (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick);
    if (!byMouse || !index.isValid() || state() == EditingState) return QTreeView::edit(index, trigger, event);
    // A click edits the caption: anywhere on the row with RowClickEdits, else only on the caption.
    const QModelIndex caption = index.siblingAtColumn(0);
    // The type check above makes this a mouse event.
    const QPoint point = static_cast<const QMouseEvent*>(event)->position().toPoint();
    // Without RowClickEdits, a click on a sub-item or beside the caption text starts no edit.
    if (!rowClickEdits_ && !CaptionRect(caption).contains(point)) return false;
    return QTreeView::edit(caption, trigger, event);
}

// Builds the option the delegate would paint with and asks the style where the text goes, then
// narrows that rectangle to the text width plus a margin on each side. E.g. a 40-pixel text with a
// 2-pixel focus margin is 46 wide, unless the area is narrower.
QRect TQsCustomListView::CaptionRect(const QModelIndex& caption) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(caption);
    option.index = caption;
    option.text = caption.data(Qt::DisplayRole).toString();
    option.features |= QStyleOptionViewItem::HasDisplay;
    if (!caption.data(Qt::DecorationRole).isNull()) option.features |= QStyleOptionViewItem::HasDecoration;
    const QRect area = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this) + 1;
    const int textWidth = fontMetrics().horizontalAdvance(option.text) + 2 * margin;
    return QRect(area.topLeft(), QSize(std::min(area.width(), textWidth), area.height()));
}

void TQsCustomListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Editors under the icon view are closed by the icon view, so the tree's own editing state is
    // left alone.
    if (iconView_ && iconView_->isAncestorOf(editor)) return;
    QTreeView::closeEditor(editor, hint);
}

void TQsCustomListView::FitLastColumn() {
    const int count = header_.count();
    if (!stretchLastColumn_ || ShowsIcons() || count == 0) return;
    int used = 0;
    for (int column = 0; column < count - 1; ++column) used += columnWidth(column);
    int available = viewport()->width();
    // With no items and no visible vertical scroll bar, room for a scroll bar is held back. E.g. a
    // viewport 400 wide, others 250 wide and a 16-pixel bar give the last column 134.
    if (items_.Count() == 0 && !verticalScrollBar()->isVisible())
        available -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // When the other columns fill the viewport, the last keeps its width.
    if (used >= available) return;
    const int rest = available - used;
    const QSignalBlocker blocker(&header_);
    setColumnWidth(count - 1, rest > kStretchSlack ? rest : kNarrowestStretchedColumn);
}

void TQsCustomListView::ColumnClick(int column) {
    // A second click on the column just sorted ascending sorts descending and resets
    // lastSortedColumn_ to -1, so a third click sorts ascending again. A different column always
    // starts ascending.
    const bool descending = column == lastSortedColumn_;
    header_.SetSortIndicatorColumn(column);
    header_.SetSortIndicatorDirection(descending ? TQsSortDirection::sdDescending : TQsSortDirection::sdAscending);
    items_.Sort([&](const TQsListItem& a, const TQsListItem& b) {
        const int order = CompareItems(a, b, column);
        // Negating also moves empty texts to the top in descending order.
        return descending ? -order : order;
    });
    lastSortedColumn_ = descending ? -1 : column;
}

int TQsCustomListView::CompareItems(const TQsListItem& a, const TQsListItem& b, int column) const {
    if (column < 0) return 0;
    const QString first = CellText(a, column);
    const QString second = CellText(b, column);
    // Two empty texts compare equal, and an empty text sorts after any other regardless of case.
    if (first.isEmpty() != second.isEmpty()) return first.isEmpty() ? 1 : -1;
    return QString::compare(first, second, Qt::CaseInsensitive);
}

bool TQsCustomListView::event(QEvent* event) {
    const bool handled = QTreeView::event(event);
    // The frame is drawn after the view's own painting, so it lies on top.
    if (event->type() == QEvent::Paint) framing_.PaintFrame();
    if (event->type() == QEvent::ContentsRectChange) PlaceIconView();
    return handled;
}

void TQsCustomListView::changeEvent(QEvent* event) {
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) framing_.UpdateColors();
}

void TQsCustomListView::focusInEvent(QFocusEvent* event) {
    QTreeView::focusInEvent(event);
    framing_.SetFocused(true);
}

void TQsCustomListView::focusOutEvent(QFocusEvent* event) {
    QTreeView::focusOutEvent(event);
    framing_.SetFocused(false);
}

void TQsCustomListView::enterEvent(QEnterEvent* event) {
    QTreeView::enterEvent(event);
    framing_.SetMouseOver(true);
}

void TQsCustomListView::leaveEvent(QEvent* event) {
    QTreeView::leaveEvent(event);
    framing_.SetMouseOver(false);
    // Hides a tip shown by UpdateItemTip; only done when tips are enabled.
    if (OnInfoTip) QToolTip::hideText();
}

void TQsCustomListView::mouseMoveEvent(QMouseEvent* event) {
    QTreeView::mouseMoveEvent(event);
    RunGuarded([&] { UpdateItemTip(event->position().toPoint()); });
}

void TQsCustomListView::UpdateItemTip(QPoint viewportPoint) {
    if (!OnInfoTip) return;
    const QModelIndex index = indexAt(viewportPoint);
    // Tips show only over an item while the program is in the foreground.
    if (!index.isValid() || QApplication::activeWindow() == nullptr) return QToolTip::hideText();
    // The tip starts as the caption, and the handler may replace it.
    QString tip = items_.Item(index.row()).Caption;
    OnInfoTip(index.row(), tip);
    const QRect rect = visualRect(index.siblingAtColumn(0));
    QWidget* itemViewport = ItemView().viewport();
    // The tip sits 5 pixels in from the item's left edge and 3 above its bottom, mapped from the
    // viewport of whichever view shows the items.
    QToolTip::showText(itemViewport->mapToGlobal(QPoint(rect.left() + 5, rect.bottom() - 3)), tip, itemViewport);
}

void TQsCustomListView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    PlaceIconView();
    FitLastColumn();
}

void TQsCustomListView::contextMenuEvent(QContextMenuEvent* event) {
    RunGuarded([&] {
        // A mouse event comes in the viewport's coordinates; the menu goes to the client point.
        QPoint pos = mapFromGlobal(event->globalPos());
        // A keyboard request anchors the menu at the centre of the current item. With no current
        // item, no menu shows.
        if (event->reason() == QContextMenuEvent::Keyboard) {
            const QModelIndex current = currentIndex();
            if (!current.isValid()) return;
            pos = ItemView().viewport()->mapTo(this, visualRect(current.siblingAtColumn(0)).center());
        }
        ShowItemContextMenu(pos);
    });
}

void TQsCustomListView::keyPressEvent(QKeyEvent* event) {
    if (IsContextMenuKey(*event)) {
        // The global position is only a placeholder, because the keyboard path above replaces it
        // with the current item's centre.
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(), mapToGlobal(QPoint()));
        contextMenuEvent(&menuEvent);
        return;
    }
    // In icon styles the remaining keys go to the icon view's own handling, not to the hidden
    // tree.
    if (ShowsIcons()) iconView_->DefaultKeyPress(event);
    else QTreeView::keyPressEvent(event);
}

void TQsCustomListView::ShowItemContextMenu(QPoint pos) {
    QMenu* menu = PopupMenu;
    const QModelIndex current = currentIndex();
    // The item is -1 when there is no current item. The handler and then ItemContextMenu may move
    // pos or replace the menu, and a null menu shows nothing.
    if (OnItemContextMenu) OnItemContextMenu(current.isValid() ? current.row() : -1, pos, menu);
    ItemContextMenu(pos, menu);
    if (menu) menu->popup(mapToGlobal(pos));
}

}  // namespace vantrel
