/*
 * Drives vantrel-cli end to end for batch conversion, single-file switches and scripts, then
 * checks its report text, exit status and the files it writes. The fixture keeps one temporary
 * folder that is the working directory and, through VANTREL_HOME, the per-user folder. Settings
 * such as vantrel.ini and the History folder therefore sit beside the pictures. Each test writes
 * its settings, pictures, list and script first, calls Run, and then reads back what was produced.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/cli_runner.h"
#include "conversion/script/script_line.h"
#include "conversion/script/script_params.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs vantrel-cli in a fresh folder that is also its per-user folder.
class BatchCliTest : public ::testing::Test {
protected:
    // Every helper resolves names inside the one temporary folder, so paths in lists match the
    // paths in the expected report lines.
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        vantrel::testing::WriteFileBytes(Path(name), bytes);
        return Path(name);
    }
    // A binary PPM of 2 by 2 pixels needs 2 * 2 * 3 = 12 sample bytes after its header, here all
    // with the same value.
    std::string WritePicture(const std::string& name) const {
        return Write(name, "P6\n2 2\n255\n" + std::string(12, '\x7f'));
    }
    std::string Read(const std::string& name) const { return vantrel::testing::ReadFileBytes(Path(name)); }
    // Standard output of the run (its arguments separated by spaces); `status` receives the exit
    // status.
    std::string Run(const std::string& arguments, const std::string& answers, int& status) const {
        // VANTREL_ANSWERS carries the reply to any prompt; the first test passes "No" so that the
        // already existing target is kept.
        const vantrel::testing::CliRun run =
            vantrel::testing::RunCli(folder_.Path(), vantrel::testing::Words(arguments),
                                     {{"VANTREL_HOME", folder_.Path().string()}, {"VANTREL_ANSWERS", answers}});
        // The status goes out through the reference so that callers can use the returned standard
        // output directly.
        status = run.status;
        return run.out;
    }

private:
    vantrel::testing::TempFolder folder_;
};

TEST_F(BatchCliTest, BatchConversionPrintsTheReportAndKeepsTheHistory) {
    // With this setting and the "No" answer, the picture whose BMP already exists is reported as
    // Skip and its old file stays, as the checks below confirm.
    Write("vantrel.ini", "[Convert]\r\nExisting=1\r\n");
    const std::string good = WritePicture("good.ppm");
    const std::string corrupt = Write("corrupt.png", "not a png");
    const std::string exists = WritePicture("exists.ppm");
    Write("exists.bmp", "old");
    Write("list.txt", good + "\n" + corrupt + "\n" + exists + "\n");
    int status = 0;
    // One file converts, one is skipped and one fails, so the expected exit status is 1 rather
    // than 0.
    const std::string report = Run("-batchconv -tobmp list.txt", "No", status);
    EXPECT_EQ(status, 1);
    for (const std::string& line : std::initializer_list<std::string>{"Vantrel - Batch Convert", "OK : " + good + " -> good.bmp",
                                   "Error : " + corrupt + " -> corrupt.bmp", "Skip : " + exists + " -> exists.bmp",
                                   "1 Files Converted, 1 Files Skip, 1 Files Error.", "Complete!"}) {
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    }
    // The skipped target still holds its old bytes, so nothing overwrote it.
    EXPECT_EQ(Read("exists.bmp"), "old");
    EXPECT_EQ(Read("good.bmp").substr(0, 2), "BM");
    bool historyHoldsReport = false;
    // Only the last file read sets historyHoldsReport, so the check relies on the fresh folder
    // holding a single history file.
    for (const auto& entry : fs::directory_iterator(Path("History"))) {
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        historyHoldsReport = text.str().find("1 Files Converted, 1 Files Skip, 1 Files Error.") != std::string::npos;
    }
    EXPECT_TRUE(historyHoldsReport);
}

TEST_F(BatchCliTest, SingleFileSwitchesWriteBesideTheSource) {
    Write("vantrel.ini", "[Convert]\r\nExisting=3\r\n");
    WritePicture("a.ppm");
    // The checks below expect [Output] Type=5 to give a TIFF, whose little-endian header begins
    // with "II".
    Write("s.qxs", "[Output]\r\nType=5\r\n");
    int status = -1;
    Run("-convert -topng a.ppm", "", status);
    EXPECT_EQ(status, 0);
    // A PNG signature has "PNG" at bytes 1 to 3, after one leading byte.
    EXPECT_EQ(Read("a.png").substr(1, 3), "PNG");
    Run("-docmd a.ppm s.qxs", "", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Read("a.tif").substr(0, 2), "II");
}

// Width and height from a PNG file's header.
std::pair<uint32_t, uint32_t> PngSize(const std::string& png) {
    // Builds a big-endian 32-bit word; in the IHDR header the width starts at byte 16 and the
    // height at byte 20. at() throws on a file that is too short instead of reading past its end.
    const auto word = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(png.at(at + i));
        return value;
    };
    return {word(16), word(20)};
}

TEST_F(BatchCliTest, ScriptOnOneFileResizesAndRotatesIntoTheScriptsFormat) {
    Write("vantrel.ini", "[Convert]\r\nExisting=3\r\n");
    // The picture is 40 by 20. Resizing to 50 percent gives 20 by 10, and the quarter turn then
    // swaps the sides into the expected 10 wide by 20 high.
    Write("a.ppm", "P6\n40 20\n255\n" + std::string(40 * 20 * 3, '\x40'));
    vantrel::PTFuntype resize;
    resize.Int1 = resize.Int2 = 50;  // percent
    resize.Flag1 = 1;
    resize.Int4 = 5;  // Lanczos
    vantrel::PTFuntype rotate;
    rotate.Real1 = 90;
    // The two operations run in the order written, and Type=4 makes the result the PNG that
    // PngSize measures.
    Write("s.qxs", "Vantrel script\r\n\r\n" + vantrel::FormatScriptLine("Resize", resize) + "\r\n" +
                       vantrel::FormatScriptLine("Rotate", rotate) + "\r\n[Output]\r\nVer=5.2\r\nType=4\r\n");
    int status = -1;
    Run("-docmd a.ppm s.qxs", "", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(PngSize(Read("a.png")), std::make_pair(10u, 20u));
}

TEST_F(BatchCliTest, BatchScriptRunsTheScriptOnEveryFile) {
    Write("vantrel.ini", "[Convert]\r\nExisting=3\r\n");
    // WritePicture answers the full path, so the list names both pictures absolutely.
    Write("list.txt", WritePicture("a.ppm") + "\n" + WritePicture("b.ppm") + "\n");
    Write("s.qxs", "[Output]\r\nType=3\r\n");
    int status = -1;
    const std::string report = Run("-batchscript s.qxs list.txt", "", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(report.find("Vantrel - Batch Script Convert"), std::string::npos) << report;
    // Both listed files must count as converted, with nothing skipped or failed.
    EXPECT_NE(report.find("2 Files Converted, 0 Files Skip, 0 Files Error."), std::string::npos) << report;
    // The check expects Type=3 to give a GIF, which starts with "GIF"; only the second picture's
    // output is looked at.
    EXPECT_EQ(Read("b.gif").substr(0, 3), "GIF");
}

}  // namespace
