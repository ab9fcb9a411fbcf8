/*
 * Tests the ASCII art dialog and its settings dialog. The fixture's Dialogs gives each dialog
 * scripted file choosers: OpenFile returns openAnswer_, and SaveFile records the suffix it was
 * asked for and returns saveAnswer_. A test therefore sets the answer before the click that asks
 * for it. NoLauncher accepts every request to open a document without opening anything, so a
 * created file is never shown.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/desktop/preview_box.h"
#include "app/dialogs/art_setting_dialog.h"
#include "app/dialogs/ascii_dialog.h"
#include "controls/editors/spin_edit.h"
#include "conversion/iparams.h"
#include "desktop_fixture.h"
#include "export/launcher.h"

namespace vantrel::testing {
namespace {

class NoLauncher : public FileLauncher {
public:
    // Returns success, so the dialog goes on as if the document had opened.
    bool OpenDocument(const std::filesystem::path&) override { return true; }
};

class AsciiDialog : public DesktopTest {
protected:
    TMainDialogs Dialogs() {
        TMainDialogs dialogs;
        dialogs.OpenFile = [this](const QString&, const QString&) { return openAnswer_; };
        dialogs.SaveFile = [this](const QString&, const QString&, const QString& suffix) {
            savedSuffix_ = suffix;
            return saveAnswer_;
        };
        return dialogs;
    }
    QString openAnswer_;
    QString saveAnswer_;
    QString savedSuffix_;
    NoLauncher launcher_;
};

TEST_F(AsciiDialog, TextFormatChoosesOnlyTheTextModesAndWritesText) {
    TdlgASCII dialog(Dialogs());
    dialog.Launcher = &launcher_;
    auto* txt = dialog.findChild<QCheckBox*>("txtchk");
    // Checking the text format unchecks HTML and RTF and enables only the text group.
    QTest::mouseClick(txt, Qt::LeftButton);
    EXPECT_TRUE(txt->isChecked());
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("htmlchk")->isChecked());
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("rtfchk")->isChecked());
    EXPECT_TRUE(dialog.findChild<QGroupBox*>("txtbox")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QGroupBox*>("htmlbox")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QGroupBox*>("rtfbox")->isEnabled());
    // A second click leaves it checked, so one format stays chosen.
    QTest::mouseClick(txt, Qt::LeftButton);
    EXPECT_TRUE(txt->isChecked());

    auto* create = dialog.findChild<QPushButton*>("Button4");
    // Create stays off until a picture has loaded.
    EXPECT_FALSE(create->isEnabled());
    openAnswer_ = QString::fromStdString(WritePicture("a.png", 12, 6));
    // Opens the file named by openAnswer_. The preview loads in the background, so the test waits
    // until it has finished.
    dialog.Button1Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !PreviewLoading(dialog); }, kEventWaitMs));
    ASSERT_TRUE(create->isEnabled());
    const std::filesystem::path target = Folder() / "art.txt";
    saveAnswer_ = QString::fromStdString(target.string());
    QTest::mouseClick(create, Qt::LeftButton);
    // Checked straight after the click, while the file is still being written in the background.
    EXPECT_FALSE(create->isEnabled()) << "while writing";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.Writing(); }, kEventWaitMs));
    EXPECT_TRUE(create->isEnabled());
    EXPECT_EQ(savedSuffix_, "txt");
    EXPECT_TRUE(std::filesystem::exists(target));
    // A successful write shows no message box.
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(AsciiDialog, UnreadablePictureIsReportedAndLeavesCreateOff) {
    TdlgASCII dialog(Dialogs());
    const std::filesystem::path bad = Folder() / "bad.png";
    // A text file with a picture's name, which the reader must refuse.
    std::ofstream(bad) << "no picture";
    dialog.OpenPicture(QString::fromStdString(bad.string()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !PreviewLoading(dialog); }, kEventWaitMs));
    EXPECT_FALSE(dialog.findChild<QPushButton*>("Button4")->isEnabled());
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].kind, ScriptedMessageBoxes::Kind::Error);
}

TEST_F(AsciiDialog, SettingsKeepQuotesAndDefaults) {
    {
        TArtSetting setting(Dialogs());
        setting.findChild<QLineEdit*>("Edit7")->setText("''");
        setting.Button1Click();
    }
    std::ifstream ini(GetIniFileName());
    const std::string text{std::istreambuf_iterator<char>(ini), {}};
    // The two quotes are stored as four, and the next dialog reads them back as two.
    EXPECT_NE(text.find("color_7=''''"), std::string::npos);
    TArtSetting setting(Dialogs());
    EXPECT_EQ(setting.findChild<QLineEdit*>("Edit7")->text(), "''");
    // Restores the defaults, which Edit33 and Edit34 show as "=6" and "=0".
    setting.Button3Click();
    EXPECT_EQ(setting.findChild<QLineEdit*>("Edit33")->text(), "=6");
    EXPECT_EQ(setting.findChild<QLineEdit*>("Edit34")->text(), "=0");
}

TEST_F(AsciiDialog, ThePixelUnderTheMouseFocusesTheEditOfItsBrightness) {
    TArtSetting setting(Dialogs());
    setting.show();
    // One white and one black pixel.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 255, 255));
    picture.setPixel(1, 0, qRgb(0, 0, 0));
    setting.ShowPicture(picture);
    // The window must be active before an edit can take focus.
    QApplication::setActiveWindow(&setting);
    auto* view = setting.findChild<QWidget*>("viewimg");
    const auto moveTo = [view](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
    };
    moveTo({0, 0});
    // The white pixel focuses Edit50 and the black one Edit1.
    EXPECT_TRUE(setting.findChild<QLineEdit*>("Edit50")->hasFocus());
    moveTo({1, 0});
    EXPECT_TRUE(setting.findChild<QLineEdit*>("Edit1")->hasFocus());
    // Puts the focus back on Edit50, so the next check shows that a point outside the picture
    // leaves it there.
    moveTo({0, 0});
    moveTo({5, 5});  // beyond the picture: nothing changes
    EXPECT_TRUE(setting.findChild<QLineEdit*>("Edit50")->hasFocus());
}

TEST_F(AsciiDialog, ExportThenImportKeepsEveryValue) {
    const std::filesystem::path file = Folder() / "set.pts";
    TArtSetting first(Dialogs());
    // Edit i holds i%37, so Edit37 holds "0".
    for (int i = 1; i <= 50; ++i) first.findChild<QLineEdit*>(QString("Edit%1").arg(i))->setText(QString::number(i % 37));
    // Two double quotes, to check that quoting survives the file.
    first.findChild<QLineEdit*>("Edit2")->setText("\"\"");
    first.findChild<QLineEdit*>("Oneascbn")->setText("Q");
    first.findChild<TDRWSpinEdit*>("onesizebn")->SetAsInteger(7);
    saveAnswer_ = QString::fromStdString(file.string());
    // Exports to saveAnswer_. The second dialog then imports the same path through openAnswer_.
    first.Button4Click();

    TArtSetting second(Dialogs());
    openAnswer_ = saveAnswer_;
    second.Button5Click();
    for (int i = 1; i <= 50; ++i) {
        const QString name = QString("Edit%1").arg(i);
        EXPECT_EQ(second.findChild<QLineEdit*>(name)->text(), first.findChild<QLineEdit*>(name)->text()) << i;
    }
    EXPECT_EQ(second.findChild<QLineEdit*>("Oneascbn")->text(), "Q");
    EXPECT_EQ(second.findChild<TDRWSpinEdit*>("onesizebn")->GetAsInteger(), 7);
}

}  // namespace
}  // namespace vantrel::testing
