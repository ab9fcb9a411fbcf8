#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_runner.h"
#include "formats/readers/cut_grey_tiff.h"
#include "imaging/io/tiff/tiff_test_bytes.h"
#include "support/directory_first_tiff.h"
#include "support/oracles/libtiff_oracle.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The address space a run may take, 100 MB; no limit under AddressSanitizer, whose shadow memory
// alone is far larger.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER
#endif
#endif
#ifdef UNDER_ADDRESS_SANITIZER
constexpr const char* kAddressSpaceLimit = "--as=unlimited";
#else
constexpr const char* kAddressSpaceLimit = "--as=104857600";
#endif
#undef UNDER_ADDRESS_SANITIZER

// The 228 bytes of a side x side RGB TIFF whose one uncompressed strip is declared whole, of
// which the file holds 100 bytes.
std::string RgbTiffOfAHundredBytes(uint32_t side) {
    vantrel::testing::TiffBytes tiff(true);
    constexpr uint32_t kSamplesAt = 8 + 2 + 9 * 12 + 4;
    constexpr uint32_t kStripAt = kSamplesAt + 6;
    tiff.AddDirectory({{256, 4, 1, side}, {257, 4, 1, side}, {258, 3, 3, kSamplesAt}, {259, 3, 1, 1}, {262, 3, 1, 2},
                       {273, 4, 1, kStripAt}, {277, 3, 1, 3}, {278, 4, 1, side}, {279, 4, 1, side * side * 3}});
    for (int sample = 0; sample < 3; ++sample) tiff.Put16(8);
    tiff.PutBytes(std::vector<uint8_t>(100, 0x5A));
    return std::string(tiff.Bytes().begin(), tiff.Bytes().end());
}

// Converts the file to BMP with its memory limited.
vantrel::testing::CliRun ConvertLimited(const vantrel::testing::TempFolder& folder, const std::string& name) {
    constexpr int kHangGuardSeconds = 60;
    return vantrel::testing::RunProgram(
        "prlimit", folder.Path(),
        {kAddressSpaceLimit, "--", vantrel::testing::BuiltProgram("vantrel-cli").string(), "-convert", "-tobmp", name},
        {{"VANTREL_HOME", folder.Path().string()}}, kHangGuardSeconds);
}

fs::path BmpOf(const vantrel::testing::TempFolder& folder, const std::string& name) {
    return fs::path(folder / name).replace_extension(".bmp");
}

// Read by its content or as a .tif, under a limit on its memory, a picture over 1 MB whose file
// holds 100 bytes of it is refused before the picture is made, with both figures as the reason,
// and nothing is written: neither a 16384 x 16384 one, whose picture alone exceeds the limit,
// nor a 2048 x 2048 one, which fits.
TEST(CutTiffCliTest, ATiffHoldingFarTooLittleOfItsPictureIsRefusedBeforeThePictureIsMade) {
    const vantrel::testing::TempFolder folder;
    const std::pair<std::string, uint32_t> files[] = {{"huge.fax", 16384}, {"huge.xyz", 16384}, {"huge.tif", 16384}, {"mid.xyz", 2048}};
    for (const auto& [name, side] : files) {
        SCOPED_TRACE(name);
        const std::string file = RgbTiffOfAHundredBytes(side);
        ASSERT_EQ(file.size(), 228u);
        vantrel::testing::WriteFileBytes(folder / name, file);
        const vantrel::testing::CliRun run = ConvertLimited(folder, name);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("\"" + name + "\" is not a valid file. ("), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(" 100 bytes of the " + std::to_string(uint64_t{side} * side * 3) + " "),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(fs::exists(BmpOf(folder, name)));
    }
}

// A file of 8 strips cut in its fifth, uncompressed or coded, converts under the same limit, with
// the warning that it was cut short.
TEST(CutTiffCliTest, ATiffCutInItsFifthOfEightStripsConvertsCutShort) {
    const vantrel::testing::TempFolder folder;
    const std::pair<std::string, vantrel::testing::TGreyStrips> files[] = {{"plain.fax", {}},
                                                                           {"packed.xyz", {.packBits = true}}};
    for (const auto& [name, layout] : files) {
        SCOPED_TRACE(name);
        vantrel::testing::WriteFileBytes(folder / name, vantrel::testing::CutGreyTiff(layout, 4 * layout.StripBytes() + 1000));
        const vantrel::testing::CliRun run = ConvertLimited(folder, name);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("\"" + name + "\" is cut short"), std::string::npos) << run.err;
        EXPECT_TRUE(fs::exists(BmpOf(folder, name)));
    }
}

// With its directory before its pixels, a file cut a few bytes before the end of its last strip
// (inside the picture's last rows) converts with the warning that it was cut short.
TEST(CutTiffCliTest, ADirectoryFirstTiffCutInItsLastRowsConvertsCutShort) {
    VANTREL_REQUIRE_ORACLE(vantrel::testing::HasImageMagick(), "ImageMagick");
    VANTREL_REQUIRE_ORACLE(vantrel::testing::HasTool("exiftool"), "exiftool");
    VANTREL_REQUIRE_ORACLE(vantrel::testing::HasTool("tiffcp"), "tiffcp");
    const vantrel::testing::TempFolder folder;
    const vantrel::testing::TDirectoryFirstTiff files[] = {
        {"lzw", "-depth 8 -compress LZW -define tiff:rows-per-strip=8", nullptr, 0},
        {"g4", nullptr, "-c g4", 0},
    };
    ASSERT_TRUE(vantrel::testing::MakeDirectoryFirstTiffs(folder, files));
    for (const vantrel::testing::TDirectoryFirstTiff& file : files) {
        SCOPED_TRACE(file.name);
        const std::string name = std::string(file.name) + ".tif";
        std::vector<uint8_t> bytes = vantrel::testing::FileBytes(folder / name);
        const vantrel::testing::TOracleBlockPlace last = vantrel::testing::LastBlockPlace(bytes);
        ASSERT_GT(last.bytes, 10u);
        bytes.resize(last.offset + last.bytes - 10);
        vantrel::testing::WriteFileBytes(folder / name, std::string(bytes.begin(), bytes.end()));
        const vantrel::testing::CliRun run =
            vantrel::testing::RunCli(folder.Path(), {"-convert", "-topng", name}, {{"VANTREL_HOME", folder.Path().string()}});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("\"" + name + "\" is cut short"), std::string::npos) << run.err;
        EXPECT_TRUE(fs::exists(fs::path(folder / name).replace_extension(".png")));
    }
}

}  // namespace
