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
    // No picture is a failure, with the reader's own reason where it gave one. A picture the
    // reader stopped short in (data cut off or corrupt) holds the rows before that point and
    // converts with the warning that the file is cut short.
    if (picture.IsEmpty()) {
        if (readerWarnings.Refusal.empty()) {
            NoteReadRefusal("the TIFF reader found damaged picture data or a layout it does not read");
        }
        return false;
    }
    if (io.Aborting) NoteReadCutShort();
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
