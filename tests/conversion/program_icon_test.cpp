#include "support/build_tree.h"
#include "conversion/program_icon.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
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

// The text of a file with its white space taken out and its letters in lower case.
std::string CompactText(const std::filesystem::path& file) {
    std::string text;
    for (const char c : testing::ReadFileBytes(file)) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isspace(byte) == 0) text += static_cast<char>(std::tolower(byte));
    }
    return text;
}

// The pictures are kept once, as the PNG files the build compiles in: no source file repeats
// their bytes as an array (sixteen bytes from inside each picture's data, in decimal or hex).
TEST(ProgramIcon, NoSourceFileRepeatsThePictures) {
    std::vector<std::string> runs;
    for (const TProgramIconImage& image : ProgramIconImages()) {
        std::string decimal, hex;
        for (size_t at = 64; at < 80; ++at) {
            char digits[8];
            decimal += std::to_string(image.Png[at]) + ",";
            std::snprintf(digits, sizeof digits, "0x%02x,", image.Png[at]);
            hex += digits;
        }
        runs.push_back(decimal);
        runs.push_back(hex);
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(vantrel::testing::SourceTree() / "src")) {
        if (!entry.is_regular_file()) continue;
        const std::string text = CompactText(entry.path());
        for (const std::string& run : runs) EXPECT_EQ(text.find(run), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace vantrel
