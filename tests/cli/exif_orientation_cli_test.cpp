/*
 * Checks that the command line program honours a JPEG's EXIF Orientation tag. Each test copies a
 * sample photo eight times, tagging each copy with one Orientation value, and runs the program in
 * a temporary folder whose settings it reads through VANTREL_HOME. An ImageMagick -auto-orient
 * rendering of the same file serves as the reference. Pictures are compared channel by channel,
 * within the JPEG rounding allowance. The tests cover batch conversion to PNG, JPEG output (pixels
 * turned and tag reset), and a scripted quarter turn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/cli_runner.h"
#include "cli/sample_batch.h"
#include "conversion/load_image.h"
#include "conversion/mainroad/bitmap_difference.h"
#include "platform/graphics/bitmap.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::NetpbmPicture;

// JPEG decoders of different builds may round a sample differently.
constexpr int kJpegRounding = 2;

// "o1" ... "o8".
std::string PhotoName(int orientation) { return std::string("o").append(std::to_string(orientation)); }

// exiftool writes the tags and ImageMagick's convert renders the upright reference, so a test
// needs both.
bool HasOrientationTools() { return testing::HasTool("exiftool") && testing::HasTool("convert"); }

// The sample photo stored as it is, with Orientation set to each of the eight values:
// o1.jpg ... o8.jpg, listed in list.txt.
void WriteOrientedPhotos(const fs::path& folder) {
    std::ofstream list(folder / "list.txt", std::ios::binary);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const fs::path photo = folder / (PhotoName(orientation) + ".jpg");
        fs::copy_file(testing::kSamples / "sunset.jpg", photo);
        // -n takes the value as the raw number 1–8, and -overwrite_original stops exiftool leaving
        // a backup copy beside each photo. A failed ASSERT returns from this function, so the list
        // then holds only the earlier photos.
        ASSERT_TRUE(testing::RunTool("exiftool -q -n -overwrite_original -Orientation=" + std::to_string(orientation) +
                                     " " + testing::ShellQuoted(photo.string())));
        list << photo.string() << "\n";
    }
}

// A failed convert yields an empty text here; the caller's check that the width is above zero
// catches that.
NetpbmPicture AutoOriented(const fs::path& photo) {
    return testing::ParseNetpbm(
        testing::ToolOutput("convert " + testing::ShellQuoted(photo.string()) + " -auto-orient ppm:-").value_or(""));
}

// The largest channel difference between a written picture and the expected one; -1 when the
// sizes differ or the file does not load.
int DifferenceFrom(const fs::path& written, const NetpbmPicture& expected) {
    TBitmap bitmap;
    // Orientations 5–8 swap width and height, so a picture that was not turned upright fails the
    // size check and gives -1.
    if (!LoadImageFile(written.string(), bitmap, nullptr) || bitmap.Width() != expected.width ||
        bitmap.Height() != expected.height) {
        return -1;
    }
    // Forced to 24 bits so the comparison is with the three-channel picture parsed from PPM.
    bitmap.SetPixelFormat(pf24bit);
    return testing::WorstChannelDifference(bitmap, expected);
}

testing::CliRun RunInFolder(const fs::path& folder, const std::string& arguments) {
    testing::WriteFileBytes(folder / "vantrel.ini", "[Convert]\r\nExisting=0\r\n");
    return testing::RunCli(folder, testing::Words(arguments), {{"VANTREL_HOME", folder.string()}});
}

TEST(ExifOrientationCliTest, SidewaysPhotosConvertToTheUprightPicture) {
    VANTREL_REQUIRE_ORACLE(HasOrientationTools(), "exiftool or ImageMagick");
    const testing::TempFolder folder;
    WriteOrientedPhotos(folder.Path());
    // Each PNG is written beside its source, o1.png to o8.png, which the loop below reads.
    const testing::CliRun run = RunInFolder(folder.Path(), "-batchconv -topng list.txt");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const std::string name = PhotoName(orientation);
        const NetpbmPicture expected = AutoOriented(folder / (name + ".jpg"));
        ASSERT_GT(expected.width, 0);
        const int difference = DifferenceFrom(folder / (name + ".png"), expected);
        EXPECT_GE(difference, 0) << name << " is not of the upright size";
        EXPECT_LE(difference, kJpegRounding) << name;
    }
}

TEST(ExifOrientationCliTest, AJpegWrittenFromASidewaysPhotoIsUprightAndSaysSo) {
    VANTREL_REQUIRE_ORACLE(HasOrientationTools(), "exiftool or ImageMagick");
    const testing::TempFolder folder;
    WriteOrientedPhotos(folder.Path());
    // Orientation 6 stores the picture sideways. Renaming to .jpeg makes the output side.jpg a
    // different file from its source.
    fs::rename(folder / "o6.jpg", folder / "side.jpeg");
    testing::WriteFileBytes(folder / "list.txt", (folder / "side.jpeg").string() + "\n");
    const testing::CliRun run = RunInFolder(folder.Path(), "-batchconv -tojpg list.txt");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const fs::path written = folder / "side.jpg";
    // The tag must come back as 1 and the size as 240x320: the pixels themselves were turned, so a
    // viewer will not turn them again.
    EXPECT_EQ(testing::ToolOutput("exiftool -s3 -n -Orientation " + testing::ShellQuoted(written.string())), "1\n");
    EXPECT_EQ(testing::ToolOutput("identify -format %wx%h " + testing::ShellQuoted(written.string())), "240x320");
}

// A script works on the picture as the user sees it: a quarter turn of a photo stored sideways
// gives what the same turn gives on the upright picture.
TEST(ExifOrientationCliTest, AScriptTurnsTheUprightPicture) {
    VANTREL_REQUIRE_ORACLE(HasOrientationTools(), "exiftool or ImageMagick");
    const testing::TempFolder folder;
    WriteOrientedPhotos(folder.Path());
    // A lossless upright copy run through the same script gives the expected result for the
    // sideways photo.
    ASSERT_TRUE(testing::RunTool("convert " + testing::ShellQuoted((folder / "o6.jpg").string()) + " -auto-orient " +
                                 testing::ShellQuoted((folder / "upright.ppm").string())));
    testing::WriteFileBytes(folder / "list.txt", (folder / "o6.jpg").string() + "\n" + (folder / "upright.ppm").string() + "\n");
    testing::WriteFileBytes(folder / "turn.qxs",
                            "$Qx_Rotate$==1||1||1||90.00||1||1||1||0||||||0||0||1||1||0||0||\r\n[Output]\r\nType=4\r\n");
    const testing::CliRun run = RunInFolder(folder.Path(), "-batchscript turn.qxs list.txt");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // The script's PNG output is turned into PPM so ParseNetpbm can read it as the expected
    // picture.
    ASSERT_TRUE(testing::RunTool("convert " + testing::ShellQuoted((folder / "upright.png").string()) + " " +
                                 testing::ShellQuoted((folder / "expected.ppm").string())));
    const NetpbmPicture expected = testing::ParseNetpbm(testing::ReadFileBytes(folder / "expected.ppm"));
    // o6.png matches only if the turn was applied after the photo was set upright.
    const int difference = DifferenceFrom(folder / "o6.png", expected);
    EXPECT_GE(difference, 0) << "the turned photo is not of the upright picture's turned size";
    EXPECT_LE(difference, kJpegRounding);
}

}  // namespace
}  // namespace vantrel
