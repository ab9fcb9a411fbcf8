#pragma once
// The framed tree view: the custom frame and state colours, an outline around the selected node
// while the tree is not focused, a settable node height, selection on expand and collapse, and
// the nodes loaded from and saved to indented text lines.
#include <functional>

#include <QPen>
#include <QStringList>
#include <QTreeWidget>

#include "controls/common/frame_controller_link.h"
#include "controls/common/view_framing.h"
#include "platform/errors.h"

class QMenu;

namespace vantrel {

// A tree's nodes could not be built, e.g. from text with a wrong indent.
class ETreeViewError : public Error {
public:
    using Error::Error;
};

class TQsCustomTreeView : public QTreeWidget, public TQsFrameControllerLink {
    Q_OBJECT
public:
    // Asked before a node's menu pops up: it may move the point or replace or clear the menu.
    using TNodeMenuEvent = std::function<void(QTreeWidgetItem* node, QPoint& pos, QMenu*& menu)>;

    explicit TQsCustomTreeView(QWidget* parent = nullptr);

    TQsViewFraming& Framing() override { return framing_; }
    int NodeHeight() const { return nodeHeight_; }
    // 0 or less restores the default height.
    void SetNodeHeight(int height);
    bool SelectOnExpandCollapse() const { return selectOnExpandCollapse_; }
    void SetSelectOnExpandCollapse(bool on);
    const QPen& UnfocusedSelectionPen() const { return unfocusedSelectionPen_; }
    void SetUnfocusedSelectionPen(const QPen& pen);

    // Replaces the nodes: each line's leading tabs and spaces give its level. Raises
    // ETreeViewError for a line two or more levels below the one before; the nodes added up to
    // then remain.
    void LoadNodesFromStrings(const QStringList& lines);
    // One line per node in tree order: a tab per level, then the text.
    QStringList SaveNodesToStrings() const;

    TNodeMenuEvent OnNodeMenu;
    QMenu* PopupMenu = nullptr;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Called after OnNodeMenu, before Menu pops up at Pos: a descendant may show its own menu
    // for the node there and clear Menu.
    virtual void NodeContextMenu(QTreeWidgetItem* node, QPoint pos, QMenu*& menu) {}

private:
    void ShowNodeMenu(QTreeWidgetItem* node, QPoint pos);

    TQsViewFraming framing_;
    QPen unfocusedSelectionPen_;
    int nodeHeight_ = 0;
    bool selectOnExpandCollapse_ = false;
};

}  // namespace vantrel
