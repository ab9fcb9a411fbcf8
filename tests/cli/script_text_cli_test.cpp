#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace {

// Scripts and lists as users keep them: lines an IF switches off, text saved by the Windows
// program in its code page.
class ScriptTextCliTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        vantrel::testing::WriteFileBytes(Path(name), bytes);
    }
    std::string Read(const std::string& name) const { return vantrel::testing::ReadFileBytes(Path(name)); }
    void WriteWhitePicture(const std::string& name) const {
        Write(name, "P6\n60 30\n255\n" + std::string(60 * 30 * 3, '\xff'));
    }
    vantrel::testing::CliRun Run(const std::vector<std::string>& arguments) const {
        return vantrel::testing::RunCli(folder_.Path(), arguments, {{"VANTREL_HOME", folder_.Path().string()}});
    }
    vantrel::testing::CliRun DoCommand(const std::string& picture, const std::string& script) const {
        return Run({"-docmd", picture, script});
    }
    void ChooseLanguage(const std::string& languageFile) const {
        Write("vantrel.ini", "[Main]\r\nCurLanguage=" + languageFile + "\r\n");
    }
    static std::string WatermarkScript(const std::string& text) {
        return "$qx_watermark$==1||1||1||1.00||1||1||1||1||" + text +
               ",DejaVu Sans,14,100,0,16777215,5,0,0,1,0,1,2,2,100,0,0,0,0,1,0,0,0,0,0,0,5,100||1||1||1||1||1||1||1||\r\n" +
               kOutputAsPng;
    }

    static constexpr const char* kOutputAsPng = "[Output]\r\nType=4\r\n";

private:
    vantrel::testing::TempFolder folder_;
};

TEST_F(ScriptTextCliTest, AFalseIfSwitchesOffAMalformedLine) {
    WriteWhitePicture("a.ppm");
    const std::string malformed = "$qx_rotate$==0||0||0||ninety||0||0||0||\r\n";
    Write("off.qxs", "$qx_if$==0||0||1||1||1||1||1||1||999||\r\n" + malformed + "$qx_endif$\r\n" + kOutputAsPng);
    const vantrel::testing::CliRun off = DoCommand("a.ppm", "off.qxs");
    EXPECT_EQ(off.status, 0) << off.out << off.err;
    EXPECT_EQ(Read("a.png").substr(1, 3), "PNG");

    WriteWhitePicture("b.ppm");
    Write("on.qxs", malformed + kOutputAsPng);
    const vantrel::testing::CliRun on = DoCommand("b.ppm", "on.qxs");
    EXPECT_EQ(on.status, 1);
    EXPECT_NE(on.err.find("Rotate, angle (degrees): 'ninety' is not a valid floating point value"), std::string::npos)
        << on.err;
}

TEST_F(ScriptTextCliTest, AScriptSavedInTheWindowsCodePageDrawsItsText) {
    WriteWhitePicture("utf8.ppm");
    WriteWhitePicture("latin1.ppm");
    Write("utf8.qxs", WatermarkScript("Caf\xC3\xA9"));
    Write("latin1.qxs", WatermarkScript("Caf\xE9"));
    ASSERT_EQ(DoCommand("utf8.ppm", "utf8.qxs").status, 0);
    ASSERT_EQ(DoCommand("latin1.ppm", "latin1.qxs").status, 0);
    EXPECT_EQ(Read("latin1.png"), Read("utf8.png"));
}

// A file name as the Windows program writes it in a Chinese code page, and in UTF-8.
struct ChineseName {
    std::string legacy;
    std::string utf8;
};

// Two file names in the code page of each Chinese language: "picture" and "landscape".
struct ChineseCodePage {
    std::string languageFile;
    std::string folder;
    std::vector<ChineseName> names;
};

const ChineseCodePage kChineseGb = {"Chinese GB.ini", "gb",
                                    {{"\xCD\xBC\xC6\xAC", "\xE5\x9B\xBE\xE7\x89\x87"},
                                     {"\xB7\xE7\xBE\xB0", "\xE9\xA3\x8E\xE6\x99\xAF"}}};
const ChineseCodePage kChineseBig5 = {"Chinese BIG5.ini", "big5",
                                      {{"\xB9\xCF\xA4\xF9", "\xE5\x9C\x96\xE7\x89\x87"},
                                       {"\xAD\xB7\xB4\xBA", "\xE9\xA2\xA8\xE6\x99\xAF"}}};

// Each list names one picture: the GBK bytes of "图片" alone are well-formed UTF-8 too.
TEST_F(ScriptTextCliTest, AListInTheChosenChineseCodePageConvertsTheFileItNames) {
    for (const ChineseCodePage& page : {kChineseGb, kChineseBig5}) {
        ChooseLanguage(page.languageFile);
        std::filesystem::create_directories(Path(page.folder));
        for (const ChineseName& name : page.names) {
            WriteWhitePicture(page.folder + "/" + name.utf8 + ".ppm");
            Write(page.folder + "/list.txt", name.legacy + ".ppm\r\n");
            const vantrel::testing::CliRun run = Run({"-batchconv", "-tobmp", page.folder + "/list.txt"});
            EXPECT_EQ(run.status, 0) << page.languageFile << "\n" << run.out << run.err;
            EXPECT_EQ(Read(page.folder + "/" + name.utf8 + ".bmp").substr(0, 2), "BM") << page.languageFile;
        }
    }
}

TEST_F(ScriptTextCliTest, AScriptInTheChosenChineseCodePageDrawsItsChineseText) {
    ChooseLanguage(kChineseGb.languageFile);
    WriteWhitePicture("utf8.ppm");
    WriteWhitePicture("gbk.ppm");
    // "图片" alone: its GBK bytes are well-formed UTF-8 too.
    Write("utf8.qxs", WatermarkScript(kChineseGb.names[0].utf8));
    Write("gbk.qxs", WatermarkScript(kChineseGb.names[0].legacy));
    ASSERT_EQ(DoCommand("utf8.ppm", "utf8.qxs").status, 0);
    ASSERT_EQ(DoCommand("gbk.ppm", "gbk.qxs").status, 0);
    EXPECT_EQ(Read("gbk.png"), Read("utf8.png"));
}

// Names in UTF-8 whose bytes a Chinese code page would also read: "Café", "Łódź", "Zürich".
const std::vector<std::string> kAccentedNames = {"Caf\u00E9", "\u0141\u00F3d\u017A", "Z\u00FCrich"};

TEST_F(ScriptTextCliTest, AUtf8ListConvertsTheFilesItNamesUnderEveryLanguage) {
    for (const char* languageFile : {"English.ini", "Chinese GB.ini", "Chinese BIG5.ini"}) {
        ChooseLanguage(languageFile);
        std::string list;
        for (const std::string& name : kAccentedNames) {
            WriteWhitePicture(name + ".ppm");
            std::filesystem::remove(Path(name + ".bmp"));
            list += name + ".ppm\r\n";
        }
        Write("list.txt", list);
        const vantrel::testing::CliRun run = Run({"-batchconv", "-tobmp", "list.txt"});
        EXPECT_EQ(run.status, 0) << languageFile << "\n" << run.out << run.err;
        for (const std::string& name : kAccentedNames) {
            EXPECT_EQ(Read(name + ".bmp").substr(0, 2), "BM") << languageFile << " " << name;
        }
    }
}

TEST_F(ScriptTextCliTest, AListWithAWindowsLineAndAUtf8LineConvertsBoth) {
    WriteWhitePicture("caf\u00E9.ppm");
    WriteWhitePicture("cr\u00E8me.ppm");
    Write("list.txt", "caf\xE9.ppm\r\ncr\xC3\xA8me.ppm\r\n");
    const vantrel::testing::CliRun run = Run({"-batchconv", "-tobmp", "list.txt"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(Read("caf\u00E9.bmp").substr(0, 2), "BM");
    EXPECT_EQ(Read("cr\u00E8me.bmp").substr(0, 2), "BM");
}

TEST_F(ScriptTextCliTest, AUtf8ScriptDrawsTheSameTextUnderEveryLanguage) {
    Write("cafe.qxs", WatermarkScript("Caf\u00E9 noir"));
    WriteWhitePicture("english.ppm");
    ASSERT_EQ(DoCommand("english.ppm", "cafe.qxs").status, 0);
    for (const char* languageFile : {"Chinese GB.ini", "Chinese BIG5.ini"}) {
        ChooseLanguage(languageFile);
        WriteWhitePicture("chinese.ppm");
        ASSERT_EQ(DoCommand("chinese.ppm", "cafe.qxs").status, 0);
        EXPECT_EQ(Read("chinese.png"), Read("english.png")) << languageFile;
    }
}

TEST_F(ScriptTextCliTest, TheContextMenuScriptListKeepsItsNamesUnderAChineseLanguage) {
    ChooseLanguage(kChineseGb.languageFile);
    const std::string first = "/scripts/" + kAccentedNames[0] + ".qxs";
    const std::string second = "/scripts/" + kAccentedNames[1] + ".qxs";
    ASSERT_EQ(Run({"-addqxstocm", first}).status, 0);
    ASSERT_EQ(Run({"-addqxstocm", second}).status, 0);
    EXPECT_EQ(Read("Shlex.ini"), first + "\r\n" + second + "\r\n");
}

TEST_F(ScriptTextCliTest, AHistoryLogWrittenUnderEnglishKeepsItsNamesAfterARunUnderAChineseLanguage) {
    const std::string english = kAccentedNames[0] + ".ppm";
    const std::string chinese = kAccentedNames[2] + ".ppm";
    for (const std::string& name : {english, chinese}) {
        WriteWhitePicture(name);
        Write(name + ".txt", name + "\r\n");
    }
    ASSERT_EQ(Run({"-batchconv", "-tobmp", english + ".txt"}).status, 0);
    ChooseLanguage(kChineseGb.languageFile);
    ASSERT_EQ(Run({"-batchconv", "-tobmp", chinese + ".txt"}).status, 0);
    std::string logs;
    for (const auto& entry : std::filesystem::directory_iterator(Path("History"))) {
        logs += vantrel::testing::ReadFileBytes(entry.path());
    }
    EXPECT_NE(logs.find(Path(english)), std::string::npos) << logs;
    EXPECT_NE(logs.find(Path(chinese)), std::string::npos) << logs;
}

}  // namespace
