/*
 * Wraps a QPrinter as a one-page PrintDevice and keeps the process-wide printer the dialogs use.
 * BeginDoc may ask for a PDF file name, opens a QPainter on the printer and records the target for
 * error texts. Canvas hands that painter out while it is active. EndDoc closes it and clears an
 * asked-for file name so the next print asks again.
 */
#include "imaging_view/print_device.h"

#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vantrel {

namespace {

constexpr int kPdfResolution = 600;

// The function-local static is built on the first call and lives until the program exits; every
// access to the shared printer goes through it.
std::unique_ptr<PrintDevice>& SystemPrinterSlot() {
    static std::unique_ptr<PrintDevice> printer;
    return printer;
}

std::string AskPdfFileName() {
    return QFileDialog::getSaveFileName(nullptr, "Print to PDF", {}, "PDF (*.pdf)").toStdString();
}

bool IsPdfWithoutFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty();
}

}  // namespace

QtPrintDevice::QtPrintDevice(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

QtPrintDevice::~QtPrintDevice() {
    // Ends a document still open so the printer is not left mid-page when the device is destroyed.
    if (painter_ && painter_->isActive()) painter_->end();
}

int QtPrintDevice::DpiX() const { return printer_->logicalDpiX(); }
int QtPrintDevice::DpiY() const { return printer_->logicalDpiY(); }
int QtPrintDevice::PageWidth() const { return printer_->width(); }
int QtPrintDevice::PageHeight() const { return printer_->height(); }

void QtPrintDevice::SetTitle(const std::string& title) { printer_->setDocName(QString::fromStdString(title)); }

bool QtPrintDevice::BeginDoc() {
    errorText_.clear();
    // A PDF printer that asks for its file forgets it once the print is over.
    const bool asks = IsPdfWithoutFile(*printer_);
    if (asks) {
        const std::string fileName = AskFileName ? AskFileName() : AskPdfFileName();
        // An empty answer cancels: false with ErrorText left empty, which the caller reads as a
        // user cancel.
        if (fileName.empty()) return false;
        printer_->setOutputFileName(QString::fromStdString(fileName));
    }
    // When the printer already had a file name this stays false, and ForgetAskedFileName leaves
    // that name in place.
    askedFileName_ = asks;
    painter_ = std::make_unique<QPainter>();
    const bool started = painter_->begin(printer_.get());
    // The file name when there is one, else the printer's name; the error texts quote it.
    const QString target = printer_->outputFileName().isEmpty() ? printer_->printerName() : printer_->outputFileName();
    target_ = target.toStdString();
    if (!started) {
        painter_.reset();
        ForgetAskedFileName();
        errorText_ = "The page cannot be printed on \"" + target_ + "\".";
        return false;
    }
    return true;
}

void QtPrintDevice::ForgetAskedFileName() {
    // Only an idle printer takes a new file name.
    if (askedFileName_) printer_->setOutputFileName({});
    askedFileName_ = false;
}

QPainter* QtPrintDevice::Canvas() { return painter_ && painter_->isActive() ? painter_.get() : nullptr; }

bool QtPrintDevice::EndDoc() {
    errorText_.clear();
    // Short-circuits: without a painter, after a failed end or with the printer in its error
    // state, the document counts as not written.
    const bool ended = painter_ && painter_->end() && printer_->printerState() != QPrinter::Error;
    // The painter and any asked-for name are dropped in every case, so the next BeginDoc starts
    // afresh even after a failure.
    painter_.reset();
    ForgetAskedFileName();
    if (!ended) errorText_ = "The page could not be finished on \"" + target_ + "\".";
    return ended;
}

bool QtPrintDevice::Setup(QWidget* parent) {
    QPageSetupDialog dialog(printer_.get(), parent);
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<QtPrintDevice> IEPdfPrintDevice(const std::string& fileName) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(kPdfResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer->setFullPage(true);
    printer->setOutputFileName(QString::fromStdString(fileName));
    return std::make_unique<QtPrintDevice>(std::move(printer));
}

std::unique_ptr<PrintDevice> IEDefaultPrintDevice() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // With no default printer the fallback is the PDF device with an empty name, which asks for a
    // file at each print.
    if (info.isNull()) return IEPdfPrintDevice({});
    return std::make_unique<QtPrintDevice>(std::make_unique<QPrinter>(info, QPrinter::HighResolution));
}

PrintDevice& IESystemPrinter() {
    std::unique_ptr<PrintDevice>& printer = SystemPrinterSlot();
    if (!printer) printer = IEDefaultPrintDevice();
    return *printer;
}

// Destroys the previous device, so a reference obtained from IESystemPrinter before this call must
// not be used after it.
void IERefreshPrinterDevice() { SystemPrinterSlot() = IEDefaultPrintDevice(); }

std::unique_ptr<PrintDevice> IEInstallSystemPrinter(std::unique_ptr<PrintDevice> printer) {
    // The slot may still be empty, so the returned pointer can be null. Installing null makes the
    // next IESystemPrinter build the default again.
    std::swap(SystemPrinterSlot(), printer);
    return printer;
}

}  // namespace vantrel
