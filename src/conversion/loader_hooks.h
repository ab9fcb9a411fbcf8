#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/graphic.h"

namespace vantrel {

class TBitmap;

// What the loader takes from the layers above the conversion core, installed by them at start.
// Until a hook is installed the files it serves fail with EInvalidGraphic naming the format.

// The picture format classes' content test (TFileFormatList.FindReaderForFile): a new, empty
// picture of the first registered class whose content test accepts the file, or none.
using TFindReaderForFile = std::function<std::unique_ptr<TGraphic>(const std::string& fileName)>;

// The imaging library's TIFF or camera-raw reading into a platform bitmap: true when it
// decoded a picture (its bitmap was not empty) and copied it into the bitmap.
using TImagingFileLoader = std::function<bool(const std::string& fileName, TBitmap& bitmap)>;

struct TLoaderHooks {
    TFindReaderForFile FindReaderForFile;
    TImagingFileLoader LoadTiff;
    TImagingFileLoader LoadRaw;
};

// The hooks in force; a layer sets the members it serves.
TLoaderHooks& LoaderHooks();

}  // namespace vantrel
