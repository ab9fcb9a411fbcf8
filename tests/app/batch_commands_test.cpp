/*
 * Tests the main window's batch page: conversion, renaming, scripts and the progress window. Each
 * test fills the batch list or the browser, triggers a menu action or a button, waits for the run
 * with BatchEnded and reads ProWin's report lines. Main(), ProWin() and the scripted message boxes
 * boxes_ come from DesktopTest. Several tests point Convert/OutputPath in the ini file at a folder
 * under Folder(), so the output lands where the test can check it. A test that leaves the progress
 * window open closes it before it ends.
 */
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "support/build_tree.h"
#include "controls/editors/spin_edit.h"
#include "controls/groupbar/group_bar_item.h"
#include "controls/groupbar/group_panel.h"
#include "conversion/iparams.h"
#include "desktop_fixture.h"
#include "gui_support/text_run_recorder.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "qt_support/job_runner.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

class BatchCommands : public testing::DesktopTest {
protected:
    // Three pictures of different sizes in the batch list; the output folder "out".
    void ListThreePictures() {
        std::filesystem::create_directories(Folder() / "out");
        // The stored path ends in a slash.
        TIniFile(GetIniFileName()).WriteString("Convert", "OutputPath", (Folder() / "out").string() + "/");
        QStringList files;
        for (const auto& [name, width, height] :
             {std::tuple{"one.bmp", 8, 6}, {"two.jpg", 10, 4}, {"three.png", 5, 7}}) {
            files << QString::fromStdString(WritePicture(std::string("in/") + name, width, height));
        }
        Main().AddFilesToBatch(files);
    }
    std::vector<std::string> Report() const { return ProWin().ReportLines(); }
    // Matches whole lines only.
    bool ReportHas(const std::string& line) const {
        const auto lines = Report();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(BatchCommands, ConvertToPngReportsEveryFileInTheProgressWindow) {
    ListThreePictures();
    Main().findChild<QAction*>("meu_batch_topng")->trigger();
    ASSERT_TRUE(BatchEnded());
    EXPECT_TRUE(ProWin().isVisible());
    // The progress window is modal while it reports.
    EXPECT_TRUE(ProWin().isModal());
    for (const char* name : {"one.bmp", "two.jpg", "three.png"}) {
        const std::string source = (Folder() / "in" / name).string();
        const std::string target = std::filesystem::path(name).replace_extension(".png").string();
        // Each line names the source by its full path and the target by its file name only.
        EXPECT_TRUE(ReportHas("OK : " + source + " -> " + target)) << name;
    }
    EXPECT_TRUE(ReportHas("3 Files Converted, 0 Files Skip, 0 Files Error."));
    EXPECT_EQ(ProWin().windowTitle(), "Complete!");
    EXPECT_FALSE(ProWin().findChild<QPushButton*>("Button1")->isEnabled()) << "nothing is left to stop";
    VANTREL_REQUIRE_ORACLE(testing::HasTool("identify"), "ImageMagick's identify");
    // The shell expands the glob in name order, so three.png comes before two.png.
    const auto sizes = testing::ToolOutput("identify -format '%f %wx%h\\n' " + (Folder() / "out").string() + "/*.png");
    ASSERT_TRUE(sizes);
    EXPECT_EQ(*sizes, "one.png 8x6\nthree.png 5x7\ntwo.png 10x4\n");
    ProWin().close();
}

// The report line of a refused file carries the reader's reason as its tooltip.
TEST_F(BatchCommands, ARefusedFileShowsTheReadersReasonAsItsLinesTooltip) {
    std::filesystem::create_directories(Folder() / "out");
    TIniFile(GetIniFileName()).WriteString("Convert", "OutputPath", (Folder() / "out").string() + "/");
    const std::filesystem::path damaged = Folder() / "in" / "type5.tga";
    std::filesystem::create_directories(damaged.parent_path());
    // A file the TGA reader refuses. The expected tooltip carries the reader's reason.
    testing::WriteFileBytes(damaged, std::string("\0\0\x05", 3) + std::string(15 + 48, '\0'));
    Main().AddFilesToBatch({QString::fromStdString(damaged.string())});
    Main().findChild<QAction*>("meu_batch_topng")->trigger();
    ASSERT_TRUE(BatchEnded());
    auto& report = *ProWin().findChild<QPlainTextEdit*>("Report");
    // Finds the first "Error : " text and takes the whole line it is on.
    const QTextBlock line = report.document()->find("Error : ").block();
    ASSERT_TRUE(line.isValid()) << report.toPlainText().toStdString();
    QTextCursor cursor(line);
    // The middle of that line's cursor rectangle lies on its text, so the hover lands on the line.
    const QPoint point = report.cursorRect(cursor).center();
    // Sends the help event that hovering would send, without moving the mouse.
    QHelpEvent help(QEvent::ToolTip, point, report.viewport()->mapToGlobal(point));
    QApplication::sendEvent(report.viewport(), &help);
    EXPECT_EQ(QToolTip::text().toStdString(), "\"" + damaged.string() + "\" is not a valid file. (unknown image type 5)");
    // Hidden, so the tooltip does not stay up for later tests.
    QToolTip::hideText();
    ProWin().close();
}

TEST_F(BatchCommands, EmptyListIsRefusedWithoutTheProgressWindow) {
    Main().findChild<QTabWidget*>("NoteBook")->setCurrentIndex(0);
    Main().findChild<QAction*>("meu_batch_tojpg")->trigger();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "No files in the batch list.");
    // The empty list is refused before the progress window opens.
    EXPECT_FALSE(ProWin().isVisible());
}

TEST_F(BatchCommands, SeveralBrowserFilesLandInTheFolderOfTheFirst) {
    // OutputPath points elsewhere, yet the outputs must land beside the selected files.
    TIniFile(GetIniFileName()).WriteString("Convert", "OutputPath", (Folder() / "elsewhere").string() + "/");
    for (const char* name : {"sel/a.bmp", "sel/b.bmp", "sel/c.bmp"}) WritePicture(name);
    TQsShellList& browser = BrowseTo(Folder() / "sel");
    ASSERT_EQ(browser.Items().Count(), 3);
    // Selects all three pictures.
    browser.setCurrentIndex(browser.model()->index(0, 0));
    browser.selectAll();
    Main().findChild<QAction*>("pop_topng")->trigger();
    ASSERT_TRUE(BatchEnded());
    for (const char* name : {"a.png", "b.png", "c.png"})
        EXPECT_TRUE(std::filesystem::exists(Folder() / "sel" / name)) << name;
    ProWin().close();
}

// A user who clicks Stop while the first file converts, the window answering at once, and
// then lets the file overwrite its target.
class StopClickedDuringTheFirstFile : public MessageBoxService {
public:
    // Answers the overwrite question by recording it, queuing a click on Stop through
    // CallOnGuiThread, and returning Yes so that the current file still overwrites its target.
    explicit StopClickedDuringTheFirstFile(TProWin& window) : window_(window) {}
    TModalResult Ask(std::string_view text, const TMsgDlgButtons&) override {
        questions_.emplace_back(text);
        CallOnGuiThread([this] { window_.findChild<QPushButton*>("Button1")->click(); });
        return TModalResult::mrYes;
    }
    void ShowInfo(std::string_view) override {}
    void ShowError(std::string_view) override {}
    const std::vector<std::string>& Questions() const { return questions_; }

private:
    TProWin& window_;
    std::vector<std::string> questions_;
};

TEST_F(BatchCommands, StopEndsTheRunWithinOneFileAndLeavesTheWindowOpenEvenWithAutoClose) {
    ListThreePictures();
    // The first run creates the targets, so every file of the second run asks to overwrite.
    Main().ConvertBatchList(0);
    ASSERT_TRUE(BatchEnded());
    EXPECT_TRUE(ReportHas("3 Files Converted, 0 Files Skip, 0 Files Error."));
    ProWin().close();
    // Auto close is on, yet a stopped run must leave the window open.
    TIniFile(GetIniFileName()).WriteBool("Main", "AutoClosePro", true);
    auto boxes = std::make_unique<StopClickedDuringTheFirstFile>(ProWin());
    const StopClickedDuringTheFirstFile& user = *boxes;
    // Returns the service it replaces, which is put back once the run ends so that later boxes
    // reach boxes_ again.
    auto previousBoxes = InstallMessageBoxes(std::move(boxes));
    Main().ConvertBatchList(0);
    ASSERT_TRUE(BatchEnded());
    // One question means the run ended after the first file.
    EXPECT_EQ(user.Questions().size(), 1u) << "the run ends with the file it was converting";
    InstallMessageBoxes(std::move(previousBoxes));
    EXPECT_TRUE(ProWin().isVisible());
    EXPECT_TRUE(ReportHas("1 Files Converted, 0 Files Skip, 0 Files Error."));
    EXPECT_TRUE(ReportHas("Convert terminated by user"));
    EXPECT_EQ(ProWin().windowTitle(), "Convert terminated by user");
    ProWin().close();
}

TEST_F(BatchCommands, AutoClosedRunWritesAutoClosePro) {
    ListThreePictures();
    // Ticking the box makes the end of the run hide the window and save the setting.
    ProWin().findChild<QCheckBox*>("autoclose")->setChecked(true);
    Main().ConvertBatchList(0);
    ASSERT_TRUE(BatchEnded());
    EXPECT_FALSE(ProWin().isVisible());
    EXPECT_TRUE(TIniFile(GetIniFileName()).ReadBool("Main", "AutoClosePro", false));
}

TEST_F(BatchCommands, ListedScriptsRunOnTheBatchListAndMissingOnesAreSaid) {
    const std::filesystem::path script = Folder() / "flip.qxs";
    // An output Type of 4 is listed as "(PNG)".
    testing::WriteFileBytes(script, "Vantrel Script File\r\n\r\n$Qx_flip$\r\n[Output]\r\nVer=5.2\r\nType=4\r\n");
    std::filesystem::create_directories(Folder() / "home");
    // Script.ini lists one script that exists and one that does not, each line ending in CRLF.
    testing::WriteFileBytes(Folder() / "home" / "Script.ini",
                            script.string() + "\r\n" + (Folder() / "gone.qxs").string() + "\r\n");
    ListThreePictures();
    QMenu& menu = *Main().findChild<QMenu*>("BatchScript1");
    // The missing script is left out of the menu.
    ASSERT_EQ(menu.actions().size(), 3) << "Manage, a separator and the one script that exists";
    EXPECT_EQ(menu.actions()[2]->text(), "flip (PNG)");
    // It is also removed from Script.ini.
    EXPECT_EQ(testing::ReadFileBytes(Folder() / "home" / "Script.ini"), script.string() + "\r\n");
    menu.actions()[2]->trigger();
    ASSERT_TRUE(BatchEnded());
    EXPECT_TRUE(ReportHas("3 Files Converted, 0 Files Skip, 0 Files Error."));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "out" / "one.png"));
    ProWin().close();
    // The menu entry remains after its file is deleted, and triggering it gives the message.
    std::filesystem::remove(script);
    menu.actions()[2]->trigger();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Script file is not existing.");
}

TEST_F(BatchCommands, ScriptEntriesAreRebuiltTogetherInTheBarAndBothMenus) {
    const std::filesystem::path first = Folder() / "first.qxs";
    const std::filesystem::path second = Folder() / "second.qxs";
    testing::WriteFileBytes(first, "[Output]\r\nVer=5.2\r\nType=2\r\n");
    testing::WriteFileBytes(second, "[Output]\r\nVer=5.2\r\nType=0\r\n");
    testing::WriteFileBytes(Folder() / "notes.txt", "");
    // Only AppendScriptIni writes Script.ini. The entries added, including notes.txt, are all
    // dropped by ClearBatchScriptEntries, so only the second script remains.
    Main().AppendScriptIni(first.string());
    Main().AddBatchScriptEntry(first.string());
    Main().AddBatchScriptEntry((Folder() / "notes.txt").string());
    Main().ClearBatchScriptEntries();
    Main().AddBatchScriptEntry(second.string());
    TDGP& bar = *Main().findChild<TDGP*>("BatchScriptBar");
    // In the bar and in both menus, the script is the third item, after two fixed ones.
    ASSERT_EQ(bar.Items().Count(), 3);
    EXPECT_EQ(bar.Items()[2].CustomString().toStdString(), second.string());
    for (const char* name : {"BatchScript1", "Script1"}) {
        const QList<QAction*> entries = Main().findChild<QMenu*>(name)->actions();
        ASSERT_EQ(entries.size(), 3) << name;
        // An output Type of 0 is listed as "(Same as original)".
        EXPECT_EQ(entries[2]->text(), "second (Same as original)") << name;
    }
    EXPECT_EQ(testing::ReadFileBytes(Folder() / "home" / "Script.ini"), first.string() + "\r\n");
}

// An entry too long for one line takes two, and its group makes room for both, whatever the
// length of the name. Every line of text it paints stays inside its rectangle: a word wider
// than the column is shortened with an ellipsis, the full path in the entry's hint, where
// clipping would cut its last letters unseen.
TEST_F(BatchCommands, ScriptEntriesShowWholeInTheWindowOfDesignSize) {
    Main().findChild<QTabWidget*>("NoteBook")->setCurrentIndex(TMain::kBatchPage);
    Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
    // The window at its design size.
    ASSERT_EQ(Main().size(), QSize(790, 580));
    TDGP& group = *Main().findChild<TDGP*>("BatchScriptBar");
    std::vector<std::pair<QString, int>> scripts;  // name and output type
    // Names from "pi" to "p" followed by thirty i's, so the text passes the width of the column
    // one letter at a time, and then two long names made of words.
    for (int length = 1; length <= 30; ++length) scripts.emplace_back("p" + QString(length, QChar('i')), 0);
    for (const char* name : {"watermark_and_resize", "watermark_and_resize_then_sharpen"}) scripts.emplace_back(name, 2);
    for (const auto& [name, type] : scripts) {
        const std::filesystem::path script = Folder() / (name + ".qxs").toStdString();
        testing::WriteFileBytes(script, "[Output]\r\nVer=5.2\r\nType=" + std::to_string(type) + "\r\n");
        Main().ClearBatchScriptEntries();
        Main().AddBatchScriptEntry(script.string());
        // Painting the window places each entry's text, which sets TextRect.
        const QImage shot = Main().grab().toImage();  // paints the entries, which places their text
        const TDGPItem& entry = group.Items()[2];
        SCOPED_TRACE(entry.Caption().toStdString());
        EXPECT_LE(entry.TextRect.Bottom, group.height());
        // Records every piece of text the group paints, with its position, at the group's DPI.
        testing::TextRunRecorder painted(group.size(), group.logicalDpiY());
        {
            QPainter painter(&painted);
            group.PaintItems(painter);
        }
        const TRect& place = entry.TextRect;
        QStringList lines;
        for (const testing::TextRun& run : painted.Runs()) {
            // Keeps only the text whose baseline falls inside the entry's rectangle.
            if (run.Baseline < place.Top || run.Baseline > place.Bottom) continue;
            lines << run.Text;
            // A half-pixel margin allows for rounding of positions.
            EXPECT_GE(run.Left, place.Left - 0.5) << run.Text.toStdString();
            EXPECT_LE(run.Right, place.Right + 0.5) << run.Text.toStdString() << " is wider than its rectangle";
        }
        const QString shown = lines.join(' ').simplified();
        // U+2026 is the ellipsis. When it shows, the first '|' section of the hint must hold the
        // full path.
        if (shown.contains(QChar(0x2026))) {
            EXPECT_EQ(entry.Hint.section('|', 0, 0).toStdString(), script.string()) << "the full name in the hint";
        } else {
            EXPECT_EQ(shown, entry.Caption()) << "whole";
        }
        // The last, longest name also saves a screenshot under the build tree.
        if (name == scripts.back().first) {
            const std::filesystem::path folder = vantrel::testing::BuildTree() / "artifacts" / "batch-page";
            std::filesystem::create_directories(folder);
            shot.save(QString::fromStdString((folder / "script-entries.png").string()));
        }
    }
}

TEST_F(BatchCommands, RenamePreviewFollowsTemplateAndStart) {
    auto& preview = *Main().findChild<QLabel*>("Label1");
    auto& pattern = *Main().findChild<QLineEdit*>("templatebox");
    auto& start = *Main().findChild<TDRWSpinEdit*>("brstart");
    pattern.setText("IMG_##");
    start.SetValue(7);
    // Two # give two digits, so a start of 7 shows as 07.
    EXPECT_EQ(preview.text(), "IMG_07.bmp");
    pattern.clear();
    QTest::keyClicks(&pattern, "a:b|*?#");
    // The colon, bar and question mark are dropped, while * and # remain.
    EXPECT_EQ(pattern.text(), "ab*#") << "characters no file name may hold are dropped";
}

TEST_F(BatchCommands, RenameGroupHoldsEveryControlWholeBesideTheBarsScrollBar) {
    Main().show();
    Main().findChild<QTabWidget*>("NoteBook")->setCurrentIndex(TMain::kBatchPage);
    auto& group = *Main().findChild<TDGP*>("BatchRenameBar");
    group.SetOpened(true);
    // Opening the group makes the bar's scroll bar appear, which narrows the space the panel has.
    QTRY_VERIFY(Main().findChild<QWidget*>("DGPBar1")->findChild<QScrollBar*>()->isVisible());
    auto& panel = *group.findChild<QWidget*>("Panel10");
    const auto children = panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(children.size(), 8);
    // Each direct child must lie wholly inside the group, be at least its minimum width, and be at
    // least the height its width needs.
    for (QWidget* child : children) {
        const QRect inGroup(child->mapTo(&group, QPoint(0, 0)), child->size());
        EXPECT_TRUE(group.rect().contains(inGroup)) << child->objectName().toStdString();
        EXPECT_GE(child->width(), child->minimumSizeHint().width()) << child->objectName().toStdString();
        if (child->hasHeightForWidth()) {
            EXPECT_GE(child->height(), child->heightForWidth(child->width())) << child->objectName().toStdString();
        }
    }
}

TEST_F(BatchCommands, RenameRenamesTheListedFiles) {
    ListThreePictures();
    Main().findChild<QLineEdit*>("templatebox")->setText("Pic#");
    Main().findChild<TDRWSpinEdit*>("brstart")->SetValue(1);
    QStringList titles;
    // Collects every title change, so the order of the titles can be checked.
    QObject::connect(&ProWin(), &QWidget::windowTitleChanged, [&](const QString& title) { titles << title; });
    Main().findChild<QPushButton*>("Button1")->click();
    ASSERT_TRUE(BatchEnded());
    EXPECT_EQ(titles, (QStringList{"Renaming...", "Complete!"}));
    // Numbers follow the order of the names: one.bmp, three.png and two.jpg become Pic1.bmp,
    // Pic2.png and Pic3.jpg, each keeping its own extension.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Pic1.bmp", "Pic2.png", "Pic3.jpg"}));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "in" / "Pic2.png"));
    ProWin().close();
}

TEST_F(BatchCommands, ViewLastOutputBeforeAnyRunShowsAnEmptyReport) {
    Main().findChild<QAction*>("Viewlastoutput1")->trigger();
    EXPECT_TRUE(ProWin().isVisible());
    EXPECT_TRUE(Report().empty());
    // With nothing produced yet, the output button stays off.
    EXPECT_FALSE(ProWin().findChild<QPushButton*>("outputbtn")->isEnabled());
    ProWin().close();
}

}  // namespace
}  // namespace vantrel
