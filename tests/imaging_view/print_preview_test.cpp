/*
 * Drives the print preview window through PrintFormRun, which opens kind 1 on a fake printer and
 * runs the given actions once it is shown. The tests check that printing leaves the window open,
 * and that only the Close button stores the preview settings. They also check how the page preview
 * and the button bar follow the window size, and that the texts come from the English word table.
 * Settings are compared against a copy taken before the window opened.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "imaging_view/print_form_test_support.h"
#include "imaging_view/print_preview_window.h"
#include "imaging_view/zozoz_ud_view.h"

namespace vantrel {
namespace {

using test::PrintFormRun;

void ClickToolButton(QWidget& form, const char* button) {
    // Looks the button up by object name; a wrong name yields null and the click has no target.
    QTest::mouseClick(form.findChild<QToolButton*>(button), Qt::LeftButton);
}

TEST(PrintPreview, PrintsStayOpenAndOnlyTheCloseButtonStores) {
    PrintFormRun run;
    const TIOPrintPreviewParams before = run.IO.PrintPreviewParams();
    const bool accepted = run.Run(
        1,
        [&run, &before](TIEPrintForm& form) {
            EXPECT_EQ(form.pos(), QPoint(0, 0));
            // The choice from the size combo shows up in the stored Size of 0 after Close.
            form.SizeBox().setCurrentIndex(0);
            ClickToolButton(form, "SpeedButton11");
            dynamic_cast<TfiePrnForm1&>(form).Print1().trigger();
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(run.Printer.Pages.size(), 2u);
            // Two prints and a size change have not yet written PrintPreviewParams; only Close
            // does.
            EXPECT_EQ(run.IO.PrintPreviewParams(), before);
            ClickToolButton(form, "SpeedButton12");
        },
        "two pages");
    EXPECT_TRUE(accepted);
    // Both the toolbar print and the menu print pass the task name as the job title.
    EXPECT_EQ(run.Printer.Titles, (std::vector<std::string>{"two pages", "two pages"}));
    EXPECT_EQ(run.IO.PrintPreviewParams().Size, 0);
}

TEST(PrintPreview, MenuCloseAnswersOkWithoutStoring) {
    PrintFormRun run;
    const TIOPrintPreviewParams before = run.IO.PrintPreviewParams();
    const bool accepted = run.Run(1, [](TIEPrintForm& form) {
        PrintFormRun::Type(form, 1, "4");
        // Exit1 accepts the window yet drops the typed value, so the stored settings equal the
        // copy taken before.
        dynamic_cast<TfiePrnForm1&>(form).Exit1().trigger();
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(run.IO.PrintPreviewParams(), before);
}

TEST(PrintPreview, FollowsTheWindowAndStopsBelow100Pixels) {
    PrintFormRun run;
    run.Run(1, [&run](TIEPrintForm& form) {
        form.setWindowState(Qt::WindowNoState);
        form.resize(700, 500);
        QApplication::processEvents();
        const TIEBitmap& page = *form.PreviewView().IEBitmap;
        const int height = const_cast<TIEBitmap&>(page).GetHeight();
        // The page bitmap follows the view's height and leaves between 5 and 40 pixels of it
        // unused.
        EXPECT_LE(height, form.PreviewView().height() - 5);
        EXPECT_GT(height, form.PreviewView().height() - 40);
        form.resize(600, 400);
        QApplication::processEvents();
        EXPECT_LT(const_cast<TIEBitmap&>(page).GetHeight(), height);
        form.resize(90, 300);
        QApplication::processEvents();
        ASSERT_LT(form.width(), 100);
        // Below 100 pixels of window width, the print button adds no page even after a valid
        // margin is typed.
        PrintFormRun::Type(form, 1, "0.5");
        ClickToolButton(form, "SpeedButton11");
        EXPECT_TRUE(run.Printer.Pages.empty());
    });
}

TEST(PrintPreview, ANarrowWindowWrapsTheBarAndShowsCloseWhole) {
    PrintFormRun run;
    run.Run(1, [](TIEPrintForm& form) {
        form.setWindowState(Qt::WindowNoState);
        form.resize(420, 400);
        QApplication::processEvents();
        const auto* close = form.findChild<QToolButton*>("SpeedButton12");
        const QRect shown(close->mapTo(&form, QPoint(0, 0)), close->size());
        EXPECT_TRUE(close->isVisible());
        EXPECT_TRUE(form.rect().contains(shown)) << shown.x() << "," << shown.y();
        EXPECT_GE(close->width(), close->sizeHint().width());
        const QWidget& panel = *form.findChild<QWidget*>("Panel1");
        // A single row of the bar is at most 28 pixels high, so a taller panel means the buttons
        // wrapped onto more rows.
        EXPECT_GT(panel.height(), 28) << "more than one row";
        EXPECT_LE(panel.geometry().bottom(), form.PreviewView().geometry().top());
    });
}

TEST(PrintPreview, TextsComeFromTheWordTable) {
    TfiePrnForm1 form;
    form.ApplyLanguage(msEnglish);
    EXPECT_EQ(form.windowTitle(), "Print");
    EXPECT_EQ(form.PrintSetup1().text(), "Print Setup...");
    EXPECT_EQ(form.findChild<QToolButton*>("SpeedButton12")->text(), "Close");
    EXPECT_EQ(form.PositionButton(8).toolTip(), "Bottom Right");
    EXPECT_EQ(form.Edit(2).toolTip(), "Left Margin");
}

}  // namespace
}  // namespace vantrel
