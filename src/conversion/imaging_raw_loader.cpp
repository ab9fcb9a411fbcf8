/*
 * Decodes a camera raw file with the imaging library's reader and copies the picture into the
 * bitmap, failing when the reader stopped or produced nothing.
 */
#include "conversion/imaging_raw_loader.h"

#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {

bool LoadRawThroughImaging(const std::string& fileName, TBitmap& bitmap) {
    TZozozUdIO io;
    io.LoadRAWFromFile(fileName);
    TIEBitmap& picture = *io.IEBitmap();
    if (io.Aborting || picture.IsEmpty()) return false;
    picture.CopyToTBitmap(bitmap);
    return true;
}

}  // namespace vantrel
