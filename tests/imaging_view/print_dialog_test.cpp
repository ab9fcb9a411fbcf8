/*
 * Tests the print dialog through PrintFormRun, whose Run hands the form to a callback and reports
 * whether the dialog was accepted. Its IO holds the stored layout, and its Printer records titles
 * and printed pages unless a real device is used. Tests type into the numbered edits, press the
 * position buttons and use the size box. They check the lengths shown in each unit, the layout
 * read back, what Cancel and OK store, and what reaches the printer. The last test prints to a PDF
 * device and checks the file with pdfinfo, pdfimages and pdftoppm.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <regex>

#include "artifacts_folder.h"
#include "coding/little_endian.h"
#include "imaging/model/ie_imaging_annot.h"
#include "imaging_view/print_device.h"
#include "imaging_view/print_dialog.h"
#include "imaging_view/print_form_test_support.h"
#include "imaging_view/print_up_down.h"
#include "imaging_view/zozoz_ud_view.h"
#include "platform/scripted_message_boxes.h"

namespace vantrel {
namespace {

using test::PrintFormRun;

// Throws rather than asserting so it can return a reference; the exception fails the running test
// with the control's name.
template <typename T>
T& Child(QWidget& form, const char* name) {
    T* child = form.findChild<T*>(name);
    if (!child) throw std::runtime_error(std::string("no control ") + name);
    return *child;
}

void Click(QWidget& form, const char* button) { QTest::mouseClick(&Child<QPushButton>(form, button), Qt::LeftButton); }

TEST(PrintDialog, OpensWithTheStoredLayoutInCentimetres) {
    PrintFormRun run;
    run.Run(0, [](TIEPrintForm& form) {
        for (int edit = 1; edit <= 4; ++edit) EXPECT_EQ(form.Edit(edit).text(), "1") << edit;
        EXPECT_TRUE(form.PositionButton(4).isChecked());
        EXPECT_EQ(form.SizeBox().currentText(), "Fit to page");
        EXPECT_EQ(form.Edit(5).text(), "5.08");
        EXPECT_EQ(form.Edit(6).text(), "2.54");
        EXPECT_FALSE(form.Edit(5).isVisible());
        EXPECT_TRUE(Child<QGroupBox>(form, "GroupBox6").isVisible());
        EXPECT_EQ(Child<QComboBox>(form, "ComboBox2").currentText(), "cm");
        EXPECT_TRUE(Child<QGroupBox>(form, "GroupBox1").title().endsWith(" (cm) "));
        EXPECT_EQ(form.windowTitle(), "");
        EXPECT_FALSE(form.PreviewView().IEBitmap->IsEmpty());
    });
}

// Typing 2.54 cm and switching to inches shows 1, and 5.08 becomes 2. Switching back restores both
// values.
TEST(PrintDialog, UnitSwitchConvertsTheLengths) {
    PrintFormRun run;
    run.Run(0, [](TIEPrintForm& form) {
        PrintFormRun::Type(form, 1, "2.54");
        auto& units = Child<QComboBox>(form, "ComboBox2");
        units.setCurrentIndex(0);
        EXPECT_EQ(form.Edit(1).text(), "1");
        EXPECT_EQ(form.Edit(5).text(), "2");
        EXPECT_EQ(Child<QGroupBox>(form, "GroupBox1").title(), " Margins (inches) ");
        units.setCurrentIndex(1);
        EXPECT_EQ(form.Edit(1).text(), "2.54");
        EXPECT_EQ(form.Edit(5).text(), "5.08");
    });
}

// Stepping down from 0.005 stops at 0, and stepping up on edit 7 reaches 1.1. A comma reads as a
// decimal point, so both side margins become 1.5 cm, read back as 1.5 / 2.54 inches. A specified
// width of 0 comes back as 0.001.
TEST(PrintDialog, StepsReadingAndSpecifiedSize) {
    PrintFormRun run;
    run.Run(0, [](TIEPrintForm& form) {
        PrintFormRun::Type(form, 1, "0.005");
        QTest::mouseClick(&form.UpDown(1).DownButton(), Qt::LeftButton);
        EXPECT_EQ(form.Edit(1).text(), "0");
        QTest::mouseClick(&form.UpDown(7).UpButton(), Qt::LeftButton);
        EXPECT_EQ(form.Edit(7).text(), "1.1");
        PrintFormRun::Type(form, 2, "1,5");
        PrintFormRun::Type(form, 3, "1.5");
        const TIEPrintLayout layout = form.Layout();
        EXPECT_DOUBLE_EQ(layout.MarginLeft, 1.5 / 2.54);
        EXPECT_DOUBLE_EQ(layout.MarginRight, 1.5 / 2.54);
        form.SizeBox().setCurrentIndex(3);
        EXPECT_TRUE(form.Edit(5).isVisible());
        EXPECT_TRUE(Child<QWidget>(form, "Label7").isVisible());
        PrintFormRun::Type(form, 5, "0");
        EXPECT_DOUBLE_EQ(form.Layout().SpecifiedWidth, 0.001);
    });
}

// Every field and the unit are changed before Cancel (Button2), and the stored parameters still
// compare equal with nothing printed.
TEST(PrintDialog, CancelKeepsTheLayout) {
    PrintFormRun run;
    const TIOPrintPreviewParams before = run.IO.PrintPreviewParams();
    const bool accepted = run.Run(0, [](TIEPrintForm& form) {
        for (int edit = 1; edit <= 7; ++edit) PrintFormRun::Type(form, edit, "3");
        form.PositionButton(0).click();
        form.SizeBox().setCurrentIndex(3);
        Child<QComboBox>(form, "ComboBox2").setCurrentIndex(0);
        Click(form, "Button2");
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(run.IO.PrintPreviewParams(), before);
    EXPECT_TRUE(run.Printer.Pages.empty());
}

// OK prints one page under the given title and then stores size item 0, position 8, a width and
// height of -1, and a top margin of 2.54.
TEST(PrintDialog, OkPrintsTheTaskThenStores) {
    PrintFormRun run;
    const bool accepted = run.Run(
        0,
        [](TIEPrintForm& form) {
            form.SizeBox().setCurrentIndex(0);
            form.PositionButton(8).click();
            PrintFormRun::Type(form, 1, "2.54");
            Click(form, "Button1");
        },
        "Holiday");
    EXPECT_TRUE(accepted);
    EXPECT_EQ(run.Printer.Titles, std::vector<std::string>{"Holiday"});
    ASSERT_EQ(run.Printer.Pages.size(), 1u);
    const TIOPrintPreviewParams& stored = run.IO.PrintPreviewParams();
    EXPECT_EQ(std::make_tuple(stored.Size, stored.Position, stored.Width, stored.Height, stored.MarginTop),
              std::make_tuple(uint8_t{0}, uint8_t{8}, -1.0, -1.0, 2.54));
}

// A filled red box mark over the middle of the picture.
std::unique_ptr<TIEImagingObject> RedBoxMark() {
    // The attribute bytes hold 32-bit little-endian fields: the kind, four coordinates and two
    // colour words. The mark covers pixel (300, 150), which the annotation test samples.
    auto mark = std::make_unique<TIEImagingObject>();
    uint8_t* bytes = mark->Attributes.data();
    const uint32_t fields[] = {imtFilledRect, 200, 100, 400, 200, 0x00FF0000, 0x00FF0000};
    for (size_t i = 0; i < std::size(fields); ++i) PutLE32(bytes + 4 * i, fields[i]);
    return mark;
}

// Samples every fourth pixel in both directions and counts the strongly red ones, which is enough
// to tell whether the mark was drawn.
int RedPixels(const QImage& page) {
    int count = 0;
    for (int y = 0; y < page.height(); y += 4)
        for (int x = 0; x < page.width(); x += 4) {
            const QColor colour = page.pixelColor(x, y);
            if (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60) ++count;
        }
    return count;
}

// The mark reaches the printed page only when PrintAnnotations is set. In both cases the
// component's pixel under the mark is unchanged, so the drawing goes onto a copy.
TEST(PrintDialog, AnnotationsArePrintedOnACopyOnlyWhenAsked) {
    for (const bool printAnnotations : {false, true}) {
        PrintFormRun run;
        run.IO.Params().GetImagingAnnot().Objects.push_back(RedBoxMark());
        run.PrintAnnotations = printAnnotations;
        const uint32_t before = run.IO.IEBitmap()->GetPixel24(300, 150).Packed();
        EXPECT_TRUE(run.Run(0, [](TIEPrintForm& form) { Click(form, "Button1"); }));
        ASSERT_EQ(run.Printer.Pages.size(), 1u);
        EXPECT_EQ(RedPixels(run.Printer.Pages[0]) > 0, printAnnotations);
        EXPECT_EQ(run.IO.IEBitmap()->GetPixel24(300, 150).Packed(), before) << "the source keeps its pixels";
    }
}

// Scripted message boxes stand in for the platform ones so the failure text can be read back. The
// failing printer keeps the form open and stores nothing, and the previous boxes are put back at
// the end.
TEST(PrintDialog, FailedPrintKeepsTheDialogOpen) {
    auto boxes = std::make_unique<ScriptedMessageBoxes>();
    ScriptedMessageBoxes& shown = *boxes;
    auto previous = InstallMessageBoxes(std::move(boxes));
    PrintFormRun run;
    run.Printer.FailWith = "No paper.";
    const TIOPrintPreviewParams before = run.IO.PrintPreviewParams();
    const bool accepted = run.Run(0, [](TIEPrintForm& form) {
        PrintFormRun::Type(form, 1, "3");
        Click(form, "Button1");
        EXPECT_TRUE(form.isVisible());
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(run.IO.PrintPreviewParams(), before);
    ASSERT_EQ(shown.Boxes().size(), 1u);
    EXPECT_EQ(shown.Boxes()[0].text, "No paper.");
    InstallMessageBoxes(std::move(previous));
}

// The title, Button4's text with an ellipsis and size item 2 come from German word-table indexes
// 91, 104 and 100.
TEST(PrintDialog, TextsComeFromTheWordTable) {
    TfiePrnForm2 form;
    form.ApplyLanguage(msGerman);
    EXPECT_NE(form.windowTitle(), "Print");
    EXPECT_EQ(form.windowTitle().toStdString(), IELookupWord(91, msGerman));
    EXPECT_EQ(Child<QPushButton>(form, "Button4").text().toStdString(), IELookupWord(104, msGerman) + "...");
    EXPECT_EQ(form.SizeBox().itemText(2).toStdString(), IELookupWord(100, msGerman));
}

// Returns the tool's standard output, or a marker text if it fails or takes longer than 30
// seconds, so a missing tool shows up as a failed match.
std::string RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return "(failed) " + program.toStdString();
    return process.readAllStandardOutput().toStdString();
}

// The picture's box on the page rendered at 72 dpi.
QRect RenderedInk(const std::filesystem::path& pdf) {
    const std::filesystem::path stem = pdf.parent_path() / "print-page-72dpi";
    RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", QString::fromStdString(pdf.string()),
                     QString::fromStdString(stem.string())});
    const QImage page(QString::fromStdString(stem.string() + ".png"));
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // Any pixel with red or green below 200 counts as ink, so white paper is skipped and
            // the picture's fill counts.
            if (qRed(page.pixel(x, y)) < 200 || qGreen(page.pixel(x, y)) < 200) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A 300 x 150 picture, placed at the top left with 1-inch margins, must start 72 points from the
// left and top edges at 72 dpi. It must measure 72 x 36 points, keeping its 2:1 shape, on a single
// A4 page holding one image.
TEST(PrintDialog, OkOnThePdfPrinterWritesThePage) {
    const std::filesystem::path pdf = test::ArtifactsFolder("print") / "print-page.pdf";
    std::filesystem::remove(pdf);
    PrintFormRun run;
    run.UseFakePrinter = false;
    run.IO.IEBitmap()->Allocate(300, 150, ie24RGB);
    run.IO.IEBitmap()->Fill(0x804020);
    // The PDF device replaces the system printer only for this run, and the previous printer is
    // reinstalled before any assertion can end the test.
    auto previous = IEInstallSystemPrinter(IEPdfPrintDevice(pdf.string()));
    const bool accepted = run.Run(0, [](TIEPrintForm& form) {
        for (int edit = 1; edit <= 4; ++edit) PrintFormRun::Type(form, edit, "2.54");
        form.SizeBox().setCurrentIndex(0);
        form.PositionButton(0).click();
        Click(form, "Button1");
    });
    IEInstallSystemPrinter(std::move(previous));
    ASSERT_TRUE(accepted);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string info = RunTool("pdfinfo", {QString::fromStdString(pdf.string())});
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    const std::string images = RunTool("pdfimages", {"-list", QString::fromStdString(pdf.string())});
    // Two heading lines, then one line per image.
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 3) << images;
    const QRect ink = RenderedInk(pdf);
    EXPECT_NEAR(ink.left(), 72, 1);
    EXPECT_NEAR(ink.top(), 72, 1);
    EXPECT_NEAR(ink.right() + 1, 144, 1);
    EXPECT_NEAR(ink.bottom() + 1, 108, 1);
}

}  // namespace
}  // namespace vantrel
