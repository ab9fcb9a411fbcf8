/*
 * A combo box of shell folders. It shows the desktop, its folders (only file-system ones unless an
 * option allows others), the children of the computer folder, and the chain down to the folder
 * held in folder_. The callback given to folder_ drives the updates: FolderChanged pushes the
 * folder to a linked tree or list and rebuilds the entries. Signals from that tree or list set
 * folder_ in turn, and updateCount_ stops the echo of the combo's own move from coming back in.
 * Entry i has its TQsShellComboData at data_[i]. The dropped list is sized and placed against the
 * screen room below and above the combo.
 */
#include "controls/shell/shell_combo.h"

#include <algorithm>

#include <QScreen>

#include "controls/shell/shell_icons.h"
#include "controls/shell/shell_list.h"
#include "controls/shell/shell_namespace.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

// Has subfolders, file system, folder, file-system ancestor, hidden, share and link.
constexpr uint32_t kComboItemAttributes = 0xF00B0000;

// A nil list is taken as the desktop.
TIdList DesktopIfNil(const TIdList& idList) { return idList.IsNil() ? TIdList::Desktop() : idList; }

}  // namespace

// The locator callback runs FolderChanged inside RunGuarded, so an exception from moving the
// linked control does not escape the callback.
TQsCustomShellCombo::TQsCustomShellCombo(QWidget* parent)
    : TQsCustomImageComboBox(parent), folder_([this] { RunGuarded([this] { FolderChanged(); }); }) {
    setObjectName("TQsCustomShellCombo");
    SetImages(&ShellGetSystemImageList(TShellIconSize::Small));
    Overlays = {ShellOverlayPicture(kOverlayShare, TShellIconSize::Small),
                ShellOverlayPicture(kOverlayLink, TShellIconSize::Small)};
    // activated fires for user choices only. FillCombo blocks signals while it rebuilds.
    connect(this, &QComboBox::activated, this, Guarded([this](int index) { ChooseItem(index); }));
}

TQsCustomShellCombo::~TQsCustomShellCombo() = default;

void TQsCustomShellCombo::SetShellList(TQsCustomShellList* list) {
    // Only one of list and tree may be linked. For example, with a tree linked, SetShellList(list)
    // does nothing, but SetShellList(nullptr) still runs. Passing the list already linked also
    // does nothing.
    if ((list && shellTree_) || list == shellList_) return;
    // Drops every connection from the old list to this combo.
    if (shellList_) disconnect(shellList_, nullptr, this, nullptr);
    shellList_ = list;
    if (!list) return;
    connect(list, &TQsCustomShellList::FolderMoved, this, Guarded([this] { ListFolderChanged(); }));
    // A list that already shows a folder is followed at once, without waiting for its next move.
    if (!list->Folder().IsNil()) ListFolderChanged();
}

void TQsCustomShellCombo::SetShellTree(TQsCustomShellTree* tree) {
    if ((tree && shellList_) || tree == shellTree_) return;
    if (shellTree_) disconnect(shellTree_, nullptr, this, nullptr);
    shellTree_ = tree;
    if (!tree) return;
    connect(tree, &TQsCustomShellTree::FolderSelected, this, Guarded([this] { TreeNodeSelected(); }));
    if (tree->currentItem()) TreeNodeSelected();
}

void TQsCustomShellCombo::TreeNodeSelected() {
    // While updateCount_ is raised the combo is itself moving the tree, so the tree's selection
    // signal is ignored.
    if (updateCount_ > 0 || !shellTree_) return;
    folder_.SetIdList(shellTree_->SelectedFolder());
}

void TQsCustomShellCombo::ListFolderChanged() {
    // Same guard as TreeNodeSelected, for the list's FolderMoved echo.
    if (updateCount_ > 0 || !shellList_) return;
    folder_.SetIdList(shellList_->Folder());
    // The locator starts at the desktop: a list moving there changes nothing it could see.
    if (ItemCount() == 0) FillCombo();
}

void TQsCustomShellCombo::showEvent(QShowEvent* event) {
    TQsCustomImageComboBox::showEvent(event);
    // Fills only when there are no entries yet, so later showings keep the entries already built.
    if (ItemCount() == 0 && options_.Contains(TQsShellComboOption::scoAutofill)) RunGuarded([this] { FillCombo(); });
}

void TQsCustomShellCombo::FolderChanged() {
    // The count is raised before the linked control is moved, so its signals return early. The
    // catch lowers it again before rethrowing, so an exception cannot leave the combo deaf to
    // them.
    if (updateCount_ > 0) return;
    ++updateCount_;
    try {
        // A linked tree takes precedence over a list. The list gets the desktop when the folder is
        // nil.
        if (shellTree_) shellTree_->SelectPath(folder_.GetIdList());
        else if (shellList_) shellList_->SetFolder(DesktopIfNil(folder_.GetIdList()));
        FillCombo();
    } catch (...) {
        --updateCount_;
        throw;
    }
    --updateCount_;
}

void TQsCustomShellCombo::FillCombo() {
    // Signals stay blocked while entries are cleared and re-added, so the current index moving
    // does not reach handlers.
    const QSignalBlocker blocker(this);
    Clear();
    const TIdList& current = folder_.GetIdList();
    // One name per level of the current folder. A nil folder gives an empty path, which makes the
    // desktop current.
    const std::vector<std::string> path = current.IsNil() ? std::vector<std::string>() : current.Names();
    // Level -1 tells FillLevel to add the desktop entry first.
    FillLevel(ShellGetDesktopFolder(), TIdList(), path, -1);
    // Selects the first entry when the path matched nothing.
    if (currentIndex() < 0 && ItemCount() > 0) setCurrentIndex(0);
}

void TQsCustomShellCombo::FillLevel(const std::shared_ptr<const TShellFolder>& folder, const TIdList& parentIdList,
                                    const std::vector<std::string>& path, int level) {
    // The computer folder's list is looked up again at every level.
    const TIdList computer = ShellGetSpecialFolderIdList(kCsidlDrives);
    if (level < 0) {
        // The desktop is indent 0, and its children start at level 1.
        const int desktop = AddFolderItem(folder, TIdList(), TIdList::Desktop(), 0, path.empty());
        if (path.empty()) setCurrentIndex(desktop);
        level = 1;
    }
    std::vector<TIdList> children = folder->EnumObjects(kEnumFolders);
    // The stable sort keeps enumeration order for names that compare equal.
    std::stable_sort(children.begin(), children.end(), [&](const TIdList& a, const TIdList& b) {
        return folder->CompareIDs(TShellColumn::Name, a, b) < 0;
    });
    const auto depth = static_cast<size_t>(level);
    for (const TIdList& child : children) {
        const uint32_t attributes = folder->GetAttributesOf(child, kComboItemAttributes);
        // A child that is neither in the file system nor a file-system ancestor is skipped unless
        // scoNonFilesystemAncestors is set.
        if (!options_.Contains(TQsShellComboOption::scoNonFilesystemAncestors) &&
            (attributes & (kAttrFileSystem | kAttrFileSysAncestor)) == 0)
            continue;
        const TIdList absolute = ConcatIdLists(parentIdList, child);
        // path[depth - 1] is the path's name at this level, and the size test keeps the index in
        // range. For example, with path {home, ann, docs} and level 1, child "home" is on the path
        // but is not current, since the size is 3.
        const bool onPath = path.size() >= depth && path[depth - 1] == child.Names().front();
        const bool isCurrent = onPath && path.size() == depth;
        // Only a child of the desktop can be the computer entry.
        const bool isComputer = level == 1 && ShellCompareIdLists(absolute, computer) == 0;
        const int index = AddFolderItem(folder, parentIdList, child, level, isCurrent);
        ItemOf(index).OverlayIndex = ShellOverlayOf(attributes);
        if (isCurrent) setCurrentIndex(index);
        else if (onPath && !isComputer) AddPathRest(path, depth);
        if (isComputer) {
            std::unique_ptr<TShellFolder> computerFolder = folder->BindToObject(child);
            // The computer's children are filled one level deeper. If it cannot be bound, no
            // children are added.
            if (computerFolder) FillLevel(std::move(computerFolder), absolute, path, level + 1);
        }
    }
}

void TQsCustomShellCombo::AddPathRest(const std::vector<std::string>& path, size_t from) {
    for (size_t step = from; step < path.size(); ++step) {
        // The parent list is the first step names and the child is the single next name. For step
        // 1 in the example, that is parent {home} and child {ann}.
        const TIdList parent = TIdList::FromNames(std::span(path).first(step));
        std::shared_ptr<const TShellFolder> folder = ShellGetFolderFromIdList(parent);
        // When a folder of the chain cannot be had, the rest of the chain is left out.
        if (!folder) return;
        const TIdList child = TIdList::FromNames(std::span(path).subspan(step, 1));
        const bool last = step + 1 == path.size();
        // step + 1 matches FillLevel's level for the same depth.
        const int index = AddFolderItem(folder, parent, child, static_cast<int>(step) + 1, last);
        ItemOf(index).OverlayIndex = ShellOverlayOf(folder->GetAttributesOf(child, kComboItemAttributes));
        if (last) setCurrentIndex(index);
    }
}

int TQsCustomShellCombo::AddFolderItem(const std::shared_ptr<const TShellFolder>& folder, const TIdList& parentIdList,
                                       const TIdList& relative, int level, bool current) {
    auto data = std::make_unique<TQsShellComboData>();
    data->SetItem(folder, parentIdList, relative);
    // The data goes in before AddItem, so data_ and the items keep the same indices and
    // GetItemInfo can find it by index.
    data_.push_back(std::move(data));
    const int index = AddItem(QString(), -1, level);
    // GetItemInfo is called here only for the current entry. setItemText then copies whatever
    // caption the item holds.
    if (current) GetItemInfo(index, ItemOf(index));
    setItemText(index, ItemOf(index).Caption);
    return index;
}

void TQsCustomShellCombo::GetItemInfo(int index, TQsImageComboBoxItem& item) {
    const TQsShellComboData* data = GetComboData(index);
    if (!data) return;
    // The desktop entry's absolute list is nil, so it is mapped to the desktop for its name and
    // icon.
    item.Caption = QString::fromStdString(ShellGetDisplayNameOfIdList(DesktopIfNil(data->AbsoluteIdList())));
    item.ImageIndex = ShellGetIconIndex(DesktopIfNil(data->AbsoluteIdList()), kIconSmall);
}

void TQsCustomShellCombo::ItemDeleted(int index) {
    // Removing the matching data keeps later entries aligned with data_ after the items shift
    // down.
    if (index >= 0 && index < static_cast<int>(data_.size())) data_.erase(data_.begin() + index);
}

void TQsCustomShellCombo::showPopup() {
    // The count must be set before the base class opens the popup.
    if (autoDropDownCount_) setMaxVisibleItems(ItemsFitting());
    TQsCustomImageComboBox::showPopup();
    // Placement runs after the base class has positioned the popup, so it can override that
    // position.
    PlacePopup();
}

TQsCustomShellCombo::TPopupRoom TQsCustomShellCombo::PopupRoom() const {
    const QScreen* shown = screen();
    if (!shown) return {};
    const QRect area = shown->availableGeometry();
    // For example, with an available area spanning rows 0 to 1079 and a 30-pixel combo at y 900:
    // below is 1080 - 930 = 150, above is 900.
    return {area.bottom() + 1 - mapToGlobal(QPoint(0, height())).y(), mapToGlobal(QPoint(0, 0)).y() - area.top()};
}

void TQsCustomShellCombo::PlacePopup() {
    QWidget* popup = view()->window();
    // When the view shares the combo's window there is no separate popup to move.
    if (popup == window() || !screen()) return;
    // Styles that centre the list on the selected entry open it over the combo for a deep
    // folder, over whatever lies above it: it opens below the combo instead, or above it when
    // it does not fit below and there is more room above.
    const TPopupRoom room = PopupRoom();
    // The part of the popup's height that is not viewport, such as its frame.
    const int frame = popup->height() - view()->viewport()->height();
    const int wanted = std::min(ItemCount(), maxVisibleItems()) * ItemHeight() + frame;
    // Continuing the example: 20 entries, at most 10 visible, items 20 pixels high and a 2-pixel
    // frame make wanted 202. That is more than 150 below, and above has 900, so the list goes
    // above. Its height is 202 and its top is 900 - 202 = 698.
    const bool above = wanted > room.below && room.above > room.below;
    const int listHeight = std::max(0, std::min(above ? room.above : room.below, wanted));
    const int top = above ? mapToGlobal(QPoint(0, 0)).y() - listHeight : mapToGlobal(QPoint(0, height())).y();
    popup->setGeometry(popup->x(), top, popup->width(), listHeight);
    // Keeps the selected entry in view after the height changes.
    view()->scrollTo(view()->currentIndex());
}

int TQsCustomShellCombo::ItemsFitting() const {
    if (!screen()) return maxVisibleItems();
    // With 150 below, 900 above and items 20 pixels high, this gives (900 - 2) / 20 = 44. Both
    // max(1, ...) calls keep the count and divisor above zero.
    const TPopupRoom room = PopupRoom();
    // Two pixels go to the list's frame.
    return std::max(1, (std::max(room.below, room.above) - 2) / std::max(1, ItemHeight()));
}

const TQsShellComboData* TQsCustomShellCombo::GetComboData(int index) const {
    return index >= 0 && index < static_cast<int>(data_.size()) ? data_[static_cast<size_t>(index)].get() : nullptr;
}

void TQsCustomShellCombo::ChooseItem(int index) {
    // An entry for a folder removed since the entries were made leads to the nearest one left.
    const TQsShellComboData* data = GetComboData(index);
    if (data) folder_.SetIdList(ShellNearestBindableIdList(data->AbsoluteIdList()));
}

void TQsCustomShellCombo::GoUp(int levels) {
    const int selected = currentIndex();
    if (selected < 0) return;
    // For example, a selected entry at indent 3 with levels 1 gives threshold 3. The walk stops at
    // the first earlier entry indented below 3, its parent. Levels 2 reaches the grandparent, and
    // index 0 (the desktop) ends the walk.
    const int threshold = ItemOf(selected).IndentLevel - levels + 1;
    int index = selected;
    while (index > 0 && ItemOf(index).IndentLevel >= threshold) --index;
    // Going through ChooseItem falls back to the nearest bindable folder when that entry's folder
    // is gone.
    if (index != selected) ChooseItem(index);
}

TQsShellCombo::TQsShellCombo(QWidget* parent) : TQsCustomShellCombo(parent) { setObjectName("TQsShellCombo"); }

}  // namespace vantrel
