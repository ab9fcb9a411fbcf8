/*
 * Tests the dialog that manages saved scripts. It opens on the existing scripts of ScriptList.ini,
 * adds and removes entries, and writes the list back on OK or leaves it on Cancel. It also sends
 * selected scripts to the shell context menu through Shlex.ini or to the batch converter through
 * Script.ini. The fixture builds the dialog with a file-open hook that returns chosen_ and host
 * callbacks that record what the dialog asks of the main window. The last test reaches the dialog
 * through the editor's Manage button instead.
 */
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

#include "app/dialogs/script_list_dialog.h"
#include "controls/groupbar/group_panel.h"
#include "conversion/registration.h"
#include "data_home_fixture.h"
#include "platform/user_folder.h"

namespace vantrel::testing {
namespace {

class ScriptListDialog : public DataHomeTest {
protected:
    std::unique_ptr<TScriptListDlg> Dialog() {
        TMainDialogs dialogs;
        dialogs.OpenFiles = [this](const QString&, const QString&) { return chosen_; };
        TScriptListHost host;
        host.SelectRecentScript = [this](int index) { selectedAgain_ = index; };
        host.RecentScriptsReplaced = [this] { ++replaced_; };
        host.AddBatchScriptEntry = [this](const std::string& script) { batchEntries_.push_back(script); };
        auto dialog = std::make_unique<TScriptListDlg>(dialogs, host);
        dialog->LoadScripts(UserFile("ScriptList.ini"));
        return dialog;
    }
    // An existing script in the test's folder.
    std::string Script(const std::string& name) const {
        const std::string path = (Folder() / name).string();
        WriteFileBytes(path, "");
        return path;
    }
    static void SelectAll(TScriptListDlg& dialog) { dialog.findChild<QListWidget*>("ListBox1")->selectAll(); }

    QStringList chosen_;
    int selectedAgain_ = -1;
    int replaced_ = 0;
    std::vector<std::string> batchEntries_;
};

TEST_F(ScriptListDialog, OpensOnTheExistingScriptsAndOkRewritesTheRecentList) {
    const std::string b = Script("b.qxs");
    const std::string a = Script("a.qxs");
    WriteFileBytes(UserFile("ScriptList.ini"), "New Script\r\n" + b + "\r\n/gone/c.qxs\r\n" + a + "\r\n");
    auto dialog = Dialog();
    // The list is shown sorted, without the New Script line and without the missing /gone/c.qxs.
    EXPECT_EQ(dialog->Scripts(), (std::vector<std::string>{a, b}));
    chosen_ = {QString::fromStdString(b), QString::fromStdString(Script("c.qxs"))};
    // b.qxs is already listed, so only c.qxs is added, giving three scripts.
    dialog->Button2Click();
    EXPECT_EQ(dialog->Scripts().size(), 3u);
    dialog->OKBtnClick();
    // OK writes New Script first, then the scripts in sorted order, and tells the host that the
    // recent list was replaced.
    EXPECT_EQ(ReadFileBytes(UserFile("ScriptList.ini")),
              "New Script\r\n" + a + "\r\n" + b + "\r\n" + (Folder() / "c.qxs").string() + "\r\n");
    EXPECT_EQ(replaced_, 1);
}

TEST_F(ScriptListDialog, CancelLeavesTheListFileAndPutsBackTheChosenItem) {
    const std::string list = "New Script\r\n" + Script("a.qxs") + "\r\n";
    WriteFileBytes(UserFile("ScriptList.ini"), list);
    auto dialog = Dialog();
    // Cancel hands this index back to the host so the recent box can reselect its earlier entry.
    dialog->SavedScriptIndex = 1;
    SelectAll(*dialog);
    dialog->Button1Click();
    EXPECT_TRUE(dialog->Scripts().empty());
    dialog->CancelBtnClick();
    EXPECT_EQ(ReadFileBytes(UserFile("ScriptList.ini")), list);
    EXPECT_EQ(selectedAgain_, 1);
    EXPECT_EQ(replaced_, 0);
}

TEST_F(ScriptListDialog, SelectedScriptsGoToTheContextMenuSortedAndToTheBatchPage) {
    std::string nine;
    for (int i = 1; i <= 9; ++i) nine += "/s/" + std::to_string(i) + ".qxs\r\n";
    WriteFileBytes(UserFile("Shlex.ini"), nine);
    const std::string x = Script("x.qxs");
    const std::string y = Script("y.qxs");
    WriteFileBytes(UserFile("ScriptList.ini"), x + "\r\n" + y + "\r\n");
    // With the shell extension registered, adding to the context menu also rewrites its action
    // files.
    RegisterShellExtension(true);
    auto dialog = Dialog();
    dialog->Button4Click();
    dialog->Button3Click();
    EXPECT_TRUE(boxes_.Boxes().empty());  // nothing selected: nothing done, nothing said
    EXPECT_EQ(ReadFileBytes(UserFile("Shlex.ini")), nine);

    SelectAll(*dialog);
    dialog->Button4Click();
    // Both scripts are appended after the nine existing lines. y.qxs is the eleventh entry, which
    // matches the action file checked below.
    EXPECT_EQ(ReadFileBytes(UserFile("Shlex.ini")), nine + x + "\r\n" + y + "\r\n");
    // The registered context menu offers the new scripts at once.
    EXPECT_NE(ReadFileBytes(Actions() / "vantrel-script-11.desktop").find("y.qxs"),
              std::string::npos);
    dialog->Button3Click();
    EXPECT_EQ(batchEntries_, (std::vector<std::string>{x, y}));
    EXPECT_EQ(ReadFileBytes(UserFile("Script.ini")), x + "\r\n" + y + "\r\n");
    ASSERT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Added 2 scripts to context menu.");
    EXPECT_EQ(boxes_.Boxes()[1].text, "Added 2 scripts to batch converter.");
}

// The editor's Manage button opens the dialog on the recent scripts; Add to Batch reaches the
// batch page and OK gives the editor's recent box the rewritten list.
TEST_F(ScriptListDialog, TheEditorsManageButtonAddsToTheBatchPageAndReloadsTheRecentBox) {
    const std::string a = Script("a.qxs");
    WriteFileBytes(a, "[Output]\r\nVer=5.2\r\nType=0\r\n");
    WriteFileBytes(UserFile("ScriptList.ini"), "New Script\r\n" + a + "\r\n");
    TDGP& bar = *Main().findChild<TDGP*>("BatchScriptBar");
    const int entriesBefore = bar.Items().Count();
    bool shown = false;
    // The button opens the dialog modally and blocks. A zero-delay timer runs inside that modal
    // loop, finds the dialog, and drives it through Add to Batch and OK.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<TScriptListDlg*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        shown = true;
        SelectAll(*dialog);
        dialog->Button3Click();
        dialog->OKBtnClick();
    });
    Main().findChild<QToolButton*>("SpeedButton8")->click();
    EXPECT_TRUE(shown);
    // The one selected script gives exactly one new batch entry.
    EXPECT_EQ(bar.Items().Count(), entriesBefore + 1);
    const QComboBox& recent = *Main().findChild<QComboBox*>("scall");
    // The recent box now holds New Script and a.qxs from the rewritten list.
    ASSERT_EQ(recent.count(), 2);
    EXPECT_EQ(recent.itemText(1).toStdString(), a);
}

}  // namespace
}  // namespace vantrel::testing
