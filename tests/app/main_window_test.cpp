/*
 * Drives the main window through the DesktopTest fixture and checks its startup state, resizing,
 * saving and closing, menus, group bars, help file and language choice. Most tests use the
 * fixture's Main() window. Tests that check settings coming back build a second TMain on a fresh
 * TProWin, after SaveSettings has written the file that GetIniFileName names. Message boxes are
 * answered from the fixture's boxes_ queue, so each QueueAnswer must come before the action that
 * raises its box. The count of recorded boxes shows how many questions were asked.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <deque>

#include "app/script/script_editor.h"
#include "app/script/script_page.h"
#include "app/script/script_preview.h"
#include "controls/groupbar/group_panel.h"
#include "conversion/iparams.h"
#include "conversion/message_format.h"
#include "desktop_fixture.h"
#include "platform/ini_file.h"
#include "platform/registry_store.h"
#include "platform/user_folder.h"
#include "platform/scripted_message_boxes.h"

namespace vantrel {
namespace {

using MainWindow = testing::DesktopTest;

// Dereferences the search result directly, so the window must have a child named NoteBook. Page 0
// is the batch page and page 1 the script page, as MenuEntriesFollowThePage shows.
QTabWidget& NoteBook(TMain& main) { return *main.findChild<QTabWidget*>("NoteBook"); }

// With no settings file the window takes its built-in position and size and opens on page 1, the
// script page.
TEST_F(MainWindow, WithoutSettingsOpensAt50_50InItsDesignSizeOnCreateScript) {
    EXPECT_EQ(Main().pos(), QPoint(50, 50));
    EXPECT_EQ(Main().size(), QSize(790, 580));
    EXPECT_EQ(NoteBook(Main()).currentIndex(), 1);
    EXPECT_EQ(Main().windowTitle(), "Vantrel 5.2");
}

// Page 0 is stored before the window is built, yet a picture given at construction still brings up
// page 1. The 12 x 9 text appears only after the script page finishes loading, hence the wait.
TEST_F(MainWindow, PictureOfTheCommandLineOpensInTheEditorWhateverThePage) {
    TIniFile(GetIniFileName()).WriteInteger("Main", "Page", 0);
    TProWin proWin;
    TMain main(proWin, WritePicture("shown.png", 12, 9));
    EXPECT_EQ(NoteBook(main).currentIndex(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main.ScriptPage().Loading(); }, testing::kEventWaitMs));
    EXPECT_EQ(main.findChild<QLabel*>("ImgInfo")->text(), "12 x 9");
}

// The window's minimum size holds back a resize to 300 x 200, so both sides stay at or above 735 x
// 560.
TEST_F(MainWindow, StaysAtLeast735By560) {
    Main().resize(300, 200);
    EXPECT_GE(Main().width(), 735);
    EXPECT_GE(Main().height(), 560);
}

// The first save is made in the normal state and the second while maximised. The file must then
// hold WindowState 2 together with the earlier left, top, width and height, not the maximised
// geometry.
TEST_F(MainWindow, MaximisedWindowKeepsItsNormalGeometryInTheFile) {
    Main().move(60, 70);
    Main().resize(800, 600);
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

// The page and the open states of two group bars set here are read back by a second window built
// after SaveSettings.
TEST_F(MainWindow, SettingsComeBackInTheNextWindow) {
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

TEST_F(MainWindow, NineGroupsOpenAsDesignedAndComeBackAsLeft) {
    struct Group {
        const char* name;
        const char* key;
        bool openAtFirst;
    };
    // Each entry pairs a bar's object name with its settings key, which differ for several bars,
    // and gives the state the bar opens in without settings. The file is read with that first-run
    // state as the default, so a missing key fails the check.
    const Group groups[] = {{"BatchConvBar", "BatchConvBar", true},    {"BatchScriptBar", "BatchScriptBar", true},
                            {"BatchRenameBar", "BatchRenameBar", false}, {"allcmdbox", "AllCmdBar", false},
                            {"Adjustcolorbox", "AdjustColorBar", true},  {"Effectsbox", "EffectBar", false},
                            {"Transformbox", "TransformBar", false},     {"watermarkbox", "WatermarkBar", true},
                            {"OtherBar", "OtherBar", true}};
    const auto group = [](TMain& main, const char* name) -> TDGP& { return *main.findChild<TDGP*>(name); };
    for (const Group& g : groups) {
        EXPECT_EQ(group(Main(), g.name).Opened(), g.openAtFirst) << g.name;
        group(Main(), g.name).SetOpened(!g.openAtFirst);
    }
    Main().SaveSettings();
    const TIniFile ini(GetIniFileName());
    TProWin proWin;
    TMain next(proWin);
    for (const Group& g : groups) {
        EXPECT_EQ(ini.ReadBool("Main", g.key, g.openAtFirst), !g.openAtFirst) << g.key;
        EXPECT_EQ(group(next, g.name).Opened(), !g.openAtFirst) << g.name;
    }
}

// show() comes first because isVisible is false for every child of a hidden window.
TEST_F(MainWindow, ToolStripShowsCreatePdfButNotTheAsciiPicture) {
    Main().show();
    EXPECT_TRUE(Main().findChild<QToolButton*>("pdfbtn")->isVisible());
    EXPECT_FALSE(Main().findChild<QToolButton*>("ascbtn")->isVisible());
}

// Each case starts with no settings file and a fresh window on a picture, then changes either the
// picture or the script. Yes leads to a save that gets no file name, so only No lets the window
// close. A close that goes through writes the settings, which the Width key shows.
TEST_F(MainWindow, ClosingAsksForAChangedPictureOrScriptAndKeepsTheWindowUnlessTheAnswerLetsItGo) {
    struct Case {
        const char* name;
        bool pictureChanged;  // else the script is
        TModalResult answer;
        bool closes;
    };
    for (const Case& c : {Case{"picture, Cancel", true, TModalResult::mrCancel, false},
                          Case{"picture, Yes, Save As cancelled", true, TModalResult::mrYes, false},
                          Case{"picture, No", true, TModalResult::mrNo, true},
                          Case{"script, Cancel", false, TModalResult::mrCancel, false},
                          Case{"script, Yes, Save As cancelled", false, TModalResult::mrYes, false},
                          Case{"script, No", false, TModalResult::mrNo, true}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(GetIniFileName());
        TProWin proWin;
        TMain main(proWin, WritePicture("photo.png"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !main.ScriptPage().Loading(); }, testing::kEventWaitMs));
        // Both save hooks return an empty name, so a Yes answer reaches a save that has nowhere to
        // write.
        main.Dialogs.SavePicture = [](const QString&, const QStringList&, const QStringList&, const QString&, int&) {
            return QString();
        };
        main.Dialogs.SaveFile = [](const QString&, const QString&, const QString&) { return QString(); };
        main.ScriptEditor().AddScriptLine("$Qx_invert$");
        // Previewing the inverting line changes the picture. The preview can take a while, hence
        // the longer wait.
        if (c.pictureChanged) {
            main.ScriptPage().RunPreview();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !main.ScriptPage().Preview().Running(); }, 10000));
            ASSERT_TRUE(main.ScriptEditor().AskSaveScript());  // No: the script counts as unchanged
        }
        ASSERT_EQ(main.ScriptPage().PictureChanged(), c.pictureChanged);
        ASSERT_EQ(main.ScriptEditor().ScriptModified(), !c.pictureChanged);
        // Closing must raise exactly one more box, whichever of picture or script is changed.
        const size_t asked = boxes_.Boxes().size();
        main.show();
        boxes_.QueueAnswer(c.answer);
        main.close();
        EXPECT_EQ(boxes_.Boxes().size(), asked + 1);
        EXPECT_EQ(main.isVisible(), !c.closes);
        EXPECT_EQ(TIniFile(GetIniFileName()).ReadInteger("Main", "Width", -1) != -1, c.closes) << "settings written";
    }
}

// On each page the batch entries and the script entries are enabled in opposite ways, and the
// BatchScript submenu follows the batch page. The repeat-command entry stays disabled because
// nothing has been run.
TEST_F(MainWindow, MenuEntriesFollowThePage) {
    const auto enabled = [this](const char* name) { return Main().findChild<QAction*>(name)->isEnabled(); };
    const char* batchEntries[] = {"Meu_savelist", "meu_batch_tobmp", "meu_batch_toWBMP"};
    const char* scriptEntries[] = {"SaveAs1", "SaveForWeb1", "SaveScript1", "SaveScriptAs1"};
    QAction& batchScript = *Main().findChild<QMenu*>("BatchScript1")->menuAction();
    for (const int page : {0, 1}) {
        NoteBook(Main()).setCurrentIndex(page);
        const bool batchPage = page == 0;
        for (const char* name : batchEntries) EXPECT_EQ(enabled(name), batchPage) << name << page;
        for (const char* name : scriptEntries) EXPECT_EQ(enabled(name), !batchPage) << name << page;
        EXPECT_EQ(batchScript.isEnabled(), batchPage);
        EXPECT_FALSE(enabled("LastCommand1")) << "no command was chosen yet";
    }
}

// Building the window alone writes FilePath under the program's key in the local-machine root, and
// the value ends with a slash.
TEST_F(MainWindow, WritesTheProgramFolderIntoTheKeyStore) {
    Main();
    TRegistry registry;
    registry.SetRootKey(TRootKey::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey("software\\Vantrel", false));
    EXPECT_TRUE(registry.ReadString("FilePath").ends_with("/"));
}

// Only the traditional and simplified Chinese locales choose their own help file, and other
// locales fall back to the English one. With resources pointed at the test folder, opening the
// contents reports the simplified Chinese file as not found. Both variables are unset before the
// checks, so a failing assertion cannot leave them set.
TEST_F(MainWindow, HelpFileIsChosenByTheLocale) {
    EXPECT_EQ(TMain::HelpFileForLocale("zh_TW.UTF-8"), "Qx_Cht.chm");
    EXPECT_EQ(TMain::HelpFileForLocale("zh_CN.UTF-8"), "Qx_Chs.chm");
    EXPECT_EQ(TMain::HelpFileForLocale("de_DE.UTF-8"), "Qx_Eng.chm");
    setenv("VANTREL_RESOURCES", Folder().c_str(), 1);
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    Main().Contents1Click();
    unsetenv("LC_ALL");
    unsetenv("VANTREL_RESOURCES");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    const std::string helpFile = (Folder() / "Qx_Chs.chm").string();
    EXPECT_EQ(boxes_.Boxes()[0].text, FormatText(LanguageMessages.MsgNotFound, {helpFile}));
}

// A language file placed in the user's Language folder shows up in the Languages menu. A separate
// box set answers Yes to the restart question and is swapped back for the fixture's set
// afterwards. Choosing the language checks it, stores its file name as CurLanguage, requests a
// restart and closes the window.
TEST_F(MainWindow, ChosenLanguageIsKeptAndRestartsOnlyOnceTheWindowClosed) {
    std::filesystem::create_directories(Folder() / "home" / "Language");
    testing::WriteFileBytes(Folder() / "home" / "Language" / "Deutsch.ini", "[String]\r\n");
    auto boxes = std::make_unique<ScriptedMessageBoxes>(std::deque<TModalResult>{TModalResult::mrYes});
    auto previous = InstallMessageBoxes(std::move(boxes));
    Main().show();
    QMenu& languages = *Main().findChild<QMenu*>("Languages1");
    ASSERT_FALSE(languages.actions().empty());  // Deutsch sorts before the shipped English
    QAction& deutsch = *languages.actions().front();
    EXPECT_EQ(deutsch.text(), "Deutsch");
    deutsch.trigger();
    InstallMessageBoxes(std::move(previous));
    EXPECT_TRUE(deutsch.isChecked());
    EXPECT_TRUE(Main().RestartRequested());
    EXPECT_FALSE(Main().isVisible());
    EXPECT_EQ(TIniFile(GetIniFileName()).ReadString("Main", "CurLanguage", ""), "Deutsch.ini");
}

// The restart is agreed to, but closing then asks about the changed script and gets Cancel. The
// window therefore stays open and no restart is requested. The answers are queued in the order the
// boxes come up.
TEST_F(MainWindow, RestartWaitsForAClosingThatWentThrough) {
    std::filesystem::create_directories(Folder() / "home" / "Language");
    testing::WriteFileBytes(Folder() / "home" / "Language" / "Deutsch.ini", "[String]\r\n");
    Main().show();
    Main().ScriptEditor().AddScriptLine("$Qx_invert$");
    boxes_.QueueAnswer(TModalResult::mrYes);     // restart now
    boxes_.QueueAnswer(TModalResult::mrCancel);  // the changed script
    Main().findChild<QMenu*>("Languages1")->actions().front()->trigger();
    EXPECT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_FALSE(Main().RestartRequested());
    EXPECT_TRUE(Main().isVisible());
}

// The recent-script box as it stands at exit, scripts gone since the start left out.
TEST_F(MainWindow, ExitWritesTheRecentScriptsToScriptList) {
    // The list file written before the window opens names one script that exists on disk and one
    // that does not. Exiting through the menu rewrites the list with only New Script and the
    // existing one.
    const std::string kept = (Folder() / "kept.qxs").string();
    testing::WriteFileBytes(kept, "H\r\n\r\n$Qx_invert$\r\n");
    const std::filesystem::path listFile = UserFile(kScriptGroupsFileName);
    testing::WriteFileBytes(listFile, "New Script\r\n" + (Folder() / "gone.qxs").string() + "\r\n" + kept + "\r\n");
    Main().findChild<QAction*>("Exit2")->trigger();
    EXPECT_EQ(testing::ReadFileBytes(listFile), "New Script\r\n" + kept + "\r\n");

    // With the list file removed, a second window that is opened and closed writes a list holding
    // only New Script.
    std::filesystem::remove(listFile);
    TProWin proWin;
    TMain next(proWin);
    next.close();
    EXPECT_EQ(testing::ReadFileBytes(listFile), "New Script\r\n");
}

TEST_F(MainWindow, OpensAllTheSameWhenAListFileCannotBeRead) {
    std::filesystem::create_directories(Folder() / "home");
    testing::WriteFileBytes(Folder() / "home" / "Script.ini", "");
    // 17u << 20 is 17 × 1048576 = 17825792 bytes. Growing the file to that size writes no data,
    // and the file is then refused as too large to read.
    std::filesystem::resize_file(Folder() / "home" / "Script.ini", 17u << 20);  // sparse; too large to read
    // The window still opens, with two entries in the BatchScript menu, and reports the unreadable
    // file in one error box.
    EXPECT_EQ(Main().findChild<QMenu*>("BatchScript1")->actions().size(), 2);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].kind, ScriptedMessageBoxes::Kind::Error);
}

}  // namespace
}  // namespace vantrel
