#pragma once
// The pictures of the print dialogs' buttons, drawn here.
#include <QIcon>

namespace vantrel {

// A page with the picture at position 0..8 of the 3 x 3 grid (row by row from the top left).
QIcon IEPrintPositionPicture(int position);
// A printer with a sheet coming out.
QIcon IEPrinterPicture();
// A sheet with its page margins marked.
QIcon IEPrinterSetupPicture();

}  // namespace vantrel
