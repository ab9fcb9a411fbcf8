#pragma once
// What the codec tests share: a folder for their files and a progress record for direct calls.
#include <gtest/gtest.h>

#include <string>

#include "imaging/io/formats/magick_pixels.h"
#include "imaging/io/ie_codec_progress.h"
#include "imaging/io/zozozud_io.h"
#include "support/temp_folder.h"

namespace vantrel::testing {

// A test with its own folder; File names a file in it.
class CodecFileTest : public ::testing::Test {
protected:
    std::string File(const std::string& name) const { return (folder_ / name).string(); }
    TempFolder folder_;
};

// A progress record without callback and its Aborting flag.
struct TTestProgress {
    bool Aborting = false;
    TIECodecProgress Record;
    TTestProgress() { Record.Aborting = &Aborting; }
    TTestProgress(const TTestProgress&) = delete;
    TTestProgress& operator=(const TTestProgress&) = delete;
};

// Loads the file through the component; answers how many pixels differ from ImageMagick's
// decoding of it, or -1 when ImageMagick cannot read it or the load aborted.
inline int LoadAndCompareWithMagick(TZozozUdIO& io, const std::string& file, bool withAlpha, int tolerance = 0) {
    const auto expected = MagickRgba(file);
    if (!expected) return -1;
    io.LoadFromFile(file);
    if (io.Aborting) return -1;
    return CountDifferences(*io.IEBitmap(), *expected, withAlpha, tolerance);
}

}  // namespace vantrel::testing
