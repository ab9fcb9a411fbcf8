#pragma once
#include <string>

namespace vantrel {

class TBitmap;

// Develops a camera raw file through the imaging library into a 24-bit platform bitmap: false
// when the file was not recognised or did not decode. A file that cannot be opened raises.
bool LoadRawThroughImaging(const std::string& fileName, TBitmap& bitmap);

}  // namespace vantrel
