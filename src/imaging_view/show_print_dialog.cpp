// ShowPrintDialog: opens the print dialog or the print preview window on a component's picture.
#include <memory>

#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging_view/apply_preview_font.h"
#include "imaging_view/print_device.h"
#include "imaging_view/print_dialog.h"
#include "imaging_view/print_preview_window.h"
#include "imaging_view/zozozud_io_print.h"

namespace vantrel {

namespace {

// The two kinds MakePrintForm knows. Any other value yields nullptr, and ShowPrintDialog then
// answers false.
constexpr int kPrintDialog = 0;
constexpr int kPrintPreviewWindow = 1;

std::unique_ptr<TIEPrintForm> MakePrintForm(int kind) {
    if (kind == kPrintDialog) return std::make_unique<TfiePrnForm2>();
    if (kind != kPrintPreviewWindow) return nullptr;
    auto window = std::make_unique<TfiePrnForm1>();
    // The preview window opens at the top-left corner.
    window->move(0, 0);
    return window;
}

}  // namespace

// The title is set last, so the caption replaces the one ApplyLanguage set.
std::unique_ptr<TIEPrintForm> CreatePrintForm(TZozozUdIO& io, int kind, const std::string& taskName,
                                              bool printAnnotations, const std::string& caption) {
    std::unique_ptr<TIEPrintForm> form = MakePrintForm(kind);
    if (!form) return nullptr;
    form->SourceIO = &io;
    form->MeasureUnit = io.DialogsMeasureUnit;
    form->ApplyLanguage(io.MsgLanguage);
    IEApplyPreviewFont(*form, io.PreviewFont);
    form->TaskName = taskName;
    form->PrintParams = &io.PrintPreviewParams();
    form->PrintAnnotations = printAnnotations;
    form->setWindowTitle(QString::fromStdString(caption));
    return form;
}

bool ShowPrintDialog(TZozozUdIO& io, int kind, const std::string& taskName, bool printAnnotations,
                     const std::string& caption, const TIEIOPreviewEvent& onIOPreview) {
    if (io.ResetPrinter) IERefreshPrinterDevice();
    // Answers false, without opening anything, when no consistent bitmap can be made.
    if (!io.MakeConsistentBitmap({})) return false;
    TIEBitmap& picture = *io.IEBitmap();
    // Only a picture at most 1 pixel on both sides is refused; a 1 x 500 picture still opens.
    if (picture.GetWidth() <= 1 && picture.GetHeight() <= 1) return false;
    std::unique_ptr<TIEPrintForm> form = CreatePrintForm(io, kind, taskName, printAnnotations, caption);
    if (!form) return false;
    // The callback may adjust the form before it is shown.
    if (onIOPreview) onIOPreview(io, *form);
    // True only when the form closes by accept.
    return form->exec() == QDialog::Accepted;
}

}  // namespace vantrel
