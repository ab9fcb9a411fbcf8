/*
 * Exercises the slideshow dialog Tfrm_ctExe: editing its file list, the limits of the move
 * buttons, default and remembered options, and the file Button4 writes from a viewer stub followed
 * by a packed settings block. The fixture builds the dialog lazily with file dialogs replaced:
 * picking files returns nothing and saving returns saveAnswer_, so a test sets that field before
 * clicking Button4. Resetting dialog_ and calling Dialog() again makes a fresh dialog, which is
 * how a test sees what a second use loads. Writing goes on until Writing() turns false, so tests
 * wait for that before reading files or message boxes.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/dialogs/create_slideshow_dialog.h"
#include "controls/editors/color_picker.h"
#include "controls/editors/spin_edit.h"
#include "desktop_fixture.h"
#include "export/slide_show_settings.h"
#include "support/oracles/command_line_tools.h"

namespace vantrel::testing {
namespace {

class SlideshowDialog : public DesktopTest {
protected:
    Tfrm_ctExe& Dialog() {
        if (!dialog_) {
            TMainDialogs dialogs;
            dialogs.OpenFiles = [](const QString&, const QString&) { return QStringList(); };
            // Captures this rather than the value, so saveAnswer_ set after the dialog exists is
            // still used.
            dialogs.SaveFile = [this](const QString&, const QString&, const QString&) { return saveAnswer_; };
            dialog_ = std::make_unique<Tfrm_ctExe>(std::move(dialogs));
        }
        return *dialog_;
    }
    template <typename T>
    T& Child(const char* name) {
        return *Dialog().findChild<T*>(name);
    }
    QListWidget& List() { return Child<QListWidget>("ListBox1"); }
    // Selects the row, then presses Delete in the list.
    void Remove(int currentRow) {
        List().setCurrentRow(currentRow);
        QTest::keyClick(&List(), Qt::Key_Delete);
    }

    QString saveAnswer_;
    std::unique_ptr<Tfrm_ctExe> dialog_;
};

TEST_F(SlideshowDialog, RemovingEntriesMovesTheSelectionUp) {
    Dialog().SetFiles({"a", "b", "c"});
    Remove(0);
    EXPECT_EQ(Dialog().Files(), (QStringList{"b", "c"}));
    // Removing the first entry leaves nothing selected.
    EXPECT_TRUE(List().selectedItems().isEmpty());

    Dialog().SetFiles({"a", "b", "c"});
    Remove(2);
    EXPECT_EQ(Dialog().Files(), (QStringList{"a", "b"}));
    // Removing the last entry selects the one above it.
    ASSERT_EQ(List().selectedItems().size(), 1);
    EXPECT_EQ(List().selectedItems()[0]->text(), "b");

    Remove(1);
    Remove(0);
    // The group title counts the entries, and Button4 is disabled with none.
    EXPECT_EQ(Child<QGroupBox>("group_list").title(), "Slide List - 0");
    EXPECT_FALSE(Child<QPushButton>("Button4").isEnabled());
}

TEST_F(SlideshowDialog, MovesStopAtTheEnds) {
    Dialog().SetFiles({"a", "b", "c"});
    List().setCurrentRow(0);
    // Button3 on the first row and Button6 on the last change nothing.
    Dialog().Button3Click();
    List().setCurrentRow(2);
    Dialog().Button6Click();
    EXPECT_EQ(Dialog().Files(), (QStringList{"a", "b", "c"}));
    // Button3 on the last row swaps it with the one above, and the current row follows it to 1.
    Dialog().Button3Click();
    EXPECT_EQ(Dialog().Files(), (QStringList{"a", "c", "b"}));
    EXPECT_EQ(List().currentRow(), 1);
}

TEST_F(SlideshowDialog, FirstUseShowsTheDefaultsAndSecondsFollowTheTime) {
    EXPECT_EQ(Child<QComboBox>("cb_ltbtn").currentText(), "Next Picture");
    EXPECT_EQ(Child<QComboBox>("cb_rtbtn").currentText(), "Close");
    EXPECT_EQ(Child<QComboBox>("cb_compress").currentText(), "High");
    EXPECT_EQ(Child<TDRWSpinEdit>("edt_dissleep").GetAsInteger(), 3000);
    EXPECT_EQ(Child<TColorBtn>("cb_bkcolor").ActiveColor(), clBlack);
    EXPECT_TRUE(Child<QCheckBox>("cb_autoplay").isChecked());
    // The label shows the milliseconds as seconds: 3000 gives "= 3 Sec.", 1500 below gives "= 1.5
    // Sec.".
    EXPECT_EQ(Child<QLabel>("Label4").text(), "= 3 Sec.");
    Child<TDRWSpinEdit>("edt_dissleep").SetAsInteger(1500);
    Dialog().edt_dissleepChange();
    EXPECT_EQ(Child<QLabel>("Label4").text(), "= 1.5 Sec.");
}

TEST_F(SlideshowDialog, OptionsAreKeptBetweenUses) {
    Dialog().findChild<QComboBox*>("cb_compress")->setCurrentIndex(kSlideLess);
    Child<QCheckBox>("cb_hideCur").setChecked(true);
    // Destroys the dialog; the next Dialog() builds a new one, which reads the options back.
    dialog_.reset();
    EXPECT_EQ(Dialog().Settings().Compression, kSlideLess);
    EXPECT_EQ(Dialog().Settings().HideCursor, 1);
}

// More than one picture left out is counted in the plural message.
TEST_F(SlideshowDialog, ThePicturesLeftOutAreCounted) {
    const std::filesystem::path stub = Folder() / "viewer";
    // The stub is plain bytes; this test only needs the file written and the messages.
    std::ofstream(stub, std::ios::binary) << "VIEWER";
    QStringList files{QString::fromStdString(WritePicture("a.png"))};
    for (const char* name : {"b.png", "c.png", "d.png"}) {
        // Three unreadable files, so the message uses the plural with its count.
        std::ofstream(Folder() / name) << "no picture";
        files << QString::fromStdString((Folder() / name).string());
    }
    Dialog().Stub = stub;
    Dialog().SetFiles(files);
    saveAnswer_ = QString::fromStdString((Folder() / "show.exe").string());
    QTest::mouseClick(&Child<QPushButton>("Button4"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Dialog().Writing(); }, kEventWaitMs));
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.Boxes()[0].text, "3 of the pictures could not be read and were left out of the slide show.");
}

// Yes to "launch it immediately" starts the show itself, the viewer at its head; a show that
// cannot start says why.
TEST_F(SlideshowDialog, YesStartsTheShowAndAShowThatCannotStartSaysWhy) {
    const std::filesystem::path stub = Folder() / "viewer";
    // A shell script stub: when started it writes a file named after itself with ".started" added,
    // which proves the show was launched.
    std::ofstream(stub, std::ios::binary) << "#!/bin/sh\necho started > \"$0.started\"\nexit 0\n";
    Dialog().Stub = stub;
    Dialog().SetFiles({QString::fromStdString(WritePicture("a.png"))});
    const std::string show = (Folder() / "show.exe").string();
    saveAnswer_ = QString::fromStdString(show);
    const auto createAndStart = [&] {
        boxes_.QueueAnswer(TModalResult::mrYes);
        QTest::mouseClick(&Child<QPushButton>("Button4"), Qt::LeftButton);
        return QTest::qWaitFor([&] { return !Dialog().Writing(); }, kEventWaitMs);
    };
    ASSERT_TRUE(createAndStart());
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(show + ".started"); }, kEventWaitMs));
    // A successful start adds no box beyond the launch question.
    EXPECT_EQ(boxes_.Boxes().size(), 1u) << "the question alone";

    // Truncated to bytes that are no program, so starting the show fails.
    std::ofstream(stub, std::ios::binary | std::ios::trunc) << "VIEWER";  // no program
    ASSERT_TRUE(createAndStart());
    // Question, question, then the error for the failed start.
    ASSERT_EQ(boxes_.Boxes().size(), 3u);
    EXPECT_EQ(boxes_.Boxes()[2].kind, ScriptedMessageBoxes::Kind::Error);
    const std::string& said = boxes_.Boxes()[2].text;
    EXPECT_TRUE(said.starts_with("The slide show \"" + show + "\" could not be started: ")) << said;
    // The message ends with the system's reason for the failed exec.
    EXPECT_TRUE(said.ends_with("Exec format error")) << said;
}

TEST_F(SlideshowDialog, CreateWritesTheChosenSettingsAndCountsSkippedPictures) {
    const std::filesystem::path stub = Folder() / "viewer";
    std::ofstream(stub, std::ios::binary) << "VIEWER";
    const std::string bad = (Folder() / "bad.png").string();
    std::ofstream(bad) << "no picture";
    Dialog().Stub = stub;
    Dialog().SetFiles({QString::fromStdString(WritePicture("a.png")), QString::fromStdString(bad)});
    Child<QComboBox>("cb_rtbtn").setCurrentIndex(kSlideActionStop);
    Child<QCheckBox>("cb_disrandom").setChecked(true);
    Child<TDRWSpinEdit>("edt_dissleep").SetAsInteger(4500);
    const std::filesystem::path target = Folder() / "show.exe";
    saveAnswer_ = QString::fromStdString(target.string());
    QTest::mouseClick(&Child<QPushButton>("Button4"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Dialog().Writing(); }, kEventWaitMs));
    ASSERT_TRUE(std::filesystem::exists(target));
    // Exactly two boxes, the first the singular message for one skipped picture.
    ASSERT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "One of the pictures could not be read and was left out of the slide show.");

    // The settings block follows the viewer: length, inflated length, zlib stream.
    const std::string script =
        "import struct,sys,zlib\n"
        "d=open(sys.argv[1],'rb').read()[6:]\n"
        "L,U=struct.unpack('<ii',d[:8])\n"
        "print(zlib.decompress(d[8:4+L]).hex())\n";
    const std::filesystem::path scriptFile = Folder() / "inflate.py";
    std::ofstream(scriptFile) << script;
    const std::string output =
        testing::ToolOutput("python3 '" + scriptFile.string() + "' '" + target.string() + "'").value_or("");
    TSlideShowSettings expected = Dialog().Settings();
    EXPECT_EQ(expected.RightButtonAction, kSlideActionStop);
    EXPECT_EQ(expected.RandomOrder, 1);
    EXPECT_EQ(expected.DisplayTime, 4500);
    const TSlideShowSettings::TBytes bytes = expected.Pack();
    // The inflated block must equal Pack() of the dialog's settings byte for byte; print adds the
    // final newline.
    EXPECT_EQ(output, QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()).toHex().toStdString() + "\n");
}

}  // namespace
}  // namespace vantrel::testing
