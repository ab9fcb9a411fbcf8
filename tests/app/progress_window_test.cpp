/*
 * Tests the progress window reached through the DesktopTest fixture's ProWin(), along with the Qt
 * clipboard and message-box services. On the clipboard it checks text, a registered script format
 * and a DIB picture. For message boxes it checks that closing a question answers Cancel and that a
 * question from a job thread is shown and answered on the GUI thread.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "conversion/iparams.h"
#include "desktop_fixture.h"
#include "platform/clipboard.h"
#include "platform/ini_file.h"
#include "qt_support/qt_clipboard.h"
#include "qt_support/job_runner.h"
#include "qt_support/qt_message_boxes.h"

namespace vantrel {
namespace {

using ProgressWindowTest = testing::DesktopTest;

// Copy takes only the report lines, joined by newlines; the note given with the file line is kept
// out of the report.
TEST_F(ProgressWindowTest, CopyPutsTheWholeReportOnTheClipboard) {
    ProWin().AddReportLine("first");
    ProWin().AddFileReportLine("OK : a -> b", "a note");
    ProWin().findChild<QPushButton*>("copybtn")->click();
    EXPECT_EQ(CurrentClipboard().AsText(), "first\nOK : a -> b");
    EXPECT_EQ(ProWin().ReportLines(), (std::vector<std::string>{"first", "OK : a -> b"}));
}

// Button1 only requests a stop and leaves the window open. Button2 also requests a stop, then
// closes the window and writes the autoclose box to AutoClosePro. The next Show reads that value
// back, so resetting it in the ini file leaves the box unchecked.
TEST_F(ProgressWindowTest, StopAsksToStopAndCloseAlsoClosesRememberingAutoClose) {
    int stops = 0;
    ProWin().SetStopHandler([&] { ++stops; });
    ProWin().SetOutputFolder(Folder().string());
    ProWin().Show();
    // The output button is enabled once an output folder is set.
    EXPECT_TRUE(ProWin().findChild<QPushButton*>("outputbtn")->isEnabled());
    ProWin().findChild<QPushButton*>("Button1")->click();
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(ProWin().isVisible());
    ProWin().findChild<QCheckBox*>("autoclose")->setChecked(true);
    ProWin().findChild<QPushButton*>("Button2")->click();
    EXPECT_EQ(stops, 2);
    EXPECT_FALSE(ProWin().isVisible());
    EXPECT_TRUE(TIniFile(GetIniFileName()).ReadBool("Main", "AutoClosePro", false));
    TIniFile(GetIniFileName()).WriteBool("Main", "AutoClosePro", false);
    ProWin().Show();
    EXPECT_FALSE(ProWin().findChild<QCheckBox*>("autoclose")->isChecked()) << "read when shown";
    ProWin().close();
}

TEST(QtServices, ClipboardCarriesTextPicturesAndScriptsUnderTheirMimeTypes) {
    QtClipboard clipboard;
    clipboard.SetAsText("héllo");
    EXPECT_EQ(QApplication::clipboard()->text(), "héllo");
    EXPECT_EQ(clipboard.AsText(), "héllo");

    // The registered format travels under its own MIME type. SetData replaces what was there, so
    // the earlier text is gone and CF_TEXT reads back as nothing.
    const TClipboardFormat script = RegisterClipboardFormat("Vantrel_Script");
    clipboard.SetData(script, {'$', 'Q', 'x'});
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat("application/x-vantrel-script"));
    EXPECT_EQ(clipboard.GetData(script), (std::vector<uint8_t>{'$', 'Q', 'x'}));
    EXPECT_FALSE(clipboard.GetData(CF_TEXT));

    // A 1 x 1 picture at 24 bits: header, then one row of four bytes.
    std::vector<uint8_t> dib(44, 0);
    // This is a 40-byte BITMAPINFOHEADER with width 1, height 1, one plane and 24 bits per pixel.
    // The pixel's bytes are stored as blue, green, red, so the colour read back must be 0x30,
    // 0x20, 0x10.
    dib[0] = 40, dib[4] = 1, dib[8] = 1, dib[12] = 1, dib[14] = 24;
    dib[40] = 0x10, dib[41] = 0x20, dib[42] = 0x30;
    // AddData keeps the script entry and offers the picture both as image data and as image/bmp.
    clipboard.AddData(CF_DIB, dib);
    EXPECT_TRUE(clipboard.GetData(script)) << "added beside what the clipboard held";
    const QImage pasted = qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData());
    const QByteArray bmp = QApplication::clipboard()->mimeData()->data("image/bmp");
    EXPECT_TRUE(QImage::fromData(bmp, "BMP").pixelColor(0, 0) == QColor(0x30, 0x20, 0x10));
    EXPECT_EQ(clipboard.GetData(CF_DIB), dib);
}

TEST(QtServices, QuestionClosedWithoutAChoiceAnswersCancel) {
    QtMessageBoxes boxes;
    // The single-shot timer runs once the box's modal loop is running. Closing the box without a
    // button must answer mrCancel.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(boxes.Ask("Go on?", kYesNo), TModalResult::mrCancel);
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        for (QAbstractButton* button : box->buttons()) {
            // The "No to all" button among kOverwriteButtons maps to mrNoToAll.
            if (button->text() == "No to all") button->click();
        }
    });
    EXPECT_EQ(boxes.Ask("Overwrite?", kOverwriteButtons), TModalResult::mrNoToAll);
}

// Every 10 ms the answerer clicks Yes, but only on a box living on the GUI thread. The answer
// therefore arrives only if Ask, called from the TJobRunner thread, shows its box there. qWaitFor
// keeps the GUI events flowing while the job waits.
TEST(QtServices, AQuestionFromWorkOffTheGuiThreadIsAskedOnIt) {
    QtMessageBoxes boxes;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->thread() != QApplication::instance()->thread()) return;
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == "Yes") button->click();
        }
    });
    answerer.start(10);
    TModalResult answer = TModalResult::mrNone;
    TJobRunner job;
    ASSERT_TRUE(job.Start([&] { answer = boxes.Ask("Go on?", kYesNo); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.Running(); }, testing::kEventWaitMs));
    EXPECT_EQ(answer, TModalResult::mrYes);
}

}  // namespace
}  // namespace vantrel
