// Where the batch page's browser starts from the saved folder, and what it saves at exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QToolButton>

#include "controls/shell/shell_combo.h"
#include "controls/shell/shell_namespace.h"
#include "conversion/iparams.h"
#include "desktop_fixture.h"
#include "platform/ini_file.h"
#include "platform/scoped_environment.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Each start writes FilePath into the settings file before a TMain is built, then reads the key
// back after the Exit action has run and the window is gone.
class BrowserStart : public testing::DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        // The home folder has to exist and hold a picture, and so does pics, so that the cases
        // expecting either folder find at least one item.
        fs::create_directories(Home());
        WritePicture("pics/a.png");
        WritePicture("userhome/b.png");
    }
    fs::path Home() const { return Folder() / "userhome"; }

    // Starts a main window with the folder saved as FilePath; its browser.
    TQsShellList& StartWith(const std::string& savedFolder) {
        // The earlier window is destroyed before the file is rewritten, so only one main window
        // exists at a time.
        main_.reset();
        fs::create_directories(fs::path(GetIniFileName()).parent_path());
        // Written as raw bytes, so an empty savedFolder gives the line "FilePath=" with nothing
        // after it.
        testing::WriteFileBytes(GetIniFileName(), "[Main]\r\nFilePath=" + savedFolder + "\r\n");
        main_ = std::make_unique<TMain>(ProWin());
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void
        // and this one returns a reference.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !main_->ScriptPage().Loading(); }, testing::kEventWaitMs));
        return *main_->findChild<TQsShellList*>("filelist");
    }
    TQsShellCombo& FolderBox() { return *main_->findChild<TQsShellCombo*>("QsShellCombo1"); }
    void ClickUp() { QTest::mouseClick(main_->findChild<QToolButton*>("SpeedButton10"), Qt::LeftButton); }
    // Closes the program as its Exit command does; the folder it saved.
    std::string ExitAndReadFolder() {
        // The Exit action runs before the window is destroyed; the "(none)" default tells a
        // missing key apart from an empty value.
        main_->findChild<QAction*>("Exit2")->trigger();
        main_.reset();
        return TIniFile(GetIniFileName()).ReadString("Main", "FilePath", "(none)");
    }
    void TearDown() override {
        main_.reset();
        DesktopTest::TearDown();
    }

    std::unique_ptr<TMain> main_;
    // Set when the fixture is built, before SetUp, so HOME names the same folder that Home()
    // returns for the whole test.
    const testing::ScopedEnvironment homeVariable_{"HOME", (Folder() / "userhome").c_str()};
};

// The saved folder is no folder that can be listed: the browser starts at a folder with items,
// its folder box filled, Up working, and saves that folder.
TEST_F(BrowserStart, AnEmptyGoneOrUnreadableFolderStartsAtAFolderThatCanBeLeft) {
    struct Case {
        std::string saved;
        fs::path expected;
        std::string why;
    };
    fs::create_directories(Folder() / "locked");
    // With no permissions the folder exists but cannot be listed.
    fs::permissions(Folder() / "locked", fs::perms::none);
    std::vector<Case> cases = {
        {"", Home(), "an empty value starts at home"},
        {(Folder() / "pics" / "gone" / "deeper").string(), Folder() / "pics", "the nearest parent that is there"},
        {(Folder() / "pics" / "a.png").string(), Folder() / "pics", "a file is no folder"},
        {"no such place", Home(), "a value naming nothing starts at home"},
    };
    // Root reads every folder.
    if (geteuid() != 0) cases.push_back({(Folder() / "locked").string(), Folder(), "a folder that cannot be read"});
    for (const Case& start : cases) {
        SCOPED_TRACE(start.why);
        TQsShellList& browser = StartWith(start.saved);
        // For example, the case "pics/gone/deeper" expects Folder()/pics here, "pics" in the
        // folder box, Folder() after Up, and Folder() saved at exit.
        EXPECT_EQ(BrowserFolder(browser), start.expected.string());
        EXPECT_GT(browser.Items().Count(), 0);
        EXPECT_EQ(FolderBox().currentText().toStdString(), start.expected.filename().string());
        ClickUp();
        EXPECT_EQ(BrowserFolder(browser), start.expected.parent_path().string()) << "Up works";
        EXPECT_EQ(ExitAndReadFolder(), start.expected.parent_path().string());
    }
    // Runs even when expectations fail, since EXPECT does not leave the test, and gives the owner
    // its rights back.
    fs::permissions(Folder() / "locked", fs::perms::owner_all);
}

TEST_F(BrowserStart, TheComputerAndTheDesktopComeBackAsThemselves) {
    for (const std::string place : {"Computer", "Desktop"}) {
        SCOPED_TRACE(place);
        StartWith((Folder() / "pics").string());
        // The place is chosen through the folder box's id list, not through the settings file, so
        // the saved text comes from the program itself.
        FolderBox().Folder().SetIdList(place == "Computer" ? ShellGetSpecialFolderIdList(kCsidlDrives) : TIdList::Desktop());
        ASSERT_EQ(FolderBox().currentText().toStdString(), place);
        const std::string saved = ExitAndReadFolder();
        EXPECT_EQ(saved, place);
        // The text saved at exit is fed straight back in, so the value read and the value written
        // must match.
        const TQsShellList& browser = StartWith(saved);
        EXPECT_EQ(BrowserFolder(browser), place);
        EXPECT_GT(browser.Items().Count(), 0);
        EXPECT_EQ(FolderBox().currentText().toStdString(), place);
    }
}

}  // namespace
}  // namespace vantrel
