#include <gtest/gtest.h>

#include <string>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace {

// Scripts as users keep them: lines an IF switches off, text saved by the Windows program.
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
    vantrel::testing::CliRun DoCommand(const std::string& picture, const std::string& script) const {
        return vantrel::testing::RunCli(folder_.Path(), {"-docmd", picture, script},
                                        {{"VANTREL_HOME", folder_.Path().string()}});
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
    const auto script = [](const std::string& text) {
        return "$qx_watermark$==1||1||1||1.00||1||1||1||1||" + text +
               ",DejaVu Sans,14,100,0,16777215,5,0,0,1,0,1,2,2,100,0,0,0,0,1,0,0,0,0,0,0,5,100||1||1||1||1||1||1||1||\r\n" +
               kOutputAsPng;
    };
    WriteWhitePicture("utf8.ppm");
    WriteWhitePicture("latin1.ppm");
    Write("utf8.qxs", script("Caf\xC3\xA9"));
    Write("latin1.qxs", script("Caf\xE9"));
    ASSERT_EQ(DoCommand("utf8.ppm", "utf8.qxs").status, 0);
    ASSERT_EQ(DoCommand("latin1.ppm", "latin1.qxs").status, 0);
    EXPECT_EQ(Read("latin1.png"), Read("utf8.png"));
}

}  // namespace
