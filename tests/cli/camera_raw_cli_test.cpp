// Camera raw files through vantrel-cli: developed into pictures, or an Error line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "conversion/load_image.h"
#include "imaging/io/formats/synthetic_dng.h"
#include "platform/graphics/bitmap.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using vantrel::test::SyntheticDng;

// Keeps every file in one temporary folder and gives the program a separate "home" subfolder as
// its per-user folder, so that settings do not mix with the outputs.
class CameraRawCliTest : public ::testing::Test {
protected:
    fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        vantrel::testing::WriteFileBytes(root_ / name, std::string(bytes.begin(), bytes.end()));
        return root_ / name;
    }
    vantrel::testing::CliRun Run(const std::vector<std::string>& args) const {
        // The folder is made before each run because VANTREL_HOME points the program at it.
        fs::create_directories(root_ / "home");
        return vantrel::testing::RunCli(root_.Path(), args,
                                        {{"VANTREL_HOME", (root_ / "home").string()}, {"VANTREL_ANSWERS", ""}});
    }
    fs::path Path(const std::string& name) const { return root_ / name; }

private:
    vantrel::testing::TempFolder root_;
};

TEST_F(CameraRawCliTest, MosaicDngNamedRawDevelopsRedLeftBlueRight) {
    SyntheticDng dng;
    // The pixel function makes the left side red and the right side blue, and the checks below
    // test for exactly that split.
    dng.Value = [](int x, int y, int) { return vantrel::test::RedLeftBlueRight(x, y, 96); };
    const fs::path raw = Write("photo.raw", vantrel::test::WriteSyntheticDng(dng));
    const vantrel::testing::CliRun run = Run({"-convert", "-topng", raw.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    vantrel::TBitmap picture;
    ASSERT_TRUE(vantrel::LoadImageFile(Path("photo.png").string(), picture, nullptr));
    // The expected developed size is two columns and two rows below the 96 by 64 that the linear
    // raw in the next test keeps.
    ASSERT_EQ(picture.Width(), 94);
    ASSERT_EQ(picture.Height(), 62);
    // Samples every sixth row, from 1 up to 55, all inside the 62 rows.
    for (int y = 1; y < 61; y += 6) {
        const uint8_t* row = picture.ScanLine(y);
        // Each pixel takes three bytes, so column 20 lies well inside the left side and column 75
        // well inside the right.
        const uint8_t* left = row + 3 * 20;   // blue, green, red
        const uint8_t* right = row + 3 * 75;
        // On the left, red must be strong while blue plus green stays small; on the right it is
        // the reverse. The limits allow some spread between neighbouring samples.
        EXPECT_GT(left[2], 200);
        EXPECT_LT(left[0] + left[1], 40);
        EXPECT_GT(right[0], 200);
        EXPECT_LT(right[1] + right[2], 40);
    }
}

TEST_F(CameraRawCliTest, LinearRawKeepsItsSizeAndAPngNamedNefFails) {
    SyntheticDng dng;
    dng.Kind = SyntheticDng::Layout::LinearRaw;
    const fs::path raw = Write("linear.dcr", vantrel::test::WriteSyntheticDng(dng));
    ASSERT_EQ(Run({"-convert", "-topng", raw.string()}).status, 0);
    vantrel::TBitmap picture;
    ASSERT_TRUE(vantrel::LoadImageFile(Path("linear.png").string(), picture, nullptr));
    EXPECT_EQ(picture.Width(), 96);
    EXPECT_EQ(picture.Height(), 64);

    // A 1 x 1 PNG under a camera raw name.
    const std::vector<uint8_t> png{0x89, 'P',  'N',  'G',  13,   10,   26,   10,   0,    0,    0,    13,   'I',  'H',
                                   'D',  'R',  0,    0,    0,    1,    0,    0,    0,    1,    8,    0,    0,    0,
                                   0,    0x3A, 0x7E, 0x9B, 0x55, 0,    0,    0,    10,   'I',  'D',  'A',  'T',  0x78,
                                   0x9C, 0x63, 0x60, 0,    0,    0,    2,    0,    1,    0xE5, 0x27, 0xDE, 0xFC, 0,
                                   0,    0,    0,    'I',  'E',  'N',  'D',  0xAE, 0x42, 0x60, 0x82};
    // Real PNG bytes under a camera raw extension: the run has to fail and name the file in its
    // error.
    const fs::path fake = Write("fake.nef", png);
    const vantrel::testing::CliRun run = Run({"-convert", "-topng", fake.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("fake.nef"), std::string::npos) << run.err;
    // A failed conversion must leave no output file behind.
    EXPECT_FALSE(fs::exists(Path("fake.png")));
}

}  // namespace
