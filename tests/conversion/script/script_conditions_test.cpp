/*
 * Runs script condition lines one at a time through ExecuteScriptLine, threading a single
 * PTFuntype record from StartScriptRun so that its Enabled flag and IfDepth carry from line to
 * line. A branch shows it ran when Invert turns a grey pixel from 100 to 155. The cases cover each
 * subject and operator against the image size and the source file's name, path, size, date and
 * time. They also cover how unbalanced Else and Endif lines move the depth, and that RunScriptFile
 * starts every file from a fresh record.
 */
#include "conversion/script/script_conditions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "conversion/script/script_engine.h"
#include "engine/ops/dib_fixtures.h"
#include "platform/errors.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using fixtures::Grey;
using fixtures::PixelAt;

// Runs the lines on a grey picture and answers the grey level afterwards (each run Invert
// turns 100 into 155 and back).
int GreyAfterScript(int32_t width, int32_t rows, const std::vector<std::string>& lines,
                    const std::string& sourceFile = "/pictures/Holiday.JPG") {
    TQxDIB dib;
    fixtures::Fill(dib, width, rows, Grey(100));
    // The source name given here is what the text, path, extension and file-size subjects are
    // compared against.
    PTFuntype params = StartScriptRun(sourceFile);
    for (const std::string& line : lines) ExecuteScriptLine(dib, line, params);
    // A grey pixel has equal channels, so its low byte alone tells 100 from 155.
    return static_cast<int>(PixelAt(dib, 0, 0) & 0xFF);
}

// Invert maps 100 to 255 - 100 = 155.
constexpr int kInverted = 155;

TEST(ScriptConditions, IfOnImageWidthTakesTheRightBranch) {
    // After "==" the first value picks the subject and the second the operator, the last filled
    // value is compared, and the values between are 1; here 1024 passes against 800 and 640 does
    // not.
    const std::vector<std::string> script = {"$qx_if$==0||3||1||1||1||1||1||1||800||",
                                             "$qx_invert$",
                                             "$qx_else$",
                                             "$qx_grayscale$",
                                             "$qx_rgb$==1||1||1||",
                                             "$qx_endif$"};
    // The width 1024 takes the IF branch, so only Invert runs and the Else lines are skipped.
    EXPECT_EQ(GreyAfterScript(1024, 2, script), kInverted);
    EXPECT_EQ(GreyAfterScript(640, 2, script), 100);  // grayscale keeps 99, then +1
}

TEST(ScriptConditions, Subjects) {
    // The IF line and the picture size for one case; runs says whether the Invert after it should
    // take effect.
    struct Case {
        const char* ifLine;
        int32_t width, rows;
        bool runs;
    };
    // Bracketed tokens stand for the picture's own sizes: the first case compares width 30 with
    // height 20, and swapping the sizes makes the same test fail.
    const Case cases[] = {
        {"$qx_if$==0||3||1||1||1||1||1||1||[ImageHeight]||", 30, 20, true},   // landscape test
        {"$qx_if$==0||3||1||1||1||1||1||1||[imageheight]||", 20, 30, false},  // tokens match in any case
        {"$qx_if$==1||0||1||1||1||1||1||1||[ImageWidth]||", 20, 20, true},
        {"$qx_if$==1||4||1||1||1||1||1||1||21||", 30, 20, false},
        {"$qx_if$==0||5||1||1||1||1||1||1||30||", 30, 20, false},    // numbers never contain
        {"$qx_if$==0||6||1||1||1||1||1||1||30||", 30, 20, false},    // unknown operator
        {"$qx_if$==0||2||1||1||1||1||1||1||junk||", 30, 20, false},  // not a number: 0
        {"$qx_if$==3||5||1||1||1||1||1||1||HOLI||", 2, 2, true},     // text contains, any case
        {"$qx_if$==3||0||1||1||1||1||1||1||holiday.jpg||", 2, 2, true},
        {"$qx_if$==3||1||1||1||1||1||1||1||holiday.jpgz||", 2, 2, true},  // a prefix sorts first
        {"$qx_if$==3||5||1||1||1||1||1||1||||", 2, 2, false},             // empty B is never contained
        {"$qx_if$==3||0||1||1||1||1||1||1||[FileName]||", 2, 2, false},   // no tokens for texts
        {"$qx_if$==4||0||1||1||1||1||1||1||/pictures/||", 2, 2, true},
        {"$qx_if$==5||0||1||1||1||1||1||1||jpg||", 2, 2, true},
        {"$qx_if$==2||0||1||1||1||1||1||1||0||", 2, 2, true},  // a missing file's size reads as 0
        {"$qx_if$==6||5||1||1||1||1||1||1||-||", 2, 2, true},  // yyyy-mm-dd
        {"$qx_if$==7||5||1||1||1||1||1||1||:||", 2, 2, true},  // hh:mm:ss
    };
    // Each case is an IF followed by Invert with no Endif, so only the condition decides whether
    // the pixel changes.
    for (const Case& c : cases) {
        EXPECT_EQ(GreyAfterScript(c.width, c.rows, {c.ifLine, "$qx_invert$"}), c.runs ? kInverted : 100) << c.ifLine;
    }
}

TEST(ScriptConditions, FileSizeOfTheSource) {
    const testing::TempFolder folder;
    const std::filesystem::path file = folder / "size.bin";
    // A file of exactly 1500 bytes, whose path becomes the source file of the run.
    std::ofstream(file, std::ios::binary) << std::string(1500, 'x');
    // Subject 2 reads the 1500-byte size, which passes against 1024 with operator 3, so Invert
    // runs.
    EXPECT_EQ(GreyAfterScript(2, 2, {"$qx_if$==2||3||1||1||1||1||1||1||1024||", "$qx_invert$"}, file.string()),
              kInverted);
    // With [FileSize] as the compared value on a 2-pixel-wide picture, the condition fails and the
    // pixel stays 100.
    EXPECT_EQ(GreyAfterScript(2, 2, {"$qx_if$==0||0||1||1||1||1||1||1||[FileSize]||", "$qx_invert$"}, file.string()),
              100);
}

TEST(ScriptConditions, DepthAndNesting) {
    PTFuntype params = StartScriptRun("");
    TQxDIB dib;
    fixtures::Fill(dib, 2, 2, Grey(100));
    ExecuteScriptLine(dib, "$qx_else$", params);  // no open IF: nothing
    EXPECT_TRUE(params.Enabled);
    ExecuteScriptLine(dib, "$qx_if$==8||0||", params);  // unknown subject: Enabled stays, depth counts
    EXPECT_TRUE(params.Enabled);
    EXPECT_EQ(params.IfDepth, 1);
    ExecuteScriptLine(dib, "$qx_endif$", params);
    // Two Endifs after one IF leave the depth at -1, since the count goes below zero unchecked,
    // while Enabled stays true.
    ExecuteScriptLine(dib, "$qx_endif$", params);
    EXPECT_EQ(params.IfDepth, -1);
    EXPECT_TRUE(params.Enabled);

    // IF A, IF B, Endif, X, Endif: X runs whatever A is.
    const std::vector<std::string> nested = {"$qx_if$==0||0||1||1||1||1||1||1||999||",
                                             "$qx_if$==0||0||1||1||1||1||1||1||2||", "$qx_endif$", "$qx_invert$",
                                             "$qx_endif$"};
    // The outer IF (2 equals 999) fails and the inner one (2 equals 2) holds, yet Invert after the
    // first Endif still runs, so an Endif re-enables lines rather than restoring the outer
    // condition.
    EXPECT_EQ(GreyAfterScript(2, 2, nested), kInverted);
}

TEST(ScriptConditions, DisabledCommandsStillSetTheirFields) {
    PTFuntype params = StartScriptRun("");
    TQxDIB dib;
    fixtures::Fill(dib, 2, 2, Grey(100));
    // Width 2 does not equal 5, so the lines after this one are disabled.
    ExecuteScriptLine(dib, "$qx_if$==0||0||1||1||1||1||1||1||5||", params);
    // The disabled rgb line leaves the pixel alone but still parses its values into the record.
    ExecuteScriptLine(dib, "$qx_rgb$==7||8||9||", params);
    EXPECT_EQ(PixelAt(dib, 0, 0), Grey(100));
    EXPECT_EQ(params.Int1, 7);
    EXPECT_EQ(params.Int3, 9);
}

TEST(ScriptEngine, RunsAScriptFileWithAFreshRecord) {
    const testing::TempFolder folder;
    const std::filesystem::path script = folder / "run.qxs";
    // A script file is a header line, one command per line, and an [Output] section after a blank
    // line.
    std::ofstream(script, std::ios::binary) << "Vantrel Script File\r\n"
                                               "$qx_if$==0||2||1||1||1||1||1||1||700||\r\n"
                                               "$qx_resize$==50||50||0||1.00||0||0||0||1||\r\n"
                                               "$qx_rotate$==1||1||1||90.00||1||1||0||\r\n"
                                               "\r\n[Output]\r\nType=2\r\n";
    TQxDIB dib;
    fixtures::Fill(dib, 640, 100, Grey(100));
    // The IF holds for 640 against 700, and 640 by 100 comes out 50 by 320: the resize halves both
    // sides and the quarter turn swaps them.
    RunScriptFile(dib, script, "/pictures/a.jpg");
    EXPECT_EQ(dib.Width(), 50);
    EXPECT_EQ(dib.Rows, 320);
    // Width 1024 fails the same IF, so resize and rotate are skipped, even though the previous run
    // ended inside an unclosed IF.
    fixtures::Fill(dib, 1024, 100, Grey(100));
    RunScriptFile(dib, script, "/pictures/a.jpg");  // the IF of the last run left nothing behind
    EXPECT_EQ(dib.Width(), 1024);
    std::filesystem::remove(script);
    // Once the script file is gone, RunScriptFile throws EFOpenError instead of running nothing.
    EXPECT_THROW(RunScriptFile(dib, script, "/pictures/a.jpg"), EFOpenError);
}

}  // namespace
}  // namespace vantrel
