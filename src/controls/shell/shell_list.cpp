/*
 * A list view showing the items of one shell folder. Per-row TQsShellListData lives in data_,
 * keyed by a number stored in each row's Data field. FillList rebuilds every row from the folder's
 * enumeration, while RefreshItems merges, dropping rows whose id lists vanished and adding new
 * ones. During a drag, a context menu or a rename (Busy), refreshes are only recorded in
 * pendingRefresh_ and are run later by RunDeferredRefresh. A watcher thread posts folder-change
 * events that restart a single-shot timer, whose timeout merges the changes. Drops go to the
 * folder item under the cursor, or else to the listed folder.
 */
#include "controls/shell/shell_list.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScopeGuard>

#include "controls/shell/change_handler_thread.h"
#include "controls/shell/directory_columns.h"
#include "controls/shell/folder_drop_target.h"
#include "controls/shell/shell_context_menu.h"
#include "controls/shell/shell_data_object.h"
#include "controls/shell/shell_drag.h"
#include "controls/shell/shell_icons.h"
#include "controls/shell/shell_message_event.h"
#include "controls/shell/shell_namespace.h"
#include "controls/shell/shell_tree.h"
#include "platform/date_time_format.h"
#include "platform/errors.h"
#include "platform/shell/column_width_stream.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

// The attributes the item test asks for: file system, folder, file-system ancestor, removable,
// stream, hidden, share and link.
constexpr uint32_t kItemTestAttributes = 0x724B0000;
// The sub-item columns after Name; FetchItem asks ColumnText for columns 1 to 3.
constexpr int kDetailColumnCount = 3;

struct DefaultColumn {
    const char* caption;
    Qt::Alignment alignment;
};
constexpr DefaultColumn kDefaultColumns[] = {
    {"Name", Qt::AlignLeft}, {"Size", Qt::AlignRight}, {"Type", Qt::AlignLeft}, {"Modified", Qt::AlignLeft}};

// Uses the id list's raw bytes as the map key, so two lists match exactly when their bytes are
// equal.
std::string KeyOf(const TIdList& idList) {
    const auto bytes = idList.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

// The row listing the item, found by its id list; -1 when it is no longer listed.
int RowOfItem(const TQsCustomShellList& list, const TIdList& relativeIdList) {
    // A linear scan, comparing the id list of each row with the one asked for.
    for (int row = 0; row < list.Items().Count(); ++row) {
        const TQsShellListData* data = list.GetListData(row);
        if (data && data->RelativeIdList() == relativeIdList) return row;
    }
    return -1;
}

}  // namespace

TQsCustomShellList::TQsCustomShellList(QWidget* parent) : TQsCustomListView(parent) {
    setObjectName("TQsCustomShellList");
    SetStretchLastColumn(false);
    SetSortOnColumnClick(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are filled lazily: FetchItem supplies the caption, sub-items and icons when the view
    // first needs a row.
    Items().SetFetchItem([this](TQsListItem& item) { FetchItem(item); });
    Items().SetEditItem([this](int index, const QString& name) { return RenameItem(index, name); });
    // Because the timer is single-shot and ChangeNotice restarts it, a burst of notices ends in
    // one merge.
    changeTimer_.setSingleShot(true);
    connect(&changeTimer_, &QTimer::timeout, this, [this] { RunGuarded([this] { ChangeTimerFired(); }); });
    setAcceptDrops(true);
    setDragEnabled(true);
    viewport()->setAcceptDrops(true);
    connect(this, &QAbstractItemView::activated, this, Guarded([this](const QModelIndex&) { OpenSelection(); }));
    // Registers for device notices; the destructor removes the registration before the list goes
    // away.
    DeviceChangeHandler().Add(this);
}

TQsCustomShellList::~TQsCustomShellList() {
    DeviceChangeHandler().Remove(this);
    // Widths are saved only after SetupColumns has run for some folder.
    if (lastFolderWasFileSystem_) SaveColumnWidths();
}

void TQsCustomShellList::DeviceChanged(TQsDeviceChangeHandler&, TDeviceChangeMessage& message) {
    const bool mountsChanged = message.WParam == kDeviceArrival || message.WParam == kDeviceRemoveComplete;
    // Only the drives folder is refilled, and only when a volume arrives or has been removed.
    if (mountsChanged && ShellFindSpecialFolder(folderIdList_) == kCsidlDrives) FillList();
}

void TQsCustomShellList::SetFolder(const TIdList& absoluteIdList) {
    // Asking for the folder already open does nothing, not even the FolderMoved signal.
    if (absoluteIdList == folderIdList_ && folder_) return;
    TIdList previous = std::exchange(folderIdList_, absoluteIdList);
    try {
        FillList();
    } catch (...) {
        // A folder that cannot be opened leaves the list where it was.
        folderIdList_ = std::move(previous);
        // The error is passed on after the old id list is restored, so the caller sees why the
        // folder could not open.
        throw;
    }
    emit FolderMoved();
    if (OnFolderChanged) OnFolderChanged();
}

void TQsCustomShellList::SetOptions(TQsShellListOptions options) {
    const TQsShellListOptions old = options_;
    options_ = options;
    const auto changed = [&](TQsShellListOption option) { return old.Changed(options, option); };
    if (changed(TQsShellListOption::sloDynamicRefresh)) {
        if (options.Contains(TQsShellListOption::sloDynamicRefresh)) StartWatching();
        else if (watcher_) watcher_->UnwatchAll();
    }
    // A merge against the new enumeration adds items that became visible and removes those no
    // longer listed.
    if (changed(TQsShellListOption::sloShowHidden)) RefreshItems();
    // A merge keeps items that are still there: folders come and go only with a new fill.
    if (changed(TQsShellListOption::sloHideFoldersWhenLinkedToTree) && folder_) FillList();
}

TQsCustomShellTree* TQsCustomShellList::ShellTree() const { return shellTree_; }

bool TQsCustomShellList::LeavesFoldersToTree() const {
    return shellTree_ && options_.Contains(TQsShellListOption::sloHideFoldersWhenLinkedToTree);
}

void TQsCustomShellList::LinkTree(TQsCustomShellTree* tree) {
    if (tree == shellTree_) return;
    shellTree_ = tree;
    if (folder_ && options_.Contains(TQsShellListOption::sloHideFoldersWhenLinkedToTree)) FillList();
}

void TQsCustomShellList::SetFileFilter(const QString& filter) {
    // SetText answers whether the filter changed; only then, and only with auto fill, is the list
    // refilled.
    if (filter_.SetText(filter) && options_.Contains(TQsShellListOption::sloAutoFill)) FillList();
}

std::vector<TIdList> TQsCustomShellList::EnumerateFolder() const {
    uint32_t flags = kEnumFolders | kEnumNonFolders;
    if (options_.Contains(TQsShellListOption::sloShowHidden)) flags |= kEnumIncludeHidden;
    return folder_->EnumObjects(flags);
}

bool TQsCustomShellList::Busy() const {
    // A drag, an open context menu or an open editor holds refreshes back, so rows do not change
    // underneath them.
    return dragging_ || menuShown_ || state() == QAbstractItemView::EditingState;
}

void TQsCustomShellList::RunDeferredRefresh() {
    if (Busy()) return;
    // The pending state is cleared before the refresh runs, so each request runs at most once.
    switch (std::exchange(pendingRefresh_, TPendingRefresh::None)) {
    case TPendingRefresh::Fill: FillList(); break;
    case TPendingRefresh::Merge: RefreshItems(); break;
    case TPendingRefresh::None: break;
    }
}

void TQsCustomShellList::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    TQsCustomListView::closeEditor(editor, hint);
    // The base call has ended the editing state, so a refresh held back during a rename can run
    // now.
    RunGuarded([this] { RunDeferredRefresh(); });
}

void TQsCustomShellList::FillList() {
    if (Busy()) {
        // A fill overwrites any pending merge, since a fill covers everything a merge would do.
        pendingRefresh_ = TPendingRefresh::Fill;
        return;
    }
    std::unique_ptr<TShellFolder> folder = ShellGetFolderFromIdList(folderIdList_);
    // Throwing here leaves folder_ and the rows untouched; SetFolder then restores folderIdList_.
    if (!folder) throw Error("Cannot open the folder \"" + ShellFolderNameForMessage(folderIdList_) + "\".");
    folder_ = std::move(folder);
    if (OnFillStart) OnFillStart();
    SetupColumns();
    filter_.BuildTable(folder_->Path());
    std::vector<TQsListItem> items;
    // Each row is reported to OnDeleteItem, from last to first, before data_ is cleared.
    for (int row = Items().Count() - 1; row >= 0; --row) DeletingItem(row);
    data_.clear();
    for (TIdList& relative : EnumerateFolder()) {
        const uint32_t attributes = folder_->GetAttributesOf(relative, kItemTestAttributes);
        if (IncludeItem(relative, attributes)) items.push_back(MakeItem(std::move(relative), attributes));
    }
    filter_.FreeTable();
    Items().Assign(std::move(items));
    SortItems();
    // Puts the current index on the first row without selecting it.
    if (Items().Count() > 0) selectionModel()->setCurrentIndex(Items().index(0, 0), QItemSelectionModel::NoUpdate);
    if (OnFillComplete) OnFillComplete();
    // Watching restarts after every fill, so the watched path follows the folder.
    if (options_.Contains(TQsShellListOption::sloDynamicRefresh)) StartWatching();
}

void TQsCustomShellList::RefreshItems() {
    if (!folder_) return;
    if (Busy()) {
        // A pending fill is kept rather than downgraded to a merge.
        if (pendingRefresh_ == TPendingRefresh::None) pendingRefresh_ = TPendingRefresh::Merge;
        return;
    }
    // An empty list has nothing to merge against, so it is filled anew, which also sets up the
    // columns.
    if (Items().Count() == 0) {
        FillList();
        return;
    }
    if (OnFillStart) OnFillStart();
    filter_.BuildTable(folder_->Path());
    // Every listed row starts out as vanished. Each enumerated id list found is erased, and one
    // with no entry is new.
    std::map<std::string, int> vanished;
    for (int row = 0; row < Items().Count(); ++row) {
        if (const TQsShellListData* data = GetListData(row)) vanished.emplace(KeyOf(data->RelativeIdList()), row);
    }
    std::vector<TIdList> added;
    for (TIdList& relative : EnumerateFolder()) {
        if (vanished.erase(KeyOf(relative)) == 0) added.push_back(std::move(relative));
    }
    std::vector<int> rows;
    for (const auto& [key, row] : vanished) rows.push_back(row);
    // Rows are removed from the highest number down, so the lower row numbers stay valid.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows) {
        DeletingItem(row);
        // The row's data is freed through its key before the row itself is removed.
        data_.erase(Items().MutableItem(row).Data);
        Items().Remove(row);
    }
    for (TIdList& relative : added) {
        const uint32_t attributes = folder_->GetAttributesOf(relative, kItemTestAttributes);
        if (IncludeItem(relative, attributes)) Items().Add(MakeItem(std::move(relative), attributes));
    }
    filter_.FreeTable();
    // Removals keep the existing order, so only additions need a sort.
    if (!added.empty()) SortItems();
    if (OnFillComplete) OnFillComplete();
}

bool TQsCustomShellList::IncludeItem(const TIdList& relativeIdList, uint32_t attributes) const {
    // Without this option, items that are neither in the file system nor its ancestors are left
    // out.
    if (!options_.Contains(TQsShellListOption::sloNonFilesystemAncestors) &&
        (attributes & (kAttrFileSystem | kAttrFileSysAncestor)) == 0)
        return false;
    const bool isFolder = ItemIsFolder(attributes, FilesCanBeFolders());
    if (isFolder && LeavesFoldersToTree()) return false;
    const std::filesystem::path parsingName = folder_->PathOf(relativeIdList);
    // The filter sees the file name of the item's path; an item without a path gives an empty
    // name.
    if (!filter_.Matches(parsingName.filename().string(), isFolder)) return false;
    return !OnAddItem || OnAddItem(relativeIdList, attributes);
}

TQsListItem TQsCustomShellList::MakeItem(TIdList relativeIdList, uint32_t attributes) {
    auto data = std::make_unique<TQsShellListData>(*this);
    data->SetRelativeIdList(std::move(relativeIdList));
    TQsListItem item;
    item.Fetched = false;
    item.Ghosted = (attributes & kAttrHidden) != 0;
    // Keys come from a counter that only counts up, so a key freed by a removed row is not handed
    // out again.
    item.Data = nextDataKey_++;
    data_.emplace(item.Data, std::move(data));
    return item;
}

void TQsCustomShellList::FetchItem(TQsListItem& item) const {
    const auto found = data_.find(item.Data);
    // A row whose data is gone keeps whatever texts it already had.
    if (found == data_.end()) return;
    const TQsShellListData& data = *found->second;
    item.Caption = QString::fromStdString(data.DisplayName());
    item.SubItems.clear();
    for (int column = 1; column <= kDetailColumnCount; ++column)
        item.SubItems << QString::fromStdString(data.ColumnText(column));
    // Both sizes, for the report and the icon styles.
    const TIdList& idList = data.AbsoluteIdList();
    const int overlay = ShellOverlayOf(data.Attributes());
    item.Icon = QIcon(ShellIconWithOverlay(ShellGetIconIndex(idList, kIconSmall), overlay, TShellIconSize::Small));
    // The small icon is set first and the large pixmap added, so the same QIcon serves report and
    // icon styles.
    item.Icon.addPixmap(ShellIconWithOverlay(ShellGetIconIndex(idList, 0), overlay, TShellIconSize::Large));
}

bool TQsCustomShellList::RenameItem(int index, const QString& name) {
    TQsShellListData* data = GetListData(index);
    if (!data) return false;
    return RunGuarded([&] {
        const std::string newName = name.toStdString();
        // An unchanged name is not a rename and leaves the file system alone.
        if (newName == data->DisplayName()) return;
        // This makes ChangeNotice skip the next folder-change notice, the one this rename causes
        // when the folder is watched. A failed rename clears the flag again.
        ignoreNextChange_ = true;
        try {
            data->SetRelativeIdList(folder_->SetNameOf(data->RelativeIdList(), newName));
        } catch (...) {
            ignoreNextChange_ = false;
            throw;
        }
        // Marking the row unfetched makes the view read its new name and texts through FetchItem.
        Items().MutableItem(index).Fetched = false;
    });
}

// The built-in width of the Modified column was made for a smaller font than today's desktops
// use: it grows to show a whole date and time in the list's font.
int TQsCustomShellList::ModifiedTextWidth() const {
    constexpr int kCellPadding = 16;
    // The current date and time are measured in the list's font, plus padding for the cell
    // margins.
    return fontMetrics().horizontalAdvance(QString::fromStdString(DateToStr() + " " + TimeToStr())) + kCellPadding;
}

void TQsCustomShellList::SetupColumns() {
    // The previous folder's widths are saved before the columns are replaced.
    if (Items().columnCount() > 0 && lastFolderWasFileSystem_) SaveColumnWidths();
    std::vector<TQsListColumn> columns;
    TDirectoryColumnWidths defaultWidths = DirectoryColumnWidths();
    // Only the built-in defaults get the Modified width raised, and std::max never narrows it.
    if (defaultWidths == kDefaultDirectoryColumnWidths) defaultWidths[3] = std::max(defaultWidths[3], ModifiedTextWidth());
    for (size_t column = 0; column < std::size(kDefaultColumns); ++column) {
        const DefaultColumn& info = kDefaultColumns[column];
        columns.push_back(TQsListColumn{info.caption, defaultWidths[column], info.alignment});
    }
    const auto widths = ReadColumnWidths(SharedColumnWidthStream(), static_cast<int>(columns.size()));
    // Stored widths override the defaults for as many columns as the stream yields.
    for (size_t column = 0; column < widths.size(); ++column) columns[column].Width = widths[column];
    SetColumns(std::move(columns));
    lastFolderWasFileSystem_ = true;
    // sortColumn_ is the 1-based column, negative for descending; a magnitude beyond the column
    // count falls back to 1, Name ascending.
    if (std::abs(sortColumn_) > Items().columnCount()) sortColumn_ = 1;
    SetSortColumn(sortColumn_);
}

void TQsCustomShellList::SaveColumnWidths() const {
    std::vector<int32_t> widths;
    for (int column = 0; column < Items().columnCount(); ++column) widths.push_back(ColumnWidth(column));
    SharedColumnWidthStream() = WriteColumnWidths(widths);
}

void TQsCustomShellList::SetSortColumn(int column) {
    // Header columns are 0-based, so +3 and -3 both mark column 2, Type, with the sign choosing
    // the direction.
    Header().SetSortIndicatorColumn(std::abs(column) - 1);
    Header().SetSortIndicatorDirection(column >= 0 ? TQsSortDirection::sdAscending : TQsSortDirection::sdDescending);
    sortColumn_ = column;
    SortItems();
}

// Clicking the sorted column flips its direction: clicking column 1 while sorted by +2 gives -2.
// Any other column sorts ascending.
void TQsCustomShellList::ColumnClick(int column) { SetSortColumn(sortColumn_ == column + 1 ? -(column + 1) : column + 1); }

void TQsCustomShellList::SortItems() {
    if (!folder_ || Items().Count() < 2) return;
    if (sortColumn_ == 0) {
        Items().Sort([this](const TQsListItem& a, const TQsListItem& b) { return CompareItems(a, b, 0); });
        return;
    }
    // The value is clamped to the four TShellColumn values, so a magnitude of 4 sorts by Modified.
    const auto column = static_cast<TShellColumn>(std::clamp(std::abs(sortColumn_) - 1, 0, 3));
    const int sign = sortColumn_ < 0 ? -1 : 1;
    // The batch lets the folder keep what it read of each item for the whole sort, and ends when
    // SortItems returns.
    const TShellCompareBatch batch(*folder_);
    Items().Sort([&](const TQsListItem& a, const TQsListItem& b) {
        const auto first = data_.find(a.Data), second = data_.find(b.Data);
        // A row without data compares equal to everything.
        if (first == data_.end() || second == data_.end()) return 0;
        return sign * folder_->CompareIDs(column, first->second->RelativeIdList(), second->second->RelativeIdList());
    });
}

void TQsCustomShellList::GoUp(int levels) {
    // Nothing lies above the desktop, which a nil folder stands for too.
    if (options_.Contains(TQsShellListOption::sloDontChangeFolder) || folderIdList_.Count() == 0 || levels < 1) return;
    std::vector<std::string> names = folderIdList_.Names();
    // More levels than names stops at the desktop: going up 5 levels from a list of 3 names leaves
    // 0 names.
    names.resize(names.size() - std::min(names.size(), static_cast<size_t>(levels)));
    SetFolder(ShellNearestBindableIdList(TIdList::FromNames(names)));
}

void TQsCustomShellList::OpenItem(int index) {
    const TQsShellListData* data = GetListData(index);
    if (!data) return;
    if (changeTimer_.isActive()) {
        // The pending refresh frees the items it drops and moves the others.
        const TIdList item = data->RelativeIdList();
        ChangeTimerFired();
        // After the merge the row is found again by its id list; if the item was removed, nothing
        // opens.
        data = GetListData(RowOfItem(*this, item));
        if (!data) return;
    }
    if (data->IsFolder()) {
        if (!options_.Contains(TQsShellListOption::sloDontChangeFolder)) SetFolder(data->AbsoluteIdList());
        return;
    }
    if (!DblClickOpen()) return;
    // A non-folder item is opened by the shell's "open" verb on a one-item context menu.
    auto menu = CreateItemContextMenu(this, folder_, {data->RelativeIdList()});
    InvokeItemCommand(*menu, "open");
}

void TQsCustomShellList::OpenSelection() {
    // One item: OpenItem runs the pending refresh and finds the item again by its id list.
    if (SelectedRelativeIdLists().size() < 2) {
        // With one item or none selected, the current row is opened even when it is not selected;
        // an invalid row finds no data.
        OpenItem(currentIndex().row());
        return;
    }
    // With several items, the pending merge runs first so the menu is built from current rows.
    if (changeTimer_.isActive()) ChangeTimerFired();
    if (DblClickOpen()) RunItemCommand("open", false);
}

bool TQsCustomShellList::DblClickOpen() {
    bool handled = false;
    // A handler that sets handled stops the shell open.
    if (OnDblClickOpen) OnDblClickOpen(handled);
    return !handled;
}

void TQsCustomShellList::DeletingItem(int index) {
    if (const TQsShellListData* data = GetListData(index); data && OnDeleteItem) OnDeleteItem(index, *data);
}

uint32_t TQsCustomShellList::GetSelectionEffects() const {
    constexpr uint32_t kEffects = kDropEffectCopy | kDropEffectMove | kDropEffectLink;
    uint32_t effects = kEffects;
    bool any = false;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        if (const TQsShellListData* data = GetListData(index.row())) {
            // The mask keeps an effect bit only if every selected item's attributes have that bit
            // too.
            effects &= data->Attributes();
            any = true;
        }
    }
    return any ? effects : kDropEffectNone;
}

TQsShellListData* TQsCustomShellList::GetSelectedData() const {
    const QModelIndex current = currentIndex();
    // A current row counts only when it is also selected.
    if (!current.isValid() || !selectionModel()->isRowSelected(current.row(), {})) return nullptr;
    return GetListData(current.row());
}

TQsShellListData* TQsCustomShellList::GetListData(int index) const {
    if (index < 0 || index >= Items().Count()) return nullptr;
    const auto found = data_.find(const_cast<TQsCustomShellList*>(this)->Items().MutableItem(index).Data);
    return found == data_.end() ? nullptr : found->second.get();
}

std::vector<TIdList> TQsCustomShellList::SelectedRelativeIdLists() const {
    std::vector<TIdList> lists;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        if (const TQsShellListData* data = GetListData(index.row())) lists.push_back(data->RelativeIdList());
    }
    return lists;
}

std::unique_ptr<TShellContextMenu> TQsCustomShellList::SelectionMenu(uint32_t flags) {
    std::vector<TIdList> items = SelectedRelativeIdLists();
    if (items.empty() || !folder_) return nullptr;
    auto menu = CreateItemContextMenu(this, folder_, std::move(items), kFirstShellCommandId, flags);
    // Folder-opening commands from the menu move this list to that folder.
    menu->OnOpenFolder = [this](const TIdList& folder) { SetFolder(folder); };
    return menu;
}

void TQsCustomShellList::RunItemCommand(std::string_view verb, bool refresh) {
    const std::unique_ptr<TShellContextMenu> menu = SelectionMenu(kCmfExplore);
    if (!menu) return;
    if (refresh) menu->OnCommandDone = [this] { RefreshItems(); };
    InvokeItemCommand(*menu, verb);
}

void TQsCustomShellList::PasteIntoFolder() {
    if (const std::unique_ptr<TShellContextMenu> menu = CreateFolderContextMenu(this, folderIdList_))
        InvokeItemCommand(*menu, "paste");
    // The merge runs even when no folder menu could be made.
    RefreshItems();
}

void TQsCustomShellList::ItemContextMenu(QPoint pos, QMenu*& menu) {
    if (!options_.Contains(TQsShellListOption::sloContextMenus) || dragging_) return;
    menu = nullptr;
    const TQsShellListData* focused = GetListData(currentIndex().row());
    const bool renamable = focused && !focused->GetPathName().empty();
    // Rename is offered only when the focused item has a path name.
    const std::unique_ptr<TShellContextMenu> shellMenu = SelectionMenu(kCmfExplore | (renamable ? kCmfCanRename : 0));
    if (!shellMenu) return;
    shellMenu->OnCommandDone = [this] { RefreshItems(); };
    menuShown_ = true;
    {
        // The guard clears menuShown_ however the menu returns, including by exception, so the
        // deferred refresh below can run.
        const auto menuCloses = qScopeGuard([this] { menuShown_ = false; });
        TrackContextMenu(*shellMenu, mapToGlobal(pos), [this] { edit(currentIndex().siblingAtColumn(0)); },
                         OnPopupHint);
    }
    RunDeferredRefresh();
}

void TQsCustomShellList::StartWatching() {
    // Notices still pending belong to the previous folder and are dropped.
    changeTimer_.stop();
    if (watcher_) watcher_->UnwatchAll();
    else watcher_ = std::make_unique<TChangeHandlerThread>(this, kFolderChangeMessage);
    // A folder without a file-system path is not watched.
    if (!folder_ || folder_->Path().empty()) return;
    int slot = -1;
    watcher_->WatchFolder(folder_->Path().string(), kNotifyFileName | kNotifyDirName, false, slot);
}

void TQsCustomShellList::ChangeNotice() {
    if (ignoreNextChange_) {
        ignoreNextChange_ = false;
        return;
    }
    // The merge waits kFocusedChangeDelay or kUnfocusedChangeDelay, depending on whether the list
    // has focus.
    changeTimer_.start(hasFocus() ? kFocusedChangeDelay : kUnfocusedChangeDelay);
}

void TQsCustomShellList::ChangeTimerFired() {
    changeTimer_.stop();
    RefreshItems();
}

bool TQsCustomShellList::event(QEvent* event) {
    if (event->type() == static_cast<QEvent::Type>(kFolderChangeMessage)) {
        ChangeNotice();
        return true;
    }
    if (event->type() == static_cast<QEvent::Type>(kFillIfEmptyMessage)) {
        // The owner may have listed a folder since the window showed.
        if (!folder_) RunGuarded([this] { FillList(); });
        return true;
    }
    return TQsCustomListView::event(event);
}

void TQsCustomShellList::showEvent(QShowEvent* event) {
    TQsCustomListView::showEvent(event);
    // The fill is posted rather than run here, so showing completes first.
    if (!folder_ && options_.Contains(TQsShellListOption::sloAutoFill))
        QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kFillIfEmptyMessage)));
}

void TQsCustomShellList::keyPressEvent(QKeyEvent* event) {
    if (!options_.Contains(TQsShellListOption::sloDefaultKeyHandling) ||
        state() == QAbstractItemView::EditingState) {
        TQsCustomListView::keyPressEvent(event);
        return;
    }
    const bool control = event->modifiers() == Qt::ControlModifier;
    // Keypad keys count as unmodified, so the keypad Enter opens too.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    bool handled = true;
    RunGuarded([&] {
        // Backspace goes up, Return or Enter opens, F2 renames, F5 refills, Delete deletes and
        // refreshes, and Ctrl+V, C and X paste, copy and cut.
        if (plain && event->key() == Qt::Key_Backspace) GoUp(1);
        else if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) OpenSelection();
        else if (plain && event->key() == Qt::Key_F2) edit(currentIndex().siblingAtColumn(0), AllEditTriggers, event);
        else if (plain && event->key() == Qt::Key_F5) FillList();
        else if ((plain || event->modifiers() == Qt::ShiftModifier) && event->key() == Qt::Key_Delete)
            RunItemCommand("delete", true);
        else if (control && event->key() == Qt::Key_V) PasteIntoFolder();
        else if (control && event->key() == Qt::Key_C) RunItemCommand("copy", false);
        else if (control && event->key() == Qt::Key_X) RunItemCommand("cut", false);
        else handled = false;
    });
    if (!handled) TQsCustomListView::keyPressEvent(event);
}

QModelIndex TQsCustomShellList::DropItemAt(QPoint viewportPoint) const {
    const QModelIndex index = indexAt(viewportPoint);
    const TQsShellListData* data = index.isValid() ? GetListData(index.row()) : nullptr;
    // Only rows of folder items are drop targets.
    return data && data->IsFolder() ? index : QModelIndex();
}

TIdList TQsCustomShellList::DropFolderAt(QPoint viewportPoint) const {
    const QModelIndex item = DropItemAt(viewportPoint);
    // Off a folder row, the drop goes to the listed folder itself.
    return item.isValid() ? GetListData(item.row())->AbsoluteIdList() : folderIdList_;
}

bool TQsCustomShellList::OverOwnBackground(QPoint viewportPoint) const {
    return dragging_ && !indexAt(viewportPoint).isValid();
}

uint32_t TQsCustomShellList::DropEffectAt(const QDropEvent& event) const {
    if (!options_.Contains(TQsShellListOption::sloOleDrop)) return kDropEffectNone;
    // Items dropped back where they lie: only a right-button drag may go on, as a copy.
    if (OverOwnBackground(event.position().toPoint())) return rightButtonDrag_ ? kDropEffectCopy : kDropEffectNone;
    const std::unique_ptr<TFolderDropTarget> target = GetFolderDropTarget(DropFolderAt(event.position().toPoint()));
    if (!target) return kDropEffectNone;
    uint32_t effect = DropEffectsOf(event.possibleActions());
    // effect starts as every action the source offers and is handed to the target's DragEnter; its
    // value afterwards is the answer.
    target->DragEnter(*event.mimeData(), KeyStateOf(event.buttons(), event.modifiers()), event.position().toPoint(),
                      effect);
    return effect;
}

void TQsCustomShellList::AnswerDragAt(QDragMoveEvent& event) {
    const uint32_t effect = DropEffectAt(event);
    // A row is highlighted only when the drop would do something there.
    dropHighlight_.Set(effect == kDropEffectNone ? QModelIndex() : DropItemAt(event.position().toPoint()));
    AnswerDrag(event, effect);
}

void TQsCustomShellList::dragEnterEvent(QDragEnterEvent* event) {
    autoScroll_.Enter(TDragAutoScroll::Now());
    RunGuarded([&] { AnswerDragAt(*event); });
}

void TQsCustomShellList::dragMoveEvent(QDragMoveEvent* event) {
    autoScroll_.DragOver(ItemView(), event->position().toPoint(), TDragAutoScroll::Now());
    RunGuarded([&] { AnswerDragAt(*event); });
}

void TQsCustomShellList::dragLeaveEvent(QDragLeaveEvent* event) {
    dropHighlight_.Clear();
    TQsCustomListView::dragLeaveEvent(event);
}

void TQsCustomShellList::DecorateItem(QStyleOptionViewItem& option, const QModelIndex& index) const {
    dropHighlight_.Decorate(option, index);
}

void TQsCustomShellList::dropEvent(QDropEvent* event) {
    // The highlight goes before any outcome, since the drag is over either way.
    dropHighlight_.Clear();
    RunGuarded([&] {
        const QPoint point = event->position().toPoint();
        uint32_t effect = DropEffectsOf(event->possibleActions());
        if (OverOwnBackground(point)) {
            // Own items dropped on the own background are refused for a left drag; a right drag
            // may copy them but never move them.
            if (!rightButtonDrag_) return event->ignore();
            effect &= ~kDropEffectMove;
        }
        const std::unique_ptr<TFolderDropTarget> target = GetFolderDropTarget(DropFolderAt(point));
        if (!target || !options_.Contains(TQsShellListOption::sloOleDrop)) return event->ignore();
        const uint32_t keyState = KeyStateOf(event->buttons(), event->modifiers());
        target->Drop(*event->mimeData(), keyState, point, effect);
        event->setDropAction(DropActionOf(effect));
        event->accept();
        // The listed items are merged afterwards, since the drop may have changed the folder.
        RefreshItems();
    });
}

void TQsCustomShellList::startDrag(Qt::DropActions) {
    // 1 stands for a right-button drag, 0 for any other.
    RunGuarded([&] { DoOleDrag((QGuiApplication::mouseButtons() & Qt::RightButton) ? 1 : 0); });
}

void TQsCustomShellList::DoOleDrag(int button) {
    std::vector<TIdList> items = SelectedRelativeIdLists();
    if (items.empty() || !folder_ || !options_.Contains(TQsShellListOption::sloOleDrag)) return;
    const TShellDataObject data(*folder_, items);
    dragging_ = true;
    rightButtonDrag_ = button == 1;
    uint32_t effect = kDropEffectNone;
    {
        // The guard clears dragging_ even when the drag throws, before any deferred refresh is
        // tried.
        const auto dragEnds = qScopeGuard([this] { dragging_ = false; });
        effect = ExecuteDrag(data, GetSelectionEffects());
    }
    // A drop changed something; without one, only a refresh asked for meanwhile runs.
    if (effect != kDropEffectNone && pendingRefresh_ == TPendingRefresh::None) pendingRefresh_ = TPendingRefresh::Merge;
    // The refresh runs here because Busy held it back while dragging_ was set.
    RunDeferredRefresh();
}

uint32_t TQsCustomShellList::ExecuteDrag(const TShellDataObject& data, uint32_t allowedEffects) {
    return StartShellDrag(this, data, allowedEffects);
}

TQsShellList::TQsShellList(QWidget* parent) : TQsCustomShellList(parent) { setObjectName("TQsShellList"); }

}  // namespace vantrel
