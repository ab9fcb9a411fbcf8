#pragma once
// The shell tree: the desktop's folders as a tree loaded as nodes are expanded; linked to a
// shell list it moves the list to the selected folder and follows it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include "controls/shell/device_change_handler.h"
#include "controls/shell/shell_option_set.h"
#include "controls/shell/shell_tree_data.h"
#include "controls/views/custom_tree_view.h"
#include "controls/views/drag_auto_scroll.h"
#include "controls/views/drop_highlight.h"

namespace vantrel {

class TChangeHandlerThread;
class TShellContextMenu;
class TShellDataObject;
class TQsCustomShellList;

enum class TQsShellTreeOption : uint16_t {
    TreeAutoFill, TreeNonFilesystemAncestors, TreeDesignInteractive, TreeDefaultKeyHandling, TreeContextMenus,
    TreeDynamicRefresh, TreeShowNonFolders, TreeOleDrag, TreeOleDrop, TreeShowHidden
};

using TQsShellTreeOptions = TQsShellOptionSet<TQsShellTreeOption, 0x3BB>;

class TQsCustomShellTree : public TQsCustomTreeView, public TDeviceChangeSubscriber {
    Q_OBJECT
public:
    // How long keyboard moves wait before the linked list follows.
    static constexpr int kFollowDelay = 500;
    // How long a drag rests on a closed folder before it opens, and how far it may stray.
    static constexpr int kHoverTime = 400;
    static constexpr int kHoverDistance = 2;
    // The notice the folder watcher posts, and how long the refresh then waits.
    static constexpr int kFolderChangeMessage = 0x465;
    static constexpr int kUnfocusedChangeDelay = 2000;
    static constexpr int kFocusedChangeDelay = 400;

    explicit TQsCustomShellTree(QWidget* parent = nullptr);
    ~TQsCustomShellTree() override;

    TQsShellTreeOptions Options() const { return options_; }
    // Options that change which nodes show rebuild the tree.
    void SetOptions(TQsShellTreeOptions options);
    // Rebuilds all nodes from the desktop down to the selected folder.
    void FillTree();
    TQsCustomShellList* ShellList() const { return shellList_; }
    void SetShellList(TQsCustomShellList* list);
    // Expands the tree down to the folder and selects it; the linked list and combo follow at once.
    void SelectPath(const TIdList& absoluteIdList);
    // The absolute list of the selected node; nil without one.
    TIdList SelectedFolder() const;
    const TQsShellTreeData* NodeData(QTreeWidgetItem* node) const;
    const QTimer& DelayTimer() const { return delayTimer_; }
    // Runs a pending move of the linked list now.
    void FlushPendingRefresh();
    // Selects the node so many levels above the selected one (not above the root); the linked
    // list follows at once. Nothing without a selection or on the root.
    void GoUp(int levels);
    // The copy, move and link effects the node's parent folder allows for it; all three when
    // they cannot be read.
    uint32_t GetDragEffects(QTreeWidgetItem* node) const;
    // Loads a node's subfolders when they are not loaded yet.
    void LoadChildren(QTreeWidgetItem* node);
    // Merges the present subfolders into every loaded node: vanished ones go, new ones come in
    // their sorted places; the selection stays, or moves to the nearest node that remains.
    void RefreshTree();
    const QTimer& ChangeTimer() const { return changeTimer_; }
    // The folders watched for changes, in tree order; loaded folders beyond the watcher's slots
    // are left out (F5 still refreshes them).
    const std::vector<std::filesystem::path>& WatchedFolders() const { return watched_; }
    // The folder node a drag now over the tree would drop into (or the node dragged out).
    const QPersistentModelIndex& DropHighlightIndex() const { return dropHighlight_.Index(); }

    void DeviceChanged(TQsDeviceChangeHandler& sender, TDeviceChangeMessage& message) override;

    // The help text of the highlighted entry of the shell context menu.
    std::function<void(const QString& hint)> OnPopupHint;
    // Asked for every child about to be shown; false leaves it out.
    std::function<bool(const TIdList& relativeIdList, uint32_t attributes)> OnAddItem;
    // After each node is added, and before each node is deleted.
    std::function<void(QTreeWidgetItem* node)> OnNodeAdded;
    std::function<void(QTreeWidgetItem* node, const TQsShellTreeData* data)> OnDeleteItem;
    // Around every fill, load of a node's children and refresh.
    std::function<void()> OnFillStart;
    std::function<void()> OnFillComplete;

signals:
    // The selected folder changed, by the user, a rename or a call.
    void FolderSelected();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Runs the refresh asked for during the rename once the edit ends.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Drags the selected folder out (not the root).
    void startDrag(Qt::DropActions supportedActions) override;
    // Runs the drag loop of a drag out of this tree; answers the effect the drop had.
    virtual uint32_t ExecuteDrag(const TShellDataObject& data, uint32_t allowedEffects);
    void dropEvent(QDropEvent* event) override;
    // The shell's menu of a node below the desktop replaces the control's own.
    void NodeContextMenu(QTreeWidgetItem* node, QPoint pos, QMenu*& menu) override;

private:
    // Renaming, dragging out and an open context menu: refreshes wait until they end.
    bool Busy() const;
    void RunDeferredRefresh();
    uint32_t EnumFlags() const;
    // The shell menu of a node below the desktop, opening folders in the tree and refreshing it
    // after a command; null for other nodes.
    std::unique_ptr<TShellContextMenu> NodeMenu(QTreeWidgetItem* node, uint32_t flags);
    // Runs the command with that verb on the node, then refreshes.
    void InvokeVerb(QTreeWidgetItem* node, std::string_view verb);
    // The effect of dropping the data on the node under the point; none off a folder node.
    uint32_t DropEffectAt(const QDropEvent& event) const;
    // Restarts the hover time when the drag strayed from where it rested.
    void DragHover(QPoint viewportPoint);
    // Opens the closed folder the drag rested on.
    void HoverExpired();
    // Runs the key's shortcut; false when it has none.
    bool ShortcutKey(const QKeyEvent& event);
    // Adds a node for the child at its sorted place among the parent's children; null when the
    // options leave it out.
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const TIdList& relativeIdList, uint32_t attributes);
    int SortedPlace(QTreeWidgetItem* parent, const TIdList& relativeIdList) const;
    void DeleteNode(QTreeWidgetItem* node);
    // Announces the start of a fill, load or refresh; the end is announced when the result goes.
    [[nodiscard]] QScopeGuard<std::function<void()>> FillBracket();
    std::vector<TIdList> EnumerateChildren(const TShellFolder& folder) const;
    // Merges one node's children with its folder, then those of its children; Kept moves up
    // when the node it names goes.
    void MergeNode(QTreeWidgetItem* node, QTreeWidgetItem*& kept);
    // Watches the folders of the loaded nodes, in tree order, as far as the watcher has slots.
    void WatchLoadedFolders();
    void WatchNode(QTreeWidgetItem* node);
    // The node of a child folder not loaded with its parent; null when there is no such folder
    // or the options leave it out.
    // Loads and expands the nodes down to the folder and selects the last one reached, without
    // moving the linked controls.
    void SelectPathNodes(const TIdList& absoluteIdList);
    QTreeWidgetItem* AddMissingNode(QTreeWidgetItem* parent, const std::string& name);
    void NodeSelected();
    void FollowSelection();
    void NodeRenamed(QTreeWidgetItem* node);
    void InvalidateBelow(QTreeWidgetItem* node);

    std::unordered_map<const QTreeWidgetItem*, std::unique_ptr<TQsShellTreeData>> data_;
    QPointer<TQsCustomShellList> shellList_;
    QTimer delayTimer_;
    QTimer changeTimer_;
    std::unique_ptr<TChangeHandlerThread> watcher_;
    std::vector<std::filesystem::path> watched_;
    TDragAutoScroll autoScroll_;
    QTimer hoverTimer_;
    QPoint hoverPoint_;
    TDropHighlight dropHighlight_{[this] { viewport()->update(); }};
    // The node being dragged out of this tree.
    QPersistentModelIndex dragNode_;
    TQsShellTreeOptions options_;
    bool immediate_ = false;
    bool ignoreNextChange_ = false;
    // Set while a folder is dragged out of this tree: refreshes wait until it ends.
    bool dragging_ = false;
    bool menuShown_ = false;
    bool refreshDeferred_ = false;
    int updateCount_ = 0;
};

class TQsShellTree : public TQsCustomShellTree {
    Q_OBJECT
public:
    explicit TQsShellTree(QWidget* parent = nullptr);
};

}  // namespace vantrel
