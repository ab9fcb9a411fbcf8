#include <gtest/gtest.h>

#include <string>

#include "conversion/load_image.h"
#include "bitmap_difference.h"
#include "platform/graphics/bitmap.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel::testing {
namespace {

// Icons of the current format store their large images as PNG streams; the largest image is
// the one loaded, drawn by its alpha on black.
TEST(IconLoading, PngImagesOfAnIconLoadAsImageMagickReadsThem) {
    VANTREL_REQUIRE_ORACLE(HasTool("convert"), "ImageMagick convert");
    const TempFolder folder;
    const std::string ico = (folder / "modern.ico").string();
    ASSERT_TRUE(RunTool("convert -size 256x256 gradient:red-blue \\( -size 256x256 radial-gradient:white-gray20 \\) "
                        "-alpha off -compose CopyOpacity -composite -define icon:auto-resize=256,48 ico:" + ico));
    const NetpbmPicture expected =
        ParseNetpbm(ToolOutput("convert '" + ico + "[0]' -background black -flatten -alpha off ppm:-").value_or(""));
    ASSERT_EQ(expected.width, 256);
    TBitmap bitmap;
    ASSERT_TRUE(LoadImageFile(ico, bitmap, nullptr));
    ASSERT_EQ(bitmap.Width(), 256);
    ASSERT_EQ(bitmap.Height(), 256);
    EXPECT_LE(WorstChannelDifference(bitmap, expected), 1);
}

}  // namespace
}  // namespace vantrel::testing
