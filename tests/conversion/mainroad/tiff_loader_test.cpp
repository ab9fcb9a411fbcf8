#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/build_tree.h"
#include "conversion/load_image.h"
#include "bitmap_difference.h"
#include "platform/graphics/bitmap.h"
#include "platform/read_warnings.h"
#include "support/oracles/command_line_tools.h"

namespace vantrel::testing {
namespace {

const std::string kTiffFixtures = vantrel::testing::FixturesFolder().string() + "/tiff/";

// The loader reads TIFF through the imaging library; every layout it meets converts to the
// pixels ImageMagick decodes, formats a platform bitmap cannot hold included.
TEST(TiffLoader, LoadsTheFixturesAsImageMagickDecodesThem) {
    for (const char* file : {"rgb_lzw.tif", "rgb_zip.tif", "cmyk.tif", "rgb16.tif", "grey16.tif", "palette8.tif",
                             "fax_g4.tif", "g3_2d.tif", "tiled_64.tif", "separate_planes_lzw.tif",
                             "big_endian.tif", "rgb_jpeg.tif", "jpeg_ycbcr.tif", "jpeg_tiled.tif", "cielab.tif"}) {
        SCOPED_TRACE(file);
        const std::string path = kTiffFixtures + file;
        const NetpbmPicture expected =
            ParseNetpbm(ToolOutput("convert '" + path + "[0]' -depth 8 ppm:- 2>/dev/null").value_or(""));
        ASSERT_GT(expected.width, 0);
        TBitmap bitmap;
        ASSERT_TRUE(LoadImageFile(path, bitmap, nullptr));
        ASSERT_EQ(bitmap.Width(), expected.width);
        ASSERT_EQ(bitmap.Height(), expected.height);
        bitmap.SetPixelFormat(pf24bit);
        const int worst = WorstChannelDifference(bitmap, expected);
        // JPEG decoders and CIELab conversions may differ by a few per cent.
        const bool approximate = std::string_view(file).find("jpeg") != std::string_view::npos ||
                                 std::string_view(file) == "cielab.tif";
        EXPECT_LE(worst, approximate ? 10 : 1);
    }
}

// A strip whose codes go bad partway gives the rows before them, with the warning that the file
// is cut short, as a file that ends there does.
TEST(TiffLoader, CorruptStripGivesThePartPictureWarnedAsCutShort) {
    const std::filesystem::path source = kTiffFixtures + "rgb_lzw.tif";
    const std::filesystem::path cut = std::filesystem::temp_directory_path() / "vantrel_tiff_loader_cut.tif";
    std::ifstream in(source, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The directory lies behind the strip; codes beyond the LZW table end the strip early.
    std::string damaged = bytes;
    std::fill(damaged.begin() + 8 + 2000, damaged.begin() + 8 + 4000, '\xFF');
    std::ofstream(cut, std::ios::binary) << damaged;
    TBitmap bitmap;
    TReadWarnings warnings;
    EXPECT_TRUE(LoadImageFile(cut.string(), bitmap, nullptr, warnings));
    EXPECT_TRUE(warnings.CutShort);
    EXPECT_EQ(bitmap.Width(), 70);
    std::filesystem::remove(cut);
}

}  // namespace
}  // namespace vantrel::testing
