/*
 * Tests the text form of a font for watermark lines. FormatQxFont writes the font's values as one
 * comma-separated line, ParseQxFont reads it back, and UnescapeFontText restores the commas and
 * separators the text escapes. The round trip also passes through a whole script line.
 */
#include "conversion/script/qx_font_text.h"

#include <gtest/gtest.h>

#include "conversion/script/script_line.h"
#include "platform/errors.h"

namespace vantrel {
namespace {

TQXFont SampleFont() {
    TQXFont font;
    // The text holds a comma, the script-line separator || and ampersands, the characters the
    // escaping has to handle.
    font.Text = "a,b||c &file&";
    font.FontName = "Arial";
    font.Size = 24;
    font.Alpha = 80;
    font.Color = 0x0000FF;
    font.BackColor = 0xFFFFFF;
    font.Position = 9;
    font.OffsetX = -3;
    font.OffsetY = 4;
    font.Quality = 1;
    font.ShadowColor = 0x808080;
    font.ShadowBlur = 2;
    font.ShadowOffsetX = 5;
    font.ShadowOffsetY = 6;
    font.ShadowAlpha = 50;
    font.Bold = 1;
    font.Transparent = 1;
    font.Shadow = 1;
    font.RandomY = 1;
    font.Path = 1;
    font.PathColor = 0x00FF00;
    font.PathSize = 3;
    font.PathAlpha = 70;
    return font;
}

TEST(QxFontText, WritesTwentyEightValuesWithTheTextEscaped) {
    // Commas become #44 and each | becomes #124 while & stays; colours print in decimal, e.g.
    // 0x00FF00 as 65280, and members SampleFont leaves unset print as 0.
    EXPECT_EQ(
        FormatQxFont(SampleFont()),
        "a#44b#124#124c &file&,Arial,24,80,255,16777215,9,-3,4,1,8421504,2,5,6,50,0,1,0,0,1,0,1,0,1,1,65280,3,70");
}

TEST(QxFontText, ReadsBackUnchangedAndSurvivesAScriptLine) {
    PTFuntype params;
    params.Text1 = FormatQxFont(SampleFont());
    PTFuntype read;
    std::string name;
    // The escaped text must pass through a script line, whose fields are split on ||, and come
    // back whole.
    ParseScriptLine(FormatScriptLine("watermark", params), name, read);
    TQXFont font;
    ParseQxFont(read.Text1, font);
    EXPECT_EQ(FormatQxFont(font), FormatQxFont(SampleFont()));
    EXPECT_EQ(font.Text, "a,b||c &file&");
}

TEST(QxFontText, MissingTrailingValuesReadAsOne) {
    TQXFont font;
    // Every field past the twentieth value reads 1, down to PathAlpha, while fields among the
    // twenty keep the 0 given.
    ParseQxFont("t,Arial,10,20,0,0,5,0,0,0,0,0,0,0,0,0,0,0,0,0", font);  // 20 values
    EXPECT_EQ(font.Size, 10);
    EXPECT_EQ(font.Italic, 1);
    EXPECT_EQ(font.RandomX, 1);
    EXPECT_EQ(font.PathColor, 1u);
    EXPECT_EQ(font.PathAlpha, 1);
    EXPECT_EQ(font.Transparent, 0);
}

TEST(QxFontText, AValueThatIsNoIntegerIsAConversionError) {
    TQXFont font;
    // An empty value and a word both fail as integers.
    EXPECT_THROW(ParseQxFont("t,Arial,10,,0", font), EConvertError);
    EXPECT_THROW(ParseQxFont("t,Arial,big", font), EConvertError);
}

TEST(QxFontText, UnescapesTheSeparatorBeforeTheComma) {
    // Only the pair #124#124 stands for the separator ||, so a lone #124 is left as it is, as the
    // second case shows.
    EXPECT_EQ(UnescapeFontText("#124#124#44x#44"), "||,x,");
    EXPECT_EQ(UnescapeFontText("#124#44"), "#124,");
}

}  // namespace
}  // namespace vantrel
