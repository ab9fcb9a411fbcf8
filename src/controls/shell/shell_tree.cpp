#include "controls/shell/shell_tree.h"

#include <algorithm>

#include "controls/common/handler_guard.h"
#include "controls/shell/shell_icons.h"
#include "controls/shell/shell_list.h"
#include "controls/shell/shell_namespace.h"

namespace vantrel {
namespace {

// Has subfolders, file system, folder, file-system ancestor, removable, hidden, share and link.
constexpr uint32_t kNodeAttributes = 0xF20B0000;
constexpr int kLoadedRole = Qt::UserRole + 1;

// Counts a nested change made by the tree itself.
class UpdateScope {
public:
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
    connect(this, &QTreeWidget::itemExpanded, this, Guarded([this](QTreeWidgetItem* node) { LoadChildren(node); }));
    connect(this, &QTreeWidget::currentItemChanged, this, Guarded([this](QTreeWidgetItem*, QTreeWidgetItem*) {
                NodeSelected();
            }));
    connect(this, &QTreeWidget::itemChanged, this, Guarded([this](QTreeWidgetItem* node, int) { NodeRenamed(node); }));
    const UpdateScope scope(updateCount_);
    AddNode(nullptr, TIdList::Desktop(), kAttrFolder | kAttrHasSubfolder);
}

TQsCustomShellTree::~TQsCustomShellTree() {
    const QSignalBlocker blocker(this);
    clear();
}

QTreeWidgetItem* TQsCustomShellTree::AddNode(QTreeWidgetItem* parent, const TIdList& relativeIdList,
                                             uint32_t attributes) {
    auto data = std::make_unique<TQsShellTreeData>();
    data->InitItem(parent ? NodeData(parent) : nullptr, relativeIdList);
    const QSignalBlocker blocker(this);
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    const TIdList& absolute = data->AbsoluteIdList();
    node->setText(0, QString::fromStdString(ShellGetDisplayNameOfIdList(absolute)));
    node->setIcon(0, QIcon(ShellGetSystemImageList(TShellIconSize::Small).Image(ShellGetIconIndex(absolute, kIconSmall))));
    node->setChildIndicatorPolicy((attributes & kAttrHasSubfolder) ? QTreeWidgetItem::ShowIndicator
                                                                    : QTreeWidgetItem::DontShowIndicator);
    if (data->CanRename()) node->setFlags(node->flags() | Qt::ItemIsEditable);
    data_.emplace(node, std::move(data));
    return node;
}

const TQsShellTreeData* TQsCustomShellTree::NodeData(QTreeWidgetItem* node) const {
    const auto found = data_.find(node);
    return found == data_.end() ? nullptr : found->second.get();
}

void TQsCustomShellTree::LoadChildren(QTreeWidgetItem* node) {
    const TQsShellTreeData* data = NodeData(node);
    if (!data || node->data(0, kLoadedRole).toBool()) return;
    node->setData(0, kLoadedRole, true);
    const TShellFolder* folder = data->ShellFolder();
    if (!folder) return;
    std::vector<TIdList> children = folder->EnumObjects(kEnumFolders);
    std::stable_sort(children.begin(), children.end(), [&](const TIdList& a, const TIdList& b) {
        return folder->CompareIDs(TShellColumn::Name, a, b) < 0;
    });
    for (const TIdList& child : children) AddNode(node, child, folder->GetAttributesOf(child, kNodeAttributes));
    if (children.empty()) node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void TQsCustomShellTree::SetShellList(TQsCustomShellList* list) {
    if (shellList_) disconnect(shellList_, nullptr, this, nullptr);
    shellList_ = list;
    if (!list) return;
    connect(list, &TQsCustomShellList::FolderMoved, this, Guarded([this] {
                if (updateCount_ == 0 && shellList_) SelectPath(shellList_->Folder());
            }));
}

void TQsCustomShellTree::SelectPath(const TIdList& absoluteIdList) {
    if (updateCount_ > 0) return;
    const UpdateScope scope(updateCount_);
    QTreeWidgetItem* node = topLevelItem(0);
    const std::vector<std::string> names = absoluteIdList.IsNil() ? std::vector<std::string>() : absoluteIdList.Names();
    for (const std::string& name : names) {
        LoadChildren(node);
        node->setExpanded(true);
        QTreeWidgetItem* next = nullptr;
        for (int child = 0; child < node->childCount() && !next; ++child) {
            const TQsShellTreeData* data = NodeData(node->child(child));
            if (data && data->RelativeIdList().Count() == 1 && data->RelativeIdList().Names().front() == name)
                next = node->child(child);
        }
        if (!next) break;
        node = next;
    }
    setCurrentItem(node);
    scrollToItem(node, QAbstractItemView::PositionAtCenter);
}

TIdList TQsCustomShellTree::SelectedFolder() const {
    const TQsShellTreeData* data = NodeData(currentItem());
    return data ? data->AbsoluteIdList() : TIdList();
}

void TQsCustomShellTree::mousePressEvent(QMouseEvent* event) {
    immediate_ = true;
    TQsCustomTreeView::mousePressEvent(event);
    immediate_ = false;
}

void TQsCustomShellTree::NodeSelected() {
    if (updateCount_ > 0) return;
    if (immediate_ || !shellList_) FollowSelection();
    else delayTimer_.start();
}

void TQsCustomShellTree::FollowSelection() {
    delayTimer_.stop();
    if (!shellList_ || currentItem() == nullptr) return;
    const UpdateScope scope(updateCount_);
    const TIdList folder = SelectedFolder();
    shellList_->SetFolder(folder.IsNil() ? TIdList::Desktop() : folder);
}

void TQsCustomShellTree::FlushPendingRefresh() {
    if (delayTimer_.isActive()) FollowSelection();
}

void TQsCustomShellTree::InvalidateBelow(QTreeWidgetItem* node) {
    for (int child = 0; child < node->childCount(); ++child) {
        if (const auto found = data_.find(node->child(child)); found != data_.end()) found->second->Invalidate();
        InvalidateBelow(node->child(child));
    }
}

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
        data.SetRelativeIdList(parent->SetNameOf(data.RelativeIdList(), newName));
    });
    const QSignalBlocker blocker(this);
    node->setText(0, QString::fromStdString(renamed ? ShellGetDisplayNameOfIdList(data.AbsoluteIdList()) : oldName));
    if (!renamed) return;
    InvalidateBelow(node);
    if (node == currentItem()) FollowSelection();
}

TQsShellTree::TQsShellTree(QWidget* parent) : TQsCustomShellTree(parent) { setObjectName("TQsShellTree"); }

}  // namespace vantrel
