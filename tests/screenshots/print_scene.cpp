// The print dialog (PRINT_FORM_KIND 0) or the print preview window (1) on the sample photo, in
// centimetres, printing on the A4 PDF printer.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging_view/ie_bitmap_qimage.h"
#include "imaging_view/print_device.h"
#include "imaging_view/print_form.h"
#include "imaging_view/zozozud_io_print.h"

void ShowScreenshotScene() {
    using namespace vantrel;
    const QImage sample(SourcePath("resources/sample.jpg"));
    if (sample.isNull()) {
        std::fprintf(stderr, "cannot read the sample picture\n");
        std::exit(1);
    }
    static TZozozUdIO io;
    io.IEBitmap()->Allocate(sample.width(), sample.height(), ie24RGB);
    IECopyQImageToBitmap(sample, *io.IEBitmap());
    io.Params().SetDpiX(150);
    io.Params().SetDpiY(150);
    io.DialogsMeasureUnit = ieduSelectableDefCm;
    io.PrintPreviewParams().Position = 1;
    IEInstallSystemPrinter(IEPdfPrintDevice(""));
    static std::unique_ptr<TIEPrintForm> form = CreatePrintForm(io, PRINT_FORM_KIND, "", false, "Print");
    if (PRINT_FORM_KIND == 0) form->move(120, 100);
    // The virtual X server has no window manager to maximise the preview window.
    if (PRINT_FORM_KIND == 1) form->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    form->show();
    vantrel::screenshots::CheckShownWhole(*form);
}
