#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "export/slide_show_settings.h"

namespace vantrel {

// Told the progress of a slide-show write: maximum (the number of files - 1) and the position
// (0 at the start, then the list index of each picture written).
using TSlideShowProgress = std::function<void(int maximum, int position)>;

// The slide-show viewer installed beside the running executable ("vantrel-slideshow").
std::filesystem::path DefaultSlideShowStub();

// Writes a self-running slide show: the viewer program (stub), then the settings block, then one
// compressed block per picture that loads (a BMP file for lossless compression, else a JPEG at
// the compression's quality), in list order. A block is its length L (int32), the payload's
// length U (int32) and the payload as a zlib stream; L counts U and the stream.
//
// Answers the number of pictures skipped because they did not load; PictureCount is stored as
// the settings give it. The file is written under a temporary name and renamed when complete,
// then given mode 0755: on any failure no partial file is left and an existing one is kept.
// Raises EInvalidArgument for a compression outside 0..3 (before writing anything), the
// stream errors (EFOpenError for a missing stub, EFCreateError, EWriteError) otherwise.
int WriteSlideShowExe(const std::vector<std::string>& files, const std::filesystem::path& exeName,
                      const TSlideShowSettings& settings, const TSlideShowProgress& progress = {},
                      const std::filesystem::path& stub = DefaultSlideShowStub());

}  // namespace vantrel
