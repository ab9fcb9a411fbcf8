/*
 * Runs the shell item context menu against real files in a temporary home from ShellTestHome and
 * checks the results. Each test builds a menu for named items in a folder and runs a verb in one
 * of three ways: a mouse click, its name or its offset. It then checks the file system, the
 * clipboard, and the message boxes that ScopedAnswers answered and recorded. MenuFor resolves the
 * folder through FolderAt and numbers commands from kFirstShellCommandId, which Click and
 * ActionWithId rely on to find entries. The fixture empties the clipboard after each test, so a
 * copy or cut cannot feed a paste in a later test. Send To entries are shell scripts placed in the
 * Send To folder, and the letter-matching function is checked on its own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include "controls/shell/send_to.h"
#include "controls/shell/send_to_menu.h"
#include "controls/shell/shell_context_menu.h"
#include "controls/shell/shell_namespace.h"
#include "controls/shell/scoped_answers.h"
#include "controls/shell/shell_test_home.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::Item;
using testing::MakeFile;
using testing::ReadFileBytes;
using testing::ScopedAnswers;
using testing::ShellTestHome;
using Kind = ScriptedMessageBoxes::Kind;

// Resolves the path in two steps, from path to id list and then from id list to a shared folder
// object, which MenuFor passes to CreateItemContextMenu.
std::shared_ptr<const TShellFolder> FolderAt(const fs::path& path) {
    return ShellGetFolderFromIdList(ShellGetIdListFromPath(path.string()));
}

// Each name becomes a child id list of the folder. The default flags leave out kCmfCanRename, so
// rename is absent unless a test passes that flag.
std::unique_ptr<TShellContextMenu> MenuFor(const fs::path& folder, std::vector<std::string> names,
                                           uint32_t flags = kCmfExplore) {
    std::vector<TIdList> items;
    for (const std::string& name : names) items.push_back(Item(name));
    // Commands are numbered from kFirstShellCommandId, so a verb at offset kCmdDelete carries the
    // id kFirstShellCommandId + kCmdDelete in its action data.
    return CreateItemContextMenu(nullptr, FolderAt(folder), items, kFirstShellCommandId, flags);
}

// Searches only the menu's own actions, so entries inside a submenu such as Send To are not found;
// returns null when no action carries the id.
QAction* ActionWithId(QMenu& menu, int id) {
    for (QAction* action : menu.actions()) {
        if (action->data().toInt() == id) return action;
    }
    return nullptr;
}

// Opens the menu and clicks the command's entry with the mouse, as a user does.
void Click(TShellContextMenu& menu, int offset) {
    // Popping the menu up first lays it out, so actionGeometry gives the entry's real place and
    // the click lands on its centre.
    menu.Menu().popup(QPoint(10, 10));
    QAction* action = ActionWithId(menu.Menu(), kFirstShellCommandId + offset);
    // A failed ASSERT in a void helper only returns from Click; the failure is still recorded, and
    // the calling test goes on.
    ASSERT_NE(action, nullptr) << "no entry for offset " << offset;
    QTest::mouseClick(&menu.Menu(), Qt::LeftButton, Qt::NoModifier, menu.Menu().actionGeometry(action).center());
    // Hides the popup whether or not the triggered action already closed it.
    menu.Menu().hide();
}

bool SameBytes(const fs::path& a, const fs::path& b) {
    // cmp -s exits with 0 only for identical contents. A missing file, or a cmp that cannot start,
    // gives a non-zero result, so the check fails rather than passes.
    return QProcess::execute("cmp", {"-s", QString::fromStdString(a.string()), QString::fromStdString(b.string())}) == 0;
}

// Each test gets a fresh ShellTestHome. TearDown clears the clipboard because copy and cut leave
// file lists there that a later paste would pick up.
class ShellVerbs : public ::testing::Test {
protected:
    void TearDown() override { QGuiApplication::clipboard()->clear(); }
    fs::path Work() const { return home_.Work(); }
    ShellTestHome home_;
};

TEST_F(ShellVerbs, DeleteMovesTheFileToTheTrash) {
    const ScopedAnswers answers;
    MakeFile(Work() / "old photo.jpg", "picture");
    const std::unique_ptr<TShellContextMenu> menu = MenuFor(Work(), {"old photo.jpg"});
    // The verb is found by its name and must sit at the fixed offset kCmdDelete.
    EXPECT_EQ(FindVerbOffset(*menu, "DELETE"), kCmdDelete);
    Click(*menu, FindVerbOffset(*menu, "DELETE"));
    EXPECT_FALSE(fs::exists(Work() / "old photo.jpg"));
    // Follows the freedesktop trash layout under the test home's data folder: files/ holds the
    // moved content, and info/ holds a record named after it with .trashinfo appended.
    const fs::path trash = home_.Home() / ".local" / "share" / "Trash";
    EXPECT_EQ(ReadFileBytes(trash / "files" / "old photo.jpg"), "picture");
    // Python's configparser reads the record, with interpolation off so that percent escapes in
    // Path are not taken as substitutions. It prints Path and then DeletionDate, one per line.
    QProcess python;
    python.start("python3", {"-c",
                             "import configparser, sys\n"
                             "info = configparser.ConfigParser(interpolation=None)\n"
                             "info.read(sys.argv[1])\n"
                             "print(info['Trash Info']['Path'])\n"
                             "print(info['Trash Info']['DeletionDate'])\n",
                             QString::fromStdString((trash / "info" / "old photo.jpg.trashinfo").string())});
    ASSERT_TRUE(python.waitForFinished(20000));
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split('\n');
    ASSERT_GE(lines.size(), 2) << python.readAllStandardError().toStdString();
    // Path may be stored percent-encoded or plain, so either ending is accepted.
    EXPECT_TRUE(lines[0].endsWith("old%20photo.jpg") || lines[0].endsWith("old photo.jpg")) << lines[0].toStdString();
    // DeletionDate must parse as an ISO 8601 date and time.
    EXPECT_TRUE(QDateTime::fromString(lines[1], Qt::ISODate).isValid()) << lines[1].toStdString();
    // Moving a file to the trash asks no question and shows no error.
    EXPECT_TRUE(answers.Boxes().empty());
}

// A fresh account has no data folder yet; one that cannot be made keeps the file where it is.
TEST(ShellVerbsTrash, DeleteMakesTheDataFolderOrKeepsTheFile) {
    struct Case {
        const char* name;
        bool dataFolderCanBeMade;
    };
    // The two cases differ only in XDG_DATA_HOME. It points either at a folder that can still be
    // created, or at a path under an ordinary file, where no folder can ever be made.
    for (const Case& c : {Case{"fresh account", true}, Case{"data folder under a file", false}}) {
        SCOPED_TRACE(c.name);
        const ShellTestHome home(false);
        const fs::path blocker = MakeFile(home.Work() / "blocker");
        const testing::ScopedEnvironment data(
            "XDG_DATA_HOME", (c.dataFolderCanBeMade ? home.Home() / ".local" / "share" : blocker / "share").c_str());
        // The current directory is switched to an empty folder for the click. That folder must
        // still be empty afterwards, which shows that the delete wrote nothing relative to the
        // current directory.
        const fs::path workingFolder = home.Work() / "working";
        fs::create_directory(workingFolder);
        const fs::path previousFolder = fs::current_path();
        fs::current_path(workingFolder);
        const ScopedAnswers answers;
        MakeFile(home.Work() / "photo.jpg", "picture");
        Click(*MenuFor(home.Work(), {"photo.jpg"}), kCmdDelete);
        fs::current_path(previousFolder);
        EXPECT_TRUE(fs::is_empty(workingFolder));
        // When the data folder can be made, the file moves to the trash and no box appears.
        // Otherwise the file stays where it is, nothing reaches the trash, and exactly one error
        // box is shown.
        EXPECT_EQ(fs::exists(home.Work() / "photo.jpg"), !c.dataFolderCanBeMade);
        EXPECT_EQ(fs::exists(home.Trash() / "files" / "photo.jpg"), c.dataFolderCanBeMade);
        EXPECT_EQ(fs::exists(home.Trash() / "info" / "photo.jpg.trashinfo"), c.dataFolderCanBeMade);
        EXPECT_EQ(answers.Count(Kind::Error), c.dataFolderCanBeMade ? 0u : 1u);
    }
}

TEST_F(ShellVerbs, CopyAndCutThenPasteElsewhere) {
    const ScopedAnswers answers;
    // The explicit length 11 keeps the whole literal. Building from a bare C string would stop at
    // its first zero byte.
    MakeFile(Work() / "a.png", std::string("\x89PNG\r\n\x1a\n\0\1\2", 11));
    MakeFile(Work() / "b.txt", "moved");
    fs::create_directory(Work() / "target");

    // A copy puts two entries on the clipboard: a text/uri-list holding one encoded file URL ended
    // by CRLF, and a GNOME copied-files entry that starts with the word copy.
    Click(*MenuFor(Work(), {"a.png"}), kCmdCopy);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("text/uri-list"));
    EXPECT_EQ(data->data("text/uri-list"),
              QUrl::fromLocalFile(QString::fromStdString((Work() / "a.png").string())).toEncoded() + "\r\n");
    EXPECT_TRUE(data->data("x-special/gnome-copied-files").startsWith("copy\nfile://"));
    // Pasting on a folder item puts the clipboard's files inside that folder; cmp confirms the
    // copy is byte for byte.
    Click(*MenuFor(Work(), {"target"}), kCmdPaste);
    EXPECT_TRUE(SameBytes(Work() / "a.png", Work() / "target" / "a.png"));

    // Cut followed by paste moves the file, so the source is gone.
    Click(*MenuFor(Work(), {"b.txt"}), kCmdCut);
    Click(*MenuFor(Work(), {"target"}), kCmdPaste);
    EXPECT_FALSE(fs::exists(Work() / "b.txt"));
    EXPECT_EQ(ReadFileBytes(Work() / "target" / "b.txt"), "moved");
    // A name with no entry gives offset -1, which shows the cut was consumed by its paste.
    EXPECT_EQ(FindVerbOffset(*MenuFor(Work(), {"target"}), "paste"), -1) << "cut files pasted are off the clipboard";
    EXPECT_TRUE(answers.Boxes().empty());
}

TEST_F(ShellVerbs, PasteOverAnExistingNameAsksFirst) {
    MakeFile(Work() / "same.txt", "new");
    fs::create_directory(Work() / "target");
    MakeFile(Work() / "target" / "same.txt", "old");
    // One copy serves all three pastes below. The clipboard still holds it at the third paste,
    // which writes the new content.
    InvokeItemCommand(*MenuFor(Work(), {"same.txt"}), "copy");
    {
        // The answers are handed out to message boxes in order. No keeps the existing file, and
        // the paste still reports success.
        const ScopedAnswers answers({TModalResult::mrNo});
        EXPECT_TRUE(InvokeItemCommand(*MenuFor(Work(), {"target"}), "paste"));
        EXPECT_EQ(answers.Count(Kind::Question), 1u);
        EXPECT_EQ(ReadFileBytes(Work() / "target" / "same.txt"), "old");
    }
    {
        // Cancel also leaves the old content in place.
        const ScopedAnswers answers({TModalResult::mrCancel});
        InvokeItemCommand(*MenuFor(Work(), {"target"}), "paste");
        EXPECT_EQ(ReadFileBytes(Work() / "target" / "same.txt"), "old");
    }
    {
        // Yes overwrites the target with the copied content.
        const ScopedAnswers answers({TModalResult::mrYes});
        InvokeItemCommand(*MenuFor(Work(), {"target"}), "paste");
        EXPECT_EQ(ReadFileBytes(Work() / "target" / "same.txt"), "new");
    }
    // No dot-named file may remain in the target after the refused and accepted pastes.
    for (const auto& entry : fs::directory_iterator(Work() / "target")) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "a partial copy was left behind";
    }
}

TEST_F(ShellVerbs, AFolderNeverGoesIntoItself) {
    const ScopedAnswers answers;
    fs::create_directories(Work() / "outer" / "inner");
    MakeFile(Work() / "outer" / "file");
    // Cutting outer and pasting it into its own child inner is refused with one error box, and
    // outer and its file stay where they were.
    InvokeItemCommand(*MenuFor(Work(), {"outer"}), "cut");
    InvokeItemCommand(*MenuFor(Work() / "outer", {"inner"}), "paste");
    EXPECT_TRUE(fs::exists(Work() / "outer" / "file"));
    EXPECT_FALSE(fs::exists(Work() / "outer" / "inner" / "outer"));
    EXPECT_EQ(answers.Count(Kind::Error), 1u);
    // Pasting outer onto the outer item itself is refused too, so no outer/outer appears.
    InvokeItemCommand(*MenuFor(Work(), {"outer"}), "paste");
    EXPECT_FALSE(fs::exists(Work() / "outer" / "outer"));
}

TEST_F(ShellVerbs, AnUnknownVerbRunsNothing) {
    const ScopedAnswers answers;
    MakeFile(Work() / "keep.txt", "kept");
    const std::unique_ptr<TShellContextMenu> menu = MenuFor(Work(), {"keep.txt"});
    EXPECT_EQ(FindVerbOffset(*menu, "frobnicate"), -1);
    EXPECT_FALSE(InvokeItemCommand(*menu, "frobnicate"));
    // Offset 999 has no command either. Both lookups, by name and by offset, return false.
    EXPECT_FALSE(InvokeItemCommand(*menu, 999));
    EXPECT_EQ(ReadFileBytes(Work() / "keep.txt"), "kept");
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    // A clipboard that is absent or has no formats shows that nothing was copied or cut.
    EXPECT_TRUE(clipboard == nullptr || clipboard->formats().isEmpty());
    EXPECT_EQ(FindVerbOffset(*menu, "rename"), -1) << "rename needs the can-rename flag";
    EXPECT_TRUE(answers.Boxes().empty());
}

TEST_F(ShellVerbs, RenameRefusesBadNames) {
    MakeFile(Work() / "photo.jpg", "x");
    MakeFile(Work() / "taken.jpg", "y");
    // With kCmfCanRename the rename verb appears at the fixed offset kCmdRename.
    const std::unique_ptr<TShellContextMenu> menu = MenuFor(Work(), {"photo.jpg"}, kCmfExplore | kCmfCanRename);
    ASSERT_EQ(FindVerbOffset(*menu, "rename"), kCmdRename);
    // The rejected names are: empty, one containing a slash, one with an embedded zero byte (hence
    // the explicit length 3), dot, dot-dot, and the name of another file already in the folder.
    // Each must fail with one error box and leave both files as they were.
    for (const std::string& bad : {std::string(), std::string("a/b"), std::string("a\0b", 3), std::string("."),
                                  std::string(".."), std::string("taken.jpg")}) {
        const ScopedAnswers answers;
        // RenamePrompt supplies the new name. It receives the current name, which is checked here.
        menu->RenamePrompt = [&](const std::string& old) {
            EXPECT_EQ(old, "photo.jpg");
            return bad;
        };
        EXPECT_FALSE(InvokeItemCommand(*menu, "rename")) << bad;
        EXPECT_EQ(answers.Count(Kind::Error), 1u) << bad;
        EXPECT_EQ(ReadFileBytes(Work() / "photo.jpg"), "x");
        EXPECT_EQ(ReadFileBytes(Work() / "taken.jpg"), "y");
    }
    menu->RenamePrompt = [](const std::string&) { return std::string("holiday.jpg"); };
    // A valid name, run by numeric offset, renames the file and keeps its content.
    EXPECT_TRUE(InvokeItemCommand(*menu, kCmdRename));
    EXPECT_EQ(ReadFileBytes(Work() / "holiday.jpg"), "x");
}

TEST_F(ShellVerbs, OpeningAFolderShowsItInTheList) {
    fs::create_directory(Work() / "sub");
    const std::unique_ptr<TShellContextMenu> menu = MenuFor(Work(), {"sub"});
    TIdList opened;
    // Open on a folder item hands the folder's id list to OnOpenFolder. Turning that list back
    // into a path must give the sub folder.
    menu->OnOpenFolder = [&](const TIdList& list) { opened = list; };
    Click(*menu, kCmdOpen);
    EXPECT_EQ(ShellGetPathFromIdList(opened), (Work() / "sub").string());
}

TEST_F(ShellVerbs, HelpTextsFollowTheHighlight) {
    MakeFile(Work() / "a.txt");
    const std::unique_ptr<TShellContextMenu> menu = MenuFor(Work(), {"a.txt"});
    QString hint = "unset";
    menu->OnPopupHint = [&](const QString& text) { hint = text; };
    // Emitting hovered directly, with the menu never shown, is enough to reach OnPopupHint.
    emit menu->Menu().hovered(ActionWithId(menu->Menu(), kFirstShellCommandId + kCmdDelete));
    EXPECT_EQ(hint, "Moves the selected items to the trash.");
    // The Send To submenu entry sets an empty hint instead of keeping the previous text.
    emit menu->Menu().hovered(menu->SendToSubmenu().menuAction());
    EXPECT_EQ(hint, "");
}

void MakeProgram(const fs::path& path, const fs::path& output) {
    // The script writes each of its arguments on its own line into output. Owner read, write and
    // execute rights make it count as a program; notes.txt, created without them, does not appear.
    MakeFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + output.string() + "'\n");
    fs::permissions(path, fs::perms::owner_all);
}

TEST_F(ShellVerbs, SendToListsFoldersAndProgramsSorted) {
    const fs::path sendTo = SendToFolderPath();
    fs::create_directories(sendTo);
    fs::create_directory(Work() / "Backup");
    fs::create_directory_symlink(Work() / "Backup", sendTo / "backup folder");
    MakeProgram(sendTo / "Zip.sh", Work() / "zip-arguments");
    MakeProgram(sendTo / "archive", Work() / "archive-arguments");
    // The plain file and the dot-named program are both left out of the list read below.
    MakeFile(sendTo / "notes.txt");
    MakeProgram(sendTo / ".hidden", Work() / "hidden");

    const std::vector<TSendToEntry> entries = ReadSendToFolder();
    // Three entries remain, in name order that ignores case: archive, backup folder, Zip. A
    // case-sensitive order would put Zip first.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].fileName, "archive");
    EXPECT_EQ(entries[1].fileName, "backup folder");
    EXPECT_TRUE(entries[1].isFolder);
    // Caption drops the .sh extension, so Zip.sh shows as Zip.
    EXPECT_EQ(entries[2].Caption(), "Zip");

    const ScopedAnswers answers;
    MakeFile(Work() / "photo 1.jpg", "one");
    const std::unique_ptr<TShellContextMenu> menu = MenuFor(Work(), {"photo 1.jpg"});
    auto& submenu = static_cast<TSendToMenu&>(menu->SendToSubmenu());
    // Fill turns the folder's entries into actions, one per entry.
    submenu.Fill();
    ASSERT_EQ(submenu.actions().size(), 3);
    submenu.popup(QPoint(10, 10));
    QTest::keyClick(&submenu, Qt::Key_B);  // the only entry starting with "b" runs at once
    // Choosing the folder entry copies the selected file into the folder behind the symlink, and
    // the submenu closes.
    EXPECT_EQ(ReadFileBytes(Work() / "Backup" / "photo 1.jpg"), "one");
    EXPECT_FALSE(submenu.isVisible());
    // The third entry runs Zip.sh in its own process, so the test polls first for the output file
    // and then for its content: the file's full path and a newline.
    submenu.actions()[2]->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(Work() / "zip-arguments"); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ReadFileBytes(Work() / "zip-arguments") == (Work() / "photo 1.jpg").string() + "\n"; }, 5000));
}

TEST_F(ShellVerbs, MenuLettersSelectExecuteOrClose) {
    const QStringList captions = {"archive", "Backup", "amend", "Zip"};
    const struct {
        int highlighted;
        QChar typed;
        int position;
        int action;
    } cases[] = {
        {-1, 'a', 2, kMenuCharSelect},  // two names start with "a": the next one after the top
        {2, 'A', 0, kMenuCharSelect},   // from the highlighted one on, wrapping round
        {-1, 'b', 1, kMenuCharExecute},
        {3, 'z', 3, kMenuCharExecute},  // the highlighted entry itself is searched last
        {0, 'q', 0, kMenuCharClose},
    };
    for (const auto& typing : cases) {
        // The result holds the position in its low 16 bits and the action in its high 16. Letters
        // match either case. One match runs its entry at once: b matches only Backup and executes.
        // Several matches only move the highlight, and no match, as with q, closes the menu.
        const int32_t result = SendToMenuChar(captions, typing.highlighted, typing.typed);
        EXPECT_EQ(result & 0xFFFF, typing.position) << typing.typed.toLatin1();
        EXPECT_EQ(result >> 16, typing.action) << typing.typed.toLatin1();
    }
}

}  // namespace
}  // namespace vantrel
