/*
 * Puts a copy of the picture into the imaging library's IO bitmap, sets lengths to centimetres,
 * and opens that library's print dialog on it.
 */
#include "app/script/script_image_print.h"

#include <memory>

#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging_view/ie_bitmap_qimage.h"
#include "imaging_view/zozozud_io_print.h"

namespace vantrel {

void PrintScriptImage(const QImage& picture) {
    TZozozUdIO io;
    io.IEBitmap()->Assign(*IEBitmapFromQImage(picture));
    io.DialogsMeasureUnit = ieduSelectableDefCm;
    ShowPrintDialog(io, 0, "", false, "");
}

}  // namespace vantrel
