/*
 * Checks vantrel-cli's exit statuses, its messages on standard error, its printed reports and the
 * files it writes. The areas covered are switch parsing, help, failing scripts, batch lists,
 * overwrite policies, pictures cut short, translation and desktop registration. CliTest gives each
 * test a fresh root folder as the working directory, with "home" as VANTREL_HOME, "data" as
 * XDG_DATA_HOME and an empty VANTREL_ANSWERS, so per-user and data files land inside that root.
 * Tests write their inputs with WriteFile and run the built program through Run, or through
 * RunCopy after InstallCopy has put a copy in root/bin. They then inspect the CliRun and the files
 * left behind. The CliSwitches suite turns a table's "@" arguments into real files before each
 * run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/build_tree.h"
#include "cli/cli_runner.h"
#include "support/cut_pnm_files.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using vantrel::testing::CliRun;

std::string ReadFile(const fs::path& path) { return vantrel::testing::ReadFileBytes(path); }

// Runs vantrel-cli with the per-user and data folders in a fresh temporary folder.
class CliTest : public ::testing::Test {
protected:
    // Both folders must exist before any run, since the environment points the program at them.
    void SetUp() override {
        fs::create_directories(Home());
        fs::create_directories(DataHome());
    }

    fs::path Home() const { return root_ / "home"; }
    fs::path DataHome() const { return root_ / "data"; }
    fs::path Path(const std::string& name) const { return root_ / name; }

    // Answers the full path so it can be passed straight to the program as an argument.
    fs::path WriteFile(const std::string& name, const std::string& text) const {
        vantrel::testing::WriteFileBytes(Path(name), text);
        return Path(name);
    }

    CliRun Run(const std::vector<std::string>& args) const {
        return RunProgram(vantrel::testing::BuiltProgram("vantrel-cli"), args);
    }

    // Puts a copy of the command line into a folder of its own, beside a stand-in desktop
    // program when asked for; answers the stand-in's path. RunCopy runs the copy.
    fs::path InstallCopy(bool withDesktopProgram) const {
        fs::create_directories(Bin());
        // overwrite_existing lets InstallCopy be called again on the same root without failing on
        // the earlier copy.
        fs::copy_file(vantrel::testing::BuiltProgram("vantrel-cli"), Bin() / "vantrel-cli",
                      fs::copy_options::overwrite_existing);
        if (withDesktopProgram) {
            vantrel::testing::WriteFileBytes(Bin() / "vantrel", "#!/bin/sh\n");
            fs::permissions(Bin() / "vantrel", fs::perms::owner_all);
        }
        return Bin() / "vantrel";
    }
    CliRun RunCopy(const std::vector<std::string>& args) const { return RunProgram(Bin() / "vantrel-cli", args); }

private:
    fs::path Bin() const { return root_ / "bin"; }
    // Every run gets the same three variables, so Run and RunCopy differ only in which program is
    // started.
    CliRun RunProgram(const fs::path& program, const std::vector<std::string>& args) const {
        return vantrel::testing::RunProgram(
            program, root_.Path(), args,
            {{"VANTREL_HOME", Home().string()}, {"XDG_DATA_HOME", DataHome().string()}, {"VANTREL_ANSWERS", ""}});
    }

    vantrel::testing::TempFolder root_;
};

// One row of the switch table: name becomes the test's name, status is the expected exit status,
// and errorText must appear somewhere on standard error.
struct SwitchCase {
    const char* name;
    // "@name" stands for a file of that name: a one-line list for "@list...", an empty file for
    // "@list-empty...", a 1x1 PPM picture for "@picture...", a one-line script for "@script...",
    // else a file that is no picture.
    std::vector<std::string> args;
    int status;
    const char* errorText;  // expected on standard error
};

class CliSwitches : public CliTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CliSwitches, ExitStatusAndMessage) {
    std::vector<std::string> args;
    for (const auto& arg : GetParam().args) {
        // "@list-empty" is tested before "@list" because every "@list-empty..." name also starts
        // with "@list" and would otherwise get a one-line list.
        if (arg.starts_with("@list-empty"))
            args.push_back(WriteFile(arg.substr(1), "").string());
        else if (arg.starts_with("@list"))
            args.push_back(WriteFile(arg.substr(1), Path("a.png").string() + "\n").string());
        else if (arg.starts_with("@script"))
            args.push_back(WriteFile(arg.substr(1), "$Qx_Invert$\r\n").string());
        else if (arg.starts_with("@picture"))
            args.push_back(WriteFile(arg.substr(1), std::string("P6\n1 1\n255\n\x01\x02\x03", 14)).string());
        else if (arg.starts_with("@"))
            args.push_back(WriteFile(arg.substr(1), "x").string());
        else
            args.push_back(arg);
    }
    // Every row runs with the fixture's environment and the root as the working directory.
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_NE(run.err.find(GetParam().errorText), std::string::npos) << run.err;
    // Every row expects nothing at all on standard output, whatever its status.
    EXPECT_EQ(run.out, "");
}

// The table's statuses follow one pattern: 2 for bad or missing switches and for jobs that need
// the desktop program, 1 for files that are missing, folders or invalid, and 0 for the empty list.
// The lambda names each instance after its row.
INSTANTIATE_TEST_SUITE_P(
    Switches, CliSwitches,
    ::testing::Values(
        SwitchCase{"SwitchAloneIsErrorParam", {"-convert"}, 2, "error param\nVantrel 5.2: -convert needs OUTPUT PICTURE."},
        SwitchCase{"SwitchesAreCaseSensitive", {"-Convert"}, 2, "error param"},
        SwitchCase{"UnknownSwitchIsErrorParam", {"-Convert", "-tojpg", "@a.png"}, 2, "Unknown switch \"-Convert\"."},
        SwitchCase{"SixArgumentsAreErrorParam", {"-convert", "-tojpg", "@a.png", "x", "y", "z"}, 2, "At most five"},
        SwitchCase{"MissingArgumentIsAUsageError", {"-convert", "-tojpg"}, 2, "-convert needs OUTPUT PICTURE."},
        SwitchCase{"MissingScriptArgumentIsAUsageError", {"-batchscript", "@s.qxs"}, 2, "needs SCRIPT LIST."},
        SwitchCase{"OnePictureNeedsTheWindow", {"@picture.ppm"}, 2, "desktop program"},
        SwitchCase{"OneFileThatIsNoPictureIsErrorParam", {"@a.png"}, 2, "error param\nVantrel 5.2: \""},
        SwitchCase{"OptionsNeedTheWindow", {"-option", "-1"}, 2, "desktop program"},
        SwitchCase{"SaveForWebNeedsTheWindow", {"-optweb", "@a.png"}, 2, "desktop program"},
        SwitchCase{"OpenScriptNeedsTheWindow", {"-openqxs", "@a.qxs"}, 2, "desktop program"},
        SwitchCase{"SlideShowNeedsTheWindow", {"-createexe", "@list.txt"}, 2, "desktop program"},
        SwitchCase{"ConvertMissingFile", {"-convert", "-tojpg", "/nonexistent/a.png"}, 1,
                   "\"/nonexistent/a.png\" can not be found."},
        SwitchCase{"ConvertFolder", {"-convert", "-tojpg", "/"}, 1, "\"/\" is a folder, not a file."},
        SwitchCase{"ConvertUnknownOutputSwitch", {"-convert", "-tojpeg", "@a.png"}, 2, "Unknown output switch \"-tojpeg\"."},
        SwitchCase{"ConvertInvalidPicture", {"-convert", "-tojpg", "@a.png"}, 1, "a.png\" is not a valid file."},
        SwitchCase{"RunScriptOnInvalidPicture", {"-docmd", "@a.png", "@script.qxs"}, 1, "a.png\" is not a valid file."},
        SwitchCase{"RunScriptWithArgumentsSwapped", {"-docmd", "@script.qxs", "@picture.ppm"}, 1,
                   "picture.ppm\" holds no script line.\n"},
        SwitchCase{"BatchScriptOfNoScript", {"-batchscript", "@s.qxs", "@list.txt"}, 1, "s.qxs\" holds no script line."},
        SwitchCase{"ConvertWithArgumentsSwapped", {"-convert", "@picture.ppm", "-topng"}, 2, "Unknown output switch \""},
        SwitchCase{"BatchConvertWithArgumentsSwapped", {"-batchconv", "@list.txt", "-tojpg"}, 2,
                   "Unknown output switch \""},
        SwitchCase{"RunMissingScript", {"-docmd", "@picture.ppm", "/nonexistent/s.qxs"}, 1,
                   "\"/nonexistent/s.qxs\" can not be found."},
        SwitchCase{"BatchConvertMissingList", {"-batchconv", "-tojpg", "/nonexistent/list.txt"}, 1,
                   "\"/nonexistent/list.txt\" can not be found."},
        SwitchCase{"BatchScriptMissingScript", {"-batchscript", "/nonexistent/s.qxs", "@list.txt"}, 1,
                   "\"/nonexistent/s.qxs\" can not be found."},
        SwitchCase{"BatchConvertUnknownOutputSwitch", {"-batchconv", "-TOJPG", "@list.txt"}, 2,
                   "Unknown output switch \"-TOJPG\"."},
        SwitchCase{"BatchOverEmptyList", {"-batchconv", "-togif", "@list-empty.txt"}, 0, "No files in the batch list."}),
    [](const auto& info) { return std::string(info.param.name); });

// The switches of the command-line page, as its tables list them ("| `-convert OUTPUT ...").
std::vector<std::string> DocumentedSwitches() {
    // The page is read from the source tree, so a switch added to its tables without a usage line
    // fails the test below.
    std::istringstream page(ReadFile(vantrel::testing::SourceTree() / "docs" / "command-line.md"));
    std::vector<std::string> switches;
    for (std::string line; std::getline(page, line);) {
        if (!line.starts_with("|")) continue;
        // Each "`-" opens a switch, which ends at the next space or backtick. In "| `-regqxs` |"
        // the search finds at = 2 and an end at the closing backtick, giving "-regqxs".
        for (size_t at = line.find("`-"); at != std::string::npos; at = line.find("`-", at + 1)) {
            const size_t end = line.find_first_of(" `", at + 1);
            switches.push_back(line.substr(at + 1, end - at - 1));
        }
    }
    return switches;
}

TEST_F(CliTest, HelpPrintsOneUsageLinePerDocumentedSwitch) {
    const std::vector<std::string> documented = DocumentedSwitches();
    // Guards against a parse that finds nothing, which would let the loop below pass without
    // checking anything.
    ASSERT_GT(documented.size(), 20u);
    // No arguments, "--help" and "-h" must each print the usage to standard output, leave standard
    // error empty and exit with 2.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{}, {"--help"}, {"-h"}}) {
        const CliRun run = Run(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "");
        for (const std::string& documentedSwitch : documented) {
            // A space before and a space or newline after keep a switch from counting as listed
            // when only a longer switch beginning with it appears.
            const bool listed = run.out.find(" " + documentedSwitch + " ") != std::string::npos ||
                                run.out.find(" " + documentedSwitch + "\n") != std::string::npos;
            EXPECT_TRUE(listed) << documentedSwitch << "\n" << run.out;
        }
    }
    // A usage error starts with "error param" on standard error.
    const CliRun wrong = Run({"-convert", "-tojpg"});
    EXPECT_TRUE(wrong.err.starts_with("Vantrel 5.2: error param\n")) << wrong.err;
    // The help text printed for -h must also appear inside that error output.
    EXPECT_NE(wrong.err.find(Run({"-h"}).out), std::string::npos) << wrong.err;
}

// A 2x2 PPM picture.
std::string PpmPicture() { return std::string("P6\n2 2\n255\n").append(12, '\x7f'); }

TEST_F(CliTest, ScriptThatFailsSaysWhyOnTheErrorStream) {
    const fs::path picture = WriteFile("a.ppm", PpmPicture());
    // The resize line asks for filter 99. The run must fail with that number in the message and
    // write no PNG.
    const fs::path script =
        WriteFile("s.qxs", "$Qx_Resize$==50||50||0||1||99||1||1||1||1||1||1||1||1||1||1||1||\r\n[Output]\r\nType=4\r\n");
    const CliRun run = Run({"-docmd", picture.string(), script.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Unknown resize filter 99"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(Path("a.png")));
    // A script holding only an [Output] section with Type=12 fails with a message naming that
    // type.
    const CliRun unknownType = Run({"-docmd", picture.string(), WriteFile("t.qxs", "[Output]\r\nType=12\r\n").string()});
    EXPECT_EQ(unknownType.status, 1);
    EXPECT_NE(unknownType.err.find("Unknown output type 12"), std::string::npos) << unknownType.err;
}

// Counts occurrences that may overlap, because each search restarts one character after the last
// match: "aa" is found 3 times in "aaaa".
size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(CliTest, BatchSaysOnceWhyEachFailedFileFailed) {
    // Settings go to home/vantrel.ini because Home is the per-user folder.
    WriteFile("home/vantrel.ini", "[Convert]\r\nExisting=3\r\n");
    const fs::path corrupt = WriteFile("corrupt.png", "not a png");
    WriteFile("good.ppm", PpmPicture());
    fs::create_directory(Path("blocked.bmp"));  // no file can be written in place of a folder
    WriteFile("blocked.ppm", PpmPicture());
    // The list uses bare names, which resolve beside the list in the root folder.
    const fs::path list = WriteFile("list.txt", "corrupt.png\ngood.ppm\nblocked.ppm\n");
    const CliRun run = Run({"-batchconv", "-tobmp", list.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Error : " + corrupt.string() + " -> corrupt.bmp\n"), std::string::npos) << run.out;
    // The reason for the corrupt file must appear exactly once, even though the report also names
    // the file in its Error line.
    EXPECT_EQ(CountOf(run.err, std::string("\"") + corrupt.string() + "\" is not a valid file."), 1u) << run.err;
    // Exactly two prefixed messages, one for the corrupt file and one for the blocked target, so
    // nothing is reported twice.
    EXPECT_EQ(CountOf(run.err, "Vantrel 5.2: "), 2u) << run.err;
    EXPECT_NE(run.err.find("blocked.bmp"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(Path("good.bmp")).substr(0, 2), "BM");
}

TEST_F(CliTest, ConvertSaysWhyTheTargetCannotBeWritten) {
    WriteFile("home/vantrel.ini", "[Convert]\r\nExisting=3\r\n");
    const fs::path picture = WriteFile("a.ppm", PpmPicture());
    // A folder standing at the target name makes the write fail.
    fs::create_directory(Path("a.png"));
    const CliRun run = Run({"-convert", "-topng", picture.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Vantrel 5.2: Cannot write file \"" + Path("a.png").string() + "\""), std::string::npos)
        << run.err;
}

TEST_F(CliTest, SingleConversionsUnderTheSkipPolicySayWhyNothingWasWritten) {
    WriteFile("home/vantrel.ini", "[Convert]\r\nExisting=2\r\n");
    const fs::path picture = WriteFile("a.ppm", PpmPicture());
    const fs::path script = WriteFile("s.qxs", "[Output]\r\nType=1\r\n");
    const std::string skipped = "\"" + Path("a.bmp").string() + "\" already exists and was kept";
    // A direct conversion and a script run with Type=1 both write a.bmp, so each goes through the
    // same checks.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"-convert", "-tobmp", picture.string()}, {"-docmd", picture.string(), script.string()}}) {
        // The target is removed first, so the first run writes freely and the second then meets
        // the "old" file.
        fs::remove(Path("a.bmp"));
        const CliRun written = Run(arguments);
        EXPECT_EQ(written.status, 0) << arguments[0];
        EXPECT_EQ(written.out + written.err, "") << arguments[0];
        EXPECT_EQ(ReadFile(Path("a.bmp")).substr(0, 2), "BM") << arguments[0];
        WriteFile("a.bmp", "old");
        const CliRun kept = Run(arguments);
        EXPECT_EQ(kept.status, 0) << arguments[0];
        // The skip notice may go to either stream, so both are searched together.
        EXPECT_NE((kept.out + kept.err).find(skipped), std::string::npos) << arguments[0] << ": " << kept.out << kept.err;
        EXPECT_EQ(ReadFile(Path("a.bmp")), "old") << arguments[0];
    }
}

TEST_F(CliTest, ListFileNamesFilesRelativeToItselfAndSkipsBlankLines) {
    fs::create_directory(Path("pictures"));
    WriteFile("pictures/a.ppm", PpmPicture());
    WriteFile("pictures/b.ppm", PpmPicture());
    const fs::path list =
        WriteFile("pictures/list.txt", "/nonexistent/folder/first.ppm\n\n   \na.ppm\n" + Path("pictures/b.ppm").string() + "\n");
    const CliRun run = Run({"-batchconv", "-topng", list.string()});
    EXPECT_EQ(run.status, 1);  // the missing first file
    EXPECT_NE(run.out.find("Total files: 3\n"), std::string::npos) << run.out;
    // The Output Path shown is the list's own folder, ending in a slash.
    EXPECT_NE(run.out.find("Output Path: " + Path("pictures").string() + "/\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("2 Files Converted, 0 Files Skip, 1 Files Error."), std::string::npos) << run.out;
    EXPECT_TRUE(fs::exists(Path("pictures/a.png")));
    EXPECT_TRUE(fs::exists(Path("pictures/b.png")));
    EXPECT_NE(run.err.find("\"/nonexistent/folder/first.ppm\" can not be found."), std::string::npos) << run.err;
}

TEST_F(CliTest, SameFormatScriptKeepsTheSourcesExtensionAsWritten) {
    WriteFile("home/vantrel.ini", "[Convert]\r\nExisting=3\r\n");
    const fs::path picture = WriteFile("UP.PPM", PpmPicture());
    const fs::path gif = Path("UP.GIF");
    fs::copy_file(vantrel::testing::SourceTree() / "resources" / "samples" / "logo.gif", gif);
    const fs::path script = WriteFile("s.qxs", "[Output]\r\nType=0\r\n");
    // Type=0 keeps the source's format, so the GIF is written over itself under its upper-case
    // extension and no "UP.gif" appears beside it.
    ASSERT_EQ(Run({"-docmd", gif.string(), script.string()}).status, 0);
    EXPECT_FALSE(fs::exists(Path("UP.gif")));
    EXPECT_EQ(ReadFile(gif).substr(0, 3), "GIF");
    ASSERT_EQ(Run({"-docmd", picture.string(), script.string()}).status, 0);  // PPM is not written: BMP
    EXPECT_EQ(ReadFile(Path("UP.bmp")).substr(0, 2), "BM");
    WriteFile("home/vantrel.ini", "[Convert]\r\nExisting=2\r\n");  // skip existing targets
    const std::string before = ReadFile(gif);
    // Under the skip policy, converting the GIF onto its own name succeeds but leaves the file
    // exactly as it was.
    ASSERT_EQ(Run({"-convert", "-togif", gif.string()}).status, 0);
    EXPECT_FALSE(fs::exists(Path("UP.gif")));
    EXPECT_EQ(ReadFile(gif), before);
}

TEST_F(CliTest, ChosenLanguageTranslatesReportPromptsAndHistory) {
    fs::create_directories(Home() / "Language");
    // The language file maps English message texts, placeholders included, to replacement texts
    // that keep the same placeholders.
    WriteFile("home/Language/Test.ini",
              "[Messages]\r\nOK=Gut\r\nComplete!=Fertig!\r\n%s already exists, overwrite?=%s gibt es schon, ersetzen?\r\n"
              "%d Files Converted, %d Files Skip, %d Files Error.=%d umgewandelt, %d ausgelassen, %d Fehler.\r\n");
    // Existing=1 makes the program ask about b.gif. With no answer supplied, that file is counted
    // as left out in the translated report.
    WriteFile("home/vantrel.ini", "[Main]\r\nCurLanguage=Test.ini\r\nAutoSaveInfo=1\r\n[Convert]\r\nExisting=1\r\n");
    WriteFile("a.ppm", PpmPicture());
    WriteFile("b.ppm", PpmPicture());
    WriteFile("b.gif", "old");
    const fs::path list = WriteFile("list.txt", "a.ppm\nb.ppm\n");
    const CliRun run = Run({"-batchconv", "-togif", list.string()});
    EXPECT_NE(run.out.find("Gut : " + Path("a.ppm").string() + " -> a.gif\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1 umgewandelt, 1 ausgelassen, 0 Fehler.\nFertig!\n"), std::string::npos) << run.out;
    // The overwrite prompt goes to standard error, translated, with the file name put in place of
    // %s.
    EXPECT_NE(run.err.find(Path("b.gif").string() + " gibt es schon, ersetzen?"), std::string::npos) << run.err;
    ASSERT_TRUE(fs::exists(Home() / "History"));
    for (const auto& entry : fs::directory_iterator(Home() / "History")) {
        EXPECT_NE(ReadFile(entry.path()).find("Fertig!"), std::string::npos);
    }
}

TEST_F(CliTest, PicturesCutShortStillConvertWithAWarning) {
    for (const char* sample : {"banner.tga", "logo.gif", "scan.pcx", "sunset.jpg", "texture.ppm", "shade.pgm"}) {
        const std::string whole = ReadFile(vantrel::testing::SourceTree() / "resources" / "samples" / sample);
        // Keeps the first six tenths of each sample's bytes, for example 600 bytes of a 1000-byte
        // file.
        const fs::path cut = WriteFile(std::string("cut-") + sample, whole.substr(0, whole.size() * 6 / 10));
        const CliRun run = Run({"-convert", "-topng", cut.string()});
        EXPECT_EQ(run.status, 0) << sample << "\n" << run.err;
        EXPECT_NE(run.err.find("Vantrel 5.2: \"" + cut.string() + "\" is cut short"), std::string::npos)
            << sample << "\n" << run.err;
        // The whole sample must convert with no warning, so the warning above comes from the cut
        // alone.
        const fs::path intact = WriteFile(sample, whole);
        const CliRun wholeRun = Run({"-convert", "-topng", intact.string()});
        EXPECT_EQ(wholeRun.status, 0) << sample;
        EXPECT_EQ(wholeRun.err, "") << sample;
    }
}

// A large greymap cut to a tenth or so of its samples converts with the rows it holds; one whose
// data could not fill a sixteenth of its samples is refused with the byte counts.
TEST_F(CliTest, ALargeGreymapCutShortConvertsUnlessItsDataFallsBelowASixteenth) {
    const vantrel::testing::CutPnmFile grey8({"8-bit", '5', 255, 1000}), grey16({"16-bit", '5', 65535, 1000});
    const struct {
        const vantrel::testing::CutPnmFile& file;
        int percent;
        bool converts;
    } cases[] = {{grey8, 12, true}, {grey16, 8, true}, {grey8, 2, false}, {grey16, 2, false}};
    for (const auto& c : cases) {
        const std::string name = std::string(c.file.Kind().Name) + "-" + std::to_string(c.percent) + ".pgm";
        const fs::path cut = WriteFile(name, c.file.CutAt(c.percent));
        const CliRun run = Run({"-convert", "-topng", cut.string()});
        EXPECT_EQ(run.status, c.converts ? 0 : 1) << name << "\n" << run.err;
        // A converting case warns "cut short" and never "far from the"; a refused case does the
        // reverse.
        EXPECT_EQ(run.err.find("\"" + cut.string() + "\" is cut short") != std::string::npos, c.converts) << run.err;
        EXPECT_EQ(run.err.find("far from the") != std::string::npos, !c.converts) << run.err;
        // replace_extension works on a copy, so cut keeps its .pgm name for the messages above.
        EXPECT_EQ(fs::exists(fs::path(cut).replace_extension(".png")), c.converts) << name;
    }
}

TEST_F(CliTest, BatchNotesAPictureCutShortBesideItsLine) {
    const std::string whole = ReadFile(vantrel::testing::SourceTree() / "resources" / "samples" / "texture.ppm");
    // Keeps half of the sample's bytes.
    const fs::path cut = WriteFile("cut.ppm", whole.substr(0, whole.size() / 2));
    const CliRun run = Run({"-batchconv", "-tobmp", WriteFile("list.txt", "cut.ppm\n").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("OK : " + cut.string() + " -> cut.bmp\n"), std::string::npos) << run.out;
    // The warning must appear once, even though the file is both read and reported in the batch.
    EXPECT_EQ(CountOf(run.err, "is cut short"), 1u) << run.err;
}

TEST_F(CliTest, UnknownScriptCommandIsPassedOverWithAWarning) {
    const fs::path picture = WriteFile("a.ppm", PpmPicture());
    // The unknown command appears twice with an Invert between them. Only one warning may be
    // given, and the PNG must still be written.
    const fs::path script = WriteFile("s.qxs", "Vantrel Script File\r\n\r\n$Qx_Sparkle$==1||\r\n$Qx_Invert$==1||\r\n"
                                               "$Qx_Sparkle$==2||\r\n[Output]\r\nType=4\r\n");
    const CliRun run = Run({"-docmd", picture.string(), script.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(CountOf(run.err, "Unknown script command \"Sparkle\" passed over."), 1u) << run.err;
    EXPECT_EQ(ReadFile(Path("a.png")).substr(1, 3), "PNG");
}

TEST_F(CliTest, APictureGivenAsTheScriptIsRefusedInOneLineAndNothingIsPrintedRaw) {
    const fs::path script = WriteFile("s.qxs", "$Qx_Invert$\r\n");
    // The pixel's three bytes are "$", ESC and "$". Read as a script, the file is expected to give
    // the one-line refusal below.
    const fs::path picture = WriteFile("photo.ppm", std::string("P6\n1 1\n255\n$\x1b$", 14));
    const CliRun swapped = Run({"-docmd", script.string(), picture.string()});
    EXPECT_EQ(swapped.status, 1);
    // The whole error output must be that single line.
    EXPECT_EQ(swapped.err, "Vantrel 5.2: \"" + picture.string() + "\" holds no script line.\n");

    // The command name holds an escape sequence and a bell. The message must show them spelled out
    // as \x1B and \x07, so no raw control byte reaches standard error.
    const fs::path odd = WriteFile("odd.qxs", "$Qx_\x1b[2J\x07$==1||\r\n$Qx_Invert$\r\n");
    const CliRun run = Run({"-docmd", picture.string(), odd.string()});
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Unknown script command \"\\x1B[2J\\x07\" passed over."), std::string::npos) << run.err;
}

TEST_F(CliTest, AScriptFieldThatIsNoNumberFailsTheFileAndWritesNothing) {
    const fs::path picture = WriteFile("a.ppm", std::string("P6\n1 1\n255\n\x01\x02\x03", 14));
    const fs::path script = WriteFile("s.qxs", "$Qx_Resize$==abc||100||0||1.00||8||\r\n[Output]\r\nType=4\r\n");
    const CliRun single = Run({"-docmd", picture.string(), script.string()});
    EXPECT_EQ(single.status, 1);
    EXPECT_NE(single.err.find("Resize, width: 'abc' is not a valid integer value"), std::string::npos) << single.err;
    EXPECT_EQ(single.err.find("1001"), std::string::npos) << single.err;
    EXPECT_FALSE(fs::exists(Path("a.png")));

    const fs::path list = WriteFile("list.txt", picture.string() + "\n");
    const CliRun batch = Run({"-batchscript", script.string(), list.string()});
    EXPECT_EQ(batch.status, 1);
    // In a batch the same failure becomes an Error line in the report, with the reason on standard
    // error and no file written.
    EXPECT_NE(batch.out.find("Error : " + picture.string()), std::string::npos) << batch.out;
    EXPECT_NE(batch.err.find("'abc' is not a valid integer value"), std::string::npos) << batch.err;
    EXPECT_FALSE(fs::exists(Path("a.png")));
}

TEST_F(CliTest, AddingAScriptTwiceListsItTwice) {
    // Both runs succeed, and Shlex.ini in the per-user folder gains one CRLF line each, the
    // duplicate included.
    EXPECT_EQ(Run({"-addqxstocm", "a.qxs"}).status, 0);
    EXPECT_EQ(Run({"-addqxstocm", "a.qxs"}).status, 0);
    EXPECT_EQ(ReadFile(Home() / "Shlex.ini"), "a.qxs\r\na.qxs\r\n");
}

TEST_F(CliTest, ScriptFileTypeRegistersAndUnregisters) {
    const fs::path package = DataHome() / "mime/packages/vantrel-ext-qxs.xml";
    const fs::path entry = DataHome() / "applications/vantrel.qxs.desktop";
    const fs::path desktopProgram = InstallCopy(true);
    ASSERT_EQ(RunCopy({"-regqxs"}).status, 0);
    const std::string desktop = ReadFile(entry);
    EXPECT_NE(ReadFile(package).find("<glob pattern=\"*.qxs\"/>"), std::string::npos);
    EXPECT_NE(desktop.find("Exec=" + desktopProgram.string() + " -openqxs %f\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("Actions=add;\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("Name=Add to Context Menu\n"), std::string::npos) << desktop;
    // Upper-case "-NO" does not unregister: the entry stays exactly as it was written.
    EXPECT_EQ(RunCopy({"-regqxs", "-NO"}).status, 0);
    EXPECT_EQ(ReadFile(entry), desktop);
    // Lower-case "-no", run from the build's own program, removes both files.
    EXPECT_EQ(Run({"-regqxs", "-no"}).status, 0);
    EXPECT_FALSE(fs::exists(package));
    EXPECT_FALSE(fs::exists(entry));
}

TEST_F(CliTest, ScriptContextMenuFollowsTheScriptList) {
    const fs::path actions = DataHome() / "file-manager/actions";
    InstallCopy(true);
    // The script list gets its first entry before -regdll, so the menu built from it names one
    // script action.
    EXPECT_EQ(Run({"-addqxstocm", "/s/first.qxs"}).status, 0);
    ASSERT_EQ(RunCopy({"-regdll"}).status, 0);
    EXPECT_NE(ReadFile(actions / "vantrel-scripts.desktop").find(";vantrel-script-1;\n"), std::string::npos);
    // Adding a script after registration adds a second action file at once, with the path quoted
    // because it holds a space.
    EXPECT_EQ(RunCopy({"-addqxstocm", "/s/my script.qxs"}).status, 0);
    const std::string second = ReadFile(actions / "vantrel-script-2.desktop");
    EXPECT_NE(second.find(" -docmd %f \"/s/my script.qxs\"\n"), std::string::npos) << second;
    EXPECT_EQ(Run({"-regdll", "-no"}).status, 0);
    // Unregistering removes every action file and leaves the folder empty.
    EXPECT_TRUE(fs::is_empty(actions));
}

TEST_F(CliTest, WithoutTheDesktopProgramNothingIsRegistered) {
    InstallCopy(false);
    for (const char* registration : {"-regqxs", "-regdll"}) {
        const CliRun run = RunCopy({registration});
        EXPECT_EQ(run.status, 1) << registration;
        EXPECT_NE(run.err.find("Nothing is registered: the desktop program "), std::string::npos) << run.err;
        // The refusal must be one line ending in a newline.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // No file of any kind may appear under the data folder.
    EXPECT_TRUE(fs::is_empty(DataHome()));
}

}  // namespace
