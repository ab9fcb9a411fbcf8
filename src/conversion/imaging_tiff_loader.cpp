#include "conversion/imaging_tiff_loader.h"

#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/errors.h"
#include "platform/read_warnings.h"

namespace vantrel {

bool LoadTiffThroughImaging(const std::string& fileName, TBitmap& bitmap) {
    TZozozUdIO io;
    TReadWarnings readerWarnings;
    {
        TReadWarningsScope readerScope(readerWarnings);
        io.LoadTIFFFromFile(fileName);
    }
    TIEBitmap& picture = *io.IEBitmap();
    // A partly decoded picture (a short or corrupt strip) is a failure, not a picture; the
    // reader's own reason, where it gave one, says more than the general one.
    if (io.Aborting || picture.IsEmpty()) {
        if (readerWarnings.Refusal.empty()) {
            NoteReadRefusal("the TIFF reader found damaged picture data or a layout it does not read");
        }
        return false;
    }
    try {
        picture.CopyToTBitmap(bitmap);
    } catch (const EInvalidArgument&) {
        TIEBitmap copy;
        copy.Assign(picture);
        copy.SetPixelFormat(ie24RGB);
        copy.CopyToTBitmap(bitmap);
    }
    return true;
}

}  // namespace vantrel
