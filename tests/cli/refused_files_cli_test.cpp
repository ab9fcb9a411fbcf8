#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/sample_batch.h"
#include "imaging/io/formats/synthetic_dng.h"
#include "imaging/io/tiff/tiff_test_bytes.h"
#include "support/child_restrictions.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The sample JPEG and the offset of its frame header's marker.
std::pair<std::string, size_t> SampleJpegAndFrame() {
    const std::string jpeg = vantrel::testing::ReadFileBytes(vantrel::testing::kSamples / "sunset.jpg");
    size_t frame = std::string::npos;
    for (const char* marker : {"\xFF\xC0", "\xFF\xC1", "\xFF\xC2"}) frame = std::min(frame, jpeg.find(marker));
    return {jpeg, frame};
}

// The sample JPEG with a sample precision of 9 bits in its frame header, which the JPEG library
// refuses.
std::string JpegOfNineBitPrecision() {
    auto [jpeg, frame] = SampleJpegAndFrame();
    if (frame != std::string::npos) jpeg[frame + 4] = 9;
    return jpeg;
}

// The sample JPEG with its frame header giving a side of 60000 pixels each way.
std::string JpegSixtyThousandSquare() {
    auto [jpeg, frame] = SampleJpegAndFrame();
    if (frame != std::string::npos) jpeg.replace(frame + 5, 4, "\xEA\x60\xEA\x60");
    return jpeg;
}

// A 4 x 2 grey TIFF whose one uncompressed strip is declared 4 bytes long, half its rows; all
// 8 bytes of the picture follow.
std::string TiffOfHalfAStrip() {
    vantrel::testing::TiffBytes tiff(true);
    const uint32_t pixels = 8 + 2 + 7 * 12 + 4;
    tiff.AddDirectory({{256, 3, 1, 4}, {257, 3, 1, 2}, {258, 3, 1, 8}, {259, 3, 1, 1}, {262, 3, 1, 1},
                       {273, 4, 1, pixels}, {279, 4, 1, 4}});
    tiff.PutBytes({10, 20, 30, 40, 50, 60, 70, 80});
    const std::vector<uint8_t> bytes = tiff.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

std::string Bytes(std::initializer_list<int> values) { return std::string(values.begin(), values.end()); }

// A file the reader refuses keeps its report line, and standard error says why in the
// reader's words.
TEST(RefusedFilesCliTest, TheReportSaysWhyTheReaderRefusedTheFile) {
    const vantrel::testing::TempFolder folder;
    const std::string png = vantrel::testing::ReadFileBytes(vantrel::testing::kSamples / "chart.png");
    // The last byte of the first IDAT chunk's CRC, after its length and type and data.
    const size_t type = png.find("IDAT");
    ASSERT_NE(type, std::string::npos);
    size_t length = 0;
    for (size_t i = type - 4; i < type; ++i) length = length << 8 | static_cast<uint8_t>(png[i]);
    const size_t crcEnd = type + 4 + length + 3;
    ASSERT_LT(crcEnd, png.size());
    std::string damaged = png;
    damaged[crcEnd] = static_cast<char>(damaged[crcEnd] ^ 0x5A);

    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const std::map<std::string, std::string> environment = {{"VANTREL_HOME", folder.Path().string()}};
    fs::copy_file(vantrel::testing::kSamples / "texture.ppm", folder / "texture.ppm");
    ASSERT_EQ(vantrel::testing::RunCli(folder.Path(), {"-convert", "-totif", (folder / "texture.ppm").string()}, environment)
                  .status,
              0);
    const std::string tiff = vantrel::testing::ReadFileBytes(folder / "texture.tif");

    const std::vector<uint8_t> dng = vantrel::test::WriteSyntheticDng({});
    const std::string gifHeader = "GIF89a" + Bytes({4, 0, 4, 0, 0, 0, 0}) + Bytes({0x2C, 0, 0, 0, 0, 4, 0, 4, 0, 0});
    const Case cases[] = {
        {"crc.png", damaged, "CRC error"},
        {"cut.png", png.substr(0, png.size() * 9 / 10), "Unexpected end of file"},
        {"cut.tif", tiff.substr(0, tiff.size() / 2), "no image directory"},
        {"half.fax", TiffOfHalfAStrip(), "damaged picture data"},
        {"precision.jpg", JpegOfNineBitPrecision(), "Unsupported JPEG data precision 9"},
        {"codesize.gif", gifHeader + Bytes({12, 2, 0, 0, 0x3B}), "LZW code size"},
        {"planes.pcx", Bytes({10, 5, 1, 8, 0, 0, 0, 0, 3, 0, 3, 0}) + std::string(53, '\0') + Bytes({2, 4, 0}) +
                           std::string(60 + 100, '\0'),
         "2 planes of 8 bits"},
        {"type5.tga", Bytes({0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 24, 0}) + std::string(48, '\0'),
         "image type 5"},
        {"narrow.wbmp", Bytes({0, 0, 0, 4}) + std::string(4, '\0'), "0 x 4"},
        {"deep.ppm", "P6\n4 4\n70000\n" + std::string(96, '\0'), "maximum sample value 70000"},
        {"cut.nef", std::string(dng.begin(), dng.begin() + 64), "not RAW"},
    };
    std::string list;
    for (const Case& c : cases) {
        vantrel::testing::WriteFileBytes(folder / c.name, c.bytes);
        list += (folder / c.name).string() + "\n";
    }
    vantrel::testing::WriteFileBytes(folder / "list.txt", list);
    vantrel::testing::WriteFileBytes(folder / "vantrel.ini",
                                     "[Convert]\r\nExisting=3\r\nOutputPath=" + (folder / "out").string() + "\r\n");
    fs::create_directories(folder / "out");
    const vantrel::testing::CliRun run =
        vantrel::testing::RunCli(folder.Path(), {"-batchconv", "-tobmp", "list.txt"}, environment);
    EXPECT_EQ(run.status, 1);
    for (const Case& c : cases) {
        const std::string path = (folder / c.name).string();
        EXPECT_NE(run.out.find("Error : " + path + " -> " + fs::path(c.name).replace_extension(".bmp").string()),
                  std::string::npos)
            << run.out;
        const size_t note = run.err.find("\"" + path + "\" is not a valid file. (");
        ASSERT_NE(note, std::string::npos) << run.err;
        EXPECT_NE(run.err.substr(note, run.err.find('\n', note) - note).find(c.reason), std::string::npos) << run.err;
    }
}

// A picture too large to load says so in the brackets of the refusal, whatever its format.
TEST(RefusedFilesCliTest, APictureTooLargeToConvertGivesTheSizeAsTheReason) {
    const vantrel::testing::TempFolder folder;
    const std::map<std::string, std::string> environment = {{"VANTREL_HOME", folder.Path().string()}};
    const std::pair<const char*, std::string> files[] = {{"big.jpg", JpegSixtyThousandSquare()},
                                                         {"big.ppm", "P6\n60000 60000\n255\n" + std::string(96, '\0')}};
    for (const auto& [name, bytes] : files) {
        vantrel::testing::WriteFileBytes(folder / name, bytes);
        const vantrel::testing::CliRun run =
            vantrel::testing::RunCli(folder.Path(), {"-convert", "-tobmp", name}, environment);
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_NE(run.err.find("\"" + std::string(name) +
                               "\" is not a valid file. (Picture too large: 60000 x 60000 at 24 bits per pixel)"),
                  std::string::npos)
            << run.err;
    }
}

// A named pipe blocks an ordinary open until a writer comes, and /dev/zero never ends: neither
// is read, given to -convert or named in a list, and each says why at once. The runs are
// killed after a while, so a reader that waits fails the test rather than hanging it.
TEST(RefusedFilesCliTest, APipeOrADeviceNamedAsAPictureIsRefusedUnread) {
    const vantrel::testing::TempFolder folder;
    const std::map<std::string, std::string> environment = {{"VANTREL_HOME", folder.Path().string()}};
    constexpr int kTimeLimit = 20;
    const std::string refusal = "\" is a named pipe, a device or a socket, not a regular file.";
    ASSERT_EQ(mkfifo((folder / "fifo.jpg").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "z.ppm");
    for (const char* name : {"fifo.jpg", "z.ppm"}) {
        const vantrel::testing::CliRun run =
            vantrel::testing::RunCli(folder.Path(), {"-convert", "-tobmp", name}, environment, kTimeLimit);
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_NE(run.err.find("\"" + std::string(name) + refusal), std::string::npos) << run.err;
    }
    fs::copy_file(vantrel::testing::kSamples / "texture.ppm", folder / "texture.ppm");
    vantrel::testing::WriteFileBytes(folder / "vantrel.ini",
                                     "[Convert]\r\nExisting=3\r\nOutputPath=" + folder.Path().string() + "\r\n");
    vantrel::testing::WriteFileBytes(folder / "list.txt", (folder / "fifo.jpg").string() + "\n" +
                                                              (folder / "z.ppm").string() + "\n" +
                                                              (folder / "texture.ppm").string() + "\n");
    const vantrel::testing::CliRun run =
        vantrel::testing::RunCli(folder.Path(), {"-batchconv", "-tobmp", "list.txt"}, environment, kTimeLimit);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("1 Files Converted, 0 Files Skip, 2 Files Error."), std::string::npos) << run.out;
    for (const char* name : {"fifo.jpg", "z.ppm"}) {
        EXPECT_NE(run.err.find((folder / name).string() + refusal), std::string::npos) << run.err;
    }
    EXPECT_TRUE(fs::exists(folder / "texture.bmp"));
}

// A picture the user may not read is refused in one line that gives the system's reason, by a
// single conversion and in a batch's report. Root reads any file: its runs are held to the
// permission bits.
TEST(RefusedFilesCliTest, APictureThatMayNotBeReadIsRefusedInOneLineWithTheReason) {
    const vantrel::testing::TempFolder home;
    const vantrel::testing::TempFolder folder;
    const std::map<std::string, std::string> environment = {{"VANTREL_HOME", home.Path().string()}};
    fs::copy_file(vantrel::testing::kSamples / "texture.ppm", folder / "locked.ppm");
    fs::copy_file(vantrel::testing::kSamples / "texture.ppm", folder / "texture.ppm");
    fs::permissions(folder / "locked.ppm", fs::perms::none);
    const std::string readCheck = "cat " + vantrel::testing::ShellQuoted((folder / "locked.ppm").string()) + " >/dev/null 2>&1";
    if (vantrel::testing::RunShellCommand(readCheck, vantrel::testing::HoldRootToPermissionBits) == 0) {
        GTEST_SKIP() << "the file without permissions can still be read here";
    }
    const std::string reason = "\" cannot be read: Permission denied.";

    const vantrel::testing::CliRun single = vantrel::testing::RunCli(
        folder.Path(), {"-convert", "-tobmp", "locked.ppm"}, environment, 0, vantrel::testing::HoldRootToPermissionBits);
    EXPECT_EQ(single.status, 1);
    EXPECT_EQ(single.err, "Vantrel 5.2: \"locked.ppm" + reason + "\n");

    vantrel::testing::WriteFileBytes(home / "vantrel.ini",
                                     "[Convert]\r\nExisting=3\r\nOutputPath=" + folder.Path().string() + "\r\n");
    vantrel::testing::WriteFileBytes(folder / "list.txt",
                                     (folder / "locked.ppm").string() + "\n" + (folder / "texture.ppm").string() + "\n");
    const vantrel::testing::CliRun batch = vantrel::testing::RunCli(
        folder.Path(), {"-batchconv", "-tobmp", "list.txt"}, environment, 0, vantrel::testing::HoldRootToPermissionBits);
    EXPECT_EQ(batch.status, 1);
    EXPECT_NE(batch.out.find("1 Files Converted, 0 Files Skip, 1 Files Error."), std::string::npos) << batch.out;
    EXPECT_NE(batch.err.find((folder / "locked.ppm").string() + reason), std::string::npos) << batch.err;
    EXPECT_EQ(batch.err.find("Cannot open file"), std::string::npos) << batch.err;
}

}  // namespace
