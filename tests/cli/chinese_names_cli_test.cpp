/*
 * Checks that vantrel-cli reads scripts and batch lists that were saved in a Chinese code page as
 * that code page's text. The code page comes from the language file chosen in vantrel.ini, and the
 * bytes are read this way even when they also pass as UTF-8. RunUnder rewrites vantrel.ini before
 * each run. WritePicture creates missing folders, so pictures can sit in a subfolder that a list
 * names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace {

using vantrel::testing::ReadFileBytes;
using vantrel::testing::WriteFileBytes;

// Short Chinese names saved by the Windows program in GBK or Big5 whose bytes are well-formed
// UTF-8 too: "目录" in GBK reads "Ŀ¼" as UTF-8, "翻譯" in Big5 reads "½Ķ".
class ChineseNamesCliTest : public ::testing::Test {
protected:
    std::filesystem::path Path(const std::string& name) const { return folder_ / name; }
    // Parent folders are created first because the list test names its pictures under "pictures/".
    void WritePicture(const std::string& name) const {
        std::filesystem::create_directories(Path(name).parent_path());
        // An 80 by 40 picture with three bytes per pixel, 9600 sample bytes.
        WriteFileBytes(Path(name), "P6\n80 40\n255\n" + std::string(80 * 40 * 3, '\xee'));
    }
    vantrel::testing::CliRun RunUnder(const std::string& languageFile, const std::vector<std::string>& arguments) const {
        // The settings are rewritten on each run, so one test can move from one language file to
        // the next.
        WriteFileBytes(Path("vantrel.ini"), "[Main]\r\nCurLanguage=" + languageFile + "\r\n");
        return vantrel::testing::RunCli(folder_.Path(), arguments, {{"VANTREL_HOME", folder_.Path().string()}});
    }

private:
    vantrel::testing::TempFolder folder_;
};

TEST_F(ChineseNamesCliTest, AGbkScriptDrawsItsChineseWatermark) {
    // The same watermark, "目录", in a script saved in GBK and in one saved in UTF-8.
    for (const auto& [name, text] : {std::pair{"gbk", "\xC4\xBF\xC2\xBC"}, std::pair{"utf8", "目录"}}) {
        WritePicture(std::string(name) + ".ppm");
        // The two scripts differ only in how the watermark text is encoded. Both write a PNG
        // beside their own picture.
        WriteFileBytes(Path(std::string(name) + ".qxs"),
                       "$qx_watermark$==1||1||1||1.00||1||1||1||1||" + std::string(text) +
                           ",DejaVu Sans,20,100,0,0,5,0,0,1,0,1,2,2,100,0,0,0,0,1,0,0,0,0,0,0,5,100"
                           "||1||1||1||1||1||1||1||\r\n[Output]\r\nType=4\r\n");
        const vantrel::testing::CliRun run = RunUnder("Chinese GB.ini", {"-docmd", std::string(name) + ".ppm", std::string(name) + ".qxs"});
        ASSERT_EQ(run.status, 0) << run.out << run.err;
    }
    // Byte-equal PNGs show that the GBK bytes were read as the same text as the UTF-8 script.
    EXPECT_TRUE(ReadFileBytes(Path("gbk.png")) == ReadFileBytes(Path("utf8.png"))) << "the GBK script drew other text";
}

TEST_F(ChineseNamesCliTest, AListInTheChosenChineseCodePageConvertsThePicturesItNames) {
    struct ListCase {
        const char* languageFile;
        std::vector<std::pair<std::string, std::string>> names;  // the code page's bytes, UTF-8
    };
    const ListCase cases[] = {
        {"Chinese GB.ini", {{"\xC4\xBF\xC2\xBC", "目录"}, {"\xC5\xA9\xD2\xB5", "农业"}, {"\xC3\xBC\xC3\xAB", "眉毛"}}},
        {"Chinese BIG5.ini", {{"\xC2\xBD\xC4\xB6", "翻譯"}, {"\xC4\xB5\xC4\xB1", "警覺"}}},
    };
    for (const ListCase& listCase : cases) {
        std::string list;
        for (const auto& [bytes, utf8] : listCase.names) {
            // The picture is stored under its UTF-8 name while the list names it in the code
            // page's bytes. The conversion can only find it if the list is decoded with the chosen
            // language's code page.
            WritePicture("pictures/" + utf8 + ".ppm");
            // List lines end in CRLF, as a list saved on Windows would.
            list += "pictures/" + bytes + ".ppm\r\n";
        }
        WriteFileBytes(Path("list.txt"), list);
        const vantrel::testing::CliRun run = RunUnder(listCase.languageFile, {"-batchconv", "-tobmp", "list.txt"});
        EXPECT_EQ(run.status, 0) << listCase.languageFile << "\n" << run.out << run.err;
        for (const auto& [bytes, utf8] : listCase.names) {
            // The BMP is looked for under the UTF-8 name, beside its source.
            EXPECT_EQ(ReadFileBytes(Path("pictures/" + utf8 + ".bmp")).substr(0, 2), "BM") << utf8;
        }
    }
}

}  // namespace
