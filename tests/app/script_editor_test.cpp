/*
 * Drives the script editor inside the main window. The tests add rows as script lines and check
 * that moving and deleting rows keeps IF/EndIF pairs together. They also cover keys on the
 * recent-script box, saving and reopening a script file, and refusing a file of a newer version.
 * The last tests copy and paste rows through the editor's clipboard format. The fixture's helpers
 * read row names from the editor's row list and add each row as a "$Qx_name$" line.
 */
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

#include "app/script/script_editor.h"
#include "conversion/script/script_clipboard_block.h"
#include "desktop_fixture.h"
#include "platform/clipboard.h"

namespace vantrel::testing {
namespace {

class ScriptEditor : public DesktopTest {
protected:
    TScriptEditor& Editor() { return Main().ScriptEditor(); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& row : Editor().Rows().Rows()) names.push_back(row.name);
        return names;
    }
    void AddRows(const std::vector<std::string>& names) {
        for (const std::string& name : names) Editor().AddScriptLine("$Qx_" + name + "$");
    }
    // Registered under the same name the editor uses, so the test reads and writes the editor's
    // own clipboard blocks.
    TClipboardFormat Format() const { return RegisterClipboardFormat("Vantrel_Script"); }
};

TEST_F(ScriptEditor, RowsAreCheckedAndBlockRowsBold) {
    AddRows({"if", "invert", "endif"});
    auto* list = Main().findChild<QTreeWidget*>("CmdList");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_TRUE(list->topLevelItem(0)->font(0).bold());
    EXPECT_FALSE(list->topLevelItem(1)->font(0).bold());
    EXPECT_EQ(list->topLevelItem(2)->text(0), "EndIF");
    EXPECT_TRUE(Editor().ScriptModified());
}

TEST_F(ScriptEditor, MovesAndRemovalKeepBlocksPaired) {
    AddRows({"if", "invert", "endif"});
    Editor().SelectRow(2);
    // The first click moves the EndIF above invert. The second would cross its own IF, so it is
    // refused and the selection stays on row 1.
    Editor().MoveUp1Click();
    Editor().MoveUp1Click();
    EXPECT_EQ(Names(), (std::vector<std::string>{"if", "endif", "invert"}));
    EXPECT_EQ(Editor().SelectedRow(), 1);
    // Deleting the EndIF also deletes its IF, leaving only invert.
    Editor().Delete1Click();
    EXPECT_EQ(Names(), std::vector<std::string>{"invert"});
}

TEST_F(ScriptEditor, DeleteSelectsTheRowAboveOrForAnEndIfThePlaceOfItsIf) {
    struct Case {
        std::vector<std::string> rows;
        int removed;
        std::vector<std::string> left;
        int selected;
    };
    auto& list = *Main().findChild<QTreeWidget*>("CmdList");
    // In the third case, the EndIF at 3 goes with its IF at 1, and the selection lands on row 1,
    // where the IF stood. Removing the top row leaves nothing selected (-1).
    for (const Case& c : {Case{{"invert", "gray", "flip"}, 1, {"invert", "flip"}, 0},
                          Case{{"invert", "gray"}, 0, {"gray"}, -1},
                          Case{{"invert", "if", "gray", "endif", "flip"}, 3, {"invert", "gray", "flip"}, 1},
                          Case{{"if", "gray", "endif", "flip"}, 0, {"gray", "flip"}, -1}}) {
        SCOPED_TRACE(c.removed);
        Editor().NewScript1Click();  // asks, and No (the default answer) empties the list
        AddRows(c.rows);
        Editor().SelectRow(c.removed);
        QTest::keyClick(&list, Qt::Key_Delete);
        EXPECT_EQ(Names(), c.left);
        EXPECT_EQ(Editor().SelectedRow(), c.selected);
    }
}

TEST_F(ScriptEditor, KeysLeaveTheRecentScriptBoxAsItIs) {
    for (const char* name : {"a.qxs", "b.qxs"}) {
        // Each minimal file has a header line, a blank line, one command and an output section
        // with an accepted version. Opening both leaves the box holding New Script, a.qxs and
        // b.qxs, with the last one current.
        std::ofstream(Folder() / name, std::ios::binary) << "H\r\n\r\n$Qx_invert$\r\n[Output]\r\nVer=5.2\r\n";
        ASSERT_TRUE(Main().OpenScript((Folder() / name).string()));
    }
    Editor().AddScriptLine("$Qx_flip$");
    QComboBox& box = Editor().RecentBox();
    ASSERT_EQ(box.count(), 3);
    // Index 2 is b.qxs. Every key, including a letter that could match an entry, must leave it
    // there.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_PageUp, Qt::Key_N}) {
        QTest::keyClick(&box, key);
        EXPECT_EQ(box.currentIndex(), 2) << key;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"invert", "flip"}));
    EXPECT_TRUE(boxes_.Boxes().empty()) << "no script was chosen, so none was offered for saving";
}

TEST_F(ScriptEditor, SavedScriptReopensWithEveryRowChecked) {
    AddRows({"invert", "gray", "flip"});
    // Unchecking row 1 does not drop it from the saved file: all three lines are written, and no
    // checked state is kept.
    Editor().SetRowChecked(1, false);
    EXPECT_FALSE(Editor().Rows().Rows()[1].checked);
    const std::filesystem::path file = Folder() / "s.qxs";
    // The save dialog answers with a path that has no extension. The file is expected at s.qxs, so
    // the save adds the extension.
    Main().Dialogs.SaveFile = [&](const QString&, const QString&, const QString&) {
        return QString::fromStdString((Folder() / "s").string());
    };
    Editor().SaveScript1Click();  // a new script goes through Save As
    EXPECT_EQ(ReadFileBytes(file), "Vantrel Script File - https://vantrel.example\r\n\r\n$Qx_invert$\r\n$Qx_gray$\r\n"
                                   "$Qx_flip$\r\n\r\n[Output]\r\nVer=5.2\r\nType=0\r\n");
    EXPECT_FALSE(Editor().ScriptModified());
    EXPECT_EQ(ReadFileBytes(Folder() / "home" / "ScriptList.ini"), "New Script\r\n" + file.string() + "\r\n");

    Editor().NewScript1Click();
    EXPECT_EQ(Editor().Rows().Count(), 0);
    ASSERT_TRUE(Main().OpenScript(file.string()));
    EXPECT_EQ(Names(), (std::vector<std::string>{"invert", "gray", "flip"}));
    for (const auto& row : Editor().Rows().Rows()) EXPECT_TRUE(row.checked);
    // Index 1 is the saved file, right after New Script. Unchecking a row then marks that entry as
    // modified with a leading star.
    EXPECT_EQ(Editor().RecentBox().currentIndex(), 1);
    Editor().SetRowChecked(0, false);
    EXPECT_EQ(Editor().RecentBox().currentText(), "*" + QString::fromStdString(file.string()));
}

TEST_F(ScriptEditor, RefusedScriptIsNamedAndNotRemembered) {
    const std::filesystem::path file = Folder() / "new.qxs";
    std::ofstream(file, std::ios::binary) << "H\r\n\r\n$Qx_invert$\r\n[Output]\r\nVer=6.0\r\n";
    EXPECT_FALSE(Main().OpenScript(file.string()));
    ASSERT_EQ(boxes_.Boxes().size(), 1U);
    EXPECT_EQ(boxes_.Boxes()[0].text, "This is not a vaild qxs file");
    EXPECT_EQ(Editor().RecentBox().count(), 1);
}

TEST_F(ScriptEditor, CopyingEndIfCopiesItsIfAndPastingIfAddsEndIf) {
    AddRows({"invert", "if", "gray", "endif"});
    Editor().SelectRow(3);
    Editor().CopyScript1Click();
    const auto block = CurrentClipboard().GetData(Format());
    ASSERT_TRUE(block);
    // Copying the EndIF at 3 puts its IF on the clipboard as a single row.
    EXPECT_EQ(DecodeScriptClipboardBlock(*block), (ScriptClipboardRow{"IF Block", "if", "$Qx_if$"}));
    Editor().SelectRow(0);
    Editor().Paste1Click();
    EXPECT_EQ(Names(), (std::vector<std::string>{"if", "endif", "invert", "if", "gray", "endif"}));
}

TEST_F(ScriptEditor, DamagedClipboardBlockInsertsNothing) {
    AddRows({"invert"});
    std::vector<uint8_t> block = EncodeScriptClipboardBlock({"Gray", "gray", "$Qx_gray$"});
    // Byte 8 is the first version byte after the eight-byte magic, so the block now names version
    // 6.
    block[8] = 6;
    CurrentClipboard().SetData(Format(), block);
    Editor().Paste1Click();
    EXPECT_EQ(Names(), std::vector<std::string>{"invert"});
}

}  // namespace
}  // namespace vantrel::testing
