#pragma once
// The shell tree: the desktop's folders as a tree loaded as nodes are expanded; linked to a
// shell list it moves the list to the selected folder and follows it.
#include <memory>
#include <unordered_map>

#include <QPointer>
#include <QTimer>

#include "controls/shell/shell_tree_data.h"
#include "controls/views/custom_tree_view.h"

namespace vantrel {

class TQsCustomShellList;

class TQsCustomShellTree : public TQsCustomTreeView {
    Q_OBJECT
public:
    // How long keyboard moves wait before the linked list follows.
    static constexpr int kFollowDelay = 500;

    explicit TQsCustomShellTree(QWidget* parent = nullptr);
    ~TQsCustomShellTree() override;

    TQsCustomShellList* ShellList() const { return shellList_; }
    void SetShellList(TQsCustomShellList* list);
    // Expands the tree down to the folder and selects it.
    void SelectPath(const TIdList& absoluteIdList);
    // The absolute list of the selected node; nil without one.
    TIdList SelectedFolder() const;
    const TQsShellTreeData* NodeData(QTreeWidgetItem* node) const;
    const QTimer& DelayTimer() const { return delayTimer_; }
    // Runs a pending move of the linked list now.
    void FlushPendingRefresh();
    // Loads a node's subfolders when they are not loaded yet.
    void LoadChildren(QTreeWidgetItem* node);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const TIdList& relativeIdList, uint32_t attributes);
    void NodeSelected();
    void FollowSelection();
    void NodeRenamed(QTreeWidgetItem* node);
    void InvalidateBelow(QTreeWidgetItem* node);

    std::unordered_map<const QTreeWidgetItem*, std::unique_ptr<TQsShellTreeData>> data_;
    QPointer<TQsCustomShellList> shellList_;
    QTimer delayTimer_;
    bool immediate_ = false;
    int updateCount_ = 0;
};

class TQsShellTree : public TQsCustomShellTree {
    Q_OBJECT
public:
    explicit TQsShellTree(QWidget* parent = nullptr);
};

}  // namespace vantrel
