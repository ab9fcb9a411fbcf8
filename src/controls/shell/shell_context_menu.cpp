/*
 * Builds a context menu for shell items from a fixed command table. Each command has an offset
 * from the first id, a verb, a caption, help text, a shortcut, a test on the items' shared
 * attributes, count and flags, and a member to run. Build adds Open, the Send To submenu, then the
 * rest, noting in offsets_ which were added. FindCommand, Verb, HelpText and InvokeCommand see
 * only those commands. InvokeCommand shows an Error as an error box and calls OnCommandDone after
 * a command that succeeded. The free functions create menus for a folder or for items, and invoke
 * commands by verb or by offset.
 */
#include "controls/shell/shell_context_menu.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QInputDialog>
#include <QUrl>
#include <algorithm>

#include "controls/shell/send_to_menu.h"
#include "controls/shell/shell_clipboard.h"
#include "controls/shell/shell_file_transfer.h"
#include "controls/shell/shell_item_details.h"
#include "controls/shell/shell_namespace.h"
#include "controls/shell/trash_bin.h"
#include "platform/errors.h"
#include "platform/message_box.h"
#include "platform/text_utils.h"
#include "qt_support/handler_guard.h"

namespace vantrel {

// Which items a command applies to: the attributes all items share, the item count, the flags.
struct TShellCommandContext {
    // Attributes ANDed over every item, so a bit is set only when all items have it. 0 when there
    // are no items.
    uint32_t attributes;
    size_t count;
    uint32_t flags;
};

struct TShellContextMenu::Command {
    int offset;
    const char* verb;
    const char* caption;
    const char* help;
    QKeySequence::StandardKey shortcut;
    // applies decides whether the command is added; run is the member called when it is invoked.
    bool (*applies)(const TShellCommandContext& context);
    void (TShellContextMenu::*run)();
};

namespace {

bool HasAll(const TShellCommandContext& context, uint32_t attributes) {
    // For example, attributes with FileSystem and CanCopy set pass for Copy but fail for Cut,
    // which also needs CanMove.
    return context.count > 0 && (context.attributes & attributes) == attributes;
}

bool ClipboardHoldsFiles() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The clipboard counts only when it yields at least one local file path.
    return data != nullptr && !ClipboardFilesOf(*data).paths.empty();
}

}  // namespace

const std::vector<TShellContextMenu::Command>& TShellContextMenu::Commands() {
    // The order of the table is the order of the menu; a separator goes between groups.
    static const std::vector<Command> commands = {
        {kCmdOpen, "open", "&Open", "Opens the selected items.", QKeySequence::UnknownKey,
         [](const TShellCommandContext& context) { return context.count > 0; }, &TShellContextMenu::RunOpen},
        {kCmdCut, "cut", "Cu&t", "Removes the selected items and puts them on the clipboard.", QKeySequence::Cut,
         [](const TShellCommandContext& context) { return HasAll(context, kAttrFileSystem | kAttrCanMove); },
         &TShellContextMenu::RunCut},
        {kCmdCopy, "copy", "&Copy", "Copies the selected items to the clipboard.", QKeySequence::Copy,
         [](const TShellCommandContext& context) { return HasAll(context, kAttrFileSystem | kAttrCanCopy); },
         &TShellContextMenu::RunCopy},
        {kCmdPaste, "paste", "&Paste", "Puts the files of the clipboard into this folder.", QKeySequence::Paste,
         [](const TShellCommandContext& context) {
             // Paste needs exactly one file-system folder as the target, and files on the
             // clipboard.
             return context.count == 1 && HasAll(context, kAttrFileSystem) && ItemIsFolder(context.attributes, false) &&
                    ClipboardHoldsFiles();
         },
         &TShellContextMenu::RunPaste},
        {kCmdDelete, "delete", "&Delete", "Moves the selected items to the trash.", QKeySequence::Delete,
         [](const TShellCommandContext& context) { return HasAll(context, kAttrFileSystem | kAttrCanDelete); },
         &TShellContextMenu::RunDelete},
        {kCmdRename, "rename", "Rena&me", "Renames the selected item.", QKeySequence::UnknownKey,
         [](const TShellCommandContext& context) {
             // Rename also needs the caller to pass kCmfCanRename in flags.
             return context.count == 1 && (context.flags & kCmfCanRename) != 0 && HasAll(context, kAttrCanRename);
         },
         &TShellContextMenu::RunRename},
    };
    // The table is built once and shared by every menu.
    return commands;
}

TShellContextMenu::TShellContextMenu(QWidget* owner, std::shared_ptr<const TShellFolder> folder,
                                     std::vector<TIdList> items, int firstId, uint32_t flags)
    : owner_(owner), folder_(std::move(folder)), items_(std::move(items)), firstId_(firstId),
      menu_(std::make_unique<QMenu>()) {
    menu_->setObjectName("ShellContextMenu");
    Build(firstId, flags);
}

TShellContextMenu::~TShellContextMenu() = default;

// sendTo_ is created in Build with menu_ as its Qt parent, so menu_ owns it and it exists even
// when it is not added to the menu.
QMenu& TShellContextMenu::SendToSubmenu() { return *sendTo_; }

void TShellContextMenu::Build(int firstId, uint32_t flags) {
    const TShellCommandContext context{CommonAttributes(), items_.size(), flags};
    const auto addCommand = [&](const Command& command) {
        // A command whose id would pass kLastShellCommandId is left out, together with its offset.
        if (!command.applies(context) || firstId + command.offset > kLastShellCommandId) return;
        QAction* action = menu_->addAction(command.caption);
        // The data holds the absolute id; ShowHint subtracts firstId_ to get the offset back.
        action->setData(firstId + command.offset);
        action->setShortcut(command.shortcut);
        action->setStatusTip(command.help);
        const int offset = command.offset;
        QObject::connect(action, &QAction::triggered, menu_.get(), Guarded([this, offset](bool) { InvokeCommand(offset); }));
        // Only offsets recorded here can be found, invoked or described later.
        offsets_.push_back(command.offset);
    };
    // Table entry 0 is Open, which goes first, before the Send To submenu.
    addCommand(Commands()[0]);
    menu_->addSeparator();
    sendTo_ = new TSendToMenu(menu_.get());
    // Paths are read at send time, not when the menu is built.
    sendTo_->OnSend = [this](const TSendToEntry& entry) { SendToDrop(entry, ItemPaths()); };
    // The submenu is shown only when the items have paths and all of them are in the file system.
    if (!ItemPaths().empty() && HasAll(context, kAttrFileSystem)) menu_->addMenu(sendTo_);
    menu_->addSeparator();
    for (size_t index = 1; index < Commands().size(); ++index) {
        // Puts a separator between the clipboard commands and Delete and Rename.
        if (Commands()[index].offset == kCmdDelete) menu_->addSeparator();
        addCommand(Commands()[index]);
    }
    QObject::connect(menu_.get(), &QMenu::hovered, menu_.get(), Guarded([this](QAction* action) { ShowHint(action); }));
}

void TShellContextMenu::ShowHint(QAction* action) {
    if (!OnPopupHint) return;
    const int id = action->data().toInt();
    // An action with a submenu, or with data under firstId_, clears the hint instead.
    const bool command = id >= firstId_ && action->menu() == nullptr;
    OnPopupHint(command ? QString::fromStdString(HelpText(id - firstId_)) : QString());
}

const TShellContextMenu::Command* TShellContextMenu::FindCommand(int offset) const {
    // A command not added by Build is refused, even though the table has it.
    if (std::ranges::find(offsets_, offset) == offsets_.end()) return nullptr;
    const auto found = std::ranges::find(Commands(), offset, &Command::offset);
    return found == Commands().end() ? nullptr : &*found;
}

int TShellContextMenu::FindVerbOffset(std::string_view verb) const {
    for (int offset : offsets_) {
        if (SameText(FindCommand(offset)->verb, verb)) return offset;
    }
    // -1 when no added command has the verb.
    return -1;
}

bool TShellContextMenu::InvokeCommand(int offset) {
    const Command* command = FindCommand(offset);
    // false for an offset Build did not add.
    if (command == nullptr) return false;
    try {
        (this->*command->run)();
    } catch (const Error& error) {
        // Only Error is caught, and then OnCommandDone is skipped. Other exceptions propagate.
        CurrentMessageBoxes().ShowError(error.what());
        return false;
    }
    if (OnCommandDone) OnCommandDone();
    return true;
}

std::string TShellContextMenu::Verb(int offset) const {
    const Command* command = FindCommand(offset);
    return command == nullptr ? std::string() : command->verb;
}

std::string TShellContextMenu::HelpText(int offset) const {
    const Command* command = FindCommand(offset);
    return command == nullptr ? std::string() : command->help;
}

std::vector<std::filesystem::path> TShellContextMenu::ItemPaths() const {
    std::vector<std::filesystem::path> paths;
    for (const TIdList& item : items_) {
        // Items without a file-system path are skipped, so there can be fewer paths than items.
        std::filesystem::path path = folder_->PathOf(item);
        if (!path.empty()) paths.push_back(std::move(path));
    }
    return paths;
}

uint32_t TShellContextMenu::CommonAttributes() const {
    uint32_t attributes = 0xFFFFFFFF;
    for (const TIdList& item : items_) attributes &= folder_->GetAttributesOf(item, 0xFFFFFFFF);
    // An empty selection gives 0 rather than the all-ones start.
    return items_.empty() ? 0 : attributes;
}

void TShellContextMenu::RunOpen() {
    for (const TIdList& item : items_) {
        // Folders go to OnOpenFolder as absolute lists when it is set. Without it they are opened
        // like files through QDesktopServices.
        const bool isFolder = ItemIsFolder(folder_->GetAttributesOf(item, kAttrFolder | kAttrStream), false);
        if (isFolder && OnOpenFolder) {
            OnOpenFolder(ConcatIdLists(folder_->AbsoluteIdList(), item));
            continue;
        }
        const std::filesystem::path path = folder_->PathOf(item);
        // The first item that fails stops the loop, so later items are not opened. InvokeCommand
        // shows the Error.
        if (path.empty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())))) {
            throw Error("Cannot open \"" + folder_->GetDisplayNameOf(item, TDisplayNameKind::Normal) + "\".");
        }
    }
}

// release() hands the data to the clipboard, which takes ownership of it.
void TShellContextMenu::RunCut() { QGuiApplication::clipboard()->setMimeData(ClipboardDataOf(ItemPaths(), true).release()); }

void TShellContextMenu::RunCopy() {
    QGuiApplication::clipboard()->setMimeData(ClipboardDataOf(ItemPaths(), false).release());
}

void TShellContextMenu::RunPaste() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const std::vector<std::filesystem::path> target = ItemPaths();
    // The target must be exactly one path, the folder that Paste's test allowed.
    if (data == nullptr || target.size() != 1) return;
    const TClipboardFiles files = ClipboardFilesOf(*data);
    // Cut files are moved and copied files are copied.
    const TTransferResult result =
        TransferItems(files.paths, target.front(), files.cut ? TTransferKind::Move : TTransferKind::Copy);
    // Cut files that all arrived are no longer on the clipboard to paste again.
    if (files.cut && !result.cancelled && result.transferred == static_cast<int>(files.paths.size())) {
        QGuiApplication::clipboard()->clear();
    }
}

void TShellContextMenu::RunDelete() {
    for (const std::filesystem::path& path : ItemPaths()) {
        // Each path is tried on its own, so one failure shows an error and the rest still go to
        // the trash.
        if (!MoveIntoTrash(path)) {
            CurrentMessageBoxes().ShowError("Cannot move \"" + path.filename().string() + "\" to the trash.");
        }
    }
}

void TShellContextMenu::RunRename() {
    // Rename is only added for exactly one item, so front() exists.
    const TIdList& item = items_.front();
    const std::string oldName = folder_->GetDisplayNameOf(item, TDisplayNameKind::ForEditing);
    std::optional<std::string> newName;
    // A RenamePrompt replaces the dialog. Returning nullopt renames nothing.
    if (RenamePrompt) {
        newName = RenamePrompt(oldName);
    } else {
        bool accepted = false;
        const QString text = QInputDialog::getText(GetOwnerFormHandle(owner_), "Rename", "New name:", QLineEdit::Normal,
                                                   QString::fromStdString(oldName), &accepted);
        if (accepted) newName = text.toStdString();
    }
    // Accepted dialog text is passed on as typed, even when it is unchanged.
    if (newName) folder_->SetNameOf(item, *newName);
}

std::unique_ptr<TShellContextMenu> CreateFolderContextMenu(QWidget* owner, const TIdList& absoluteIdList,
                                                           uint32_t flags) {
    // The desktop has no parent folder, so it gets no menu.
    if (absoluteIdList.Count() == 0) return nullptr;
    const TQsIdListArray path(absoluteIdList);
    // The menu is built for the folder as the last item inside its parent.
    std::shared_ptr<const TShellFolder> parent = ShellGetFolderFromIdList(path.GetParentList(1));
    if (!parent) return nullptr;
    return CreateItemContextMenu(owner, std::move(parent), {path.GetItem(path.Count() - 1)}, kFirstShellCommandId,
                                 flags);
}

void TrackContextMenu(TShellContextMenu& menu, QPoint globalPos, std::function<void()> editInPlace,
                      std::function<void(const QString& hint)> hint) {
    menu.OnPopupHint = std::move(hint);
    // In-place editing replaces the prompt. Returning nullopt leaves the renaming to the editor.
    menu.RenamePrompt = [editInPlace = std::move(editInPlace)](const std::string&) {
        editInPlace();
        return std::optional<std::string>();
    };
    // exec blocks until the menu closes, and any command it triggers has run by then.
    menu.Menu().exec(globalPos);
}

std::unique_ptr<TShellContextMenu> CreateItemContextMenu(QWidget* owner, std::shared_ptr<const TShellFolder> folder,
                                                         std::vector<TIdList> items, int firstId, uint32_t flags) {
    return std::make_unique<TShellContextMenu>(owner, std::move(folder), std::move(items), firstId, flags);
}

int FindVerbOffset(const TShellContextMenu& menu, std::string_view verb) { return menu.FindVerbOffset(verb); }

bool InvokeItemCommand(TShellContextMenu& menu, std::string_view verb) {
    const int offset = menu.FindVerbOffset(verb);
    // An unknown verb returns false without invoking anything.
    return offset >= 0 && menu.InvokeCommand(offset);
}

bool InvokeItemCommand(TShellContextMenu& menu, int offset) { return menu.InvokeCommand(offset); }

// The top-level window of the control serves as the owner for dialogs.
QWidget* GetOwnerFormHandle(QWidget* control) { return control == nullptr ? nullptr : control->window(); }

}  // namespace vantrel
