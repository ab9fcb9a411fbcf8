#include "support/build_tree.h"
#include "conversion/program_icon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/oracles/libpng_oracle.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

// The icon the program holds is the one drawn under resources/icons, at every size a desktop
// looks for, each a square picture with transparency around the drawing.
TEST(ProgramIcon, HoldsTheShippedRenderingsAtEveryThemeSize) {
    std::vector<int> sizes;
    for (const TProgramIconImage& image : ProgramIconImages()) {
        sizes.push_back(image.Size);
        const std::string square = std::to_string(image.Size) + "x" + std::to_string(image.Size);
        const std::filesystem::path shipped =
            vantrel::testing::SourceTree() / "resources/icons/hicolor" / square / "apps/vantrel.png";
        EXPECT_EQ(std::string(image.Png.begin(), image.Png.end()), testing::ReadFileBytes(shipped)) << shipped;
        const std::optional<testing::TOraclePng> png =
            testing::DecodePng(std::vector<uint8_t>(image.Png.begin(), image.Png.end()));
        ASSERT_TRUE(png) << image.Size;
        EXPECT_EQ(png->width, static_cast<uint32_t>(image.Size));
        EXPECT_EQ(png->height, static_cast<uint32_t>(image.Size));
        EXPECT_EQ(png->colorType, PNG_COLOR_TYPE_RGB_ALPHA) << image.Size;
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64, 128, 256}));
}

}  // namespace
}  // namespace vantrel
