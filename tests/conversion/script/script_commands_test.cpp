/*
 * Tests the table of script commands and how ExecuteScriptLine runs its lines on a 4 x 3 sample
 * picture. A line names a command between dollar signs and passes its values after ==, separated
 * by ||. The values fill the fields of a PTFuntype, from which the command reads the fields it
 * declares. The tests check each command's effect on known pixels, the forty names and their
 * lookup, the writer's defaults, and disabled, unknown and skipped lines. They also check the
 * error that names the command and field when a number field holds other text.
 */
#include "conversion/script/script_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "conversion/script/script_engine.h"
#include "conversion/script/script_fields.h"
#include "conversion/script/script_line.h"
#include "engine/ops/dib_fixtures.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

using fixtures::Grey;
using fixtures::PixelAt;

// The sample picture: 4 x 3, red 20 + 40 x column, green 30 + 60 x memory row, blue 100.
PixelColor Sample(int32_t row, int32_t col) {
    // Red sits in bits 16 to 23, green in 8 to 15 and blue in the low byte, so Sample(0, 0) is
    // 0x141E64 and Sample(2, 3) is 0x8C9664.
    return (static_cast<PixelColor>(20 + 40 * col) << 16) | (static_cast<PixelColor>(30 + 60 * row) << 8) | 100u;
}

// One expected colour at a row and column of the picture after the command.
struct PixelCheck {
    int32_t row, col;
    PixelColor colour;
};

// A script line, the width and row count the picture must have after it, and pixels to check; an
// empty list checks only the size.
struct CommandCase {
    const char* line;
    int32_t width, rows;
    std::vector<PixelCheck> pixels;
};

TEST(ScriptCommands, EachCommandChangesTheSamplePictureAsItsOperationSays) {
    // Invert turns 0x141E64 into 0xEBE19B, each channel 255 less its value. qx_rgb adds 10, -20
    // and 300 to 0x645A64 at (1, 2), giving 0x6E, 0x46 and blue held at 255. Grayscale at (2, 1)
    // averages 60, 150 and 100 to 103. Rotating by 90 swaps the size to 3 x 4, and resizing by 200
    // doubles it to 8 x 6. Shift 50 brings column 2 to column 0, half the width.
    const CommandCase cases[] = {
        {"$qx_invert$", 4, 3, {{0, 0, 0xEBE19B}}},
        {"$qx_rgb$==10||-20||300||", 4, 3, {{1, 2, 0x6E46FF}}},
        {"$qx_brightness$==255||", 4, 3, {{0, 0, 0xFEFEFE}}},
        {"$qx_contrast$==255||", 4, 3, {{0, 0, 0x000049}}},
        {"$qx_gamma$==1||1||1||2,00||", 4, 3, {{0, 3, 0xBD57A0}}},
        {"$qx_gamma$==1||1||1||0||", 4, 3, {{0, 3, Sample(0, 3)}}},
        {"$qx_grayscale$", 4, 3, {{2, 1, Grey(103)}}},
        {"$qx_saturation$==-255||", 4, 3, {{2, 1, Grey(103)}}},
        {"$qx_bw$==0||", 4, 3, {{2, 3, Grey(255)}, {0, 0, Grey(0)}}},
        {"$qx_colortemperature$==50||", 4, 3, {{0, 0, 0x541E24}}},
        {"$qx_replacecolor$==0||1||1||1||1||6576700||255||", 4, 3, {{1, 1, 0xFF0000}, {1, 2, Sample(1, 2)}}},
        {"$qx_autocontrast$", 4, 3, {{0, 0, 0x000064}, {2, 3, 0xFFFF64}}},
        {"$qx_addmononoise$==100||", 4, 3, {{0, 0, 0x000032}}},
        {"$qx_addcolornoise$==100||", 4, 3, {{0, 0, 0x380032}}},
        {"$qx_addcolornoise$==-100||", 4, 3, {{0, 0, Sample(0, 0)}}},
        {"$qx_flip$", 4, 3, {{0, 0, Sample(0, 3)}}},
        {"$qx_flop$", 4, 3, {{0, 0, Sample(2, 0)}}},
        {"$qx_rotate$==1||1||1||90.00||1||1||0||", 3, 4, {{0, 0, Sample(0, 3)}, {3, 0, Sample(0, 0)}}},
        {"$qx_rotate$==1||1||1||45||1||1||255||", 5, 5, {{0, 0, 0xFF0000}}},
        {"$qx_resize$==200||200||0||1.00||0||0||0||0||", 8, 6, {{1, 1, Sample(0, 0)}, {5, 7, Sample(2, 3)}}},
        {"$qx_resize$==2||2||1||1.00||5||0||0||0||", 2, 2, {}},
        {"$qx_resize$==8||100||1||1.00||1||0||0||1||", 8, 6, {}},
        {"$qx_crop$==1||1||1||0.00||0||", 2, 2, {{1, 0, Sample(1, 1)}, {0, 1, Sample(0, 2)}}},
        {"$qx_crop$==9||9||9||0.00||9||", 2, 2, {}},
        {"$qx_autotrim$", 4, 3, {{0, 0, Sample(0, 0)}}},
        {"$qx_shift$==50||0||", 4, 3, {{0, 0, Sample(0, 2)}}},
        {"$qx_gaussianblur$==0||", 4, 3, {{1, 1, Sample(1, 1)}}},
        {"$qx_splitblur$==1||", 4, 3, {{0, 0, 0x283C64}}},
        {"$qx_sharpen$==1||", 4, 3, {{0, 0, 0x060A64}}},
        {"$qx_sharpenmore$==1||", 4, 3, {{0, 0, 0x000064}}},
        {"$qx_emboss$", 4, 3, {{0, 0, 0x937F7F}, {0, 3, Grey(127)}}},
        {"$qx_mosaic$==2||", 4, 3, {{0, 0, Sample(1, 1)}, {2, 2, Sample(2, 3)}}},
        {"$qx_mosaic$==1||", 4, 3, {{0, 0, Sample(0, 0)}, {2, 3, Sample(2, 3)}}},
        {"$qx_spray$==1||", 4, 3, {{1, 2, Sample(1, 2)}}},
        {"$qx_copyimage$", 4, 3, {{1, 2, Sample(1, 2)}}},
    };
    // Each case paints a fresh picture and starts a fresh run, so no case sees another's effect.
    for (const CommandCase& c : cases) {
        TQxDIB dib;
        fixtures::Paint(dib, 4, 3, Sample);
        PTFuntype params = StartScriptRun("");
        ExecuteScriptLine(dib, c.line, params);
        ASSERT_EQ(dib.Width(), c.width) << c.line;
        ASSERT_EQ(dib.Rows, c.rows) << c.line;
        for (const PixelCheck& p : c.pixels) {
            EXPECT_EQ(PixelAt(dib, p.row, p.col), p.colour) << c.line << " at " << p.row << ", " << p.col;
        }
    }
}

TEST(ScriptCommands, TheTableHoldsTheFortyCommandsOnce) {
    std::set<std::string> names;
    for (const ScriptCommand& command : ScriptCommands()) {
        // Names are compared in lower case, so two that differ only in case count as duplicates.
        EXPECT_TRUE(names.insert(LowerCase(command.name)).second) << command.name;
        // Lookup takes the QX_ prefix and ignores case, and must return the table's own entry.
        EXPECT_EQ(FindScriptCommand("QX_" + UpperCase(command.name)), &command);
        for (const CommandField& field : command.fields) {
            EXPECT_LE(field.minimum, field.maximum) << command.name;
        }
    }
    EXPECT_EQ(names.size(), 40u);
    EXPECT_EQ(FindScriptCommand("Resize"), nullptr);  // the method name carries the prefix
    EXPECT_EQ(FindScriptCommand("Qx_Nothing"), nullptr);
}

TEST(ScriptCommands, TheWriterUsesLowerCaseNamesAndTheDefaults) {
    const ScriptCommand* resize = FindScriptCommand("Qx_Resize");
    ASSERT_NE(resize, nullptr);
    const std::string line = WriteCommandLine(*resize, DefaultCommandParams(*resize));
    // The writer keeps the Qx_ prefix and writes the rest of the name in lower case, then the
    // default 100 as the first value.
    EXPECT_EQ(line.substr(0, 17), "$Qx_resize$==100|");
    PTFuntype read;
    std::string name;
    ParseScriptLine(line, name, read);
    // Reading the written line back gives the default 8 in Int4 and 1 in Flag1, and the parsed
    // name finds Resize again.
    EXPECT_EQ(read.Int4, 8);
    EXPECT_EQ(read.Flag1, 1);
    EXPECT_EQ(FindScriptCommand(name), resize);
}

TEST(ScriptCommands, EveryCommandHasItsOperationAndDisabledLinesDoNothing) {
    for (const ScriptCommand& command : ScriptCommands()) EXPECT_NE(command.run, nullptr) << command.name;
    for (const char* line :
         {"$qx_watermark$", "$qx_imageoverlay$", "$qx_overlaymask$", "$qx_addrect$", "$qx_addborder$",
          "$qx_dropshadow$", "$qx_feather$", "$qx_resizecanvas$", "$qx_contactsheet$"}) {
        TQxDIB dib, before;
        fixtures::Paint(dib, 4, 3, Sample);
        before.MakeCopy(dib, true);
        PTFuntype params = StartScriptRun("");
        // With Enabled false, each of these lines must run without an error and leave every pixel
        // as it was, even though none carries its values.
        params.Enabled = false;
        EXPECT_NO_THROW(ExecuteScriptLine(dib, line, params)) << line;
        EXPECT_TRUE(fixtures::SamePixels(dib, before)) << line;
    }
}

TEST(ScriptCommands, LinesThatNameNoCommandChangeNothingButTheFields) {
    TQxDIB dib;
    fixtures::Paint(dib, 4, 3, Sample);
    PTFuntype params = StartScriptRun("");
    ExecuteScriptLine(dib, "$Qx_unknown$==5||", params);
    ExecuteScriptLine(dib, "no command", params);
    // After "no command" Int1 reads 1; the unknown command's line then sets it to 5, while Int2,
    // which that line leaves out, reads 1.
    EXPECT_EQ(params.Int1, 1);
    ExecuteScriptLine(dib, "$Qx_unknown$==5||", params);
    EXPECT_EQ(params.Int1, 5);
    EXPECT_EQ(params.Int2, 1);
    EXPECT_EQ(PixelAt(dib, 1, 1), Sample(1, 1));
    // The unknown command's values are never checked as numbers, but a known command's are:
    // gamma's abc throws.
    EXPECT_THROW(ExecuteScriptLine(dib, "$Qx_gamma$==1||1||1||abc||", params), EConvertError);
}

// The message of the EConvertError that running the line on the picture raises; empty, and a
// failure of the test, when it raises none.
std::string ConversionError(TQxDIB& dib, const std::string& line) {
    PTFuntype params = StartScriptRun("");
    try {
        ExecuteScriptLine(dib, line, params);
    } catch (const EConvertError& error) {
        return error.what();
    }
    // Reaching here means the line ran without the error; the empty message then also fails the
    // callers' find checks.
    ADD_FAILURE() << line;
    return {};
}

TEST(ScriptCommands, ANumberFieldHoldingAnythingElseFailsItsCommand) {
    struct Case {
        const char* line;
        const char* named;  // in the error
    };
    // Each message names the command and the field's meaning and quotes the text; 1e2 fails as an
    // RGB value, and IF's zero fails too.
    for (const Case& c : {Case{"$Qx_Resize$==abc||100||0||1.00||8||", "Resize, width: 'abc'"},
                          Case{"$Qx_Resize$==50||50||0||1.00||8||0||0||x||", "keep the aspect ratio: 'x'"},
                          Case{"$Qx_Brightness$==||", "Brightness"},
                          Case{"$Qx_RGB$==10||1e2||0||", "'1e2'"},
                          Case{"$Qx_IF$==0||zero||", "IF"},
                          Case{"$Qx_Gamma$==1||1||1||x||", "Gamma, gamma: 'x' is not a valid floating point value"},
                          Case{"$Qx_Rotate$==0||0||0||ninety||0||0||0||",
                               "Rotate, angle (degrees): 'ninety' is not a valid floating point value"}}) {
        TQxDIB dib;
        fixtures::Paint(dib, 4, 3, Sample);
        const std::string error = ConversionError(dib, c.line);
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        // A failed line leaves the picture's pixels and width as they were.
        EXPECT_EQ(PixelAt(dib, 1, 1), Sample(1, 1)) << c.line;
        EXPECT_EQ(dib.Width(), 4) << c.line;
    }
    // Text and unused fields hold anything.
    TQxDIB dib;
    fixtures::Paint(dib, 4, 3, Sample);
    PTFuntype params = StartScriptRun("");
    EXPECT_NO_THROW(ExecuteScriptLine(dib, "$Qx_Brightness$==0||any||thing||1.00||", params));
}

// The line of the command with its default values, the value at position index of the field
// replaced by "big" (for a text, its comma-separated value of that index).
std::string LineWithBigValue(const ScriptCommand& command, ScriptField field, size_t index) {
    const PTFuntype params = DefaultCommandParams(command);
    // The line opens with the command's name and then carries every script-line field in order,
    // each followed by ||.
    std::string line = "$Qx_" + std::string(command.name) + "$==";
    for (const ScriptField lineField : kScriptLineFields) {
        std::string text = ScriptFieldText(params, lineField);
        if (lineField == field) {
            size_t start = 0;
            // Each pass moves start past one more comma: for "a,b,c" and index 1, start ends at 2
            // and end at 3, giving "a,big,c".
            for (size_t i = 0; i < index; ++i) start = text.find(',', start) + 1;
            const size_t end = text.find(',', start);
            // With no later comma, the value ran to the end of the text.
            text = text.substr(0, start) + "big" + (end == std::string::npos ? "" : text.substr(end));
        }
        line += text + "||";
    }
    return line;
}

TEST(ScriptCommands, EveryNumberACommandReadsNamesTheCommandAndTheField) {
    struct Case {
        std::string line;
        std::string named;  // the message
    };
    std::vector<Case> cases;
    for (const ScriptCommand& command : ScriptCommands()) {
        for (const CommandField& field : command.fields) {
            const std::string prefix = std::string(command.name) + ", " + std::string(field.meaning);
            // Text fields take any value, so only the others get a case here; the font text's
            // numbers are added below.
            if (field.field != ScriptField::Text1 && field.field != ScriptField::Text2) {
                cases.push_back({LineWithBigValue(command, field.field, 0), prefix + ": 'big' is not a valid"});
            }
        }
    }
    // The font text's numbers follow its text and face name.
    const ScriptCommand& watermark = *FindScriptCommand("Qx_WaterMark");
    // The indices count commas in the font text, which opens with the text and the face name.
    // Index 2 is the size, 3 the opacity, 8 offset y, 14 shadow opacity and 27 stroke opacity, the
    // places 24, 80, 4, 50 and 70 hold in the font-text test's expected line.
    for (const auto& [index, value] : {std::pair<size_t, const char*>{2, "size"}, {3, "opacity"}, {8, "offset y"},
                                       {14, "shadow opacity"}, {27, "stroke opacity"}}) {
        cases.push_back({LineWithBigValue(watermark, ScriptField::Text1, index),
                         std::string("WaterMark, font text, ") + value + ": 'big' is not a valid integer value"});
    }
    // A floor on the count, so a table or field list that yields too few cases fails here rather
    // than passing on little.
    ASSERT_GT(cases.size(), 90u);
    for (const Case& c : cases) {
        TQxDIB dib;
        fixtures::Paint(dib, 4, 3, Sample);
        const std::string error = ConversionError(dib, c.line);
        // Position 0 means the message opens with the command and field, not just contains them.
        EXPECT_EQ(error.find(c.named), 0u) << error;
    }
}

TEST(ScriptCommands, ALineThatDoesNotRunHasItsFieldsUnchecked) {
    TQxDIB dib;
    fixtures::Paint(dib, 4, 3, Sample);
    PTFuntype params = StartScriptRun("");
    ExecuteScriptLine(dib, "$qx_if$==0||0||1||1||1||1||1||1||999||", params);  // width = 999: false
    // Lines inside the false IF are not run, and their numbers are not parsed, so the bad angle
    // and width raise nothing.
    EXPECT_NO_THROW(ExecuteScriptLine(dib, "$Qx_Rotate$==0||0||0||ninety||0||0||0||", params));
    EXPECT_NO_THROW(ExecuteScriptLine(dib, "$Qx_Resize$==abc||100||0||1.00||8||", params));
    ExecuteScriptLine(dib, "$qx_endif$", params);
    EXPECT_EQ(dib.Width(), 4);
    EXPECT_EQ(PixelAt(dib, 1, 1), Sample(1, 1));
    // After qx_endif the same line runs, and now its bad angle throws.
    EXPECT_THROW(ExecuteScriptLine(dib, "$Qx_Rotate$==0||0||0||ninety||0||0||0||", params), EConvertError);
}

}  // namespace
}  // namespace vantrel
