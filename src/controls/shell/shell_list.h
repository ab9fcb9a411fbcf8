#pragma once
// The shell list: the contents of one folder in a framed report list, filtered, sorted by the
// folder's own comparison and kept current by watching the folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include <QPointer>
#include <QTimer>

#include "controls/shell/device_change_handler.h"
#include "controls/shell/shell_file_filter.h"
#include "controls/shell/shell_list_data.h"
#include "controls/shell/shell_option_set.h"
#include "controls/views/custom_list_view.h"
#include "controls/views/drag_auto_scroll.h"
#include "controls/views/drop_highlight.h"

namespace vantrel {

class TChangeHandlerThread;
class TShellContextMenu;
class TShellDataObject;
class TQsCustomShellTree;

enum class TQsShellListOption : uint16_t {
    sloAutoFill, sloNonFilesystemAncestors, sloDesignInteractive, sloDefaultKeyHandling, sloContextMenus,
    sloDontChangeFolder, sloDontGoBelowBase, sloDynamicRefresh, sloHideFoldersWhenLinkedToTree, sloOleDrag,
    sloOleDrop, sloFolderContextMenu, sloShowHidden, sloFilesCanBeFolders
};

using TQsShellListOptions = TQsShellOptionSet<TQsShellListOption, 0x3E9B>;

class TQsCustomShellList : public TQsCustomListView, public TQsShellListDataOwner, public TDeviceChangeSubscriber {
    Q_OBJECT
public:
    // The notice the folder watcher posts.
    static constexpr int kFolderChangeMessage = 0x465;
    // Posted when the window first shows: fills a list that no folder was given yet.
    static constexpr int kFillIfEmptyMessage = 0x467;
    static constexpr int kUnfocusedChangeDelay = 2000;
    static constexpr int kFocusedChangeDelay = 400;

    explicit TQsCustomShellList(QWidget* parent = nullptr);
    ~TQsCustomShellList() override;

    // The listed folder as an absolute list (nil and empty both stand for the desktop); setting
    // it refills the list.
    const TIdList& Folder() const { return folderIdList_; }
    void SetFolder(const TIdList& absoluteIdList);
    TQsShellListOptions Options() const { return options_; }
    void SetOptions(TQsShellListOptions options);
    const QString& FileFilter() const { return filter_.Text(); }
    // Patterns split at ";", e.g. "*.png;*.jpg"; refills when sloAutoFill is set.
    void SetFileFilter(const QString& filter);
    const QStringList& FilterPatterns() const { return filter_.Patterns(); }

    // Rebuilds the list from the folder.
    void FillList();
    // Merges the folder's present contents into the list: vanished items go, new ones come.
    void RefreshItems();
    // Moves the listed folder up so many levels (not above the desktop), and on to the nearest
    // folder above that is still there when that one is gone.
    void GoUp(int levels);
    // Opens the item: a folder is listed, a file is opened by the desktop.
    void OpenItem(int index);
    // Opens the selected items at once, or the selected one as OpenItem does.
    void OpenSelection();
    // The copy, move and link effects every selected item allows; none without a selection.
    uint32_t GetSelectionEffects() const;

    // The data of the selected (current) item, or of the item at index; null when there is none.
    TQsShellListData* GetSelectedData() const;
    TQsShellListData* GetListData(int index) const;

    // Signed, 1-based sort column; negative sorts descending.
    int SortColumn() const { return sortColumn_; }
    void SetSortColumn(int column);
    void ColumnClick(int column) override;

    // The tree whose selection the list follows; set by the tree. With
    // sloHideFoldersWhenLinkedToTree its folders are left to the tree.
    TQsCustomShellTree* ShellTree() const;
    void LinkTree(TQsCustomShellTree* tree);
    // Whether the list shows no folders because its tree shows them.
    bool LeavesFoldersToTree() const;

    const QTimer& ChangeTimer() const { return changeTimer_; }
    // The folder item a drag now over the list would drop into; invalid when none is.
    const QPersistentModelIndex& DropHighlightIndex() const { return dropHighlight_.Index(); }

    // Drags the selected items out, started with the left (0) or the right (1) button.
    void DoOleDrag(int button);

    const TShellFolder& ListFolder() const override { return *folder_; }
    bool FilesCanBeFolders() const override {
        return options_.Contains(TQsShellListOption::sloFilesCanBeFolders);
    }
    // A mount or unmount refills the computer folder, which lists the mounts.
    void DeviceChanged(TQsDeviceChangeHandler& sender, TDeviceChangeMessage& message) override;

    // Asked for every item that passed the attribute and filter tests; false leaves it out.
    std::function<bool(const TIdList& relativeIdList, uint32_t attributes)> OnAddItem;
    std::function<void()> OnFillStart;
    std::function<void()> OnFillComplete;
    std::function<void()> OnFolderChanged;
    // Asked before an item carrying list data is removed.
    std::function<void(int index, const TQsShellListData& data)> OnDeleteItem;
    // Asked before files are opened; setting handled opens none.
    std::function<void(bool& handled)> OnDblClickOpen;
    // The help text of the highlighted entry of the shell context menu.
    std::function<void(const QString& hint)> OnPopupHint;

signals:
    // The listed folder changed, by the user or by a call.
    void FolderMoved();

protected:
    bool event(QEvent* event) override;
    // With sloAutoFill, a list shown without a folder lists the desktop.
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    // The folder item under a drag shows selected.
    void DecorateItem(QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Runs the refresh asked for during the rename once the edit ends.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // With sloContextMenus, the shell's menu of the selected items replaces the control's own.
    void ItemContextMenu(QPoint pos, QMenu*& menu) override;
    // Runs the drag loop of a drag out of this list; answers the effect the drop had.
    virtual uint32_t ExecuteDrag(const TShellDataObject& data, uint32_t allowedEffects);

private:
    // What a refresh asked for while the list was busy will do once it is not.
    enum class TPendingRefresh { None, Merge, Fill };

    // Renaming, dragging out and an open context menu: refreshes wait until they end.
    bool Busy() const;
    void RunDeferredRefresh();
    // Whether the point lies on the list's own background while a drag out of this list runs.
    bool OverOwnBackground(QPoint viewportPoint) const;
    // The folder item under the point; invalid over a file or the background.
    QModelIndex DropItemAt(QPoint viewportPoint) const;
    // The folder a drop at the point lands in: the folder item under it, else the listed folder.
    TIdList DropFolderAt(QPoint viewportPoint) const;
    // Answers a drag over the list and highlights the folder item it would drop into.
    void AnswerDragAt(QDragMoveEvent& event);
    // The effect of dropping the data at the point; kDropEffectNone when it cannot land there.
    uint32_t DropEffectAt(const QDropEvent& event) const;
    bool IncludeItem(const TIdList& relativeIdList, uint32_t attributes) const;
    TQsListItem MakeItem(TIdList relativeIdList, uint32_t attributes);
    void FetchItem(TQsListItem& item) const;
    bool RenameItem(int index, const QString& name);
    void SetupColumns();
    int ModifiedTextWidth() const;
    void SaveColumnWidths() const;
    void SortItems();
    std::vector<TIdList> EnumerateFolder() const;
    void StartWatching();
    void ChangeNotice();
    void ChangeTimerFired();
    // Runs a command of the items' context menu on the selected items, refreshing afterwards
    // when asked (clipboard commands change nothing in the folder).
    void RunItemCommand(std::string_view verb, bool refresh);
    // The menu of the selected items, opening folders in the list; null without a selection.
    std::unique_ptr<TShellContextMenu> SelectionMenu(uint32_t flags);
    // Pastes the clipboard's files into the listed folder, then refreshes.
    void PasteIntoFolder();
    std::vector<TIdList> SelectedRelativeIdLists() const;
    // Tells OnDblClickOpen; answers whether the files may open.
    bool DblClickOpen();
    // Tells OnDeleteItem about the item before it goes.
    void DeletingItem(int index);

    TIdList folderIdList_;
    std::shared_ptr<TShellFolder> folder_;
    TQsShellListOptions options_;
    TQsShellFileFilter filter_;
    QPointer<TQsCustomShellTree> shellTree_;
    std::unordered_map<qint64, std::unique_ptr<TQsShellListData>> data_;
    qint64 nextDataKey_ = 1;
    int sortColumn_ = 1;
    bool ignoreNextChange_ = false;
    // Set while this list is the source of a drag: refreshes wait until it ends.
    bool dragging_ = false;
    bool rightButtonDrag_ = false;
    bool menuShown_ = false;
    TPendingRefresh pendingRefresh_ = TPendingRefresh::None;
    bool lastFolderWasFileSystem_ = false;
    QTimer changeTimer_;
    std::unique_ptr<TChangeHandlerThread> watcher_;
    TDragAutoScroll autoScroll_;
    TDropHighlight dropHighlight_{[this] { ItemView().viewport()->update(); }};
};

class TQsShellList : public TQsCustomShellList {
    Q_OBJECT
public:
    explicit TQsShellList(QWidget* parent = nullptr);
};

}  // namespace vantrel
