#pragma once
#include <string>

namespace vantrel {

class TBitmap;

// Reads a TIFF file through the imaging library into a platform bitmap: false when the reader
// failed or left no picture. Pixel formats a platform bitmap cannot hold (CMYK, 48-bit RGB,
// CIELab) are copied through an ie24RGB copy. A file that cannot be opened raises.
bool LoadTiffThroughImaging(const std::string& fileName, TBitmap& bitmap);

}  // namespace vantrel
