#include "formats/readers/pcd_graphic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "formats/readers/bitmap_pixels.h"
#include "formats/readers/tool_oracles.h"
#include "platform/errors.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::PixelsOf;

// The mean absolute difference of the colour samples.
double MeanDifference(const std::vector<testing::TRgba>& a, const std::vector<testing::TRgba>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
    return sum / (3.0 * double(a.size()));
}

TEST(PCDGraphic, DecodesTheBaseImageAsImageMagickDoesAndTurnsIt) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const testing::TempFolder folder;
    testing::WritePatternPnm(folder / "colour.ppm", 48, 32, true);
    ASSERT_TRUE(testing::RunTool("cd " + folder.Path().string() + " && convert colour.ppm -resize '768x512!' -modulate 100,40 pcd:out.pcd"));
    const auto expected = testing::ImageMagickPixels(folder / "out.pcd", "pcd:", "");
    ASSERT_EQ(expected.size(), 768u * 512u);
    TPCDGraphic graphic;
    graphic.LoadFromFile(folder / "out.pcd");
    ASSERT_EQ(graphic.Width(), 768);
    const auto pixels = PixelsOf(graphic);
    // Both convert PhotoYCC with their own constants, rounding and chroma interpolation; they
    // part most in saturated colours, so the picture is a muted one.
    EXPECT_LT(MeanDifference(pixels, testing::Opaque(expected)), 8.0);

    // Rotation code 1 (a quarter turn left): column 0 holds image row 0, its last pixel on top.
    std::string pack = testing::ReadFileBytes(folder / "out.pcd");
    pack[3586] = char((pack[3586] & ~3) | 1);
    std::ofstream(folder / "turned.pcd", std::ios::binary) << pack;
    TPCDGraphic turned;
    turned.LoadFromFile(folder / "turned.pcd");
    ASSERT_EQ(turned.Width(), 512);
    ASSERT_EQ(turned.Height(), 768);
    EXPECT_EQ(testing::PixelOf(turned, 0, 0), pixels[767]);
    EXPECT_EQ(testing::PixelOf(turned, 0, 767), pixels[0]);
    pack[3586] = char((pack[3586] & ~3) | 3);
    std::ofstream(folder / "turned3.pcd", std::ios::binary) << pack;
    turned.LoadFromFile(folder / "turned3.pcd");
    EXPECT_EQ(testing::PixelOf(turned, 511, 0), pixels[0]);

    const std::string cut = pack.substr(0, 100 * 2048);
    std::ofstream(folder / "cut.pcd", std::ios::binary) << cut;
    EXPECT_THROW(turned.LoadFromFile(folder / "cut.pcd"), EInvalidGraphic);
}

}  // namespace
}  // namespace vantrel
