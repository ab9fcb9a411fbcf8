#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "cli/cli_runner.h"
#include "cli/sample_batch.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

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

    const Case cases[] = {
        {"crc.png", damaged, "CRC error"},
        {"cut.png", png.substr(0, png.size() * 9 / 10), "Unexpected end of file"},
        {"cut.tif", tiff.substr(0, tiff.size() / 2), "damaged picture data"},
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

}  // namespace
