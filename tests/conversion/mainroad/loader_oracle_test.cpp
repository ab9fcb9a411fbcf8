/*
 * Checks that the loader decodes each bundled sample the same way an external netpbm decoder does.
 * For each case, the decoder's PNM output is parsed as the expected picture. The file is then
 * loaded, its size is compared, and the bitmap is brought to 24 bits. The worst per-channel
 * difference must stay within the case's tolerance. If the decoder gave no picture, the test stops
 * at the width check instead of comparing against nothing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/build_tree.h"
#include "conversion/load_image.h"
#include "bitmap_difference.h"
#include "platform/graphics/bitmap.h"
#include "support/oracles/command_line_tools.h"

namespace vantrel::testing {
namespace {

struct SampleCase {
    const char* file;
    const char* decoder;  // netpbm program that writes the picture as PNM
    int tolerance;        // per channel
};

class LoaderOracle : public ::testing::TestWithParam<SampleCase> {};

TEST_P(LoaderOracle, BundledSamplesLoadAsNetpbmDecodesThem) {
    const std::string path = (vantrel::testing::SourceTree() / "resources" / "samples" / GetParam().file).string();
    const NetpbmPicture expected =
        ParseNetpbm(ToolOutput(std::string(GetParam().decoder) + " '" + path + "' 2>/dev/null").value_or(""));
    ASSERT_GT(expected.width, 0) << "the oracle could not decode " << path;
    TBitmap bitmap;
    ASSERT_TRUE(LoadImageFile(path, bitmap, nullptr));
    ASSERT_EQ(bitmap.Width(), expected.width);
    ASSERT_EQ(bitmap.Height(), expected.height);
    // The loader may return another pixel format for GIF or PGM; converting here brings every
    // loaded picture to one 24-bit form before it is compared with the decoder's RGB.
    bitmap.SetPixelFormat(pf24bit);
    const int worst = WorstChannelDifference(bitmap, expected);
    EXPECT_LE(worst, GetParam().tolerance);
}

// PPM and PGM samples are already PNM, so cat serves as their decoder; only the JPEG case allows a
// difference, 2 per channel, as two JPEG decoders may round differently.
INSTANTIATE_TEST_SUITE_P(Samples, LoaderOracle,
                         ::testing::Values(SampleCase{"sunset.jpg", "jpegtopnm", 2}, SampleCase{"chart.png", "pngtopnm", 0},
                                           SampleCase{"logo.gif", "giftopnm", 0}, SampleCase{"photo.bmp", "bmptoppm", 0},
                                           SampleCase{"banner.tga", "tgatoppm", 0}, SampleCase{"scan.pcx", "pcxtoppm", 0},
                                           SampleCase{"texture.ppm", "cat", 0}, SampleCase{"shade.pgm", "cat", 0}),
                         [](const auto& info) {
                             // Parameter names keep only letters and digits, so sunset.jpg becomes
                             // sunset_jpg.
                             std::string name = info.param.file;
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace vantrel::testing
