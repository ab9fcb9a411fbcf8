#pragma once
// The printer the print dialogs preview and print on.
#include <functional>
#include <memory>
#include <string>

class QPainter;
class QPrinter;
class QWidget;

namespace vantrel {

// A device that prints documents of one page: its resolution, its printable page and a painter
// to draw the page with.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    // Dots per inch.
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;
    // The printable page in dots; (0, 0) for a device that cannot print.
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    // The title of the next document.
    virtual void SetTitle(const std::string& title) = 0;
    // Starts a document. False when it cannot start: ErrorText tells why, or is empty when the
    // user cancelled.
    virtual bool BeginDoc() = 0;
    // The painter of the page between BeginDoc and EndDoc, else null.
    virtual QPainter* Canvas() = 0;
    // Ends the document; false (ErrorText telling why) when it could not be written out.
    virtual bool EndDoc() = 0;
    virtual std::string ErrorText() const = 0;
    // The platform's page setup dialog; true when the user accepted it.
    virtual bool Setup(QWidget* parent) = 0;
};

// A printer of Qt Print Support: a system printer, or a PDF file.
class QtPrintDevice : public PrintDevice {
public:
    explicit QtPrintDevice(std::unique_ptr<QPrinter> printer);
    ~QtPrintDevice() override;

    int DpiX() const override;
    int DpiY() const override;
    int PageWidth() const override;
    int PageHeight() const override;
    void SetTitle(const std::string& title) override;
    bool BeginDoc() override;
    QPainter* Canvas() override;
    bool EndDoc() override;
    std::string ErrorText() const override { return errorText_; }
    bool Setup(QWidget* parent) override;

    QPrinter& Printer() { return *printer_; }
    // For a PDF printer without a file name: asks for the file of a print; empty cancels. The
    // default shows a save dialog.
    std::function<std::string()> AskFileName;

private:
    void ForgetAskedFileName();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::string errorText_;
    // The printer or file of the document in progress.
    std::string target_;
    bool askedFileName_ = false;
};

// An A4 PDF printer at 600 dpi whose printable page is the whole sheet; with an empty fileName
// it asks for the file at every print.
std::unique_ptr<QtPrintDevice> IEPdfPrintDevice(const std::string& fileName);

// The system's default printer, or the A4 PDF printer when the system has none.
std::unique_ptr<PrintDevice> IEDefaultPrintDevice();

// The printer the library prints on, made on first use from IEDefaultPrintDevice.
PrintDevice& IESystemPrinter();
// Reads the system's default printer again, dropping the settings made since.
void IERefreshPrinterDevice();
// Puts another printer in place (tests); answers the one it replaces.
std::unique_ptr<PrintDevice> IEInstallSystemPrinter(std::unique_ptr<PrintDevice> printer);

}  // namespace vantrel
