/*
 * Tests the main window built by the DesktopTest fixture: its first position, size and page, the
 * settings it writes to the INI file and reads back, menu enabling per page, the key store entry,
 * the help file chosen by locale, switching language, and starting up with a list file it cannot
 * read. Most tests use the fixture's Main(), which is made on first use inside the test's own home
 * folder. Some tests build a second TMain with its own TProWin to see what the saved settings give
 * a later window. The fixture's boxes_ records message boxes, so error texts are checked without a
 * user.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <deque>

#include "desktop_fixture.h"
#include "controls/groupbar/group_panel.h"
#include "conversion/iparams.h"
#include "conversion/message_format.h"
#include "platform/ini_file.h"
#include "platform/registry_store.h"
#include "platform/scripted_message_boxes.h"

namespace vantrel {
namespace {

using MainWindow = testing::DesktopTest;

// The tab widget whose current index is the page the window shows. Elsewhere in this file, 0 is
// treated as the batch page and 1 as the script page.
QTabWidget& NoteBook(TMain& main) { return *main.findChild<QTabWidget*>("NoteBook"); }

// The home folder is fresh and holds no INI file, so the window must take its built-in geometry
// and open on page 1.
TEST_F(MainWindow, WithoutSettingsOpensAt50_50InItsDesignSizeOnCreateScript) {
    EXPECT_EQ(Main().pos(), QPoint(50, 50));
    EXPECT_EQ(Main().size(), QSize(790, 580));
    EXPECT_EQ(NoteBook(Main()).currentIndex(), 1);
    EXPECT_EQ(Main().windowTitle(), "Vantrel 5.2");
}

TEST_F(MainWindow, PictureOfTheCommandLineOpensInTheEditorWhateverThePage) {
    // A saved page of 0 would otherwise open the batch page. The picture passed to TMain must
    // still switch the window to page 1.
    TIniFile(GetIniFileName()).WriteInteger("Main", "Page", 0);
    TProWin proWin;
    TMain main(proWin, WritePicture("shown.png", 12, 9));
    EXPECT_EQ(NoteBook(main).currentIndex(), 1);
    // ImgInfo shows width x height, so "12 x 9" proves that the picture from the command line is
    // the one loaded.
    EXPECT_EQ(main.findChild<QLabel*>("ImgInfo")->text(), "12 x 9");
}

TEST_F(MainWindow, StaysAtLeast735By560) {
    // Asks for a size below the minimum. The window is expected to keep its floor rather than take
    // 300 by 200.
    Main().resize(300, 200);
    EXPECT_GE(Main().width(), 735);
    EXPECT_GE(Main().height(), 560);
}

TEST_F(MainWindow, MaximisedWindowKeepsItsNormalGeometryInTheFile) {
    Main().move(60, 70);
    Main().resize(800, 600);
    // The first save records the normal geometry while the window is still normal. The second
    // save, made while maximised, must keep those numbers and change only WindowState.
    Main().SaveSettings();
    Main().showMaximized();
    ASSERT_TRUE(Main().isMaximized());
    Main().SaveSettings();
    const TIniFile ini(GetIniFileName());
    EXPECT_EQ(ini.ReadInteger("Main", "WindowState", 0), 2);
    EXPECT_EQ(ini.ReadInteger("Main", "Left", 0), 60);
    EXPECT_EQ(ini.ReadInteger("Main", "Top", 0), 70);
    EXPECT_EQ(ini.ReadInteger("Main", "Width", 0), 800);
    EXPECT_EQ(ini.ReadInteger("Main", "Height", 0), 600);
}

TEST_F(MainWindow, SettingsComeBackInTheNextWindow) {
    // Every value set here differs from what a fresh window shows. The next TMain reads the same
    // INI file, because VANTREL_HOME is unchanged, and must restore all three.
    NoteBook(Main()).setCurrentIndex(0);
    Main().findChild<TDGP*>("BatchRenameBar")->SetOpened(true);
    Main().findChild<TDGP*>("BatchConvBar")->SetOpened(false);
    Main().SaveSettings();
    TProWin proWin;
    TMain next(proWin);
    EXPECT_EQ(NoteBook(next).currentIndex(), 0);
    EXPECT_TRUE(next.findChild<TDGP*>("BatchRenameBar")->Opened());
    EXPECT_FALSE(next.findChild<TDGP*>("BatchConvBar")->Opened());
}

TEST_F(MainWindow, MenuEntriesFollowThePage) {
    const auto enabled = [this](const char* name) { return Main().findChild<QAction*>(name)->isEnabled(); };
    const char* batchEntries[] = {"Meu_savelist", "meu_batch_tobmp", "meu_batch_toWBMP"};
    const char* scriptEntries[] = {"SaveAs1", "SaveForWeb1", "SaveScript1", "SaveScriptAs1"};
    QAction& batchScript = *Main().findChild<QMenu*>("BatchScript1")->menuAction();
    // On page 0 the batch entries must be enabled and the script entries disabled, and the reverse
    // on page 1. LastCommand1 stays disabled on both pages because no command has run yet.
    for (const int page : {0, 1}) {
        NoteBook(Main()).setCurrentIndex(page);
        const bool batchPage = page == 0;
        for (const char* name : batchEntries) EXPECT_EQ(enabled(name), batchPage) << name << page;
        for (const char* name : scriptEntries) EXPECT_EQ(enabled(name), !batchPage) << name << page;
        EXPECT_EQ(batchScript.isEnabled(), batchPage);
        EXPECT_FALSE(enabled("LastCommand1")) << "no command was chosen yet";
    }
}

TEST_F(MainWindow, WritesTheProgramFolderIntoTheKeyStore) {
    // Calling Main() only builds the window. Building it must be enough to write FilePath, which
    // is then expected to end in a slash.
    Main();
    TRegistry registry;
    registry.SetRootKey(TRootKey::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey("software\\Vantrel", false));
    EXPECT_TRUE(registry.ReadString("FilePath").ends_with("/"));
}

TEST_F(MainWindow, HelpFileIsChosenByTheLocale) {
    // Only the two Chinese locales pick their own help file. Any other locale, such as de_DE,
    // falls back to Qx_Eng.chm.
    EXPECT_EQ(TMain::HelpFileForLocale("zh_TW.UTF-8"), "Qx_Cht.chm");
    EXPECT_EQ(TMain::HelpFileForLocale("zh_CN.UTF-8"), "Qx_Chs.chm");
    EXPECT_EQ(TMain::HelpFileForLocale("de_DE.UTF-8"), "Qx_Eng.chm");
    // Points the resources at the empty test folder and sets the locale, so Contents1Click looks
    // for Qx_Chs.chm there, cannot find it, and shows a single not-found box. Both variables are
    // cleared before the assertions so they cannot leak into later tests.
    setenv("VANTREL_RESOURCES", Folder().c_str(), 1);
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    Main().Contents1Click();
    unsetenv("LC_ALL");
    unsetenv("VANTREL_RESOURCES");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    const std::string helpFile = (Folder() / "Qx_Chs.chm").string();
    EXPECT_EQ(boxes_.Boxes()[0].text, FormatText(LanguageMessages.MsgNotFound, {helpFile}));
}

TEST_F(MainWindow, ChosenLanguageIsKeptAndRestartsOnlyOnceTheWindowClosed) {
    std::filesystem::create_directories(Folder() / "home" / "Language");
    testing::WriteFileBytes(Folder() / "home" / "Language" / "Deutsch.ini", "[String]\r\n");
    // The scripted boxes answer the restart question with Yes. The previous boxes are installed
    // again right after the trigger, so the recording boxes_ takes over again.
    auto boxes = std::make_unique<ScriptedMessageBoxes>(std::deque<TModalResult>{TModalResult::mrYes});
    auto previous = InstallMessageBoxes(std::move(boxes));
    Main().show();
    QMenu& languages = *Main().findChild<QMenu*>("Languages1");
    ASSERT_EQ(languages.actions().size(), 1);
    QAction& deutsch = *languages.actions().front();
    EXPECT_EQ(deutsch.text(), "Deutsch");
    deutsch.trigger();
    InstallMessageBoxes(std::move(previous));
    EXPECT_TRUE(deutsch.isChecked());
    EXPECT_TRUE(Main().RestartRequested());
    // After the Yes answer the window must be hidden, a restart requested, and the chosen file
    // name kept for the next start.
    EXPECT_FALSE(Main().isVisible());
    EXPECT_EQ(TIniFile(GetIniFileName()).ReadString("Main", "CurLanguage", ""), "Deutsch.ini");
}

TEST_F(MainWindow, OpensAllTheSameWhenAListFileCannotBeRead) {
    std::filesystem::create_directories(Folder() / "home");
    testing::WriteFileBytes(Folder() / "home" / "Script.ini", "");
    // 17u << 20 is 17 × 1,048,576 = 17,825,792 bytes, written as a sparse file. The window must
    // still build BatchScript1 with 2 actions and report exactly one error box.
    std::filesystem::resize_file(Folder() / "home" / "Script.ini", 17u << 20);  // sparse; too large to read
    EXPECT_EQ(Main().findChild<QMenu*>("BatchScript1")->actions().size(), 2);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].kind, ScriptedMessageBoxes::Kind::Error);
}

}  // namespace
}  // namespace vantrel
