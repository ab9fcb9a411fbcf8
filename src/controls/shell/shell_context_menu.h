#pragma once
// The file-command menu of selected shell items: open, Send To, cut, copy, paste, delete to the
// trash and rename, each a command with a verb, a help text and an identifier from 1000.
#include <QMenu>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/shell/shell_folder.h"

namespace vantrel {

inline constexpr int kFirstShellCommandId = 1000;
inline constexpr int kLastShellCommandId = 0x7FFF;
// Query flags: the explore flag (taken as given), and the flag that offers Rename.
inline constexpr uint32_t kCmfExplore = 0x4;
inline constexpr uint32_t kCmfCanRename = 0x10;
// Command offsets (identifier - 1000).
inline constexpr int kCmdOpen = 0;
inline constexpr int kCmdDelete = 17;
inline constexpr int kCmdRename = 18;
inline constexpr int kCmdCut = 24;
inline constexpr int kCmdCopy = 25;
inline constexpr int kCmdPaste = 26;

class TSendToMenu;

// The menu of items of one folder. Choosing an entry in the menu runs it; InvokeCommand runs one
// without the menu. Failures are shown as errors.
class TShellContextMenu {
public:
    TShellContextMenu(QWidget* owner, std::shared_ptr<const TShellFolder> folder, std::vector<TIdList> items,
                      int firstId, uint32_t flags);
    ~TShellContextMenu();
    TShellContextMenu(const TShellContextMenu&) = delete;
    TShellContextMenu& operator=(const TShellContextMenu&) = delete;

    QMenu& Menu() { return *menu_; }
    QMenu& SendToSubmenu();

    // The offset of the command with that verb (either case); -1 when no command carries it.
    int FindVerbOffset(std::string_view verb) const;
    // Runs the command of that offset; false when the menu has no such command or it failed.
    bool InvokeCommand(int offset);
    // The verb and the help text of a command's offset; empty for offsets the menu lacks.
    std::string Verb(int offset) const;
    std::string HelpText(int offset) const;

    // Opening a folder hands its absolute list here (the list shows it); without a handler, and
    // for files, the desktop opens the item.
    std::function<void(const TIdList& absoluteIdList)> OnOpenFolder;
    // Asks for a new name for Rename; nullopt cancels. Without one, a dialog asks.
    std::function<std::optional<std::string>(const std::string& oldName)> RenamePrompt;
    // The help text of the highlighted entry, empty for Send To entries and submenus.
    std::function<void(const QString& hint)> OnPopupHint;
    // Runs after a command changed something, for the owner to refresh.
    std::function<void()> OnCommandDone;

private:
    struct Command;
    static const std::vector<Command>& Commands();
    const Command* FindCommand(int offset) const;
    std::vector<std::filesystem::path> ItemPaths() const;
    uint32_t CommonAttributes() const;
    void Build(int firstId, uint32_t flags);
    void ChooseAction(QAction* action);
    void ShowHint(QAction* action);
    void RunOpen();
    void RunCut();
    void RunCopy();
    void RunPaste();
    void RunDelete();
    void RunRename();

    QPointer<QWidget> owner_;
    std::shared_ptr<const TShellFolder> folder_;
    std::vector<TIdList> items_;
    int firstId_;
    std::vector<int> offsets_;
    std::unique_ptr<QMenu> menu_;
    TSendToMenu* sendTo_ = nullptr;
};

// The menu for the items of a folder, commands from FirstId (1000 in the controls).
std::unique_ptr<TShellContextMenu> CreateItemContextMenu(QWidget* owner, std::shared_ptr<const TShellFolder> folder,
                                                         std::vector<TIdList> items, int firstId = kFirstShellCommandId,
                                                         uint32_t flags = kCmfExplore);
// The menu of the folder an absolute list names, built from its parent folder; null for the
// desktop and for a list whose parent cannot be bound.
std::unique_ptr<TShellContextMenu> CreateFolderContextMenu(QWidget* owner, const TIdList& absoluteIdList,
                                                           uint32_t flags = kCmfExplore);
// The command offset of a verb, compared without regard to case; -1 when none carries it.
int FindVerbOffset(const TShellContextMenu& menu, std::string_view verb);
// Runs a command by verb or by offset. An unknown verb runs nothing and answers false.
bool InvokeItemCommand(TShellContextMenu& menu, std::string_view verb);
bool InvokeItemCommand(TShellContextMenu& menu, int offset);

// Shows the menu at the global point until an entry is chosen or it closes. Rename runs
// EditInPlace (the control edits the caption) instead of asking for the name; help texts go to
// Hint.
void TrackContextMenu(TShellContextMenu& menu, QPoint globalPos, std::function<void()> editInPlace,
                      std::function<void(const QString& hint)> hint);

// The top-level window of a control, the owner of its dialogs.
QWidget* GetOwnerFormHandle(QWidget* control);

}  // namespace vantrel
