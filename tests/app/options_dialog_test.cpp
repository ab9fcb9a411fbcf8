/*
 * Tests the options dialog against a fresh data home, covering what it shows from the settings
 * file and script lists and what OK writes back. It also covers how the switches, icon sizes,
 * context list and output path react to edits. Every dialog comes from Shown, which wires the
 * open-files hook to return chosenFiles_, so a test sets that member before pressing a button that
 * asks for files. ConversionSettings reloads TIParams from the settings file to show what
 * conversions would read, and the fixture's boxes_ records every message box.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <sstream>

#include "support/build_tree.h"
#include "app/dialogs/options_dialog.h"
#include "conversion/history_log.h"
#include "conversion/iparams.h"
#include "conversion/startup.h"
#include "data_home_fixture.h"
#include "platform/user_folder.h"

namespace vantrel::testing {
namespace {

class OptionsDialog : public DataHomeTest {
protected:

    // The dialog as its callers show it: the settings and lists read.
    std::unique_ptr<TfrmOption> Shown() {
        // The lambda captures this, so chosenFiles_ is read each time the dialog asks, and a value
        // set after Shown returns still reaches later button clicks.
        TMainDialogs dialogs;
        dialogs.OpenFiles = [this](const QString&, const QString&) { return chosenFiles_; };
        auto dialog = std::make_unique<TfrmOption>(dialogs);
        dialog->show();
        return dialog;
    }
    template <typename Widget>
    static Widget& Find(const QDialog& dialog, const char* name) {
        // Throws rather than returning null, so a misspelt object name fails the test with the
        // name in the message.
        auto* widget = dialog.findChild<Widget*>(name);
        if (widget == nullptr) throw std::runtime_error(std::string("no component ") + name);
        return *widget;
    }

    // Files the open-files hook returns. The list is empty unless a test sets it.
    QStringList chosenFiles_;
};

// The settings the conversions read from the settings file, as text to compare.
std::string ConversionSettings() {
    // Loads from the settings file on each call, so two calls made around OK compare the file
    // before and after. The colour channels are cast to int so byte values print as numbers rather
    // than characters, and the TIFF compression is cast the same way so it can be streamed.
    TIParams p;
    p.LoadFromIni();
    std::ostringstream text;
    text << p.AutoSaveInfo << ' ' << p.IconTransparentColor << ' ' << p.IconWidth << ' ' << p.IconHeight << ' '
         << p.IconColors << ' ' << p.BitmapColors << ' ' << p.BitmapDither << ' ' << p.JpegQuality << ' '
         << p.JpegSmoothing << ' ' << p.JpegProgressive << ' ' << p.JpegOptimalHuffman << ' ' << p.GifColorCount << ' '
         << p.GifInterlaced << ' ' << p.GifDither << ' ' << int(p.GifTransparentColor.Red) << ','
         << int(p.GifTransparentColor.Green) << ',' << int(p.GifTransparentColor.Blue) << ' ' << p.GifTransparent << ' '
         << p.PngColorCount << ' ' << p.PngInterlaced << ' ' << p.PngDither << ' ' << p.PngColorType << ' '
         << p.PcxCompression << ' ' << p.TgaCompression << ' ' << int(p.TiffCompression) << ' ' << p.WbmpDither << ' '
         << p.CanRename << ' ' << p.OutputPath << ' ' << p.Char << ' ' << p.Prefix << ' ' << p.Suffix << ' '
         << p.Existing << ' ' << p.StartNO << ' ' << p.LengthNO;
    return text.str();
}

// The keys of a settings text in their order, without the values.
std::string KeysOf(const std::string& settings) {
    std::istringstream lines(settings);
    std::string keys;
    // For example, "A=1\nB=2\n" gives "A\nB\n". A section line such as [ICON] has no '=', so find
    // returns npos and substr keeps the whole line.
    for (std::string line; std::getline(lines, line);) keys += line.substr(0, line.find('=')) + "\n";
    return keys;
}

// An empty data home opens on the format settings page. OK must write every key in the same order
// as the defaults fixture, without comparing values, and leave the conversion settings as they
// were read. Both script lists are written empty, and the actions folder is not created because
// the context-menu switch was not touched.
TEST_F(OptionsDialog, OkFromAnEmptySettingsFileWritesEveryValueAndBothLists) {
    auto dialog = Shown();
    EXPECT_EQ(Find<QTabWidget>(*dialog, "Page").currentIndex(), TfrmOption::kFormatSettingsPage);
    const std::string conversions = ConversionSettings();
    dialog->btnOKClick();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(KeysOf(ReadFileBytes(GetIniFileName())),
              KeysOf(ReadFileBytes(vantrel::testing::FixturesFolder() / "options/dialog-defaults.ini")));
    EXPECT_EQ(ConversionSettings(), conversions) << "OK without edits changes no output";
    EXPECT_EQ(ReadFileBytes(UserFile("Shlex.ini")), "");
    EXPECT_EQ(ReadFileBytes(UserFile("Script.ini")), "");
    EXPECT_FALSE(std::filesystem::exists(Actions())) << "the context-menu switch was not changed";
}

// Without a settings file the dialog shows the conversion defaults: JPEG quality 65, true-colour
// PNG, no optimal Huffman, and the default output path with same-as-input unchecked.
TEST_F(OptionsDialog, MissingKeysShowWhatTheConversionsUse) {
    auto dialog = Shown();
    EXPECT_EQ(Find<QSlider>(*dialog, "TrackBar1").value(), 65);
    EXPECT_TRUE(Find<QRadioButton>(*dialog, "png_truecolor").isChecked());
    EXPECT_FALSE(Find<QCheckBox>(*dialog, "jpg_huffman").isChecked());
    EXPECT_EQ(Find<QLineEdit>(*dialog, "PathEdt").text().toStdString(), DefaultOutputPath());
    EXPECT_FALSE(Find<QCheckBox>(*dialog, "aspathbox").isChecked()) << "another folder is shown and used";
}

// An unknown switch such as -x leaves the tab where it was (3 here). The switches -2 and -1 pick
// the convert and format settings tabs.
TEST_F(OptionsDialog, TheStartSwitchChoosesTheTab) {
    auto dialog = Shown();
    auto& page = Find<QTabWidget>(*dialog, "Page");
    page.setCurrentIndex(3);
    dialog->ShowOnPage(OptionPageOfSwitch("-x"));
    EXPECT_EQ(page.currentIndex(), 3);
    dialog->ShowOnPage(OptionPageOfSwitch("-2"));
    EXPECT_EQ(page.currentWidget()->objectName(), "convdset");
    dialog->ShowOnPage(OptionPageOfSwitch("-1"));
    EXPECT_EQ(page.currentWidget()->objectName(), "formatset");
}

TEST_F(OptionsDialog, TheMainWindowsManageCommandOpensItOnTheConvertSettings) {
    QAction& manage = *Main().findChild<QAction*>("Setting1");
    QString shownTab;
    // The dialog runs modally, so this check is queued on a zero timer to run inside its event
    // loop. It records the tab and rejects the dialog, which lets trigger() return. If no options
    // dialog is active, shownTab stays empty and the expectation fails.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<TfrmOption*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        shownTab = Find<QTabWidget>(*dialog, "Page").currentWidget()->objectName();
        dialog->reject();
    });
    manage.trigger();
    EXPECT_EQ(shownTab, "convdset");
    EXPECT_FALSE(std::filesystem::exists(UserFile("Shlex.ini")));  // cancelled: nothing written
}

TEST_F(OptionsDialog, ColorCodesOutsideTheChoicesAreWrittenBackAsTheChosenItem) {
    // An icon colour code of 100 is not one of the choices, while bitmap 8 and quality 40 are.
    WriteFileBytes(GetIniFileName(), "[ICON]\r\nColors=100\r\n[Bitmap]\r\nColors=8\r\n[JPEG]\r\nQuality=40\r\n");
    auto dialog = Shown();
    EXPECT_EQ(dialog->IconColorCode, 100);
    EXPECT_TRUE(Find<QRadioButton>(*dialog, "Icon_Color_4").isChecked());
    EXPECT_TRUE(Find<QRadioButton>(*dialog, "bmp_color_2").isChecked());
    EXPECT_EQ(Find<QSlider>(*dialog, "TrackBar1").value(), 40);
    // The dialog keeps the code 100 but checks Icon_Color_4, so OK writes that item's code, 240,
    // in its place. The other two values go back unchanged.
    dialog->btnOKClick();
    const std::string written = ReadFileBytes(GetIniFileName());
    EXPECT_NE(written.find("[ICON]\r\nColors=240\r\n"), std::string::npos);
    EXPECT_NE(written.find("[Bitmap]\r\nColors=8\r\n"), std::string::npos);
    EXPECT_NE(written.find("Quality=40\r\n"), std::string::npos);
}

// With the square box checked, a width of 128 is copied to the height, and a width of 16 selects
// Icon_size_0. Icon_size_7 is checked both for 128 x 128 and, once the box is cleared, for the
// non-square 16 x 48. Clicking Icon_size_3 sets both edits to 48.
TEST_F(OptionsDialog, IconSizesFollowTheEditsAndTheSquareBox) {
    auto dialog = Shown();
    auto& width = Find<QLineEdit>(*dialog, "Icon_size_width");
    auto& height = Find<QLineEdit>(*dialog, "Icon_size_height");
    width.setText("128");
    EXPECT_EQ(height.text(), "128");
    EXPECT_TRUE(Find<QRadioButton>(*dialog, "Icon_size_7").isChecked());
    width.setText("16");
    EXPECT_TRUE(Find<QRadioButton>(*dialog, "Icon_size_0").isChecked());
    Find<QCheckBox>(*dialog, "Squbox").setChecked(false);
    height.setText("48");
    EXPECT_EQ(width.text(), "16");
    EXPECT_TRUE(Find<QRadioButton>(*dialog, "Icon_size_7").isChecked());
    QTest::mouseClick(&Find<QRadioButton>(*dialog, "Icon_size_3"), Qt::LeftButton);
    EXPECT_EQ(width.text(), "48");
    EXPECT_EQ(height.text(), "48");
}

// The context list holds at most ten scripts, and eight are already listed, leaving two places.
// Adding five takes only a and b, into places 8 and 9, and the label counts down to 0. Removing
// the selected first entry frees one place again.
TEST_F(OptionsDialog, ContextScriptsStopAtTenAndTheLabelCountsWhatIsLeft) {
    std::string eight;
    for (int i = 1; i <= 8; ++i) eight += "/s/" + std::to_string(i) + ".qxs\r\n";
    WriteFileBytes(UserFile("Shlex.ini"), eight);
    auto dialog = Shown();
    auto& label = Find<QLabel>(*dialog, "lal_sc");
    EXPECT_EQ(label.text(), "Script commands: 2 available");
    chosenFiles_ = {"/n/a.qxs", "/n/b.qxs", "/n/c.qxs", "/n/d.qxs", "/n/e.qxs"};
    dialog->SpeedButton1Click();
    auto& list = Find<QListWidget>(*dialog, "ScriptCmdList");
    ASSERT_EQ(list.count(), 10);
    EXPECT_EQ(list.item(8)->text(), "/n/a.qxs");
    EXPECT_EQ(list.item(9)->text(), "/n/b.qxs");
    EXPECT_EQ(label.text(), "Script commands: 0 available");
    list.item(0)->setSelected(true);
    dialog->SpeedButton2Click();
    EXPECT_EQ(label.text(), "Script commands: 1 available");
}

// An unreadable GIF colour count stops OK: the dialog is not accepted and one box quotes the bad
// text. Nothing is written, so the settings file and the script list changed through
// SpeedButton3Click stay as they were. No context list file and no actions folder appear.
TEST_F(OptionsDialog, ABadColorCountKeepsTheDialogOpenAndEveryFileAsItWas) {
    WriteFileBytes(GetIniFileName(), "[GIF]\r\nColorCount=8\r\n");
    WriteFileBytes(UserFile("Script.ini"), "/s/old.qxs\r\n");
    auto dialog = Shown();
    chosenFiles_ = {"/s/new.qxs"};
    dialog->SpeedButton3Click();
    Find<QComboBox>(*dialog, "gif_color").setCurrentText("abc");
    dialog->btnOKClick();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_NE(boxes_.Boxes()[0].text.find("\"abc\""), std::string::npos);
    EXPECT_EQ(ReadFileBytes(GetIniFileName()), "[GIF]\r\nColorCount=8\r\n");
    EXPECT_EQ(ReadFileBytes(UserFile("Script.ini")), "/s/old.qxs\r\n");
    EXPECT_FALSE(std::filesystem::exists(UserFile("Shlex.ini")));
    EXPECT_FALSE(std::filesystem::exists(Actions()));
}

// Turning the switch on creates one action file per checked context entry, including the numbered
// one for the listed script. The entry at row 3, which is bmp here, gets no file once it is
// unchecked.
TEST_F(OptionsDialog, TheContextMenuSwitchCreatesAndRemovesTheFileManagerActions) {
    WriteFileBytes(GetIniFileName(), "[Shell Extension]\r\nEnabled=0\r\n");
    WriteFileBytes(UserFile("Shlex.ini"), "/s/one.qxs\r\n");
    auto dialog = Shown();
    auto& enabled = Find<QCheckBox>(*dialog, "CheckBox1");
    EXPECT_FALSE(Find<QListWidget>(*dialog, "ContextList").isEnabled());
    enabled.setChecked(true);
    Find<QListWidget>(*dialog, "ContextList").item(3)->setCheckState(Qt::Unchecked);
    dialog->btnOKClick();
    EXPECT_TRUE(std::filesystem::exists(Actions() / "vantrel-script-1.desktop"));
    EXPECT_TRUE(std::filesystem::exists(Actions() / "vantrel-script-png.desktop"));
    EXPECT_FALSE(std::filesystem::exists(Actions() / "vantrel-script-bmp.desktop"));

    // OK leaves the actions alone while the switch stays as it was.
    const auto bmpAction = Actions() / "vantrel-script-bmp.desktop";
    // Each Shown builds a new dialog, which reads the files the previous OK wrote.
    auto unchanged = Shown();
    Find<QListWidget>(*unchanged, "ContextList").item(3)->setCheckState(Qt::Checked);
    unchanged->btnOKClick();
    EXPECT_FALSE(std::filesystem::exists(bmpAction));

    // Switching off removes every action file but leaves the folder, which is_empty needs to
    // exist.
    auto second = Shown();
    Find<QCheckBox>(*second, "CheckBox1").setChecked(false);
    second->btnOKClick();
    EXPECT_TRUE(std::filesystem::is_empty(Actions()));
}

// %InputPath%/small is not the input folder itself, so same-as-input starts unchecked even though
// SameAs=1 is stored. The second file, with SameAs=0 and a bare %InputPath%, shows the box
// following the path rather than the flag. Checking the box puts %InputPath% in the edit, and
// unchecking it brings back the loaded path.
TEST_F(OptionsDialog, TheOutputPathAsLoadedComesBackWhenSameAsInputIsUnchecked) {
    WriteFileBytes(GetIniFileName(), "[Convert]\r\nSameAs=1\r\nOutputPath=%InputPath%/small\r\n");
    auto dialog = Shown();
    auto& sameAs = Find<QCheckBox>(*dialog, "aspathbox");
    auto& path = Find<QLineEdit>(*dialog, "PathEdt");
    EXPECT_EQ(path.text(), "%InputPath%/small");
    EXPECT_FALSE(sameAs.isChecked()) << "a folder below the source's is another folder";
    QTest::mouseClick(&sameAs, Qt::LeftButton);
    EXPECT_EQ(path.text(), "%InputPath%");
    QTest::mouseClick(&sameAs, Qt::LeftButton);
    EXPECT_EQ(path.text(), "%InputPath%/small");
    WriteFileBytes(GetIniFileName(), "[Convert]\r\nSameAs=0\r\nOutputPath=%InputPath%\r\n");
    // This dialog lives only for the expression, and the checks that follow use the first dialog.
    EXPECT_TRUE(Find<QCheckBox>(*Shown(), "aspathbox").isChecked());

    // The sample name follows the rename settings: prefix x_ plus a counter starting at 7, padded
    // to 3 digits, gives x_Filename007.bmp.
    auto& sample = Find<QLabel>(*dialog, "samplePanel");
    EXPECT_EQ(sample.text(), "Filename.bmp");
    Find<QCheckBox>(*dialog, "NumBox").setChecked(true);
    Find<QLineEdit>(*dialog, "PreEdt").setText("x_");
    Find<QLineEdit>(*dialog, "Lengthnum").setText("3");
    Find<QLineEdit>(*dialog, "Startnum").setText("7");
    EXPECT_EQ(sample.text(), "x_Filename007.bmp");
}

// Clearing the history raises a Yes/No box. With no answer queued here, the history file is left
// in place.
TEST_F(OptionsDialog, ClearingTheHistoryAnsweredNoDeletesNothing) {
    std::filesystem::create_directories(HistoryFolder());
    WriteFileBytes(HistoryFolder() / "2026-12-12.txt", "log");
    auto dialog = Shown();
    dialog->Button1Click();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].buttons, kYesNo);
    EXPECT_TRUE(std::filesystem::exists(HistoryFolder() / "2026-12-12.txt"));
}

}  // namespace
}  // namespace vantrel::testing
