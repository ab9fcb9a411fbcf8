/*
 * Provides a one-column tree widget with a hidden header, wired to the same framing object as the
 * list and passing it focus, hover and enabled changes. A delegate gives every node a fixed height
 * when one is set, and expanding or collapsing can make the node current. When the tree lacks
 * focus, an outline is drawn around the current node. Nodes convert to and from lines indented
 * with tabs or spaces. Context menus go through the OnNodeMenu handler, then the NodeContextMenu
 * hook.
 */
#include "controls/views/custom_tree_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>

#include "controls/views/context_menu_key.h"
#include "qt_support/handler_guard.h"
#include "qt_support/system_colors.h"

namespace vantrel {
namespace {

// Gives every node the tree's node height, when it sets one.
class NodeHeightDelegate : public QStyledItemDelegate {
public:
    // Parenting the delegate to the tree hands its deletion to Qt; the const_cast is needed
    // because a QObject parent cannot be const.
    explicit NodeHeightDelegate(const TQsCustomTreeView& tree) : QStyledItemDelegate(const_cast<TQsCustomTreeView*>(&tree)), tree_(tree) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // A height of 0 leaves each node its natural height.
        if (tree_.NodeHeight() > 0) size.setHeight(tree_.NodeHeight());
        return size;
    }

private:
    const TQsCustomTreeView& tree_;
};

// Each leading tab or space counts as one level, so "\t  x" is level 3.
int LevelOf(const QString& line) {
    int level = 0;
    while (level < line.size() && (line[level] == '\t' || line[level] == ' ')) ++level;
    return level;
}

// Counts ancestors, so a top-level node is level 0.
int LevelOf(const QTreeWidgetItem* node) {
    int level = 0;
    for (const QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent()) ++level;
    return level;
}

void SaveNode(const QTreeWidgetItem& node, int level, QStringList& lines) {
    // One tab per level, parents before their children, in the form LoadNodesFromStrings reads.
    lines << QString(level, '\t') + node.text(0);
    for (int child = 0; child < node.childCount(); ++child) SaveNode(*node.child(child), level + 1, lines);
}

}  // namespace

TQsCustomTreeView::TQsCustomTreeView(QWidget* parent)
    : QTreeWidget(parent),
      TQsFrameControllerLink(static_cast<QWidget&>(*this)),
      framing_(*this),
      unfocusedSelectionPen_(ToQColor(clBtnShadow)) {
    setObjectName("TQsCustomTreeView");
    setHeaderHidden(true);
    setColumnCount(1);
    setFocusPolicy(Qt::StrongFocus);
    // Passing the tree lets the delegate read NodeHeight each time it sizes a node.
    setItemDelegate(new NodeHeightDelegate(*this));
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        if (selectOnExpandCollapse_) setCurrentItem(node);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
        if (selectOnExpandCollapse_) setCurrentItem(node);
    });
    framing_.UpdateColors();
}

void TQsCustomTreeView::SetNodeHeight(int height) {
    // Negative heights become 0. Uniform row heights are turned off so the delegate's height is
    // asked per node.
    height = std::max(height, 0);
    if (height == nodeHeight_) return;
    nodeHeight_ = height;
    setUniformRowHeights(false);
    scheduleDelayedItemsLayout();
}

void TQsCustomTreeView::SetSelectOnExpandCollapse(bool on) {
    selectOnExpandCollapse_ = on;
    // Double-click expansion is turned off here, and turning the option off later does not restore
    // it.
    if (on) setExpandsOnDoubleClick(false);
}

void TQsCustomTreeView::SetUnfocusedSelectionPen(const QPen& pen) {
    unfocusedSelectionPen_ = pen;
    viewport()->update();
}

void TQsCustomTreeView::LoadNodesFromStrings(const QStringList& lines) {
    clear();
    QTreeWidgetItem* last = nullptr;
    int lastLevel = 0;
    for (const QString& line : lines) {
        const int level = LevelOf(line);
        const QString text = line.mid(level);
        QTreeWidgetItem* parent = nullptr;
        // The first line becomes a top-level node whatever its indent.
        if (!last) {
            parent = nullptr;
        } else if (level == lastLevel) {
            parent = last->parent();
        } else if (level == lastLevel + 1) {
            parent = last;
        } else if (level > lastLevel + 1) {
            // The nodes read before the bad line stay in the tree and are repainted before the
            // throw.
            viewport()->update();
            throw ETreeViewError("Invalid level (" + std::to_string(level) + ") for item \"" + text.toStdString() + "\"");
        } else {
            // Walks up to the ancestor at the new level and adds a sibling beside it. E.g. "A",
            // "\tB", "\t\tC", "D": for D, B is at level 1 > 0, so it moves to A, and D becomes
            // top-level beside A.
            QTreeWidgetItem* ancestor = last->parent();
            while (ancestor && LevelOf(ancestor) > level) ancestor = ancestor->parent();
            parent = ancestor ? ancestor->parent() : nullptr;
        }
        last = parent ? new QTreeWidgetItem(parent, QStringList{text}) : new QTreeWidgetItem(this, QStringList{text});
        // lastLevel is the new node's real depth, not its indent, so an indented first line does
        // not shift the lines after it.
        lastLevel = LevelOf(last);
    }
}

QStringList TQsCustomTreeView::SaveNodesToStrings() const {
    QStringList lines;
    for (int root = 0; root < topLevelItemCount(); ++root) SaveNode(*topLevelItem(root), 0, lines);
    return lines;
}

bool TQsCustomTreeView::event(QEvent* event) {
    const bool handled = QTreeWidget::event(event);
    if (event->type() == QEvent::Paint) framing_.PaintFrame();
    return handled;
}

void TQsCustomTreeView::paintEvent(QPaintEvent* event) {
    QTreeWidget::paintEvent(event);
    QTreeWidgetItem* node = currentItem();
    // The outline shows only while the tree lacks focus and has a current node.
    if (hasFocus() || !node) return;
    QPainter painter(viewport());
    painter.setPen(unfocusedSelectionPen_);
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the right and bottom edges inside the item's rectangle.
    painter.drawRect(visualItemRect(node).adjusted(0, 0, -1, -1));
}

void TQsCustomTreeView::changeEvent(QEvent* event) {
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) framing_.UpdateColors();
}

void TQsCustomTreeView::focusInEvent(QFocusEvent* event) {
    QTreeWidget::focusInEvent(event);
    framing_.SetFocused(true);
}

void TQsCustomTreeView::focusOutEvent(QFocusEvent* event) {
    QTreeWidget::focusOutEvent(event);
    framing_.SetFocused(false);
}

void TQsCustomTreeView::enterEvent(QEnterEvent* event) {
    QTreeWidget::enterEvent(event);
    framing_.SetMouseOver(true);
}

void TQsCustomTreeView::leaveEvent(QEvent* event) {
    QTreeWidget::leaveEvent(event);
    framing_.SetMouseOver(false);
}

void TQsCustomTreeView::contextMenuEvent(QContextMenuEvent* event) {
    RunGuarded([&] {
        if (event->reason() == QContextMenuEvent::Keyboard) {
            QTreeWidgetItem* node = currentItem();
            // Unlike the list, a keyboard request with no current node still shows the menu, at
            // (0,0) with a null node.
            const QPoint pos = node ? viewport()->mapTo(this, visualItemRect(node).center()) : QPoint();
            ShowNodeMenu(node, pos);
            return;
        }
        // The event position is in the tree's coordinates, and itemAt wants the viewport's. A
        // click on empty space falls back to the current node.
        QTreeWidgetItem* node = itemAt(viewport()->mapFrom(this, event->pos()));
        ShowNodeMenu(node ? node : currentItem(), event->pos());
    });
}

void TQsCustomTreeView::keyPressEvent(QKeyEvent* event) {
    if (IsContextMenuKey(*event)) {
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(), mapToGlobal(QPoint()));
        contextMenuEvent(&menuEvent);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void TQsCustomTreeView::ShowNodeMenu(QTreeWidgetItem* node, QPoint pos) {
    QMenu* menu = PopupMenu;
    // The handler and then NodeContextMenu may move pos or replace the menu; a null menu shows
    // nothing.
    if (OnNodeMenu) OnNodeMenu(node, pos, menu);
    NodeContextMenu(node, pos, menu);
    if (menu) menu->popup(mapToGlobal(pos));
}

}  // namespace vantrel
