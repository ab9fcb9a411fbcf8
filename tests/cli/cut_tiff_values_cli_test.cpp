#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "cli/cli_runner.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/image_magick_oracle.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

uint32_t LittleEndian(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// ImageMagick writes an LZW RGB TIFF's bits per sample after its directory. Cut a few bytes
// into them, the strips are all there but the file no longer says how to read them: the
// conversion is refused, not written from the strips read as 1-bit samples.
TEST(CutTiffValuesCliTest, AFileCutAfterItsDirectoryIsRefusedNotConverted) {
    VANTREL_REQUIRE_ORACLE(vantrel::testing::HasImageMagick(), "ImageMagick");
    const vantrel::testing::TempFolder folder;
    const std::map<std::string, std::string> environment = {{"VANTREL_HOME", folder.Path().string()}};
    ASSERT_TRUE(vantrel::testing::MagickMake("-seed 3 -size 320x240 plasma:fractal -depth 8 -compress LZW '" +
                                             (folder / "whole.tif").string() + "'"));
    const std::string whole = vantrel::testing::ReadFileBytes(folder / "whole.tif");
    ASSERT_EQ(whole.substr(0, 2), "II");
    const size_t directory = LittleEndian(whole, 4, 4);
    const size_t valuesStart = directory + 2 + LittleEndian(whole, directory, 2) * 12 + 4;
    ASSERT_LT(valuesStart + 3, whole.size());
    vantrel::testing::WriteFileBytes(folder / "cut.tif", whole.substr(0, valuesStart + 3));

    const vantrel::testing::CliRun run =
        vantrel::testing::RunCli(folder.Path(), {"-convert", "-topng", "cut.tif"}, environment);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("\"cut.tif\" is not a valid file. ("), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder / "cut.png"));
    ASSERT_EQ(vantrel::testing::RunCli(folder.Path(), {"-convert", "-topng", "whole.tif"}, environment).status, 0);
    EXPECT_TRUE(fs::exists(folder / "whole.png"));
}

}  // namespace
