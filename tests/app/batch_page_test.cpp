/*
 * Drives the main window's batch page through the DesktopTest fixture: each test writes pictures
 * under the fixture's Folder(), finds widgets and actions by object name, replaces file dialogs
 * through Main().Dialogs, then checks the batch rows (Captions(), Rows()), the ini file, the
 * preview box or the script editor. Folder scans and preview loads keep running after the call
 * that starts them, so tests wait with QTest::qWaitFor on ScanIdle() or the preview's state. The
 * last three suites call the name ordering, duplicate removal and mask matching directly, with no
 * window.
 */
#include <QAbstractItemView>
#include <QHeaderView>
#include <QDropEvent>
#include <QAction>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QWindow>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/desktop/preview_box.h"
#include "app/main/folder_scan.h"
#include "app/main/natural_name_compare.h"
#include "app/script/editor_picture.h"
#include "app/script/script_editor.h"
#include "app/script/script_page.h"
#include "app/script/script_preview.h"
#include "controls/shell/shell_combo.h"
#include "conversion/iparams.h"
#include "desktop_fixture.h"
#include "gui_support/event_wait.h"
#include "gui_support/send_wheel.h"
#include "platform/ini_file.h"
#include "platform/scoped_environment.h"

namespace vantrel {
namespace {

using BatchPage = testing::DesktopTest;

// Ends a path with CR LF, the line form the list files use: "/t/a.png" becomes "/t/a.png\r\n".
std::string Line(const std::string& path) { return path + "\r\n"; }

TEST_F(BatchPage, AddAllListsInNaturalOrderAndAgainKeepsOneRowEach) {
    for (const char* name : {"pics/a10.jpg", "pics/a9.png", "pics/A1.bmp"}) WritePicture(name);
    std::filesystem::create_directory(Folder() / "pics" / "sub");
    // Four items: the three pictures and the "sub" folder.
    ASSERT_EQ(BrowseTo(Folder() / "pics").Items().Count(), 4);
    auto& addAll = *Main().findChild<QToolButton*>("SpeedButton12");
    QTest::mouseClick(&addAll, Qt::LeftButton);
    // The folder gives no row. Names order by their trailing numbers with letter case ignored: 1 <
    // 9 < 10, so "A1.bmp" comes first and "a10.jpg" last, unlike plain text order where "a10"
    // precedes "a9".
    EXPECT_EQ(Captions(), (std::vector<std::string>{"A1.bmp", "a9.png", "a10.jpg"}));
    QTest::mouseClick(&addAll, Qt::LeftButton);
    // The second click offers the same three paths again, and each is kept only once.
    EXPECT_EQ(Captions().size(), 3u);
    // With rows added the notebook shows page 0; in the next test, where nothing is added, it
    // stays on page 1.
    EXPECT_EQ(Main().findChild<QTabWidget*>("NoteBook")->currentIndex(), 0);
}

TEST_F(BatchPage, AddSelectedWithNothingSelectedTouchesNothing) {
    WritePicture("pics/a.png");
    ASSERT_EQ(BrowseTo(Folder() / "pics").Items().Count(), 1);
    // No browser item is current or selected, so the click adds nothing.
    QTest::mouseClick(Main().findChild<QToolButton*>("SpeedButton11"), Qt::LeftButton);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Main().findChild<QTabWidget*>("NoteBook")->currentIndex(), 1);
}

TEST_F(BatchPage, SavedListHoldsThePathsWithCrLf) {
    // Names and variables cross: a holds "b.png" and b holds "a.bmp".
    const std::string a = WritePicture("b.png"), b = WritePicture("a.bmp"), c = WritePicture("c.jpg");
    Main().AddFilesToBatch({QString::fromStdString(a), QString::fromStdString(b), QString::fromStdString(c)});
    const std::filesystem::path listFile = Folder() / "list.txt";
    // The stub returns the list path at once, so no dialog shows.
    Main().Dialogs.SaveFile = [&](const QString&, const QString&, const QString&) {
        return QString::fromStdString(listFile.string());
    };
    Main().findChild<QAction*>("Meu_savelist")->trigger();
    // Rows are saved in name order, not the order given: a.bmp (b), b.png (a), c.jpg (c), each
    // line ending in CR LF.
    EXPECT_EQ(testing::ReadFileBytes(listFile), Line(b) + Line(a) + Line(c));
}

TEST_F(BatchPage, OpenBatchListEmptiesTheListOnlyAfterOk) {
    const std::string kept = WritePicture("kept.png");
    Main().AddFilesToBatch({QString::fromStdString(kept)});
    // This stub returns no path, as a cancelled dialog would, and the row already there must
    // survive it.
    Main().Dialogs.OpenFile = [](const QString&, const QString&) { return QString(); };
    Main().findChild<QAction*>("Meu_Loadlist")->trigger();
    EXPECT_EQ(Captions(), std::vector<std::string>{"kept.png"});

    const std::string z = WritePicture("z.png"), y = WritePicture("y.png");
    // "gone.png" is never written, so its line names a missing file and yields no row; z is listed
    // twice.
    testing::WriteFileBytes(Folder() / "list.txt",
                            Line(z) + Line((Folder() / "gone.png").string()) + Line(y) + Line(z));
    Main().Dialogs.OpenFile = [&](const QString&, const QString&) {
        return QString::fromStdString((Folder() / "list.txt").string());
    };
    Main().findChild<QAction*>("Meu_Loadlist")->trigger();
    // Unlike adding, loading keeps the file's order and its duplicates, and replaces the earlier
    // "kept.png" row.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"z.png", "y.png", "z.png"})) << "in file order, duplicates kept";
}

TEST_F(BatchPage, AddFilesOffersThePictureFilterAndAddsTheChosenFiles) {
    const std::string a = WritePicture("a.png");
    QString offeredFilter;
    // The stub records the filter it was offered and returns the same path twice.
    Main().Dialogs.OpenFiles = [&](const QString&, const QString& filter) {
        offeredFilter = filter;
        return QStringList{QString::fromStdString(a), QString::fromStdString(a)};
    };
    Main().findChild<QAction*>("meu_addfiles")->trigger();
    EXPECT_TRUE(offeredFilter.startsWith("Common Image Files (*.bmp *.ico")) << offeredFilter.toStdString();
    // The doubled path gives one row.
    EXPECT_EQ(Captions(), std::vector<std::string>{"a.png"});
}

TEST_F(BatchPage, OutputPathIsStoredAsItChanges) {
    auto& box = *Main().findChild<QLineEdit*>("outputpathbox");
    // keyClicks types one character at a time; the ini holds the whole text after the last one, so
    // the value is written as the box changes, not on exit.
    QTest::keyClicks(&box, "/x/");
    EXPECT_EQ(TIniFile(GetIniFileName()).ReadString("Convert", "OutputPath", ""), "/x/");
    // This button puts "%InputPath%/" in the box, and the ini follows it too.
    Main().findChild<QToolButton*>("SpeedButton20")->click();
    EXPECT_EQ(box.text(), "%InputPath%/");
    EXPECT_EQ(TIniFile(GetIniFileName()).ReadString("Convert", "OutputPath", ""), "%InputPath%/");
}

TEST_F(BatchPage, EscDuringAddDirectoryStopsTheScanAndKeepsTheRowsFound) {
    const std::string first = WritePicture("many/p000.bmp");
    for (int i = 1; i < 500; ++i) {
        // Numbers pad to three digits: 7 gives "p007.bmp", so together with p000 the folder holds
        // 500 pictures.
        const QString name = QString("p%1.bmp").arg(i, 3, 10, QChar('0'));
        std::filesystem::copy_file(first, Folder() / "many" / name.toStdString());
    }
    // ESC as the first row comes in.
    QObject::connect(
        &Main().findChild<TBatchListView*>("BatchList")->Model(), &QAbstractItemModel::rowsInserted, &Main(),
        [this] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&Main(), &escape);
        },
        Qt::SingleShotConnection);
    Main().AddDirectory((Folder() / "many").string());
    // AddDirectory returns while the scan still runs; its rows come in through later events.
    EXPECT_FALSE(Main().ScanIdle());
    ASSERT_TRUE(QTest::qWaitFor([this] { return Main().ScanIdle(); }, testing::kEventWaitMs));
    EXPECT_FALSE(Rows().empty());
    // Some rows came in before Esc, and fewer than all 500 shows that the scan ended early.
    EXPECT_LT(Rows().size(), 500u);
    EXPECT_TRUE(Main().ScanIdle());
}

TEST_F(BatchPage, AddDirectoryTakesEveryPictureBelowOnceAndNoFolderLink) {
    WritePicture("tree/UP.PNG");
    WritePicture("tree/deep/down.bmp");
    testing::WriteFileBytes(Folder() / "tree" / "notes.txt", "x");
    // "loop" points back at "tree"; a scan that followed it would reach UP.PNG and down.bmp again
    // and again.
    std::filesystem::create_directory_symlink(Folder() / "tree", Folder() / "tree" / "deep" / "loop");
    Main().AddDirectory((Folder() / "tree").string());
    ASSERT_TRUE(QTest::qWaitFor([this] { return Main().ScanIdle(); }, testing::kEventWaitMs));
    // notes.txt matches no picture mask. The order ignores letter case, so "down.bmp" comes before
    // "UP.PNG".
    EXPECT_EQ(Captions(), (std::vector<std::string>{"down.bmp", "UP.PNG"}));
    // Each row keeps its folder with a trailing slash.
    EXPECT_EQ(Rows()[0].Folder, (Folder() / "tree" / "deep").string() + "/");
}

TEST_F(BatchPage, DropsTakeFilesWhoseExtensionOccursInTheMask) {
    QStringList dropped;
    // Every file holds just "x", so content plays no part: photo.jp is taken, and so is shot.PNG
    // despite its capitals, while photo.xyz and the name without an extension are left out.
    for (const char* name : {"photo.jp", "photo.xyz", "noextension", "shot.PNG"}) {
        testing::WriteFileBytes(Folder() / name, "x");
        dropped << QString::fromStdString((Folder() / name).string());
    }
    Main().DropFiles(dropped);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"photo.jp", "shot.PNG"}));
}

TEST_F(BatchPage, DropsOnTheBatchPageAddToTheList) {
    const std::string picture = WritePicture("dropped.png");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(picture))});
    // A drop counts only after an accepted drag enter, so the enter event is sent and checked
    // first.
    const auto dragEnterAccepted = [&] {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Main(), &enter);
        return enter.isAccepted();
    };
    // The drop is made with the notebook on page 0.
    Main().findChild<QTabWidget*>("NoteBook")->setCurrentIndex(0);
    ASSERT_TRUE(dragEnterAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Main(), &drop);
    EXPECT_EQ(Captions(), std::vector<std::string>{"dropped.png"});
}

TEST_F(BatchPage, FormatListAllowsOtherFormatsOnlyWithoutAllImages) {
    auto& formats = *Main().findChild<QListWidget*>("imageformatchk");
    // The list stays hidden until enifchk is clicked.
    EXPECT_TRUE(formats.isHidden());
    Main().findChild<QToolButton*>("enifchk")->click();
    EXPECT_FALSE(formats.isHidden());
    // Item 0 starts checked, and while it is checked the other formats, here item 6, cannot be
    // chosen.
    EXPECT_FALSE(formats.item(6)->flags() & Qt::ItemIsEnabled);
    // Unchecking item 0 enables the others; item 6 is PNG.
    formats.item(0)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(formats.item(6)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(formats.item(6)->text(), "PNG");
    formats.item(6)->setCheckState(Qt::Checked);
    formats.item(0)->setCheckState(Qt::Checked);
    // Checking item 0 again unchecks PNG, so the two are never checked together.
    EXPECT_EQ(formats.item(6)->checkState(), Qt::Unchecked);
}

TEST_F(BatchPage, BrowserFollowsTheFormatFilterTheFolderBoxAndTheUpButton) {
    for (const char* name : {"pics/b.png", "pics/a.bmp"}) WritePicture(name);
    std::filesystem::create_directory(Folder() / "pics" / "sub");
    TQsShellList& browser = BrowseTo(Folder() / "pics");
    // Three items: b.png, a.bmp and the folder "sub".
    ASSERT_EQ(browser.Items().Count(), 3);
    auto& folderBox = *Main().findChild<TQsShellCombo*>("QsShellCombo1");
    EXPECT_EQ(folderBox.currentText(), "pics");
    auto& formats = *Main().findChild<QListWidget*>("imageformatchk");
    // Only PNG is checked from here on.
    formats.item(0)->setCheckState(Qt::Unchecked);
    formats.item(6)->setCheckState(Qt::Checked);
    std::vector<std::string> listed;
    for (const TBrowserItem& item : BrowserItems(browser)) listed.push_back(item.Path);
    const std::filesystem::path pics = Folder() / "pics";
    // The folder is listed first and is not filtered; a.bmp is gone.
    EXPECT_EQ(listed, (std::vector<std::string>{(pics / "sub").string(), (pics / "b.png").string()}));
    // This button moves the browser one folder up, and the folder box then shows that folder's
    // name alone.
    QTest::mouseClick(Main().findChild<QToolButton*>("SpeedButton10"), Qt::LeftButton);
    EXPECT_EQ(BrowserFolder(browser), Folder().string());
    EXPECT_EQ(folderBox.currentText().toStdString(), Folder().filename().string());
}

TEST_F(BatchPage, LettersAndWheelNotchesInTheFolderBoxMoveTheBrowserAndExitKeepsItsFolder) {
    const std::filesystem::path home = Folder() / "home";
    std::filesystem::create_directories(Folder() / "pics" / "sub");
    // HOME points to a folder under Folder(), so the box's Home entry leads there.
    const testing::ScopedEnvironment homeVariable("HOME", home.c_str());
    TQsShellList& browser = BrowseTo(Folder() / "pics");
    auto& folderBox = *Main().findChild<TQsShellCombo*>("QsShellCombo1");
    // Typing "H" in the closed box picks the entry that starts with that letter and moves the
    // browser at once.
    QTest::keyClick(&folderBox, Qt::Key_H);
    EXPECT_EQ(folderBox.currentText(), "Home") << "never dropped";
    EXPECT_EQ(BrowserFolder(browser), home.string());

    BrowseTo(Folder() / "pics");
    folderBox.SearchTimerFired();
    folderBox.show();
    // The popup is opened and closed with Esc, and the next letter must still choose Home.
    folderBox.showPopup();
    QTest::keyClick(folderBox.view(), Qt::Key_Escape);
    ASSERT_FALSE(folderBox.view()->isVisible());
    QTest::keyClick(&folderBox, Qt::Key_H);
    EXPECT_EQ(folderBox.currentText(), "Home") << "after a drop closed with Esc";
    EXPECT_EQ(BrowserFolder(browser), home.string());

    BrowseTo(Folder() / "pics");
    // 120 is one wheel notch in Qt's eighths of a degree; one notch moves the browser from pics to
    // its parent.
    testing::SendWheel(folderBox, 120);
    EXPECT_EQ(folderBox.currentText().toStdString(), Folder().filename().string());
    EXPECT_EQ(BrowserFolder(browser), Folder().string());
    // Exit writes the browser's folder to [Main] FilePath.
    Main().findChild<QAction*>("Exit2")->trigger();
    EXPECT_EQ(TIniFile(GetIniFileName()).ReadString("Main", "FilePath", ""), Folder().string());
}

TEST_F(BatchPage, PreviewFollowsTheBrowsersSelection) {
    WritePicture("pics/a.png", 5, 4);
    WritePicture("pics/b.png", 7, 3);
    TQsShellList& browser = BrowseTo(Folder() / "pics");
    auto& preview = *Main().findChild<TPreviewBox*>("ImgBox");
    // Browser rows sort by name: row 1 is b.png (7 x 3) and row 0 is a.png (5 x 4).
    browser.setCurrentIndex(browser.model()->index(1, 0));
    // Loading continues after setCurrentIndex returns, so the test waits for the size.
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.Image().size() == QSize(7, 3); }, testing::kEventWaitMs));
    browser.setCurrentIndex(browser.model()->index(0, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview.Image().size() == QSize(5, 4); }, testing::kEventWaitMs));
}

TEST_F(BatchPage, AFileThatCannotBeReadClearsThePreviewAndSaysWhy) {
    WritePicture("pics/a.png", 5, 4);
    const std::filesystem::path broken = Folder() / "pics" / "b.png";
    testing::WriteFileBytes(broken, "no picture");
    TQsShellList& browser = BrowseTo(Folder() / "pics");
    auto& preview = *Main().findChild<TPreviewBox*>("ImgBox");
    // The window is shown and exposed so that visualRect gives real places and the clicks land on
    // the rows.
    Main().findChild<QTabWidget*>("NoteBook")->setCurrentIndex(TMain::kBatchPage);
    Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
    const auto click = [&](int row) {
        const QRect item = browser.visualRect(browser.model()->index(row, 0));
        QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, item.center());
        // True once the preview has stopped loading within the wait.
        return QTest::qWaitFor([&] { return !PreviewLoading(Main()); }, testing::kEventWaitMs);
    };
    ASSERT_TRUE(click(0));
    ASSERT_EQ(preview.Image().size(), QSize(5, 4));
    ASSERT_TRUE(click(1));
    // The unreadable file leaves an empty image, not the last good one.
    EXPECT_TRUE(preview.Image().isNull());
    // The loader's line, followed by the reader's own reason.
    EXPECT_TRUE(preview.Failure().startsWith(QString::fromStdString("\"" + broken.string() + "\" is not a valid file. (")))
        << preview.Failure().toStdString();
    // The failure appears in the preview only; no message box opens.
    EXPECT_TRUE(boxes_.Boxes().empty());
    ASSERT_TRUE(click(0));
    EXPECT_EQ(preview.Image().size(), QSize(5, 4));
    // A good load clears the earlier failure text.
    EXPECT_TRUE(preview.Failure().isEmpty());
}

TEST_F(BatchPage, APreviewAskedForLaterOvertakesOneStillLoading) {
    const std::string large = WritePicture("large.png", 1500, 1200);
    const std::string small = WritePicture("small.png", 7, 3);
    auto& preview = *Main().findChild<TPreviewBox*>("ImgBox");
    // The large picture is still loading when the small one is requested; only the later one may
    // end up in the box.
    Main().PreviewFile(large);
    Main().PreviewFile(small);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !PreviewLoading(Main()); }, testing::kEventWaitMs));
    EXPECT_EQ(preview.Image().size(), QSize(7, 3));
}

TEST_F(BatchPage, RemoveButtonsDeleteSelectedOrAllRows) {
    Main().AddFilesToBatch(
        {QString::fromStdString(WritePicture("a.png")), QString::fromStdString(WritePicture("b.png"))});
    auto& list = *Main().findChild<TBatchListView*>("BatchList");
    // Selects row 0, a.png, as a whole row.
    list.selectionModel()->select(list.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // This button removes only the selected rows.
    QTest::mouseClick(Main().findChild<QToolButton*>("SpeedButton13"), Qt::LeftButton);
    EXPECT_EQ(Captions(), std::vector<std::string>{"b.png"});
    // This button empties the list whatever is selected.
    QTest::mouseClick(Main().findChild<QToolButton*>("SpeedButton18"), Qt::LeftButton);
    EXPECT_TRUE(Rows().empty());
}

// The browser and the batch list share the page beside the command bar: a wide window shows the
// browser's Name, Size and Type columns whole, beside a batch list wider still; the smallest
// window squeezes no part to nothing.
TEST_F(BatchPage, TheBrowserAndTheBatchListShareTheWindowsWidth) {
    // The long names make the browser's Name column need room.
    for (const char* name : {"pics/IMG_20240612_153045.jpg", "pics/holiday panorama.png", "pics/scan 0001.bmp"})
        WritePicture(name);
    TQsShellList& browser = BrowseTo(Folder() / "pics");
    Main().findChild<QTabWidget*>("NoteBook")->setCurrentIndex(TMain::kBatchPage);
    Main().resize(1450, 700);
    Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
    ASSERT_EQ(Main().width(), 1450);
    const auto& browserView = static_cast<const QAbstractItemView&>(browser);
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        // A column narrower than its size hint would cut its texts.
        EXPECT_GE(browser.columnWidth(column), browserView.sizeHintForColumn(column)) << "the column cuts its texts";
        // The column's right edge, in viewport coordinates, must stay inside the viewport.
        EXPECT_LE(browser.header()->sectionViewportPosition(column) + browser.columnWidth(column),
                  browser.viewport()->width())
            << "the column is cut by the pane";
    }
    auto& list = *Main().findChild<TBatchListView*>("BatchList");
    const int wideList = list.width();
    EXPECT_GT(wideList, browser.width());

    // right and left give a widget's edges in window coordinates, so parts under different parents
    // can be compared.
    const auto right = [](const QWidget& widget) { return widget.mapTo(widget.window(), QPoint(widget.width(), 0)).x(); };
    const auto left = [](const QWidget& widget) { return widget.mapTo(widget.window(), QPoint(0, 0)).x(); };
    Main().resize(Main().minimumSize());
    // Layout runs on events after the resize, so the test waits for the narrower list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.width() < wideList; }, testing::kEventWaitMs));
    const QWidget& browserPane = *Main().findChild<QWidget*>("Panel1");
    const QWidget& commandBar = *Main().findChild<QWidget*>("DGPBar1");
    for (const QWidget* part : {&browserPane, static_cast<const QWidget*>(&list),
                                static_cast<const QWidget*>(Main().findChild<QWidget*>("outputpathbox")), &commandBar}) {
        SCOPED_TRACE(part->objectName().toStdString());
        // Each part keeps at least its minimum size hint width, and at least one pixel where that
        // hint is zero.
        EXPECT_GE(part->width(), std::max(part->minimumSizeHint().width(), 1));
    }
    EXPECT_GE(browserPane.width(), 200);
    EXPECT_GE(list.width(), 200);
    // The parts lie left to right in this order, with no overlap.
    EXPECT_LE(right(browserPane), left(list));
    EXPECT_LE(right(list), left(commandBar));
}

TEST_F(BatchPage, DeleteRemovesTheSelectedRows) {
    Main().AddFilesToBatch({QString::fromStdString(WritePicture("a.png")), QString::fromStdString(WritePicture("b.png")),
                            QString::fromStdString(WritePicture("c.png"))});
    Main().show();
    // Key events reach the focused widget only in an active window, so the test waits for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    auto& list = *Main().findChild<TBatchListView*>("BatchList");
    list.setFocus();
    list.setCurrentIndex(list.model()->index(1, 0));
    // Delete removes just row 1, the current one: b.png.
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a.png", "c.png"}));
}

// As a user does it in the shown window: a click on a row, a shift-click on another, then the
// Delete key; the rows came from Add Files or from a drop on the window.
TEST_F(BatchPage, DeleteRemovesTheRowsChosenWithClicks) {
    QStringList files;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) files << QString::fromStdString(WritePicture(name));
    // Adds the four files through the Add Files action, with its dialog replaced by a stub that
    // returns them.
    const auto addFiles = [&] {
        Main().Dialogs.OpenFiles = [&](const QString&, const QString&) { return files; };
        Main().findChild<QAction*>("meu_addfiles")->trigger();
    };
    // Drops the four files on the window, sending the drag enter first as a real drag does.
    const auto drop = [&] {
        QList<QUrl> urls;
        for (const QString& file : files) urls << QUrl::fromLocalFile(file);
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Main(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Main(), &drop);
    };
    auto& list = *Main().findChild<TBatchListView*>("BatchList");
    Main().findChild<QTabWidget*>("NoteBook")->setCurrentIndex(TMain::kBatchPage);
    Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    QWindow& window = *Main().windowHandle();
    // Clicks go to the QWindow at the row's centre mapped into window coordinates, so Qt routes
    // them as real input and focus and selection follow as they would for a user.
    const auto clickRow = [&](int row, Qt::KeyboardModifiers modifiers) {
        const QPoint inViewport = list.visualRect(list.model()->index(row, 0)).center();
        QTest::mouseClick(&window, Qt::LeftButton, modifiers, list.viewport()->mapTo(&Main(), inViewport));
    };
    for (const auto& [how, fill] : {std::pair<const char*, std::function<void()>>{"Add Files", addFiles},
                                    std::pair<const char*, std::function<void()>>{"drop", drop}}) {
        SCOPED_TRACE(how);
        // Focus starts elsewhere, so the first click must move it to the list.
        Main().findChild<QLineEdit*>("outputpathbox")->setFocus();
        fill();
        ASSERT_EQ(Captions(), (std::vector<std::string>{"a.png", "b.png", "c.png", "d.png"}));
        clickRow(1, Qt::NoModifier);
        // The shift-click extends the selection from row 1 to row 2.
        clickRow(2, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), &list);
        ASSERT_EQ(list.SelectedRows(), (std::vector<int>{1, 2}));
        // Delete is sent to the window and reaches the list through focus.
        QTest::keyClick(&window, Qt::Key_Delete);
        EXPECT_EQ(Captions(), (std::vector<std::string>{"a.png", "d.png"}));
        // Empties the list so the second way starts from no rows.
        Main().findChild<QToolButton*>("SpeedButton18")->click();
    }
}

TEST_F(BatchPage, ChosenRowIsPreviewedAndThePreviewOpensInTheEditor) {
    Main().AddFilesToBatch({QString::fromStdString(WritePicture("shown.png", 12, 9))});
    auto& list = *Main().findChild<TBatchListView*>("BatchList");
    // Making row 0 current previews its file.
    list.setCurrentIndex(list.model()->index(0, 0));
    auto& preview = *Main().findChild<TPreviewBox*>("ImgBox");
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.Image().size() == QSize(12, 9); }, testing::kEventWaitMs));
    // A click on the preview opens the previewed file in the editor, on page 1.
    QTest::mouseClick(&preview, Qt::LeftButton);
    ASSERT_TRUE(EditorLoaded());
    EXPECT_EQ(Main().findChild<QTabWidget*>("NoteBook")->currentIndex(), 1);
    EXPECT_EQ(Main().findChild<QLabel*>("ImgInfo")->text(), "12 x 9");
}

// "&Edit" in the browser and a click on the preview box replace the editor picture only after
// a changed one was offered for saving; the preview box then previews it with auto refresh down,
// and that preview marks the picture changed, as every preview does.
TEST_F(BatchPage, EditAndThePreviewBoxAskBeforeReplacingAChangedPicture) {
    const std::string first = WritePicture("first.png", 8, 6);
    const std::string next = WritePicture("pics/next.png", 12, 9);
    TQsShellList& browser = BrowseTo(Folder() / "pics");
    browser.setCurrentIndex(browser.model()->index(0, 0));
    auto& preview = *Main().findChild<TPreviewBox*>("ImgBox");
    // next.png is the only file in pics, so it is row 0.
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.Image().size() == QSize(12, 9); }, 2000));
    TScriptPage& page = Main().ScriptPage();
    // Waits up to ten seconds for the script page's preview to finish.
    const auto previewEnded = [&] { return QTest::qWaitFor([&] { return !page.Preview().Running(); }, 10000); };
    // The script inverts the picture each time a preview runs.
    Main().ScriptEditor().AddScriptLine("$Qx_invert$");
    struct Case {
        const char* name;
        std::function<void()> command;
        QRgb shown;  // darkCyan, or inverted by the preview
        bool previewed;
    };
    for (const Case& c :
         {Case{"Edit", [&] { Main().findChild<QAction*>("Edit1")->trigger(); }, qRgb(0, 128, 128), false},
          Case{"preview box", [&] { QTest::mouseClick(&preview, Qt::LeftButton); }, qRgb(255, 127, 127), true}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from first.png plus a preview, so the editor picture counts as changed.
        ASSERT_TRUE(OpenInEditor(first));
        page.RunPreview();
        ASSERT_TRUE(previewEnded());
        ASSERT_TRUE(page.PictureChanged());
        // Counts the boxes so far, so the one new question can be told apart from the first case's
        // boxes.
        const size_t asked = boxes_.Boxes().size();
        // The queued Cancel answers the next question the command asks.
        boxes_.QueueAnswer(TModalResult::mrCancel);
        c.command();
        EXPECT_EQ(boxes_.Boxes().size(), asked + 1);
        EXPECT_EQ(page.ImageFileName(), first) << "Cancel keeps the picture";
        c.command();  // No goes on
        ASSERT_TRUE(EditorLoaded());
        EXPECT_EQ(page.ImageFileName(), next);
        ASSERT_TRUE(previewEnded());
        EXPECT_EQ(Main().findChild<QLabel*>("ImgInfo")->text(), "12 x 9");
        // Inversion maps each channel to 255 minus its value, so darkCyan (0, 128, 128) becomes
        // (255, 127, 127). Edit loads without a preview, so its pixel stays darkCyan.
        EXPECT_EQ(page.Picture().Picture().pixel(0, 0), c.shown);
        // Only the preview box's load runs a preview, and that preview marks the new picture
        // changed.
        EXPECT_EQ(page.PictureChanged(), c.previewed);
    }
}

TEST(NaturalNameCompare, CountsTheTrailingNumber) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    for (const Case& c :
         {Case{"img2.png", "img10.png", -1}, Case{"img.png", "img1.png", -1}, Case{"IMG5.jpg", "img5.bmp", 0},
          Case{"a10.jpg", "A1.bmp", 1}, Case{"12.png", "b.png", -1}, Case{"x007.png", "x7.png", 1}}) {
        const int result = NaturalNameCompare(c.a, c.b);
        // The result's sign is reduced to -1, 0 or 1: 7 gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " " << c.b;
    }
}

TEST(NaturalNameCompare, SameFileInRowsFromOtherFoldersIsKeptOnce) {
    TBatchList rows = {{"x.png", "1 KB", "/a/"}, {"x.png", "1 KB", "/b/"}, {"x.png", "1 KB", "/a/"}};
    SortAndRemoveDuplicates(rows);
    ASSERT_EQ(rows.size(), 2u);
    // Rows that differ only in folder are both kept, ordered by folder; the exact duplicate from
    // /a/ is removed.
    EXPECT_EQ(rows[0].Folder, "/a/");
    EXPECT_EQ(rows[1].Folder, "/b/");
}

TEST(FolderScanMasks, MatchWithoutLetterCase) {
    // Masks are separated by ";" and letter case is ignored, so UP.JPG matches *.jpg.
    EXPECT_TRUE(MatchesAnyMask("UP.JPG", "*.bmp;*.jpg"));
    // Only the end of the name counts: a.tar.png matches *.png, a.jpgx fails *.jpg, and "png"
    // fails because it lacks the dot. "?" stands for exactly one character.
    EXPECT_TRUE(MatchesAnyMask("a.tar.png", "*.png"));
    EXPECT_FALSE(MatchesAnyMask("a.jpgx", "*.jpg"));
    EXPECT_FALSE(MatchesAnyMask("png", "*.png"));
    EXPECT_TRUE(MatchesAnyMask("a1.gif", "a?.gif"));
}

}  // namespace
}  // namespace vantrel
