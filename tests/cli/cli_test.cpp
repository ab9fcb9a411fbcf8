#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using vantrel::testing::CliRun;

std::string ReadFile(const fs::path& path) { return vantrel::testing::ReadFileBytes(path); }

// Runs vantrel-cli with the per-user and data folders in a fresh temporary folder.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Home());
        fs::create_directories(DataHome());
    }

    fs::path Home() const { return root_ / "home"; }
    fs::path DataHome() const { return root_ / "data"; }
    fs::path Path(const std::string& name) const { return root_ / name; }

    fs::path WriteFile(const std::string& name, const std::string& text) const {
        vantrel::testing::WriteFileBytes(Path(name), text);
        return Path(name);
    }

    CliRun Run(const std::vector<std::string>& args) const {
        return vantrel::testing::RunCli(
            root_.Path(), args,
            {{"VANTREL_HOME", Home().string()}, {"XDG_DATA_HOME", DataHome().string()}, {"VANTREL_ANSWERS", ""}});
    }

private:
    vantrel::testing::TempFolder root_;
};

struct SwitchCase {
    const char* name;
    // "@name" stands for a file of that name: a one-line list for "@list...", an empty file for
    // "@list-empty...", a 1x1 PPM picture for "@picture...", else a file that is no picture.
    std::vector<std::string> args;
    int status;
    const char* errorText;  // expected on standard error; "" for nothing at all
};

class CliSwitches : public CliTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CliSwitches, ExitStatusAndMessage) {
    std::vector<std::string> args;
    for (const auto& arg : GetParam().args) {
        if (arg.starts_with("@list-empty"))
            args.push_back(WriteFile(arg.substr(1), "").string());
        else if (arg.starts_with("@list"))
            args.push_back(WriteFile(arg.substr(1), Path("a.png").string() + "\n").string());
        else if (arg.starts_with("@picture"))
            args.push_back(WriteFile(arg.substr(1), std::string("P6\n1 1\n255\n\x01\x02\x03", 14)).string());
        else if (arg.starts_with("@"))
            args.push_back(WriteFile(arg.substr(1), "x").string());
        else
            args.push_back(arg);
    }
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, GetParam().status);
    const std::string expected = GetParam().errorText;
    if (expected.empty())
        EXPECT_EQ(run.err, "");
    else
        EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Switches, CliSwitches,
    ::testing::Values(
        SwitchCase{"SwitchAloneIsErrorParam", {"-convert"}, 2, "error param"},
        SwitchCase{"SwitchesAreCaseSensitive", {"-Convert"}, 2, "error param"},
        SwitchCase{"UnknownSwitchDoesNothing", {"-Convert", "-tojpg", "@a.png"}, 2, ""},
        SwitchCase{"SixArgumentsDoNothing", {"-convert", "-tojpg", "@a.png", "x", "y", "z"}, 2, ""},
        SwitchCase{"NoArgumentNeedsTheWindow", {}, 2, "desktop program"},
        SwitchCase{"OnePictureNeedsTheWindow", {"@picture.ppm"}, 2, "desktop program"},
        SwitchCase{"OneFileThatIsNoPictureIsErrorParam", {"@a.png"}, 2, "error param"},
        SwitchCase{"OptionsNeedTheWindow", {"-option", "-1"}, 2, "desktop program"},
        SwitchCase{"SaveForWebNeedsTheWindow", {"-optweb", "@a.png"}, 2, "desktop program"},
        SwitchCase{"OpenScriptNeedsTheWindow", {"-openqxs", "@a.qxs"}, 2, "desktop program"},
        SwitchCase{"SlideShowNeedsTheWindow", {"-createexe", "@list.txt"}, 2, "desktop program"},
        SwitchCase{"ConvertMissingFile", {"-convert", "-tojpg", "/nonexistent/a.png"}, 1, ""},
        SwitchCase{"ConvertUnknownOutputSwitch", {"-convert", "-tojpeg", "@a.png"}, 2, ""},
        SwitchCase{"ConvertInvalidPicture", {"-convert", "-tojpg", "@a.png"}, 1, "a.png\" is not a valid file."},
        SwitchCase{"RunScriptOnInvalidPicture", {"-docmd", "@a.png", "@s.qxs"}, 1, "a.png\" is not a valid file."},
        SwitchCase{"BatchConvertMissingList", {"-batchconv", "-tojpg", "/nonexistent/list.txt"}, 1, ""},
        SwitchCase{"BatchConvertUnknownOutputSwitch", {"-batchconv", "-TOJPG", "@list.txt"}, 2, ""},
        SwitchCase{"BatchOverEmptyList", {"-batchconv", "-togif", "@list-empty.txt"}, 0, "No files in the batch list."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, AddingAScriptTwiceListsItTwice) {
    EXPECT_EQ(Run({"-addqxstocm", "a.qxs"}).status, 0);
    EXPECT_EQ(Run({"-addqxstocm", "a.qxs"}).status, 0);
    EXPECT_EQ(ReadFile(Home() / "Shlex.ini"), "a.qxs\r\na.qxs\r\n");
}

TEST_F(CliTest, ScriptFileTypeRegistersAndUnregisters) {
    const fs::path package = DataHome() / "mime/packages/vantrel-ext-qxs.xml";
    const fs::path entry = DataHome() / "applications/vantrel.qxs.desktop";
    ASSERT_EQ(Run({"-regqxs"}).status, 0);
    const std::string desktop = ReadFile(entry);
    EXPECT_NE(ReadFile(package).find("<glob pattern=\"*.qxs\"/>"), std::string::npos);
    EXPECT_NE(desktop.find(std::string("Exec=") + VANTREL_CLI + " -openqxs %f\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("Actions=add;\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("Name=Add to Context Menu\n"), std::string::npos) << desktop;
    EXPECT_EQ(Run({"-regqxs", "-NO"}).status, 0);
    EXPECT_EQ(ReadFile(entry), desktop);
    EXPECT_EQ(Run({"-regqxs", "-no"}).status, 0);
    EXPECT_FALSE(fs::exists(package));
    EXPECT_FALSE(fs::exists(entry));
}

TEST_F(CliTest, ScriptContextMenuFollowsTheScriptList) {
    const fs::path actions = DataHome() / "file-manager/actions";
    EXPECT_EQ(Run({"-addqxstocm", "/s/first.qxs"}).status, 0);
    ASSERT_EQ(Run({"-regdll"}).status, 0);
    EXPECT_NE(ReadFile(actions / "vantrel-scripts.desktop").find("ItemsList=vantrel-script-1;\n"), std::string::npos);
    EXPECT_EQ(Run({"-addqxstocm", "/s/my script.qxs"}).status, 0);
    const std::string second = ReadFile(actions / "vantrel-script-2.desktop");
    EXPECT_NE(second.find(" -docmd %f \"/s/my script.qxs\"\n"), std::string::npos) << second;
    EXPECT_EQ(Run({"-regdll", "-no"}).status, 0);
    EXPECT_TRUE(fs::is_empty(actions));
}

}  // namespace
