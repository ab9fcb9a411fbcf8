#pragma once
#include <string>

namespace vantrel {

class TBitmap;
class TIParams;

// One writer per output format: writes the bitmap to the file with the format's settings of
// params. False for an empty bitmap or a picture the codec cannot encode; the file is replaced
// only when the whole picture was written, so a failure leaves an existing file as it was and
// no partial file behind. Codec errors and a file that cannot be written raise (with the
// system's reason). The bitmap may be converted in place to the depth
// the format writes.

bool WriteBmpFile(TBitmap& bitmap, const std::string& fileName, TIParams& params);
bool WriteJpegFile(TBitmap& bitmap, const std::string& fileName, TIParams& params);
bool WriteGifFile(TBitmap& bitmap, const std::string& fileName, TIParams& params);
bool WritePngFile(TBitmap& bitmap, const std::string& fileName, TIParams& params);
bool WriteTiffFile(TBitmap& bitmap, const std::string& fileName, TIParams& params);
bool WritePcxFile(TBitmap& bitmap, const std::string& fileName, TIParams& params);
bool WriteTgaFile(TBitmap& bitmap, const std::string& fileName, TIParams& params);
// An enhanced metafile (EMF) or, without enhanced, a WMF holding the picture.
bool WriteMetafileFile(TBitmap& bitmap, const std::string& fileName, TIParams& params, bool enhanced);
bool WriteIcoFile(TBitmap& bitmap, const std::string& fileName, TIParams& params);
bool WriteWbmpFile(TBitmap& bitmap, const std::string& fileName, TIParams& params);

}  // namespace vantrel
