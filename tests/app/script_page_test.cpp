/*
 * Drives the main window's script page through DesktopTest: it writes gradient pictures, opens
 * them in the editor, adds, edits or unchecks script rows, runs the preview and checks the pixels,
 * dialogs and message boxes that result. The ScriptPage fixture wraps the page and editor
 * accessors, swaps the modal parameter dialog for a scripted OK, and sends drag-and-drop events to
 * the main window. The preview finishes on its own time, so every test that reads its picture
 * first waits through FinishedPreview. Rendered gives a reference picture for any number of
 * finished rows. One test runs the command-line program on a saved script and compares its file
 * with the preview.
 */
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <fstream>

#include "support/build_tree.h"
#include "app/params/dib_image.h"
#include "app/params/frm_process.h"
#include "app/script/editor_picture.h"
#include "app/script/script_editor.h"
#include "app/script/script_page.h"
#include "app/script/script_preview.h"
#include "controls/editors/spin_edit.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging_view/print_form.h"
#include "conversion/message_format.h"
#include "conversion/script/script_commands.h"
#include "conversion/script/script_line.h"
#include "desktop_fixture.h"

namespace vantrel::testing {
namespace {

// A picture with a different colour in every pixel, so flips and order show.
std::string WriteGradient(const std::filesystem::path& file, int width, int height) {
    // Red rises with x and green with y, so any flip or change of pixel order alters the picture.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Integer division keeps red and green below 255 for x < width, e.g. x = 20 of width 40
        // gives 20 * 255 / 40 = 127; the blue term wraps at 256.
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * y) % 256));
    }
    // EXPECT rather than ASSERT because the helper returns a value; a failed save is reported and
    // the path is still returned, so the open that follows fails too.
    EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
    return file.string();
}

class ScriptPage : public DesktopTest {
protected:
    TScriptPage& Page() { return Main().ScriptPage(); }
    TScriptEditor& Editor() { return Main().ScriptEditor(); }
    // Command names of the editor's rows in row order, the form in which tests compare whole
    // scripts.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& row : Editor().Rows().Rows()) names.push_back(row.name);
        return names;
    }
    // Opens a gradient picture of the size in the editor.
    void OpenPicture(int width, int height) {
        // An ASSERT inside a void helper ends only this helper, not the test that called it.
        ASSERT_TRUE(OpenInEditor(WriteGradient(Folder() / "picture.bmp", width, height)));
    }
    QImage FinishedPreview() {
        // Waits up to ten seconds for the run to stop. The conversion gives both sides of each
        // comparison the same format, so only the pixels decide equality.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Page().Preview().Running(); }, 10000));
        return Page().Picture().Picture().convertToFormat(QImage::Format_RGB888);
    }
    // Runs the rows up to lastRow straight into a DIB, without the preview. Tests pass -1 for the
    // picture before any row and done - 1 for the last row a stopped run finished.
    QImage Rendered(int lastRow) {
        TQxDIB result;
        Page().RenderUpTo(lastRow, result);
        return ImageOfDib(result);
    }
    // The parameter dialog answered with OK at its defaults.
    void AcceptDialogs() {
        // Stands in for the modal dialog: records the width it was offered, runs FormShow so the
        // fields hold their defaults, and returns OKbtnClick's result as the dialog's answer.
        Page().ExecProcessDialog = [this](TfrmProcess& form) {
            dialogWidth_ = form.ImageWidth;
            form.FormShow();
            return form.OKbtnClick();
        };
    }
    void Drop(const std::filesystem::path& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
        // The drop is sent only after the drag-enter was accepted; a refused enter ends Drop
        // through the ASSERT.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Main(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Main(), &drop);
    }

    // Width the last dialog answered by AcceptDialogs was offered; 0 until one opens.
    int dialogWidth_ = 0;
};

TEST_F(ScriptPage, CommandsAreAddedFromTheMenuAndEditedOnWhatTheRowsAboveMade) {
    OpenPicture(40, 30);
    AcceptDialogs();
    // An IF command arrives as a pair of rows, the if and its closing endif.
    Main().findChild<QAction*>("Command_if")->trigger();
    EXPECT_EQ(Names(), (std::vector<std::string>{"if", "endif"}));
    EXPECT_EQ(Editor().Rows().Rows()[1].line, "$Qx_endif$");
    // The recent-command entry repeats the last command added, and the pair comes again.
    QAction& last = *Main().findChild<QAction*>("LastCommand1");
    EXPECT_EQ(last.text(), "IF Bloc&k...");
    last.trigger();
    EXPECT_EQ(Names(), (std::vector<std::string>{"if", "endif", "if", "endif"}));

    // Editing a row opens the dialog on the picture the rows above it made.
    Editor().NewScript1Click();
    PTFuntype half = DefaultCommandParams(*FindScriptCommand("Qx_resize"));
    // With these values the 40 x 30 picture comes out 20 pixels wide, the width the edit of row 1
    // below expects.
    half.Int1 = half.Int2 = 50;
    half.Int3 = 0;
    Editor().AddScriptLine(FormatScriptLine("resize", half));
    Main().findChild<QAction*>("Command_brightness")->trigger();
    // A command added from the menu is offered the picture on screen, not the result of the rows.
    EXPECT_EQ(dialogWidth_, 40) << "a new command works on the picture shown";
    Editor().SelectRow(1);
    // Editing row 1 renders row 0 first, so the dialog sees the resized width of 20.
    Editor().Edit2Click();
    EXPECT_EQ(dialogWidth_, 20);
    EXPECT_EQ(Names(), (std::vector<std::string>{"resize", "brightness"}));
    // Accepting the edit leaves the row checked and in place.
    EXPECT_TRUE(Editor().Rows().Rows()[1].checked);
}

// Clicks Cancel in the parameter dialog once it shows.
class DialogCanceller {
public:
    DialogCanceller() {
        // Polls every 5 ms while the object lives; ticks without a TfrmProcess as the active modal
        // widget do nothing, so the count is of dialogs actually shown. Each one gets a click on
        // Button2.
        timer_.callOnTimeout([this] {
            auto* form = qobject_cast<TfrmProcess*>(QApplication::activeModalWidget());
            if (form == nullptr) return;
            ++cancelled_;
            QTest::mouseClick(form->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        });
        timer_.start(5);
    }
    int Cancelled() const { return cancelled_; }

private:
    QTimer timer_;
    int cancelled_ = 0;
};

TEST_F(ScriptPage, ACancelledParameterDialogLeavesTheScriptUnmodified) {
    OpenPicture(8, 6);
    const std::filesystem::path script = Folder() / "bright.qxs";
    // A script file with CRLF line endings: a header line, a blank line, one brightness row at its
    // defaults, then an Output section whose Ver value decides whether the file is accepted (6.0
    // is refused further down).
    std::ofstream(script, std::ios::binary)
        << "H\r\n\r\n"
        << FormatScriptLine("brightness", DefaultCommandParams(*FindScriptCommand("Qx_brightness")))
        << "\r\n[Output]\r\nVer=5.2\r\n";
    ASSERT_TRUE(Main().OpenScript(script.string()));
    ASSERT_FALSE(Editor().ScriptModified());
    // A copy, so the comparisons below see the rows as they were before the cancelled dialogs.
    const std::vector<ScriptCommandRow> rows = Editor().Rows().Rows();
    DialogCanceller canceller;
    // A cancelled new command adds no row.
    Main().findChild<QAction*>("Command_watermark")->trigger();
    EXPECT_EQ(canceller.Cancelled(), 1);
    Editor().SelectRow(0);
    // A cancelled edit keeps the row's line as it was.
    Editor().Edit2Click();
    EXPECT_EQ(canceller.Cancelled(), 2);
    EXPECT_EQ(Editor().Rows().Rows().size(), rows.size());
    EXPECT_EQ(Editor().Rows().Rows()[0].line, rows[0].line);
    EXPECT_FALSE(Editor().ScriptModified());
    // The recent box shows the path without the "*" that marks a modified script.
    EXPECT_EQ(Editor().RecentBox().currentText(), QString::fromStdString(script.string()));
}

TEST_F(ScriptPage, UncheckingARowPreviewsWithoutItAndMarksTheScript) {
    OpenPicture(8, 6);
    // Snapshot before any row runs, in the format FinishedPreview returns.
    const QImage original = Page().Picture().Picture().convertToFormat(QImage::Format_RGB888);
    Editor().AddScriptLine("$Qx_invert$");
    Page().RunPreview();
    QImage inverted = original;
    inverted.invertPixels();
    EXPECT_EQ(FinishedPreview(), inverted);

    const std::filesystem::path script = Folder() / "s.qxs";
    // Save As takes this path instead of asking, so the script gets a name without a dialog.
    Main().Dialogs.SaveFile = [&](const QString&, const QString&, const QString&) {
        return QString::fromStdString(script.string());
    };
    Editor().SaveasscriptClick();
    // Unchecking restarts the preview at once; with its only row skipped the result is the
    // original picture.
    Editor().SetRowChecked(0, false);
    EXPECT_TRUE(Page().Preview().Running());
    EXPECT_EQ(FinishedPreview(), original);
    // The "*" in front of the path marks the saved script as modified again.
    EXPECT_EQ(Editor().RecentBox().currentText(), "*" + QString::fromStdString(script.string()));
}

TEST_F(ScriptPage, EscapeStopsThePreviewShowingHowFarItGot) {
    OpenPicture(64, 48);
    // Forty alternating rows on 64 x 48 give the run enough work for Escape to land part-way.
    for (int i = 0; i < 40; ++i) Editor().AddScriptLine(i % 2 == 0 ? "$Qx_flip$" : "$Qx_invert$");
    Page().RunPreview();
    // At least three rows done before Escape, so the partial picture differs from the start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Page().Preview().RowsDone() >= 3; }, 10000));
    QTest::keyClick(&Main(), Qt::Key_Escape);
    const QImage partial = FinishedPreview();
    const int done = Page().Preview().RowsDone();
    EXPECT_LT(done, 40);
    // The stopped preview shows exactly the result of its finished rows, rows 0 to done - 1.
    EXPECT_EQ(partial, Rendered(done - 1));
    EXPECT_FALSE(QApplication::overrideCursor()) << "the busy cursor ends with the run";
}

TEST_F(ScriptPage, FailingCommandEndsThePreviewKeepingThePicture) {
    OpenPicture(8, 6);
    const QImage original = Page().Picture().Picture();
    // The second row asks for a negative height, which fails that row.
    for (const char* line : {"$Qx_invert$", "$Qx_resize$==50||-2||1||", "$Qx_flip$"}) Editor().AddScriptLine(line);
    Page().RunPreview();
    EXPECT_EQ(FinishedPreview(), original.convertToFormat(QImage::Format_RGB888));
    // Two rows counted: the invert and the failing resize; the flip after them never runs. The
    // picture shown is the one from before the run, not the inverted intermediate.
    EXPECT_EQ(Page().Preview().RowsDone(), 2);
    ASSERT_EQ(boxes_.Boxes().size(), 1U);
    EXPECT_NE(boxes_.Boxes()[0].text.find("Negative resize size 50 x -2"), std::string::npos);
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(ScriptPage, ZoomedPicturePansInWholePixelsAndNeverPastItsEdges) {
    OpenPicture(200, 160);
    Main().resize(800, 600);
    Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
    TEditorPicture& box = Page().Picture();
    // At 300% the 200 x 160 picture becomes 600 x 480, wider than the box, so it can pan.
    Page().SetZoomPercent(300);
    QWidget& image = box.ImageEdt();
    ASSERT_EQ(image.size(), QSize(600, 480));
    ASSERT_LT(box.width(), 600);
    ASSERT_EQ(image.pos().x(), 0);
    const auto send = [&](QEvent::Type type, QPoint at) {
        // Release events carry no buttons held; press and move carry the left button.
        QMouseEvent event(type, at, image.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&image, &event);
    };
    send(QEvent::MouseButtonPress, {50, 50});
    // Moving right would place the picture at +7, which is clamped to 0.
    send(QEvent::MouseMove, {57, 50});
    EXPECT_EQ(image.pos().x(), 0) << "no gap before the left edge";
    // The offset stays a whole number of picture pixels at zoom 3, truncated toward zero: -7 / 3
    // is -2 picture pixels, times 3 is -6.
    send(QEvent::MouseMove, {43, 50});
    EXPECT_EQ(image.pos().x(), -6) << "7 pixels of mouse are two steps of 3";
    // A huge move left clamps at box.width() - 600, the picture's right edge on the box's.
    send(QEvent::MouseMove, {-2000, 50});
    EXPECT_EQ(image.pos().x(), box.width() - 600) << "the right edge meets the box's";
    send(QEvent::MouseButtonRelease, {0, 50});
    // After release, moves do not pan at all.
    send(QEvent::MouseMove, {3000, 50});
    EXPECT_EQ(image.pos().x(), box.width() - 600) << "no panning without the button";
}

TEST_F(ScriptPage, CommandLineScriptWritesThePixelsOfThePreview) {
    const std::string picture = WriteGradient(Folder() / "photo.bmp", 30, 20);
    ASSERT_TRUE(OpenInEditor(picture));
    for (const char* line : {"$Qx_flip$", "$Qx_invert$", "$Qx_flop$"}) Editor().AddScriptLine(line);
    // The unchecked flop stays out of the preview; the script saved below holds only flip and
    // invert, so the command-line output must equal this preview.
    Editor().SetRowChecked(2, false);
    Page().RunPreview();
    const QImage preview = FinishedPreview();
    ASSERT_NE(preview, Rendered(-1)) << "the script changes the picture";

    Editor().NewScript1Click();
    for (const char* line : {"$Qx_flip$", "$Qx_invert$"}) Editor().AddScriptLine(line);
    Main().findChild<QComboBox*>("SavetypeBox")->setCurrentIndex(4);  // PNG
    const std::filesystem::path script = Folder() / "s.qxs";
    // Written without a dialog, with the PNG output type chosen above.
    Editor().SaveScriptFile(script);

    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the program's home at a folder under the test folder.
    environment.insert("VANTREL_HOME", QString::fromStdString((Folder() / "home").string()));
    cli.setProcessEnvironment(environment);
    cli.start(QString::fromStdString(vantrel::testing::BuiltProgram("vantrel-cli").string()),
              {"-docmd", QString::fromStdString(picture), QString::fromStdString(script.string())});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // The program writes its result beside the picture under the same base name with the chosen
    // type's extension.
    const QImage written(QString::fromStdString((Folder() / "photo.png").string()));
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB888), preview);
}

TEST_F(ScriptPage, SaveAsWritesThePictureShownInTheChosenRowsFormat) {
    OpenPicture(8, 6);
    Editor().AddScriptLine("$Qx_flip$");
    Page().RunPreview();
    const QImage shown = FinishedPreview();
    ASSERT_TRUE(Page().PictureChanged());
    // chosen is the name the dialog returns, row the filter picked, written the file expected on
    // disk and magic its first bytes.
    struct Case {
        const char* chosen;
        int row;
        const char* written;
        const char* magic;
    };
    // The first case shows a .JPG name getting .jpg appended for row 2; the second keeps a .png
    // name as given for row 4.
    for (const Case& c : {Case{"photo.JPG", 2, "photo.JPG.jpg", "\xFF\xD8"}, Case{"out.png", 4, "out.png", "\x89PNG"}}) {
        SCOPED_TRACE(c.chosen);
        Main().Dialogs.SavePicture = [&](const QString&, const QStringList& filters, const QStringList&,
                                         const QString&, int& row) {
            // The save dialog offers eleven filters.
            EXPECT_EQ(filters.size(), 11);
            row = c.row;
            return QString::fromStdString((Folder() / c.chosen).string());
        };
        Page().Saveas1Click();
        const std::string bytes = ReadFileBytes(Folder() / c.written);
        EXPECT_EQ(bytes.substr(0, std::string(c.magic).size()), c.magic);
        // A successful save clears the changed mark.
        EXPECT_FALSE(Page().PictureChanged());
    }
    // The last file written holds the pixels of the preview.
    EXPECT_EQ(QImage(QString::fromStdString((Folder() / "out.png").string())).convertToFormat(QImage::Format_RGB888),
              shown);
}

TEST_F(ScriptPage, ChangedPictureIsOfferedForSavingBeforeAnotherOpens) {
    OpenPicture(8, 6);
    int openDialogs = 0;
    // Each open dialog is counted and answers with no file, so no picture actually opens.
    Main().Dialogs.OpenFile = [&](const QString&, const QString&) {
        ++openDialogs;
        return QString();
    };
    Main().Open1Click();
    // An unchanged picture goes straight to the open dialog.
    EXPECT_EQ(openDialogs, 1) << "an unchanged picture asks nothing";
    Editor().AddScriptLine("$Qx_invert$");
    Page().RunPreview();
    FinishedPreview();
    // The next message box, the save question, is answered Cancel.
    boxes_.QueueAnswer(TModalResult::mrCancel);
    Main().Open1Click();
    ASSERT_EQ(boxes_.Boxes().size(), 1U);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Save changes to " + (Folder() / "picture.bmp").string() + "?");
    EXPECT_EQ(openDialogs, 1) << "Cancel stops the open";
    Main().Open1Click();  // No goes on
    EXPECT_EQ(openDialogs, 2);
}

// "Print Image" beside the picture and File > Print open the same print dialog on the picture.
TEST_F(ScriptPage, PrintImageOpensThePrintDialogOnThePicture) {
    OpenPicture(8, 6);
    auto* button = Page().findChild<QToolButton*>("SpeedButton14");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Print Image");
    // The same check runs once for the tool button and once for the menu action.
    for (const auto& [name, command] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"Print Image", [&] { QTest::mouseClick(button, Qt::LeftButton); }},
             {"File > Print", [&] { Main().findChild<QAction*>("Print1")->trigger(); }}}) {
        SCOPED_TRACE(name);
        QSize printed;
        // Answers the dialog once it shows; gone with the case if none showed.
        QTimer answer;
        // A zero-delay single shot fires inside the modal loop that command() enters.
        answer.setSingleShot(true);
        answer.callOnTimeout([&] {
            auto* form = dynamic_cast<TIEPrintForm*>(QApplication::activeModalWidget());
            // An ASSERT here returns only from the callback; printed then stays an empty size and
            // the check below fails.
            ASSERT_NE(form, nullptr);
            printed = QSize(form->SourceIO->IEBitmap()->GetWidth(), form->SourceIO->IEBitmap()->GetHeight());
            form->reject();
        });
        answer.start(0);
        command();
        EXPECT_EQ(printed, QSize(8, 6));
    }
}

TEST_F(ScriptPage, YesWithASaveAsThatWroteNothingStopsTheOpen) {
    int openDialogs = 0;
    Main().Dialogs.OpenFile = [&](const QString&, const QString&) {
        ++openDialogs;
        return QString();
    };
    // An empty name is a cancelled save and the second name lies in a folder that does not exist,
    // so in both cases nothing is written.
    for (const std::string& chosen : {std::string(), (Folder() / "missing" / "x.bmp").string()}) {
        SCOPED_TRACE(chosen);
        OpenPicture(8, 6);
        Editor().AddScriptLine("$Qx_invert$");
        Page().RunPreview();
        FinishedPreview();
        Main().Dialogs.SavePicture = [&](const QString&, const QStringList&, const QStringList&, const QString&,
                                         int&) { return QString::fromStdString(chosen); };
        boxes_.QueueAnswer(TModalResult::mrYes);
        QTest::mouseClick(Main().findChild<QToolButton*>("SpeedButton15"), Qt::LeftButton);  // "Open"
        // With nothing saved the open never starts, even after Yes.
        EXPECT_EQ(openDialogs, 0);
        // The picture stays marked as changed.
        EXPECT_TRUE(Page().PictureChanged());
    }
}

TEST_F(ScriptPage, SaveAsProposesThePreviousNameWithoutExtensionInThePicturesFolder) {
    OpenPicture(8, 6);
    QString proposed;
    QString folder;
    const auto answerWith = [&](const QString& name) {
        // Queued on the main window, the shot runs inside the modal file dialog's loop; name is
        // copied because answerWith returns before the shot fires.
        QTimer::singleShot(0, &Main(), [&, name] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto& nameEdit = *dialog->findChild<QLineEdit*>("fileNameEdit");
            proposed = nameEdit.text();
            folder = dialog->directory().absolutePath();
            // An empty name cancels the dialog after its proposal has been read.
            if (name.isEmpty()) return dialog->reject();
            nameEdit.setText(name);
            QTest::keyClick(&nameEdit, Qt::Key_Return);
        });
    };
    answerWith("first");
    Page().Saveas1Click();
    EXPECT_EQ(proposed, "") << "no name before the first save";
    EXPECT_EQ(folder.toStdString(), Folder().string());
    // The name typed without extension is saved with the picture's .bmp extension.
    ASSERT_TRUE(std::filesystem::exists(Folder() / "first.bmp"));
    answerWith({});
    Page().Saveas1Click();
    // The next Save As proposes the previous name, still without its extension.
    EXPECT_EQ(proposed, "first");
}

TEST_F(ScriptPage, ResizeHandsItsSizeToTheNextCommand) {
    OpenPicture(1000, 600);
    Main().show();
    // Turns automatic refresh off, so adding rows starts no preview.
    QTest::mouseClick(Main().findChild<QToolButton*>("autorefresh"), Qt::LeftButton);
    ASSERT_FALSE(Page().AutoRefresh());
    QSize offered;
    // The resize dialog is given 50 for width and height and accepted; any other dialog records
    // the size it was offered and is cancelled.
    Page().ExecProcessDialog = [&](TfrmProcess& form) {
        form.FormShow();
        if (form.CommandName != "resize") {
            offered = QSize(form.ImageWidth, form.ImageHeight);
            return false;
        }
        for (const char* edit : {"resizewEdt", "resizehEdt"}) form.findChild<TDRWSpinEdit*>(edit)->SetValue(50);
        return form.OKbtnClick();
    };
    Page().DRWGroup1Items0Click("resize");
    Page().DRWGroup1Items0Click("rotate");
    // The rotate dialog is offered 1000 x 600 halved, the size the resize row makes.
    EXPECT_EQ(offered, QSize(500, 300));
    // The information label still shows the opened size.
    EXPECT_EQ(Main().findChild<QLabel*>("ImgInfo")->text(), "1000 x 600") << "no preview ran";
}

TEST_F(ScriptPage, DroppedPicturesAndScriptsOpenInTheEditor) {
    // Builds the main window before any event is sent to it.
    Main();
    const std::string picture = WriteGradient(Folder() / "dropped.png", 12, 9);
    Drop(picture);
    ASSERT_TRUE(EditorLoaded());
    EXPECT_EQ(Page().ImageFileName(), picture);
    EXPECT_EQ(Main().findChild<QLabel*>("ImgInfo")->text(), "12 x 9");

    // A .png name holding text, so opening it fails.
    std::ofstream(Folder() / "broken.png", std::ios::binary) << "no picture";
    Drop(Folder() / "broken.png");
    ASSERT_EQ(boxes_.Boxes().size(), 1U);
    EXPECT_EQ(boxes_.Boxes()[0].text, FormatText(LanguageMessages.MsgNotValidFile, {(Folder() / "broken.png").string()}));
    // The failed drop leaves the previous picture open.
    EXPECT_EQ(Page().ImageFileName(), picture);

    // The same script with Ver=6.0 is refused with a message and does not join the recent list.
    std::ofstream(Folder() / "newer.qxs", std::ios::binary) << "H\r\n\r\n$Qx_invert$\r\n[Output]\r\nVer=6.0\r\n";
    Drop(Folder() / "newer.qxs");
    ASSERT_EQ(boxes_.Boxes().size(), 2U);
    EXPECT_EQ(boxes_.Boxes()[1].text, "This is not a vaild qxs file");
    EXPECT_EQ(Editor().RecentBox().count(), 1);

    std::ofstream(Folder() / "good.qxs", std::ios::binary) << "H\r\n\r\n$Qx_invert$\r\n[Output]\r\nVer=5.2\r\n";
    Drop(Folder() / "good.qxs");
    EXPECT_EQ(Names(), std::vector<std::string>{"invert"});
    // The accepted script becomes the recent box's current entry at index 1, unmodified.
    EXPECT_EQ(Editor().RecentBox().currentIndex(), 1);
    EXPECT_FALSE(Editor().ScriptModified());
}

}  // namespace
}  // namespace vantrel::testing
