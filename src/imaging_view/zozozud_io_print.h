#pragma once
// Printing the picture of an image I/O component: laying it out on a page of any painter, the
// page preview, whole print documents, and the print dialogs.
#include <functional>
#include <memory>
#include <string>

#include "imaging/io/ie_print_layout.h"

class QDialog;
class QPainter;

namespace vantrel {

class PrintDevice;
class TIEPrintForm;
class TIEBitmap;
class TZozozUdIO;

// Draws the picture on canvas at the resolution and printable size of its device; with a null
// canvas on the system printer's page, when a document is in progress. The caller starts and
// ends the document.
void PrintPage(TZozozUdIO& io, QPainter* canvas, const TIEPrintLayout& layout);

// Lays the picture out on a page of pageWidth x pageHeight inches of a device of the given
// resolution. Nothing without a picture, page or room between the margins.
void PrintImageToCanvas(TZozozUdIO& io, QPainter& canvas, int deviceDpiX, int deviceDpiY, double pageWidth,
                        double pageHeight, const TIEPrintLayout& layout);

// Draws the picture into area (inches): shrunk with the component's print filter, enlarged
// without filter, corrected by gamma (none for 1 and for 0 or less).
void DrawImageToCanvas(TZozozUdIO& io, QPainter& canvas, int deviceDpiX, int deviceDpiY, const TIEPrintArea& area,
                       double gamma);

// Turns bitmap into a white picture of the whole printable page of printer (the system printer
// when null), at most maxWidth x maxHeight less 5 pixels, with the picture laid out and the
// margins dashed. False, leaving bitmap alone, when the printer has no page or the room is too
// small.
bool DrawPrintPreview(TZozozUdIO& io, TIEBitmap& bitmap, int maxWidth, int maxHeight, PrintDevice* printer,
                      const TIEPrintLayout& layout);

// Prints one page titled taskName on printer. A document that cannot start or be finished shows
// the printer's error and answers false; so does a print the user cancelled, without a message.
bool PrintDocument(TZozozUdIO& io, PrintDevice& printer, const std::string& taskName, const TIEPrintLayout& layout);

// Called with the dialog before it is shown.
using TIEIOPreviewEvent = std::function<void(TZozozUdIO& sender, QDialog& form)>;

// The print dialog (kind 0) or the print preview window (kind 1) set up on the component's
// picture, layout, unit and language, not shown yet; null for another kind.
std::unique_ptr<TIEPrintForm> CreatePrintForm(TZozozUdIO& io, int kind, const std::string& taskName,
                                              bool printAnnotations, const std::string& caption);

// Opens the print dialog (kind 0) or the print preview window (kind 1) on the component's
// picture; true when the user closed it with OK. False without a dialog for another kind or for
// a picture of at most 1 x 1 pixel. With the component's ResetPrinter, the system printer is
// read again first.
bool ShowPrintDialog(TZozozUdIO& io, int kind, const std::string& taskName, bool printAnnotations,
                     const std::string& caption, const TIEIOPreviewEvent& onIOPreview = {});

}  // namespace vantrel
