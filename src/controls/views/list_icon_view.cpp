/*
 * Shows the owner list view's model through the owner's delegate and selection model, so a
 * selection made in any style is the same selection. Keys, context menus, drags and drops go to
 * the owner's handlers, while focus, item tips and the editing state are reported back to the
 * owner. SetStyle sets again, after the mode change, what that change resets.
 */
#include "controls/views/list_icon_view.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "controls/views/custom_list_view.h"
#include "controls/views/list_items.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

constexpr int kLargeIconSize = 32;
// An icon cell holds the large icon above up to two lines of its caption.
constexpr int kIconCellWidth = 80;
constexpr int kIconCellTextLines = 2;
constexpr int kIconCellPadding = 8;

}  // namespace

TQsListIconView::TQsListIconView(TQsCustomListView& owner) : QListView(&owner), owner_(owner) {
    setObjectName("TQsListIconView");
    setFrameShape(QFrame::NoFrame);
    setModel(owner.model());
    setItemDelegate(owner.itemDelegate());
    QItemSelectionModel* own = selectionModel();
    setSelectionModel(owner.selectionModel());
    // setSelectionModel leaves the replaced model alive, so the view's own is deleted here.
    delete own;
    setMovement(QListView::Static);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setMouseTracking(true);
    // The owner re-emits each item signal of this view, so the owner's listeners hear clicks in
    // every style.
    for (auto signal : {&QAbstractItemView::activated, &QAbstractItemView::clicked, &QAbstractItemView::doubleClicked,
                        &QAbstractItemView::pressed, &QAbstractItemView::entered})
        connect(this, signal, &owner, signal);
}

void TQsListIconView::SetStyle(TViewStyle style) {
    const bool icons = style == TViewStyle::vsIcon;
    setViewMode(icons ? QListView::IconMode : QListView::ListMode);
    // Changing the mode resets these.
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFlow(style == TViewStyle::vsList ? QListView::TopToBottom : QListView::LeftToRight);
    setWrapping(true);
    setWordWrap(icons);
    // One scroll step is the icon side: 32 in the icon style, else kSmallIconSize.
    wheelRowHeight_ = icons ? kLargeIconSize : kSmallIconSize;
    setIconSize(QSize(wheelRowHeight_, wheelRowHeight_));
    // Example: with 15-pixel lines, an icon cell is 32 + 2 × 15 + 8 = 70 high and 80 wide; the
    // other styles use no grid.
    const int cellHeight = kLargeIconSize + kIconCellTextLines * fontMetrics().height() + kIconCellPadding;
    setGridSize(icons ? QSize(kIconCellWidth, cellHeight) : QSize());
}

void TQsListIconView::FollowOwnerSettings() {
    setSelectionMode(owner_.selectionMode());
    // Whole rows are selected, as in the report, so that selected rows read the same.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(owner_.editTriggers());
    setDragDropMode(owner_.dragDropMode());
    setDefaultDropAction(owner_.defaultDropAction());
    viewport()->setAcceptDrops(owner_.viewport()->acceptDrops());
}

void TQsListIconView::keyPressEvent(QKeyEvent* event) { owner_.keyPressEvent(event); }

// The owner's client point is given in its viewport's coordinates, as a context menu over the
// report would be.
void TQsListIconView::contextMenuEvent(QContextMenuEvent* event) {
    QContextMenuEvent forwarded(event->reason(), owner_.viewport()->mapFromGlobal(event->globalPos()),
                                event->globalPos(), event->modifiers());
    owner_.viewportEvent(&forwarded);
    // The owner's acceptance is copied back, so a menu the owner leaves alone can still go to the
    // parents.
    event->setAccepted(forwarded.isAccepted());
}

void TQsListIconView::mouseMoveEvent(QMouseEvent* event) {
    QListView::mouseMoveEvent(event);
    RunGuarded([&] { owner_.UpdateItemTip(event->position().toPoint()); });
}

void TQsListIconView::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    // The owner's frame is told of focus here, because in these styles this view is the one that
    // receives it.
    owner_.framing_.SetFocused(true);
}

void TQsListIconView::focusOutEvent(QFocusEvent* event) {
    QListView::focusOutEvent(event);
    owner_.framing_.SetFocused(false);
}

void TQsListIconView::dragEnterEvent(QDragEnterEvent* event) { owner_.dragEnterEvent(event); }

void TQsListIconView::dragMoveEvent(QDragMoveEvent* event) { owner_.dragMoveEvent(event); }

void TQsListIconView::dropEvent(QDropEvent* event) { owner_.dropEvent(event); }

void TQsListIconView::startDrag(Qt::DropActions supportedActions) { owner_.startDrag(supportedActions); }

bool TQsListIconView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool editing = QListView::edit(index, trigger, event);
    ReportEditingState();
    return editing;
}

void TQsListIconView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QListView::closeEditor(editor, hint);
    ReportEditingState();
    // The owner's closeEditor runs after the end of editing has been reported.
    owner_.closeEditor(editor, hint);
}

void TQsListIconView::reset() {
    QListView::reset();
    ReportEditingState();
}

void TQsListIconView::ReportEditingState() {
    // The report style is the owner's own view, so the owner's state is left alone.
    if (owner_.ViewStyle() == TViewStyle::vsReport) return;
    // Any other state of this view, such as dragging, shows as NoState on the owner.
    owner_.setState(state() == EditingState ? EditingState : NoState);
}

void TQsListIconView::updateGeometries() {
    QListView::updateGeometries();
    // Set after the base lays the bars out, so one wheel line scrolls one icon side in pixel mode.
    verticalScrollBar()->setSingleStep(wheelRowHeight_);
    horizontalScrollBar()->setSingleStep(wheelRowHeight_);
}

}  // namespace vantrel
