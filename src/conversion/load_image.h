#pragma once
#include <string>

namespace vantrel {

class TBitmap;
class TGraphic;
class TIParams;
class TPicture;
class TQxDIB;
struct TReadWarnings;

// Loading a source file into a 24-bit-capable platform bitmap, chosen by its extension, and
// the bridges between platform bitmaps, pictures and TQxDIB bitmaps.
//
// Readers answer false for anything they cannot read; a reader that answers true but leaves
// no picture counts as failed. The bitmap is emptied first, so a failed load never leaves an
// earlier file's pixels behind. With params the JPEG, GIF and PNG readers record what the file
// says for a later writer. Exceptions of the metafile, icon and imaging readers reach the
// caller, which treats them as a failed file.

// True when the file is a regular one that the system lets this program read (a pipe, a
// device or a file without read permission is refused unread), its reader succeeded and a
// 24-bit bitmap of its size fits the picture limits. A file cut short still loads (the reader
// fills the missing part); outside a batch the user is told (LoadWarning).
bool LoadImageFile(const std::string& fileName, TBitmap& bitmap, TIParams* params);
// The same, with the warnings of this load (a file cut short, a size beyond the limits) in
// warnings; they reach an enclosing TReadWarningsScope too.
bool LoadImageFile(const std::string& fileName, TBitmap& bitmap, TIParams* params, TReadWarnings& warnings);
// Through the picture format classes (by content, else by extension), falling back to the
// WBMP and camera-raw readers when those raise.
bool LoadGraphicFile(const std::string& fileName, TPicture& picture);
bool IsLoadableImage(const std::string& fileName);
bool LoadGraphicToBitmap(const std::string& fileName, TBitmap& bitmap);
bool LoadImageToQxDIB(const std::string& fileName, TQxDIB& dib, TIParams* params);

// Metafiles larger than 2800 pixels on a side are scaled down to fit.
// The platform bitmap's own reading, at the file's depth; false when that raises.
bool LoadBitmapFile(const std::string& fileName, TBitmap& bitmap);
bool LoadMetafileToBitmap(const std::string& fileName, TBitmap& bitmap);
bool LoadIconToBitmap(const std::string& fileName, TBitmap& bitmap);
bool LoadRawToGraphic(const std::string& fileName, TBitmap& bitmap);
bool LoadTiffFile(const std::string& fileName, TBitmap& bitmap);
bool LoadJpegFile(const std::string& fileName, TBitmap& bitmap, TIParams* params);
bool LoadGifFile(const std::string& fileName, TBitmap& bitmap, TIParams* params);
bool LoadPngFile(const std::string& fileName, TBitmap& bitmap, TIParams* params);
bool LoadPcxFile(const std::string& fileName, TBitmap& bitmap);
bool LoadTgaFile(const std::string& fileName, TBitmap& bitmap);
bool LoadPnmFile(const std::string& fileName, TBitmap& bitmap);
bool LoadWbmpFile(const std::string& fileName, TBitmap& bitmap);

// True (after an error box, outside a batch run) when a 24-bit bitmap of that size is beyond the
// picture limits.
bool IsSizeTooLarge(int width, int height);
// The same for the picture the file holds; the box shows in a batch run too.
bool IsImageTooLarge(const std::string& fileName);

// Draws the graphic onto the bitmap, made 24 bits per pixel at the graphic's size. False (after
// an error box, outside a batch run) when there is no graphic or that size is too large.
bool GraphicToBitmap24(const TGraphic* graphic, TBitmap& bitmap);
// False, with the DIB's OwnsBits flag set as the mark of a failed load, when the picture does
// not convert.
bool PictureToQxDIB(const TPicture* picture, TQxDIB& dib);
// The bitmap's pixels in the DIB at 24 bits per pixel.
void BitmapToQxDIB(const TBitmap& bitmap, TQxDIB& dib);
// The bitmap takes a copy of the DIB's pixels.
void QxDIBToBitmap(const TQxDIB& dib, TBitmap& bitmap);

// True for the extensions of camera raw files (".nef", ".cr2", ...): whole extensions only,
// without regard to case; an empty or partial extension is none.
bool IsCameraRawExtension(const std::string& ext);

}  // namespace vantrel
