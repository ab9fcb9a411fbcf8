/*
 * Shows the shell namespace as a tree rooted at the desktop, loading each node's children only
 * when it first opens and keeping each node's TQsShellTreeData in data_. Refreshes, from F5,
 * device changes, drops, menu commands or folder watches, merge a fresh enumeration into loaded
 * nodes instead of rebuilding them, and wait while a drag, context menu or rename editor is open.
 * Selecting a node sets the folder of a linked shell list, at once for clicks and code and after
 * kFollowDelay otherwise, and the list's moves select nodes back. updateCount_ stops these two
 * directions from echoing into each other while the tree changes itself.
 */
#include "controls/shell/shell_tree.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QScopeGuard>
#include <map>
#include <string>
#include <utility>

#include "controls/shell/change_handler_thread.h"
#include "controls/shell/shell_context_menu.h"
#include "controls/shell/shell_data_object.h"
#include "controls/shell/shell_drag.h"
#include "controls/shell/shell_icons.h"
#include "controls/shell/shell_list.h"
#include "controls/shell/shell_namespace.h"
#include "qt_support/beep.h"
#include "qt_support/handler_guard.h"
#include "qt_support/system_colors.h"

namespace vantrel {
namespace {

// Has subfolders, file system, folder, file-system ancestor, removable, hidden, share and link.
constexpr uint32_t kNodeAttributes = 0xF20B0000;
// Marks a node whose children were enumerated; it is set before enumerating, so a node whose
// folder cannot be bound is not tried again on each expand.
constexpr int kLoadedRole = Qt::UserRole + 1;

// Byte-for-byte key, so lists from two separate enumerations match when their contents match.
std::string KeyOf(const TIdList& idList) {
    const auto bytes = idList.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

// A node counts as below itself; a null node is below nothing.
bool IsSameOrBelow(const QTreeWidgetItem* node, const QTreeWidgetItem* ancestor) {
    for (; node; node = node->parent()) {
        if (node == ancestor) return true;
    }
    return false;
}

// Counts a nested change made by the tree itself.
class UpdateScope {
public:
    // While the count is above zero, NodeSelected, SelectPath and the list's FolderMoved handler
    // do nothing, so the tree's own changes do not come back to it.
    explicit UpdateScope(int& count) : count_(count) { ++count_; }
    ~UpdateScope() { --count_; }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    int& count_;
};

}  // namespace

TQsCustomShellTree::TQsCustomShellTree(QWidget* parent) : TQsCustomTreeView(parent) {
    setObjectName("TQsCustomShellTree");
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    delayTimer_.setSingleShot(true);
    delayTimer_.setInterval(kFollowDelay);
    connect(&delayTimer_, &QTimer::timeout, this, [this] { RunGuarded([this] { FollowSelection(); }); });
    changeTimer_.setSingleShot(true);
    hoverTimer_.setSingleShot(true);
    hoverTimer_.setInterval(kHoverTime);
    connect(&hoverTimer_, &QTimer::timeout, this, [this] { RunGuarded([this] { HoverExpired(); }); });
    connect(&changeTimer_, &QTimer::timeout, this, [this] { RunGuarded([this] { RefreshTree(); }); });
    connect(this, &QTreeWidget::itemExpanded, this, Guarded([this](QTreeWidgetItem* node) { LoadChildren(node); }));
    connect(this, &QTreeWidget::currentItemChanged, this, Guarded([this](QTreeWidgetItem*, QTreeWidgetItem*) {
                NodeSelected();
            }));
    connect(this, &QTreeWidget::itemChanged, this, Guarded([this](QTreeWidgetItem* node, int) { NodeRenamed(node); }));
    setAcceptDrops(true);
    setDragEnabled(true);
    viewport()->setAcceptDrops(true);
    DeviceChangeHandler().Add(this);
    // Reads the default options_, since SetOptions cannot have run yet.
    if (options_.Contains(TQsShellTreeOption::TreeAutoFill)) FillTree();
}

TQsCustomShellTree::~TQsCustomShellTree() {
    DeviceChangeHandler().Remove(this);
    // Keeps clear() from firing currentItemChanged into NodeSelected while the tree is being
    // destroyed.
    const QSignalBlocker blocker(this);
    clear();
}

// Options that change what an enumeration returns need a full refill; a change to dynamic refresh
// alone only redoes the watches.
void TQsCustomShellTree::SetOptions(TQsShellTreeOptions options) {
    const TQsShellTreeOptions old = std::exchange(options_, options);
    setDragEnabled(options.Contains(TQsShellTreeOption::TreeOleDrag));
    setAcceptDrops(options.Contains(TQsShellTreeOption::TreeOleDrop));
    viewport()->setAcceptDrops(options.Contains(TQsShellTreeOption::TreeOleDrop));
    if (old.Changed(options, TQsShellTreeOption::TreeShowNonFolders) ||
        old.Changed(options, TQsShellTreeOption::TreeShowHidden) ||
        old.Changed(options, TQsShellTreeOption::TreeNonFilesystemAncestors))
        FillTree();
    else if (old.Changed(options, TQsShellTreeOption::TreeDynamicRefresh))
        WatchLoadedFolders();
}

// Nodes are rebuilt, so the selection is kept as an absolute list and found again by SelectPath
// after the signals are unblocked and the count drops.
void TQsCustomShellTree::FillTree() {
    if (Busy()) {
        refreshDeferred_ = true;
        return;
    }
    const auto fillEnds = FillBracket();
    const bool hadSelection = currentItem() != nullptr;
    const TIdList selected = SelectedFolder();
    {
        const UpdateScope scope(updateCount_);
        const QSignalBlocker blocker(this);
        for (int top = topLevelItemCount() - 1; top >= 0; --top) DeleteNode(topLevelItem(top));
        // The desktop root gets folder and subfolder attributes so it always shows an expand
        // button.
        setCurrentItem(AddNode(nullptr, TIdList::Desktop(), kAttrFolder | kAttrHasSubfolder));
    }
    if (hadSelection) SelectPath(selected);
    WatchLoadedFolders();
}

// Calls OnFillStart now and OnFillComplete when the returned guard leaves scope; nested fills,
// such as LoadChildren inside a refill, give nested pairs.
QScopeGuard<std::function<void()>> TQsCustomShellTree::FillBracket() {
    if (OnFillStart) OnFillStart();
    return qScopeGuard(std::function<void()>([this] {
        if (OnFillComplete) OnFillComplete();
    }));
}

bool TQsCustomShellTree::Busy() const {
    return dragging_ || menuShown_ || state() == QAbstractItemView::EditingState;
}

// Busy() is tested first, so a refresh asked for meanwhile stays pending until nothing holds the
// tree.
void TQsCustomShellTree::RunDeferredRefresh() {
    if (!Busy() && std::exchange(refreshDeferred_, false)) RefreshTree();
}

void TQsCustomShellTree::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    TQsCustomTreeView::closeEditor(editor, hint);
    // The base call has ended the editing state, so a refresh deferred during a rename can run
    // now.
    RunGuarded([this] { RunDeferredRefresh(); });
}

// Child nodes outside the file system are left out unless TreeNonFilesystemAncestors is set, and
// OnAddItem may refuse one; the root is never filtered. Null is returned for a refused node.
QTreeWidgetItem* TQsCustomShellTree::AddNode(QTreeWidgetItem* parent, const TIdList& relativeIdList,
                                             uint32_t attributes) {
    if (parent && !options_.Contains(TQsShellTreeOption::TreeNonFilesystemAncestors) &&
        (attributes & (kAttrFileSystem | kAttrFileSysAncestor)) == 0)
        return nullptr;
    if (parent && OnAddItem && !OnAddItem(relativeIdList, attributes)) return nullptr;
    auto data = std::make_unique<TQsShellTreeData>();
    data->InitItem(parent ? NodeData(parent) : nullptr, relativeIdList);
    // Without this, the setText below would fire itemChanged and reach NodeRenamed.
    const QSignalBlocker blocker(this);
    auto* node = new QTreeWidgetItem();
    if (parent) parent->insertChild(SortedPlace(parent, relativeIdList), node);
    else addTopLevelItem(node);
    const TIdList& absolute = data->AbsoluteIdList();
    node->setText(0, QString::fromStdString(ShellGetDisplayNameOfIdList(absolute)));
    const QIcon icon(ShellIconWithOverlay(ShellGetIconIndex(absolute, kIconSmall), ShellOverlayOf(attributes),
                                          TShellIconSize::Small));
    const bool hidden = (attributes & kAttrHidden) != 0;
    node->setIcon(0, hidden ? QIcon(icon.pixmap(16, QIcon::Disabled)) : icon);
    if (hidden) node->setForeground(0, ToQColor(clGrayText));
    // Folders that may hold something shown get an expand button: files count when they show.
    const bool folder = (attributes & kAttrFolder) != 0, subfolders = (attributes & kAttrHasSubfolder) != 0;
    // With files shown, a folder without subfolders may still hold files, so either attribute
    // earns a button; with folders only, it needs both.
    const bool expandable = options_.Contains(TQsShellTreeOption::TreeShowNonFolders) ? folder || subfolders
                                                                                       : folder && subfolders;
    node->setChildIndicatorPolicy(expandable ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicator);
    if (data->CanRename()) node->setFlags(node->flags() | Qt::ItemIsEditable);
    // Data is registered only after the node is fully set up, just before OnNodeAdded sees it.
    data_.emplace(node, std::move(data));
    if (OnNodeAdded) OnNodeAdded(node);
    return node;
}

const TQsShellTreeData* TQsCustomShellTree::NodeData(QTreeWidgetItem* node) const {
    const auto found = data_.find(node);
    return found == data_.end() ? nullptr : found->second.get();
}

// Binary search for the first child that the parent folder sorts after the new name, so equal
// names go after existing ones. With A and C present, inserting B: middle 1 is C, B < C, high = 1;
// middle 0 is A, B < A fails, low = 1; B goes at index 1. With no folder the node is appended.
int TQsCustomShellTree::SortedPlace(QTreeWidgetItem* parent, const TIdList& relativeIdList) const {
    const TQsShellTreeData* parentData = NodeData(parent);
    const TShellFolder* folder = parentData ? parentData->ShellFolder() : nullptr;
    int low = 0, high = parent->childCount();
    if (!folder) return high;
    while (low < high) {
        const int middle = (low + high) / 2;
        const TQsShellTreeData* data = NodeData(parent->child(middle));
        if (data && folder->CompareIDs(TShellColumn::Name, relativeIdList, data->RelativeIdList()) < 0) high = middle;
        else low = middle + 1;
    }
    return low;
}

void TQsCustomShellTree::DeleteNode(QTreeWidgetItem* node) {
    // Children go first, so OnDeleteItem sees each node while its ancestors still exist.
    for (int child = node->childCount() - 1; child >= 0; --child) DeleteNode(node->child(child));
    if (OnDeleteItem) OnDeleteItem(node, NodeData(node));
    data_.erase(node);
    delete node;
}

uint32_t TQsCustomShellTree::EnumFlags() const {
    uint32_t flags = kEnumFolders;
    if (options_.Contains(TQsShellTreeOption::TreeShowNonFolders)) flags |= kEnumNonFolders;
    if (options_.Contains(TQsShellTreeOption::TreeShowHidden)) flags |= kEnumIncludeHidden;
    return flags;
}

std::vector<TIdList> TQsCustomShellTree::EnumerateChildren(const TShellFolder& folder) const {
    return folder.EnumObjects(EnumFlags());
}

// Runs on itemExpanded and from SelectPathNodes; loading again is skipped by kLoadedRole. A folder
// with nothing shown loses its expand button.
void TQsCustomShellTree::LoadChildren(QTreeWidgetItem* node) {
    const TQsShellTreeData* data = NodeData(node);
    if (!data || node->data(0, kLoadedRole).toBool()) return;
    node->setData(0, kLoadedRole, true);
    const TShellFolder* folder = data->ShellFolder();
    if (!folder) return;
    const auto fillEnds = FillBracket();
    for (const TIdList& child : EnumerateChildren(*folder))
        AddNode(node, child, folder->GetAttributesOf(child, kNodeAttributes));
    if (node->childCount() == 0) node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    WatchLoadedFolders();
}

void TQsCustomShellTree::RefreshTree() {
    // Stopping the timer lets one refresh cover a burst of change reports.
    changeTimer_.stop();
    if (Busy()) {
        refreshDeferred_ = true;
        return;
    }
    // An empty tree has nothing to merge into, so it is filled instead.
    if (topLevelItemCount() == 0) return FillTree();
    const auto fillEnds = FillBracket();
    QTreeWidgetItem* const selected = currentItem();
    // Follows the selection when its node is deleted: MergeNode moves it to the nearest surviving
    // ancestor. The list is told only when it changed, outside the scope so FollowSelection can
    // run.
    QTreeWidgetItem* kept = selected;
    {
        const UpdateScope scope(updateCount_);
        for (int top = 0; top < topLevelItemCount(); ++top) MergeNode(topLevelItem(top), kept);
        if (kept != selected) setCurrentItem(kept);
    }
    if (kept != selected) FollowSelection();
    WatchLoadedFolders();
}

// Existing children whose key is still enumerated stay as they are, and their keys leave added;
// children not enumerated are deleted; what is left in added becomes new nodes. Then each child is
// merged in turn.
void TQsCustomShellTree::MergeNode(QTreeWidgetItem* node, QTreeWidgetItem*& kept) {
    const TQsShellTreeData* data = NodeData(node);
    const bool loaded = node->data(0, kLoadedRole).toBool();
    // Children never loaded are left to load when the node opens.
    if (!loaded && node->childIndicatorPolicy() != QTreeWidgetItem::DontShowIndicator) return;
    const TShellFolder* folder = data ? data->ShellFolder() : nullptr;
    if (!folder) return;
    std::map<std::string, TIdList> added;
    for (TIdList& child : EnumerateChildren(*folder)) added.emplace(KeyOf(child), std::move(child));
    for (int child = node->childCount() - 1; child >= 0; --child) {
        QTreeWidgetItem* item = node->child(child);
        const TQsShellTreeData* childData = NodeData(item);
        if (!childData || added.erase(KeyOf(childData->RelativeIdList())) > 0) continue;
        // Example: with C:\a\b selected and "a" gone, the node being merged, the parent of "a",
        // becomes the selection.
        if (IsSameOrBelow(kept, item)) kept = node;
        DeleteNode(item);
    }
    for (const auto& [key, child] : added) AddNode(node, child, folder->GetAttributesOf(child, kNodeAttributes));
    if (loaded || node->childCount() > 0) node->setData(0, kLoadedRole, true);
    node->setChildIndicatorPolicy(node->childCount() > 0 ? QTreeWidgetItem::ShowIndicator
                                                         : QTreeWidgetItem::DontShowIndicator);
    for (int child = 0; child < node->childCount(); ++child) MergeNode(node->child(child), kept);
}

// Every watch is dropped and made again from the loaded nodes, as nodes were loaded or removed
// since. The watcher is made on first use and reports through kFolderChangeMessage events that
// event() handles.
void TQsCustomShellTree::WatchLoadedFolders() {
    if (watcher_) watcher_->UnwatchAll();
    watched_.clear();
    if (!options_.Contains(TQsShellTreeOption::TreeDynamicRefresh)) return;
    if (!watcher_) watcher_ = std::make_unique<TChangeHandlerThread>(this, kFolderChangeMessage);
    for (int top = 0; top < topLevelItemCount(); ++top) WatchNode(topLevelItem(top));
}

// Depth first from the root, so when the watcher's slots run out the upper levels are the ones
// watched. A node not loaded ends its branch. watched_ keeps only paths whose watch succeeded.
void TQsCustomShellTree::WatchNode(QTreeWidgetItem* node) {
    if (watched_.size() == TChangeHandlerThread::kSlotCount || !node->data(0, kLoadedRole).toBool()) return;
    const TQsShellTreeData* data = NodeData(node);
    const TShellFolder* folder = data ? data->ShellFolder() : nullptr;
    int slot = -1;
    const uint32_t filter =
        kNotifyDirName | (options_.Contains(TQsShellTreeOption::TreeShowNonFolders) ? kNotifyFileName : 0);
    if (folder && watcher_->WatchFolder(folder->Path().string(), filter, false, slot))
        watched_.push_back(folder->Path());
    for (int child = 0; child < node->childCount(); ++child) WatchNode(node->child(child));
}

bool TQsCustomShellTree::event(QEvent* event) {
    if (event->type() != static_cast<QEvent::Type>(kFolderChangeMessage)) return TQsCustomTreeView::event(event);
    // A single report is dropped after the tree's own rename; any other starts or restarts the
    // change timer, sooner while the tree has focus.
    if (ignoreNextChange_) ignoreNextChange_ = false;
    else changeTimer_.start(hasFocus() ? kFocusedChangeDelay : kUnfocusedChangeDelay);
    return true;
}

bool TQsCustomShellTree::ShortcutKey(const QKeyEvent& event) {
    // The keypad flag is removed so keypad keys count like the main ones; Shift+Delete also
    // reaches the "delete" verb.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers == Qt::ControlModifier;
    if (modifiers == Qt::NoModifier && event.key() == Qt::Key_F5) RefreshTree();
    else if ((modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) && event.key() == Qt::Key_Delete)
        InvokeVerb(currentItem(), "delete");
    else if (control && event.key() == Qt::Key_C) InvokeVerb(currentItem(), "copy");
    else if (control && event.key() == Qt::Key_X) InvokeVerb(currentItem(), "cut");
    else if (control && event.key() == Qt::Key_V) InvokeVerb(currentItem(), "paste");
    else return false;
    return true;
}

void TQsCustomShellTree::keyPressEvent(QKeyEvent* event) {
    bool handled = false;
    if (options_.Contains(TQsShellTreeOption::TreeDefaultKeyHandling) && state() != QAbstractItemView::EditingState)
        RunGuarded([&] { handled = ShortcutKey(*event); });
    if (!handled) TQsCustomTreeView::keyPressEvent(event);
}

void TQsCustomShellTree::DeviceChanged(TQsDeviceChangeHandler&, TDeviceChangeMessage& message) {
    // Only arrival and completed removal refresh; other device messages are ignored.
    if (message.WParam == kDeviceArrival || message.WParam == kDeviceRemoveComplete) RefreshTree();
}

// The old list is unlinked both ways before the new one is linked; null only unlinks.
void TQsCustomShellTree::SetShellList(TQsCustomShellList* list) {
    if (shellList_) {
        disconnect(shellList_, nullptr, this, nullptr);
        shellList_->LinkTree(nullptr);
    }
    shellList_ = list;
    if (!list) return;
    list->LinkTree(this);
    connect(list, &TQsCustomShellList::FolderMoved, this, Guarded([this] {
                // While the tree updates, it is the one moving the list, so the list's report is
                // not sent back.
                if (updateCount_ == 0 && shellList_) SelectPath(shellList_->Folder());
            }));
}

void TQsCustomShellTree::SelectPath(const TIdList& absoluteIdList) {
    if (updateCount_ > 0) return;
    SelectPathNodes(absoluteIdList);
    // The selection made by code moves the linked controls at once.
    FollowSelection();
}

// Walks down from the first top-level node, the desktop, one name per level, opening each node on
// the way. A nil list selects the root. Where a name cannot be found or added, it beeps and
// selects the deepest node reached.
void TQsCustomShellTree::SelectPathNodes(const TIdList& absoluteIdList) {
    const UpdateScope scope(updateCount_);
    QTreeWidgetItem* node = topLevelItem(0);
    const std::vector<std::string> names = absoluteIdList.IsNil() ? std::vector<std::string>() : absoluteIdList.Names();
    const auto expand = [this](QTreeWidgetItem* folder) {
        LoadChildren(folder);
        folder->setExpanded(true);
    };
    for (const std::string& name : names) {
        expand(node);
        QTreeWidgetItem* next = nullptr;
        for (int child = 0; child < node->childCount() && !next; ++child) {
            const TQsShellTreeData* data = NodeData(node->child(child));
            // Only a child holding one item whose name equals the level's name matches.
            if (data && data->RelativeIdList().Count() == 1 && data->RelativeIdList().Names().front() == name)
                next = node->child(child);
        }
        // A folder made after its parent was loaded gets its node now.
        if (!next) next = AddMissingNode(node, name);
        if (!next) {
            Beep();
            break;
        }
        node = next;
    }
    // The list shows none of the selected folder's subfolders: the tree shows them open.
    if (shellList_ && shellList_->LeavesFoldersToTree()) expand(node);
    setCurrentItem(node);
    scrollToItem(node, QAbstractItemView::PositionAtCenter);
}

// Zero attributes for the named item are taken to mean it is not there.
QTreeWidgetItem* TQsCustomShellTree::AddMissingNode(QTreeWidgetItem* parent, const std::string& name) {
    const TQsShellTreeData* data = NodeData(parent);
    const TShellFolder* folder = data ? data->ShellFolder() : nullptr;
    if (!folder) return nullptr;
    const TIdList child = TIdList::FromNames(std::vector{name});
    const uint32_t attributes = folder->GetAttributesOf(child, kNodeAttributes);
    return attributes == 0 ? nullptr : AddNode(parent, child, attributes);
}

// Nil when nothing is selected or the node has no data.
TIdList TQsCustomShellTree::SelectedFolder() const {
    const TQsShellTreeData* data = NodeData(currentItem());
    return data ? data->AbsoluteIdList() : TIdList();
}

void TQsCustomShellTree::mousePressEvent(QMouseEvent* event) {
    // A selection made by this click follows at once; keyboard moves wait for the delay timer.
    immediate_ = true;
    TQsCustomTreeView::mousePressEvent(event);
    immediate_ = false;
}

// Null when the node has no data or no menu can be made. Opening a folder from the menu selects
// it, and every finished command refreshes.
std::unique_ptr<TShellContextMenu> TQsCustomShellTree::NodeMenu(QTreeWidgetItem* node, uint32_t flags) {
    const TQsShellTreeData* data = NodeData(node);
    std::unique_ptr<TShellContextMenu> menu = data ? CreateFolderContextMenu(this, data->AbsoluteIdList(), flags) : nullptr;
    if (!menu) return nullptr;
    menu->OnOpenFolder = [this](const TIdList& folder) { SelectPath(folder); };
    menu->OnCommandDone = [this] { RefreshTree(); };
    return menu;
}

void TQsCustomShellTree::NodeContextMenu(QTreeWidgetItem* node, QPoint pos, QMenu*& menu) {
    if (!options_.Contains(TQsShellTreeOption::TreeContextMenus)) return;
    const TQsShellTreeData* data = NodeData(node);
    const std::unique_ptr<TShellContextMenu> shellMenu =
        NodeMenu(node, kCmfExplore | (data && data->CanRename() ? kCmfCanRename : 0));
    if (!shellMenu) return;
    menu = nullptr;
    // Busy() holds while the menu is tracked, so change reports defer; the guard clears the flag
    // before the deferred refresh runs.
    menuShown_ = true;
    {
        const auto menuCloses = qScopeGuard([this] { menuShown_ = false; });
        TrackContextMenu(*shellMenu, mapToGlobal(pos), [this, node] { editItem(node, 0); }, OnPopupHint);
    }
    RunDeferredRefresh();
}

// Asks the node's drop target, through DragEnter, which of the allowed effects it takes; none when
// there is no node or no target.
uint32_t TQsCustomShellTree::DropEffectAt(const QDropEvent& event) const {
    const QPoint point = event.position().toPoint();
    const TQsShellTreeData* data = NodeData(itemAt(point));
    const std::unique_ptr<TFolderDropTarget> target = data ? data->GetDropTarget() : nullptr;
    if (!target) return kDropEffectNone;
    uint32_t effect = DropEffectsOf(event.possibleActions());
    target->DragEnter(*event.mimeData(), KeyStateOf(event.buttons(), event.modifiers()), point, effect);
    return effect;
}

void TQsCustomShellTree::dragEnterEvent(QDragEnterEvent* event) {
    autoScroll_.Enter(TDragAutoScroll::Now());
    // Taken even off a folder node, so the moves that follow still reach the tree.
    event->accept();
    event->setDropAction(Qt::IgnoreAction);
}

void TQsCustomShellTree::DragHover(QPoint viewportPoint) {
    // Moves within kHoverDistance keep the countdown, so a pointer held still over a node lets it
    // expire.
    if (hoverTimer_.isActive() && (viewportPoint - hoverPoint_).manhattanLength() <= kHoverDistance) return;
    hoverPoint_ = viewportPoint;
    hoverTimer_.start();
}

// Only closed nodes with an expand button are opened.
void TQsCustomShellTree::HoverExpired() {
    QTreeWidgetItem* node = itemAt(hoverPoint_);
    if (node && !node->isExpanded() && node->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
        expandItem(node);
}

void TQsCustomShellTree::startDrag(Qt::DropActions) {
    RunGuarded([&] {
        QTreeWidgetItem* node = currentItem();
        const TQsShellTreeData* data = NodeData(node);
        // The root has no parent folder, so it cannot be dragged.
        const TShellFolder* parent = data && node->parent() ? data->ParentShellFolder() : nullptr;
        if (!parent || !options_.Contains(TQsShellTreeOption::TreeOleDrag)) return;
        const TDataObject_shtv object(*parent, data->RelativeIdList());
        dragging_ = true;
        // A persistent index, so the highlight follows the node while the tree changes during the
        // drag.
        dragNode_ = indexFromItem(node);
        dropHighlight_.Set(dragNode_);
        uint32_t effect = kDropEffectNone;
        {
            // Runs even when the drag throws, so the tree is never left marked as dragging.
            const auto dragEnds = qScopeGuard([this] {
                dragging_ = false;
                dragNode_ = QPersistentModelIndex();
                dropHighlight_.Clear();
            });
            effect = ExecuteDrag(object, GetDragEffects(node));
        }
        // A drop changed something; without one, only a refresh asked for meanwhile runs.
        if (effect != kDropEffectNone) refreshDeferred_ = true;
        RunDeferredRefresh();
    });
}

uint32_t TQsCustomShellTree::ExecuteDrag(const TShellDataObject& data, uint32_t allowedEffects) {
    return StartShellDrag(this, data, allowedEffects);
}

void TQsCustomShellTree::dragLeaveEvent(QDragLeaveEvent* event) {
    hoverTimer_.stop();
    dropHighlight_.Clear();
    TQsCustomTreeView::dragLeaveEvent(event);
}

void TQsCustomShellTree::dragMoveEvent(QDragMoveEvent* event) {
    // A scroll step stops the timer, so DragHover restarts the countdown from the new point
    // instead of expanding a node that scrolled under the pointer.
    if (autoScroll_.DragOver(*this, event->position().toPoint(), TDragAutoScroll::Now())) hoverTimer_.stop();
    DragHover(event->position().toPoint());
    RunGuarded([&] {
        const uint32_t effect = DropEffectAt(*event);
        // Off a folder the drag keeps highlighting the node it carries, if any.
        dropHighlight_.Set(effect == kDropEffectNone ? QModelIndex(dragNode_)
                                                     : indexFromItem(itemAt(event->position().toPoint())));
        AnswerDrag(*event, effect);
    });
}

void TQsCustomShellTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem row = option;
    dropHighlight_.Decorate(row, index);
    TQsCustomTreeView::drawRow(painter, row, index);
}

void TQsCustomShellTree::dropEvent(QDropEvent* event) {
    hoverTimer_.stop();
    dropHighlight_.Clear();
    RunGuarded([&] {
        const QPoint point = event->position().toPoint();
        const TQsShellTreeData* data = NodeData(itemAt(point));
        const std::unique_ptr<TFolderDropTarget> target = data ? data->GetDropTarget() : nullptr;
        // Nodes without a drop target refuse the drop.
        if (!target) return event->ignore();
        uint32_t effect = DropEffectsOf(event->possibleActions());
        target->Drop(*event->mimeData(), KeyStateOf(event->buttons(), event->modifiers()), point, effect);
        event->setDropAction(DropActionOf(effect));
        event->accept();
        // The drop may have added or moved items, so the tree is merged again.
        RefreshTree();
    });
}

// Refreshes even when no menu could be made for the node.
void TQsCustomShellTree::InvokeVerb(QTreeWidgetItem* node, std::string_view verb) {
    if (const std::unique_ptr<TShellContextMenu> menu = NodeMenu(node, kCmfExplore)) InvokeItemCommand(*menu, verb);
    RefreshTree();
}

void TQsCustomShellTree::NodeSelected() {
    if (updateCount_ > 0) return;
    if (immediate_ || !shellList_) FollowSelection();
    else delayTimer_.start();
}

// Stopping the timer keeps a queued follow from running twice. Files shown as nodes have no folder
// and are skipped. The scope keeps the list's FolderMoved, and FolderSelected handlers that
// select, from reselecting nodes.
void TQsCustomShellTree::FollowSelection() {
    delayTimer_.stop();
    const TQsShellTreeData* data = NodeData(currentItem());
    // A file shown as a node has no contents to list.
    if (!data || !data->ShellFolder()) return;
    const UpdateScope scope(updateCount_);
    emit FolderSelected();
    if (!shellList_) return;
    const TIdList folder = SelectedFolder();
    shellList_->SetFolder(folder.IsNil() ? TIdList::Desktop() : folder);
}

// No selection or the root does nothing; more levels than there are stop at the root. Example:
// levels 3 from a node two below the root selects the root, and immediate_ makes it follow at
// once.
void TQsCustomShellTree::GoUp(int levels) {
    QTreeWidgetItem* node = currentItem();
    if (!node || !node->parent()) return;
    for (; levels > 0 && node->parent(); --levels) node = node->parent();
    immediate_ = true;
    const auto selected = qScopeGuard([this] { immediate_ = false; });
    setCurrentItem(node);
}

uint32_t TQsCustomShellTree::GetDragEffects(QTreeWidgetItem* node) const {
    constexpr uint32_t kEffects = kDropEffectCopy | kDropEffectMove | kDropEffectLink;
    // The mask is applied to attribute bits but returned as effects, which works only because both
    // share these bits.
    static_assert(kEffects == (kAttrCanCopy | kAttrCanMove | kAttrCanLink), "effects and attributes share bits");
    const TQsShellTreeData* data = NodeData(node);
    const TShellFolder* parent = data ? data->ParentShellFolder() : nullptr;
    // The root, without a parent folder, allows all three effects.
    return parent ? parent->GetAttributesOf(data->RelativeIdList(), kEffects) & kEffects : kEffects;
}

void TQsCustomShellTree::FlushPendingRefresh() {
    // A delayed follow still waiting runs now.
    if (delayTimer_.isActive()) FollowSelection();
}

// Descendants' data was set up from their ancestors', so after a rename each one is invalidated.
void TQsCustomShellTree::InvalidateBelow(QTreeWidgetItem* node) {
    for (int child = 0; child < node->childCount(); ++child) {
        if (const auto found = data_.find(node->child(child)); found != data_.end()) found->second->Invalidate();
        InvalidateBelow(node->child(child));
    }
}

// itemChanged fires on any change to the node, so only text that differs from the current name,
// after trimming, is taken as a rename.
void TQsCustomShellTree::NodeRenamed(QTreeWidgetItem* node) {
    const auto found = data_.find(node);
    if (found == data_.end()) return;
    TQsShellTreeData& data = *found->second;
    const std::string oldName = ShellGetDisplayNameOfIdList(data.AbsoluteIdList());
    const std::string newName = node->text(0).trimmed().toStdString();
    if (newName == oldName) return;
    const bool renamed = RunGuarded([&] {
        const TShellFolder* parent = data.ParentShellFolder();
        if (!parent) throw Error("Cannot rename \"" + oldName + "\".");
        // The folder answers with the item's new list, which replaces the node's own.
        data.SetRelativeIdList(parent->SetNameOf(data.RelativeIdList(), newName));
        // The watcher reports the rename itself; the node already shows it.
        ignoreNextChange_ = true;
    });
    {
        const QSignalBlocker blocker(this);
        // After a failure the old name comes back; after success the folder's own name for the
        // item is shown, which may differ from what was typed.
        node->setText(0, QString::fromStdString(renamed ? ShellGetDisplayNameOfIdList(data.AbsoluteIdList()) : oldName));
    }
    if (!renamed) return;
    InvalidateBelow(node);
    // The linked list is moved to the renamed folder's new path.
    if (node == currentItem()) FollowSelection();
}

TQsShellTree::TQsShellTree(QWidget* parent) : TQsCustomShellTree(parent) { setObjectName("TQsShellTree"); }

}  // namespace vantrel
