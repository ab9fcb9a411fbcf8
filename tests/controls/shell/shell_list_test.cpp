/*
 * Drives TQsShellList through a fixture that fills a ShellTestHome work folder with a subfolder,
 * three files and one hidden file. The tests check filtering, hidden items, column widths and
 * their shared stream, change notices and the refresh timer, sorting, keyboard navigation,
 * opening, renaming, clipboard and trash commands, the shell menu, and drag and drop. Notices
 * arrive as posted TShellMessageEvents: each one restarts the list's change timer, and the list
 * refills when the timer fires, which the fixture counts through OnFillStart. Drag tests call the
 * protected drag handlers directly, and subclasses override ExecuteDrag to record the offered
 * effects or to replay a release at a chosen point without Qt's drag loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileIconProvider>
#include <QMenu>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QTest>
#include <unistd.h>

#include "platform/shell/column_width_stream.h"
#include "controls/shell/directory_columns.h"
#include "controls/shell/folder_drop_target.h"
#include "controls/shell/shell_data_object.h"
#include "controls/shell/menu_chooser.h"
#include "controls/shell/shell_context_menu.h"
#include "controls/shell/shell_icons.h"
#include "controls/shell/shell_list.h"
#include "controls/shell/shell_message_event.h"
#include "controls/shell/shell_namespace.h"
#include "controls/shell/shell_test_home.h"
#include "gui_support/scoped_message_boxes.h"
#include "platform/errors.h"
#include "platform/registry_store.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::MakeFile;

class ShellList : public ::testing::Test {
protected:
    // The shared width stream is cleared first so that widths saved by an earlier test cannot
    // change this one's columns. With hidden files shown, the work folder lists five items.
    ShellList() {
        SharedColumnWidthStream().clear();
        fs::create_directory(Work() / "sub");
        MakeFile(Work() / "a.png");
        MakeFile(Work() / "B.JPG");
        MakeFile(Work() / "c.txt");
        MakeFile(Work() / ".hidden.png");
        list_.resize(600, 300);
        // fills_ counts refills, so a test can tell one refresh from none.
        list_.OnFillStart = [this] { ++fills_; };
    }

    fs::path Work() const { return home_.Work(); }
    void Show(const fs::path& folder) {
        list_.SetFolder(ShellGetIdListFromPath(folder.string()));
        list_.show();
    }
    QStringList Captions() const {
        QStringList captions;
        // Captions come back in row order, so a comparison also checks the sort.
        for (int row = 0; row < list_.Items().Count(); ++row) captions << list_.Items().Item(row).Caption;
        return captions;
    }
    // Gives -1 when no row has the caption, as indexOf does.
    int RowOf(const QString& caption) const { return static_cast<int>(Captions().indexOf(caption)); }
    void Select(const QString& caption) {
        list_.setCurrentIndex(list_.Items().index(RowOf(caption), 0));
    }
    void PostNotice() {
        // Posting and then processing sends the notice through the event loop, the way a real
        // change notice reaches the list.
        QApplication::postEvent(&list_, new TShellMessageEvent(TQsCustomShellList::kFolderChangeMessage, 0, 0));
        QApplication::processEvents();
    }

    testing::ShellTestHome home_;
    TQsShellList list_;
    int fills_ = 0;
};

TEST_F(ShellList, FilterKeepsFoldersAndMatchesWithoutRegardToCase) {
    // Patterns are separated by ";;".
    list_.SetFileFilter("*.png;;*.jpg");
    EXPECT_EQ(list_.FilterPatterns(), (QStringList{"*.png", "*.jpg"}));
    Show(Work());
    // The folder passes any filter and comes first, and B.JPG matches *.jpg whatever its case;
    // c.txt is filtered out.
    EXPECT_EQ(Captions(), (QStringList{"sub", ".hidden.png", "a.png", "B.JPG"}));
    // *.* lets all five items back in, c.txt included.
    list_.SetFileFilter("*.*");
    EXPECT_EQ(list_.Items().Count(), 5);
}

TEST_F(ShellList, HiddenFilesAreGhostedAndAbsentWithoutShowHidden) {
    Show(Work());
    ASSERT_GE(RowOf(".hidden.png"), 0);
    EXPECT_TRUE(list_.Items().Item(RowOf(".hidden.png")).Ghosted);
    EXPECT_FALSE(list_.Items().Item(RowOf("a.png")).Ghosted);
    // With sloShowHidden off, the ghosted file is dropped, leaving four rows.
    list_.SetOptions(list_.Options().With(TQsShellListOption::sloShowHidden, false));
    EXPECT_EQ(RowOf(".hidden.png"), -1);
    EXPECT_EQ(list_.Items().Count(), 4);
}

TEST_F(ShellList, ColumnsStartAtTheDefaultWidthsAndAreSharedThroughTheStream) {
    Show(Work());
    EXPECT_EQ(list_.Items().columnCount(), 4);
    // The first three columns start at fixed defaults, while the Modified column is at least 120
    // pixels and at least as wide as a full date and time in the list's font.
    for (const auto& [column, width] : std::vector<std::pair<int, int>>{{0, 200}, {1, 60}, {2, 100}})
        EXPECT_EQ(list_.ColumnWidth(column), width) << column;
    const int dateWidth = list_.fontMetrics().horizontalAdvance("2026-12-12 22:22:22");
    EXPECT_GE(list_.ColumnWidth(3), std::max(120, dateWidth)) << "the Modified column shows a whole date and time";
    // A changed width is saved only when a list leaves its folder. A list opened now still gets
    // 200, while one opened after GoUp gets 150.
    list_.setColumnWidth(0, 150);
    {
        TQsShellList other;
        other.SetFolder(ShellGetIdListFromPath(Work().string()));
        EXPECT_EQ(other.ColumnWidth(0), 200) << "widths are saved when a list leaves its folder";
    }
    list_.GoUp(1);
    TQsShellList third;
    third.SetFolder(ShellGetIdListFromPath(Work().string()));
    EXPECT_EQ(third.ColumnWidth(0), 150);
}

TEST(ShellListColumnWidths, DirectoryColsGivesTheDefaultWidthsWhenItFits) {
    using Value = std::optional<std::vector<uint8_t>>;
    // Default widths in column order: name, size, type, modified.
    const TDirectoryColumnWidths defaults{200, 60, 100, 120};
    // With no stored value the defaults apply. A fitting value supplies the four widths in column
    // order and ignores anything past them. A short value keeps the default for each column it
    // lacks, and a 23-byte value is not taken at all.
    EXPECT_EQ(DirectoryColumnWidthsOf(std::nullopt), defaults);
    EXPECT_EQ(DirectoryColumnWidthsOf(Value{{0x2C, 0x01, 50, 0, 70, 0, 90, 0, 10, 0}}),
              (TDirectoryColumnWidths{300, 50, 70, 90}));
    EXPECT_EQ(DirectoryColumnWidthsOf(Value{{150, 0, 7}}), (TDirectoryColumnWidths{150, 60, 100, 120}));
    EXPECT_EQ(DirectoryColumnWidthsOf(Value{std::vector<uint8_t>(23, 1)}), defaults);
}

TEST_F(ShellList, ColumnsTakeTheStoredDirectoryColsWidths) {
    TRegistry registry;
    // The fixture cleared the width stream, so the list falls back to the DirectoryCols value
    // under the Explorer key. Columns 0 and 1 then take 150 and 40.
    registry.OpenKey("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", true);
    registry.WriteBinaryData("DirectoryCols", {150, 0, 40, 0, 90, 0, 80, 0, 50, 0});
    Show(Work());
    EXPECT_EQ(list_.ColumnWidth(0), 150);
    EXPECT_EQ(list_.ColumnWidth(1), 40);
}

TEST(ShellListColumnWidths, TheStreamRoundTripsAndStopsAtItsEndOrTheColumnCount) {
    const std::vector<int32_t> widths{200, 60, 100, 120};
    const std::vector<uint8_t> stream = WriteColumnWidths(widths);
    // A 4-byte count followed by four 4-byte widths makes 20 bytes, with the count's low byte
    // first (4) and the first width's low byte at offset 4 (200).
    ASSERT_EQ(stream.size(), 20u);
    const auto bytes = std::span(stream);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[4], 200);
    EXPECT_EQ(WriteColumnWidths(ReadColumnWidths(bytes, 4)), stream);
    // Reading stops at the column count asked for, even though the stream holds more.
    EXPECT_EQ(ReadColumnWidths(bytes, 2), (std::vector<int32_t>{200, 60}));
    // 13 bytes hold the count and two whole widths (4 + 8 = 12) plus one stray byte, so the third
    // width is not read.
    EXPECT_EQ(ReadColumnWidths(bytes.first(13), 4), (std::vector<int32_t>{200, 60}));
    // Three bytes are too few even for the count, so nothing is read.
    EXPECT_TRUE(ReadColumnWidths(bytes.first(3), 4).empty());
    const uint8_t negativeCount[] = {0xFF, 0xFF, 0xFF, 0xFF, 10, 0, 0, 0};
    // A count the reader does not accept yields no widths, even though width bytes follow.
    EXPECT_TRUE(ReadColumnWidths(negativeCount, 4).empty());
}

TEST_F(ShellList, TenNoticesRestartTheChangeTimerAndGiveOneRefresh) {
    Show(Work());
    fills_ = 0;
    // Hidden, the list has no focus, so notices use the unfocused delay.
    list_.hide();
    ASSERT_FALSE(list_.hasFocus());
    // Each of the ten notices restarts the timer instead of refreshing, so no refill happens
    // before it fires.
    for (int notice = 0; notice < 10; ++notice) PostNotice();
    EXPECT_TRUE(list_.ChangeTimer().isActive());
    EXPECT_EQ(list_.ChangeTimer().interval(), TQsCustomShellList::kUnfocusedChangeDelay);
    list_.show();
    list_.activateWindow();
    list_.setFocus();
    // Focus may be refused where the window system gives no active window, so the focused delay is
    // checked only when focus was granted.
    if (list_.hasFocus()) {
        PostNotice();
        EXPECT_EQ(list_.ChangeTimer().interval(), TQsCustomShellList::kFocusedChangeDelay);
    }
    EXPECT_EQ(fills_, 0);
    MakeFile(Work() / "new.png");
    // Emitting timeout directly runs the pending refresh now. The single refill picks up new.png
    // and leaves the timer stopped.
    QMetaObject::invokeMethod(const_cast<QTimer*>(&list_.ChangeTimer()), "timeout", Qt::DirectConnection);
    EXPECT_EQ(fills_, 1);
    EXPECT_GE(RowOf("new.png"), 0);
    EXPECT_FALSE(list_.ChangeTimer().isActive());
}

TEST_F(ShellList, HeaderClicksSortBySizeAscendingThenDescending) {
    MakeFile(Work() / "big.txt", std::string(5000, 'x'));
    Show(Work());
    // SortColumn is one-based and negative when descending: column 1 reads as 2, then -2 on the
    // second click, and the third click goes back to ascending.
    list_.ColumnClick(1);
    EXPECT_EQ(list_.SortColumn(), 2);
    EXPECT_EQ(Captions().last(), "big.txt");
    list_.ColumnClick(1);
    EXPECT_EQ(list_.SortColumn(), -2);
    EXPECT_EQ(Captions().first(), "big.txt");
    list_.ColumnClick(1);
    EXPECT_EQ(list_.SortColumn(), 2);
}

TEST_F(ShellList, BackspaceGoesUpAndEnterOpensAFolder) {
    Show(Work());
    Select("sub");
    // Enter on a folder opens it (sub is empty), and Backspace returns to the parent with its five
    // items.
    QTest::keyClick(&list_, Qt::Key_Return);
    EXPECT_EQ(list_.Folder(), ShellGetIdListFromPath((Work() / "sub").string()));
    EXPECT_EQ(list_.Items().Count(), 0);
    QTest::keyClick(&list_, Qt::Key_Backspace);
    EXPECT_EQ(list_.Folder(), ShellGetIdListFromPath(Work().string()));
    EXPECT_EQ(list_.Items().Count(), 5);
}

TEST_F(ShellList, EnterOnAFolderJustRemovedOpensNothing) {
    fs::create_directory(Work() / "zz");  // takes the removed folder's row
    Show(Work());
    Select("sub");
    fs::remove(Work() / "sub");
    // Removing sub only starts the change timer, so the list still shows it. Enter on the gone
    // folder opens nothing, and afterwards the list shows zz without sub.
    QTRY_VERIFY(list_.ChangeTimer().isActive());
    QTest::keyClick(&list_, Qt::Key_Return);
    EXPECT_EQ(list_.Folder(), ShellGetIdListFromPath(Work().string()));
    EXPECT_EQ(RowOf("sub"), -1);
    EXPECT_GE(RowOf("zz"), 0);
}

TEST_F(ShellList, FolderThatCannotBeOpenedLeavesTheListWhereItWas) {
    fs::create_directory(Work() / "gone");
    // The id list is taken while the folder exists, so it points at a folder that is gone by the
    // time the list tries to open it.
    const TIdList gone = ShellGetIdListFromPath((Work() / "gone").string());
    fs::remove(Work() / "gone");
    Show(Work());
    const QStringList shown = Captions();
    // The failed open throws and leaves both the folder and the rows as they were.
    EXPECT_ANY_THROW(list_.SetFolder(gone));
    EXPECT_EQ(list_.Folder(), ShellGetIdListFromPath(Work().string()));
    EXPECT_EQ(Captions(), shown);
}

// The folder listed is removed with its parent: Up lands in the nearest folder still there, and
// a folder that cannot be opened is named by its path.
TEST_F(ShellList, UpFromAFolderRemovedWithItsParentGoesToTheNearestFolderLeft) {
    fs::create_directories(Work() / "gone" / "deeper");
    Show(Work() / "gone" / "deeper");
    const TIdList removed = list_.Folder();
    fs::remove_all(Work() / "gone");
    // GoUp skips the removed gone folder as well as deeper and lands in Work.
    list_.GoUp(1);
    EXPECT_EQ(list_.Folder(), ShellGetIdListFromPath(Work().string()));
    EXPECT_EQ(list_.Items().Count(), 5);
    try {
        list_.SetFolder(removed);
        ADD_FAILURE() << "a removed folder opened";
    } catch (const Error& error) {
        // The error names the folder by its full path in double quotes.
        const std::string named = "\"" + (Work() / "gone" / "deeper").string() + "\"";
        EXPECT_EQ(std::string(error.what()), "Cannot open the folder " + named + ".");
    }
}

TEST_F(ShellList, AListGivenNoFolderShowsTheDesktopWhenItFirstShows) {
    list_.show();
    // The desktop is filled from a posted event, so an owner's SetFolder made before that event is
    // handled wins, as the next test checks.
    EXPECT_EQ(list_.Items().Count(), 0) << "the owner may still give a folder";
    QCoreApplication::sendPostedEvents(&list_);
    EXPECT_EQ(Captions(), (QStringList{"Home", "Computer"}));
    // Going up from the desktop stays on the desktop.
    list_.GoUp(1);
    EXPECT_TRUE(list_.Folder().IsNil()) << "nothing lies above the desktop";
    EXPECT_EQ(Captions(), (QStringList{"Home", "Computer"}));
    // Enter opens Home, the first row.
    QTest::keyClick(&list_, Qt::Key_Return);
    EXPECT_EQ(ShellGetPathFromIdList(list_.Folder()), home_.Home().string()) << "Home opens";
    list_.SetFolder(TIdList());
    EXPECT_EQ(Captions(), (QStringList{"Home", "Computer"})) << "a nil folder is the desktop";
}

TEST_F(ShellList, AFolderGivenBeforeTheFirstShowIsNotReplacedByTheDesktop) {
    // The folder is given after show but before the posted desktop fill is handled, and that fill
    // then leaves it alone.
    list_.show();
    list_.SetFolder(ShellGetIdListFromPath(Work().string()));
    QCoreApplication::sendPostedEvents(&list_);
    EXPECT_EQ(list_.Folder(), ShellGetIdListFromPath(Work().string()));
    EXPECT_EQ(list_.Items().Count(), 5);
}

TEST_F(ShellList, LinksShowTheLinkOverlayAndALinkToNothingIsAFile) {
    // One link points at a folder and one at nothing. Each row icon is compared with the plain
    // system image for the same item to detect the overlay.
    fs::create_directory_symlink(Work() / "sub", Work() / "sublink");
    fs::create_symlink(Work() / "nowhere", Work() / "dangling");
    Show(Work());
    // Converting to one pixel format lets images compare pixel by pixel.
    const auto pixels = [](const QPixmap& picture) { return picture.toImage().convertToFormat(QImage::Format_ARGB32); };
    const auto smallIcon = [&](const QString& caption) {
        return pixels(list_.Items().Item(RowOf(caption)).Icon.pixmap(16, 16));
    };
    const auto plainIcon = [&](const QString& caption) {
        return pixels(ShellGetSystemImageList(TShellIconSize::Small)
                          .Image(ShellGetIconIndex(list_.GetListData(RowOf(caption))->AbsoluteIdList(), kIconSmall)));
    };
    for (const QString link : {"sublink", "dangling"}) {
        ASSERT_GE(RowOf(link), 0);
        EXPECT_NE(smallIcon(link), plainIcon(link)) << link.toStdString() << " has the overlay";
    }
    EXPECT_EQ(smallIcon("sub"), plainIcon("sub")) << "a plain folder has none";
    // A link to nothing is not a folder and gets the generic file icon, not the folder one.
    EXPECT_FALSE(list_.GetListData(RowOf("dangling"))->IsFolder());
    const QFileIconProvider provider;
    EXPECT_EQ(plainIcon("dangling"), pixels(provider.icon(QAbstractFileIconProvider::File).pixmap(16, 16)));
    EXPECT_NE(plainIcon("dangling"), pixels(provider.icon(QAbstractFileIconProvider::Folder).pixmap(16, 16)));
}

// Records the files the desktop is asked to open instead of opening them.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    // Opening any file URL through QDesktopServices now calls Open. The destructor removes the
    // handler so that later tests open files normally.
    OpenedFiles() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList names;

public slots:
    void Open(const QUrl& url) { names << url.fileName(); }
};

TEST_F(ShellList, EnterOpensEverySelectedFileAndAHandledDoubleClickOpensNoFile) {
    OpenedFiles opened;
    Show(Work());
    Select("a.png");
    // Rows are added to the selection, so Enter opens both a.png and c.txt; the names are sorted
    // because the opening order is not checked.
    list_.selectionModel()->select(list_.Items().index(RowOf("c.txt"), 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(&list_, Qt::Key_Return);
    opened.names.sort();
    EXPECT_EQ(opened.names, (QStringList{"a.png", "c.txt"}));

    opened.names.clear();
    // Setting handled to true stops files from opening, but Enter on a folder still navigates into
    // it.
    list_.OnDblClickOpen = [](bool& handled) { handled = true; };
    Select("a.png");
    QTest::keyClick(&list_, Qt::Key_Return);
    EXPECT_TRUE(opened.names.isEmpty());
    Select("sub");
    QTest::keyClick(&list_, Qt::Key_Return);
    EXPECT_EQ(list_.Folder(), ShellGetIdListFromPath((Work() / "sub").string())) << "a folder still opens";
}

TEST_F(ShellList, RemovedItemsAreReportedWithTheirData) {
    Show(Work());
    QStringList removed;
    // Each call gives the row index together with that row's data, checked here while the row is
    // still present.
    list_.OnDeleteItem = [&](int index, const TQsShellListData& data) {
        EXPECT_EQ(list_.Items().Item(index).Caption.toStdString(), data.DisplayName());
        removed << QString::fromStdString(data.DisplayName());
    };
    fs::remove(Work() / "c.txt");
    // A refresh reports only the vanished c.txt, while a full refill reports every remaining row
    // (four after the removal).
    list_.RefreshItems();
    EXPECT_EQ(removed, QStringList{"c.txt"});
    removed.clear();
    list_.FillList();
    EXPECT_EQ(removed.size(), 4);
}

TEST_F(ShellList, RenamingInPlaceIgnoresItsOwnNoticeAndRefusesBadNames) {
    Show(Work());
    // Message boxes are recorded instead of shown, so each refusal can be counted.
    testing::ScopedMessageBoxes boxes;
    const int row = RowOf("c.txt");
    const QModelIndex index = list_.Items().index(row, 0);
    // An empty name, a slash, "..", and the name of an existing file are each refused with one
    // box. a.png keeps its content, so the clashing rename did not overwrite it.
    for (const char* bad : {"", "x/y", "..", "a.png"}) {
        EXPECT_FALSE(list_.Items().setData(index, QString(bad), Qt::EditRole)) << bad;
        EXPECT_EQ(list_.Items().Item(row).Caption, "c.txt");
    }
    EXPECT_EQ(boxes.Boxes().size(), 4u);
    EXPECT_TRUE(fs::exists(Work() / "c.txt"));
    EXPECT_EQ(testing::ReadFileBytes(Work() / "a.png"), "data");

    EXPECT_TRUE(list_.Items().setData(index, QString("d.txt"), Qt::EditRole));
    EXPECT_TRUE(fs::exists(Work() / "d.txt"));
    EXPECT_EQ(list_.Items().Item(RowOf("d.txt")).Caption, "d.txt");
    // After 300 ms the notice caused by the list's own rename has still not started the change
    // timer.
    QTest::qWait(300);
    EXPECT_FALSE(list_.ChangeTimer().isActive()) << "the rename's own notice";
}

TEST_F(ShellList, F2StartsEditingTheCurrentItem) {
    Show(Work());
    Select("c.txt");
    QTest::keyClick(&list_, Qt::Key_F2);
    // F2 opens an inline QLineEdit holding the current caption.
    const auto* editor = list_.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "c.txt");
}

TEST_F(ShellList, RefreshesAskedForDuringARenameRunWhenItEnds) {
    Show(Work());
    Select("c.txt");
    const auto endEdit = [&] {
        auto* editor = list_.findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Escape);
        // Processing deferred deletes makes sure the editor is really gone before the next
        // findChild or check.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    QTest::keyClick(&list_, Qt::Key_F2);
    MakeFile(Work() / "new.png");
    // The refresh is held back while the editor is open and runs once editing ends.
    list_.RefreshItems();
    EXPECT_EQ(RowOf("new.png"), -1) << "the edited item stays while the user types";
    endEdit();
    EXPECT_GE(RowOf("new.png"), 0);

    Select("c.txt");
    QTest::keyClick(&list_, Qt::Key_F2);
    // A folder change during editing is held back too: c.txt stays listed until editing ends, and
    // then sub's empty list appears.
    list_.SetFolder(ShellGetIdListFromPath((Work() / "sub").string()));
    EXPECT_GE(RowOf("c.txt"), 0);
    endEdit();
    EXPECT_EQ(list_.Items().Count(), 0) << "the folder asked for meanwhile is listed";
}

TEST_F(ShellList, DeleteMovesToTheTrashAndRefreshesCopyDoesNot) {
    Show(Work());
    Select("c.txt");
    fills_ = 0;
    // Ctrl+C only copies, so no refill happens. Delete moves the file into the home folder's trash
    // and refills once.
    QTest::keyClick(&list_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fills_, 0);
    QTest::keyClick(&list_, Qt::Key_Delete);
    EXPECT_FALSE(fs::exists(Work() / "c.txt"));
    EXPECT_TRUE(fs::exists(home_.Home() / ".local" / "share" / "Trash" / "files" / "c.txt"));
    EXPECT_EQ(fills_, 1);
    EXPECT_EQ(RowOf("c.txt"), -1);
}

TEST_F(ShellList, CtrlVPastesIntoTheListedFolderAndShiftDelDeletes) {
    Show(Work());
    Select("c.txt");
    QTest::keyClick(&list_, Qt::Key_C, Qt::ControlModifier);
    list_.SetFolder(ShellGetIdListFromPath((Work() / "sub").string()));
    // The paste goes into sub, the folder listed now, not the folder where the copy was made.
    QTest::keyClick(&list_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(testing::ReadFileBytes(Work() / "sub" / "c.txt"), "data");
    ASSERT_GE(RowOf("c.txt"), 0) << "the list refreshes after the paste";
    Select("c.txt");
    // Shift+Delete removes the file outright and refreshes the list.
    QTest::keyClick(&list_, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_FALSE(fs::exists(Work() / "sub" / "c.txt"));
    EXPECT_EQ(RowOf("c.txt"), -1);
}

TEST_F(ShellList, RightClickShowsTheShellMenuInsteadOfTheOwnOne) {
    Show(Work());
    Select("c.txt");
    QMenu own;
    own.addAction("own");
    list_.PopupMenu = &own;
    const QPoint onItem = list_.visualRect(list_.Items().index(RowOf("c.txt"), 0)).center();
    bool shown = false;
    // The next menu shown gets the shell Delete command chosen, and shown is set once the menu
    // appears.
    testing::ChooseInNextMenu(kFirstShellCommandId + kCmdDelete, shown);
    QContextMenuEvent click(QContextMenuEvent::Mouse, onItem, list_.viewport()->mapToGlobal(onItem));
    QApplication::sendEvent(list_.viewport(), &click);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(own.isVisible());
    EXPECT_FALSE(fs::exists(Work() / "c.txt"));
    EXPECT_EQ(RowOf("c.txt"), -1) << "the list refreshes after the command";

    // With sloContextMenus off, the list's own PopupMenu appears instead; it is hidden afterwards
    // so that it does not outlive the test.
    list_.SetOptions(list_.Options().With(TQsShellListOption::sloContextMenus, false));
    Select("a.png");
    QApplication::sendEvent(list_.viewport(), &click);
    EXPECT_TRUE(own.isVisible());
    own.hide();
}

// A list taking drops directly: Qt delivers a drop only to the target of a running drag.
class DropTargetList : public TQsShellList {
public:
    using TQsShellList::dragLeaveEvent;
    using TQsShellList::dragMoveEvent;
    using TQsShellList::dropEvent;
};

// Shows a list of the folder.
void ShowListOf(TQsShellList& list, const fs::path& folder) {
    // The size is set before showing so that item positions, and the background point (300, 280)
    // below them, are predictable.
    list.resize(600, 300);
    list.SetFolder(ShellGetIdListFromPath(folder.string()));
    list.show();
}

// Works on any list, not just the fixture's list_.
int RowIn(const TQsShellList& list, const QString& caption) {
    for (int row = 0; row < list.Items().Count(); ++row)
        if (list.Items().Item(row).Caption == caption) return row;
    return -1;
}

TEST_F(ShellList, ADragHighlightsOnlyTheFolderItemItWouldDropIntoInEveryStyle) {
    for (const TViewStyle style : {TViewStyle::vsReport, TViewStyle::vsIcon}) {
        // The trace shows which view style failed.
        SCOPED_TRACE(static_cast<int>(style));
        DropTargetList list;
        list.SetViewStyle(style);
        ShowListOf(list, Work());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString((home_.Home() / "x.png").string()))});
        const auto centreOf = [&](const QString& caption) {
            return list.visualRect(list.Items().index(RowIn(list, caption), 0)).center();
        };
        const auto dragTo = [&](QPoint point) {
            // Ctrl asks for a copy, which a folder item can take.
            QDragMoveEvent over(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::ControlModifier);
            list.dragMoveEvent(&over);
            return list.DropHighlightIndex().isValid() ? list.Items().Item(list.DropHighlightIndex().row()).Caption
                                                       : QString();
        };
        EXPECT_EQ(dragTo(centreOf("sub")), "sub");
        EXPECT_EQ(dragTo(centreOf("a.png")), "") << "a file takes nothing; the listed folder does";
        EXPECT_EQ(dragTo(centreOf("sub")), "sub");
        // (300, 280) lies on the background below the items, where the listed folder takes the
        // drop, so no item is highlighted.
        EXPECT_EQ(dragTo(QPoint(300, 280)), "");
        EXPECT_EQ(dragTo(centreOf("sub")), "sub");
        QDragLeaveEvent leave;
        list.dragLeaveEvent(&leave);
        EXPECT_FALSE(list.DropHighlightIndex().isValid());
        QMimeData words;
        words.setText("words");
        // Plain text holds no files, so no folder item is highlighted.
        QDragMoveEvent refused(centreOf("sub"), Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
        list.dragMoveEvent(&refused);
        EXPECT_FALSE(list.DropHighlightIndex().isValid()) << "nothing the folder could take";
    }
}

TEST_F(ShellList, AUriListDroppedOnAFolderItemIsCopiedIntoIt) {
    const fs::path outside = home_.Home() / "dropped.png";
    MakeFile(outside, "dropped");
    DropTargetList list;
    ShowListOf(list, Work());
    const auto rowOf = [&](const QString& caption) { return RowIn(list, caption); };
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(outside.string()))});
    const QPoint onSub = list.visualRect(list.Items().index(rowOf("sub"), 0)).center();
    // A copy onto the sub item writes the file into sub and leaves the original in place.
    QDropEvent drop(onSub, Qt::CopyAction, &data, Qt::LeftButton, Qt::ControlModifier);
    list.dropEvent(&drop);
    EXPECT_EQ(testing::ReadFileBytes(Work() / "sub" / "dropped.png"), "dropped");
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(rowOf("dropped.png"), -1) << "it went into the folder item, not the listed folder";

    // The same URL dropped on the background lands in the listed folder and appears as a row.
    QDropEvent onBackground(QPointF(300, 280), Qt::CopyAction, &data, Qt::LeftButton, Qt::ControlModifier);
    list.dropEvent(&onBackground);
    EXPECT_GE(rowOf("dropped.png"), 0) << "a drop on the background lands in the listed folder";
}

// A list whose drags out end with one move and one drop at a chosen point, as if the user
// released the button there.
class SelfDropList : public DropTargetList {
public:
    QPoint releasePoint;
    Qt::KeyboardModifiers modifiers;
    bool overAccepted = false;
    Qt::DropAction overAction = Qt::IgnoreAction;
    bool dropAccepted = false;

protected:
    // Replays a release at releasePoint: one move, then one drop, both offering copy, move and
    // link. It records what each accepted and reports no effect back to the caller.
    uint32_t ExecuteDrag(const TShellDataObject& data, uint32_t) override {
        const std::unique_ptr<QMimeData> mime = data.ToMimeData();
        const Qt::DropActions all = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragMoveEvent over(releasePoint, all, mime.get(), Qt::NoButton, modifiers);
        dragMoveEvent(&over);
        overAccepted = over.isAccepted();
        overAction = over.dropAction();
        QDropEvent drop(releasePoint, all, mime.get(), Qt::NoButton, modifiers);
        dropEvent(&drop);
        dropAccepted = drop.isAccepted();
        return kDropEffectNone;
    }
};

// Records the effects a drag out offers instead of running the drag loop.
class OfferedEffectsList : public TQsShellList {
public:
    // The effects passed to the last drag, 0 until one runs.
    uint32_t offered = 0;

protected:
    uint32_t ExecuteDrag(const TShellDataObject&, uint32_t allowedEffects) override {
        offered = allowedEffects;
        return kDropEffectNone;
    }
};

TEST_F(ShellList, ADragOutOffersWhatEverySelectedItemAllows) {
    // No user, not even the superuser, may write into a process's folder under /proc.
    const fs::path readOnly = fs::path("/proc") / std::to_string(::getpid());
    // In a writable folder a drag offers copy, move and link. Under a process's /proc folder,
    // where nothing can be written, move is left out.
    const struct {
        fs::path folder;
        const char* item;
        uint32_t offered;
    } cases[] = {{Work(), "a.png", kDropEffectCopy | kDropEffectMove | kDropEffectLink},
                 {readOnly, "status", kDropEffectCopy | kDropEffectLink}};
    for (const auto& drag : cases) {
        SCOPED_TRACE(drag.folder);
        OfferedEffectsList list;
        ShowListOf(list, drag.folder);
        const int row = RowIn(list, drag.item);
        ASSERT_GE(row, 0);
        list.setCurrentIndex(list.Items().index(row, 0));
        // The effects worked out from the selection match those passed to the drag.
        EXPECT_EQ(list.GetSelectionEffects(), drag.offered);
        list.DoOleDrag(0);
        EXPECT_EQ(list.offered, drag.offered);
    }
}

TEST_F(ShellList, ItemsDraggedOntoTheirOwnBackgroundReachTheFolderOnlyWithTheRightButton) {
    // Button 0 onto the background is refused. Button 1 with Shift onto the background is taken as
    // a copy but then refused, with a box saying the item is going onto itself. Button 1 onto sub
    // moves a.png into it.
    const struct {
        int button;
        bool ontoSub;
        bool accepted;
        const char* box;
        bool movedIntoSub;
    } cases[] = {
        {0, false, false, nullptr, false},
        // Shift asks for a move, which the own folder never gets: the copy onto itself is refused.
        {1, false, true, "onto itself", false},
        {1, true, true, nullptr, true},
    };
    for (const auto& drag : cases) {
        // The trace packs the button and the target into one number, for example 11 for button 1
        // onto sub.
        SCOPED_TRACE(drag.button * 10 + drag.ontoSub);
        // Each case starts from a.png in Work and none in sub, undoing the previous case's move.
        MakeFile(Work() / "a.png");
        fs::remove(Work() / "sub" / "a.png");
        testing::ScopedMessageBoxes boxes;
        SelfDropList list;
        ShowListOf(list, Work());
        const auto rowOf = [&](const QString& caption) { return RowIn(list, caption); };
        list.setCurrentIndex(list.Items().index(rowOf("a.png"), 0));
        list.releasePoint = drag.ontoSub ? list.visualRect(list.Items().index(rowOf("sub"), 0)).center() : QPoint(300, 280);
        list.modifiers = drag.ontoSub ? Qt::NoModifier : Qt::ShiftModifier;
        list.DoOleDrag(drag.button);
        EXPECT_EQ(list.overAccepted, drag.accepted);
        if (drag.accepted && !drag.ontoSub) {
            // Shift asked for a move, but onto the own background the list offers only a copy.
            EXPECT_EQ(list.overAction, Qt::CopyAction);
        }
        EXPECT_EQ(list.dropAccepted, drag.accepted);
        ASSERT_EQ(boxes.Boxes().size(), drag.box ? 1u : 0u);
        if (drag.box) {
            EXPECT_NE(boxes.Boxes()[0].text.find(drag.box), std::string::npos) << boxes.Boxes()[0].text;
        }
        EXPECT_EQ(fs::exists(Work() / "sub" / "a.png"), drag.movedIntoSub);
        EXPECT_EQ(fs::exists(Work() / "a.png"), !drag.movedIntoSub);
    }
}

}  // namespace
}  // namespace vantrel

#include "shell_list_test.moc"
