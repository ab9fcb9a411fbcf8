/*
 * Tests FormatScriptLine and ParseScriptLine, which write and read a PTFuntype record as
 * "$Qx_name$==" followed by sixteen values, each ended by "||", in a fixed field order. Writing
 * keeps reals at two decimals with a point and writes colours as signed 32-bit numbers. Parsing
 * resets every field to 1 before filling those given, converts each value by its field's kind, and
 * returns whether the line holds a dollar sign.
 */
#include "conversion/script/script_line.h"

#include <gtest/gtest.h>

#include <clocale>

#include "platform/errors.h"

namespace vantrel {
namespace {

PTFuntype SampleParams() {
    PTFuntype params;
    params.Int1 = 50;
    params.Int2 = -2;
    params.Int3 = 1;
    params.Real1 = 1.5;
    params.Int4 = 5;
    // 0x00FF8040 is written as 16744512.
    params.Color1 = 0x00FF8040;
    // As a signed 32-bit value, 0xFF000005 is -16777211.
    params.Color2 = 0xFF000005;  // a system colour: written as a negative value
    params.Flag1 = 1;
    params.Text1 = "C:/pictures/logo.png";
    params.Text2 = "second";
    params.Flag3 = 1;
    params.Int5 = 7;
    params.Int6 = 8;
    params.Int7 = 1;
    return params;
}

// The key gains the "Qx_" prefix, Real1 1.5 is written as "1.50", and fields not set in
// SampleParams appear as 0.
TEST(ScriptLine, WritesTheKeyAndSixteenValuesInLineOrder) {
    EXPECT_EQ(
        FormatScriptLine("resize", SampleParams()),
        "$Qx_resize$==50||-2||1||1.50||5||16744512||-16777211||1||C:/pictures/logo.png||second||0||1||7||8||0||1||");
}

TEST(ScriptLine, ReadsBackWhatItWrites) {
    const PTFuntype written = SampleParams();
    PTFuntype read;
    std::string name;
    ASSERT_TRUE(ParseScriptLine(FormatScriptLine("resize", written), name, read));
    // The parsed name keeps the prefix but drops the dollar signs.
    EXPECT_EQ(name, "Qx_resize");
    EXPECT_EQ(FormatScriptLine("resize", read), FormatScriptLine("resize", written));
}

TEST(ScriptLine, RealsUseThePointWhateverTheLocaleAndReadEitherSeparator) {
    // A locale with a decimal comma must not change what is written.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) std::setlocale(LC_ALL, "C");
    PTFuntype params;
    params.Real1 = -12.345;
    // At two decimals, -12.345 is written as -12.35.
    EXPECT_NE(FormatScriptLine("gamma", params).find("||-12.35||"), std::string::npos);
    std::string name;
    // A comma is accepted as the decimal separator when reading.
    ParseScriptLine("$Qx_gamma$==1||1||1||2,25||", name, params);
    EXPECT_DOUBLE_EQ(params.Real1, 2.25);
    ParseScriptLine("$Qx_gamma$==1||1||1||0.5||", name, params);
    EXPECT_DOUBLE_EQ(params.Real1, 0.5);
    // The locale is reset so that later tests are unaffected.
    std::setlocale(LC_ALL, "C");
}

TEST(ScriptLine, MissingValuesReadAsOne) {
    PTFuntype params = SampleParams();
    std::string name;
    // Without "==" every field returns to 1, even those SampleParams set.
    EXPECT_TRUE(ParseScriptLine("$Qx_invert$", name, params));
    EXPECT_EQ(name, "Qx_invert");
    EXPECT_EQ(FormatScriptLine("x", params), "$Qx_x$==1||1||1||1.00||1||1||1||1||1||1||1||1||1||1||1||1||");

    // The three given values fill Int1 to Int3, and the rest become 1 again rather than keeping
    // the earlier values.
    ParseScriptLine("$Qx_rgb$==10||20||30||", name, params);
    EXPECT_EQ(FormatScriptLine("x", params), "$Qx_x$==10||20||30||1.00||1||1||1||1||1||1||1||1||1||1||1||1||");
}

TEST(ScriptLine, TextAfterTheLastSeparatorJoinsTheFirstAddedValue) {
    PTFuntype params;
    std::string name;
    // The "7" has no closing "||", so it is joined to the first added "1", giving 71 in Int2,
    // while Int3 gets a plain added 1.
    ParseScriptLine("$Qx_x$==5||7", name, params);
    EXPECT_EQ(params.Int1, 5);
    EXPECT_EQ(params.Int2, 71);
    EXPECT_EQ(params.Int3, 1);
}

TEST(ScriptLine, LinesWithoutDollarOrNameStillSetTheFields) {
    struct Case {
        const char* line;
        bool hasDollar;
        const char* name;
        int32_t int1;
    };
    const Case cases[] = {
        {"", false, "", 1},
        {"5||", false, "", 1},  // no "$==": no field text
        {"[Output]", false, "", 1},
        {"$no second dollar==5||", true, "", 1},
        {"$Qx_nothing$==5||", true, "Qx_nothing", 5},
    };
    for (const Case& c : cases) {
        PTFuntype params;
        // Int2 starts at 99 to show that it returns to 1 in every case, even those without field
        // text.
        params.Int2 = 99;
        // The name starts as "stale" to show it is always overwritten, and is empty when no second
        // dollar closes it.
        std::string name = "stale";
        EXPECT_EQ(ParseScriptLine(c.line, name, params), c.hasDollar) << c.line;
        EXPECT_EQ(name, c.name) << c.line;
        EXPECT_EQ(params.Int1, c.int1) << c.line;
        EXPECT_EQ(params.Int2, 1) << c.line;
    }
}

TEST(ScriptLine, FieldValuesConvertByKind) {
    PTFuntype params;
    std::string name;
    // Spaces around 12 are dropped, 300 in an 8-bit flag keeps 300 - 256 = 44, and "extra" after
    // the sixteenth value is ignored.
    ParseScriptLine("$Qx_x$==abc||2147483648|| 12 ||3||4||5||6||258||a,b||||300||1||1||1||1||513||extra||", name,
                    params);
    EXPECT_EQ(params.Int1, 0);  // not an integer
    EXPECT_EQ(params.Int2, 0);  // beyond 32 bits
    EXPECT_EQ(params.Int3, 12);
    EXPECT_EQ(params.Flag1, 2);  // low 8 bits
    EXPECT_EQ(params.Text1, "a,b");
    EXPECT_EQ(params.Text2, "");
    EXPECT_EQ(params.Flag2, 44);
    // The 513 in the sixteenth slot reads back as 1, its low 8 bits.
    EXPECT_EQ(params.Int7, 1);
}

TEST(ScriptLine, ARealThatIsNoNumberReadsAsZero) {
    // Whether a command may run with it is the engine's to decide, for the lines that run.
    for (const char* line : {"$Qx_gamma$==1||1||1||x||", "$Qx_gamma$==1||1||1||||", "$Qx_gamma$==1||1||1||1e999||",
                             "$Qx_gamma$==1||1||1||nan||"}) {
        PTFuntype params;
        params.Real1 = 7;
        std::string name;
        EXPECT_TRUE(ParseScriptLine(line, name, params)) << line;
        EXPECT_EQ(params.Real1, 0.0) << line;
    }
}

TEST(ScriptLine, ATextValueHoldingTheSeparatorSplitsTheLine) {
    PTFuntype params;
    std::string name;
    // A text value cannot hold "||": "a" and "b" become two texts and the next value, 0, moves on
    // into Flag2.
    ParseScriptLine("$Qx_x$==1||1||1||1||1||1||1||1||a||b||0||", name, params);
    EXPECT_EQ(params.Text1, "a");
    EXPECT_EQ(params.Text2, "b");
    EXPECT_EQ(params.Flag2, 0);
}

}  // namespace
}  // namespace vantrel
