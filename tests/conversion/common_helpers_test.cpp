/*
 * Checks small conversion helpers: colour value conversions, centring a rectangle, filename token
 * expansion, short text formatting, image extension lists and the mapping from locale to language
 * file. A fixture with a temporary user folder covers reading a script's output type, the chosen
 * language and file size texts.
 */
#include "conversion/common_helpers.h"

#include <gtest/gtest.h>

#include "user_folder_fixture.h"

namespace vantrel {
namespace {

TEST(CommonHelpers, ColourConversions) {
    // The colour value keeps red in its low byte, so 0x0000FF prints as FF0000 and 0x123456 as
    // 563412.
    EXPECT_EQ(ColorToHtmlHex(0x0000FF), "FF0000");
    EXPECT_EQ(ColorToHtmlHex(0x123456), "563412");
    EXPECT_EQ(ColorToRGB(0x123456), (TBgrTriple{0x12, 0x34, 0x56}));
    EXPECT_EQ(RGBToColor(TBgrTriple{0x12, 0x34, 0x56}), 0x123456u);
}

TEST(CommonHelpers, CenterRect) {
    // The inner rect is placed at the outer centre minus half its own size, with halves truncated.
    // The centre is (60, 35), and 21 / 2 = 10 and 11 / 2 = 5 give a top-left of (50, 30).
    EXPECT_EQ(CenterRect(Rect(10, 10, 110, 60), Rect(0, 0, 21, 11)), Rect(50, 30, 71, 41));
}

TEST(CommonHelpers, ExpandTextTokensMatchesAnyCaseAndReplacesAsWritten) {
    // Tokens match in any case. &file& gives the name without its last extension, and &ext& gives
    // that extension without the dot.
    EXPECT_EQ(ExpandTextTokens("&FILE& &ext&", 0, 0, "/p/a.b.jpg"), "a.b jpg");
    // &path& gives the folder with its trailing slash. With 30 and 40 passed in that order, the
    // width token gives 40 and the height token 30.
    EXPECT_EQ(ExpandTextTokens("&path&&imageWidth&x&imageheight&", 30, 40, "/p/q/a.png"), "/p/q/40x30");
    EXPECT_EQ(ExpandTextTokens("no tokens & here", 1, 1, "a.png"), "no tokens & here");
    // With an empty file name, &ext& is left as written, like an unknown token.
    EXPECT_EQ(ExpandTextTokens("&ext& &other&", 1, 1, ""), "&ext& &other&");
    const std::string stamped = ExpandTextTokens("&date& &time&", 1, 1, "");
    // 19 characters with '-' at index 4 and ':' at index 13, matching a year-month-day date, a
    // space and an hours:minutes:seconds time.
    ASSERT_EQ(stamped.size(), 19u);
    EXPECT_EQ(stamped[4], '-');
    EXPECT_EQ(stamped[13], ':');
}

TEST(CommonHelpers, SmallTexts) {
    EXPECT_EQ(FormatKiloBytes(1536), "1.51");
    EXPECT_EQ(FormatKiloBytes(1029), "1.5");
    EXPECT_EQ(FormatCommandKey("Resize"), "$Qx_Resize$");
    EXPECT_EQ(StripCommandPrefix("Qx_Resize"), "Resize");
    EXPECT_EQ(StripCommandPrefix("Qx"), "");
    EXPECT_EQ(ExtractExtNoDot("/a.b/c.JPG"), "JPG");
    EXPECT_EQ(ExtractExtNoDot("/a.b/c"), "");
    EXPECT_EQ(ResultCodeText(4), "Skip");
    EXPECT_EQ(ResultCodeText(5), "Error");
    EXPECT_EQ(ResultCodeText(3), "OK");
    EXPECT_EQ(MaxOf4(1, 9, -3, 4), 9);
    EXPECT_EQ(MinOf4(1, 9, -3, 4), -3);
    // Digits, the decimal point and backspace count as numeric keys.
    EXPECT_TRUE(IsNumericKey('7') && IsNumericKey('.') && IsNumericKey('\b'));
    EXPECT_FALSE(IsNumericKey('a') || IsNumericKey('-'));
}

TEST(CommonHelpers, ExtensionListsMatchWholeEntriesOnly) {
    EXPECT_TRUE(IsImageExtension(".jpg"));
    EXPECT_TRUE(IsImageExtension(".TIFF"));
    EXPECT_TRUE(IsImageExtension(".icb"));
    EXPECT_TRUE(IsImageExtension(".cel"));
    // Entries match whole and ignore case, so a prefix such as ".jp" or a bare dot fails.
    EXPECT_FALSE(IsImageExtension(".jp"));
    EXPECT_FALSE(IsImageExtension("."));
    EXPECT_FALSE(IsImageExtension(""));
    EXPECT_EQ(KeepWritableExt("/in/a.PNG", "/out/a.png"), "/out/a.png");
    // An extension outside the kept list, such as .jpeg or .pn here, is replaced by .bmp, and a
    // name without one gets .bmp. A .PNG input keeps the output name.
    EXPECT_EQ(KeepWritableExt("/in/a.jpeg", "/out/a.jpeg"), "/out/a.bmp");
    EXPECT_EQ(KeepWritableExt("/in/a.pn", "/out/a.pn"), "/out/a.bmp");
    EXPECT_EQ(KeepWritableExt("/in/a", "/out/a"), "/out/a.bmp");
}

TEST(CommonHelpers, LanguageFileForLocale) {
    EXPECT_EQ(LanguageFileForLocale("zh_HK.UTF-8"), "Chinese BIG5.ini");
    EXPECT_EQ(LanguageFileForLocale("zh_TW"), "Chinese BIG5.ini");
    EXPECT_EQ(LanguageFileForLocale("zh_CN.GB2312"), "Chinese GB.ini");
    // Hong Kong and Taiwan locales give the BIG5 file and mainland China the GB file. Other
    // locales and the empty string give English.ini.
    EXPECT_EQ(LanguageFileForLocale("de_DE@euro"), "English.ini");
    EXPECT_EQ(LanguageFileForLocale(""), "English.ini");
}

using SettingsHelpersTest = testing::UserFolderTest;

TEST_F(SettingsHelpersTest, ScriptOutputTypeNamesAndChosenLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"[Other]\nx=1", "Unknow"}, {"[Output]\nType=0", "Same as original"}, {"[Output]\nType=2", "JPG"},
        {"[Output]\nType=11", "WBMP"}, {"[Output]\nType=12", ""}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(GetScriptOutputTypeName(WriteFile("s.qxs", text).string()), expected) << text;
    setenv("LC_ALL", "zh_HK.UTF-8", 1);
    EXPECT_EQ(GetLanguageFileName(), "Chinese BIG5.ini");
    // LC_ALL is cleared again before the settings file is written, so the next answer comes from
    // CurLanguage in the user folder's vantrel.ini.
    unsetenv("LC_ALL");
    WriteFile("vantrel.ini", "[Main]\nCurLanguage=Deutsch.ini\n");
    EXPECT_EQ(GetLanguageFileName(), "Deutsch.ini");
}

TEST_F(SettingsHelpersTest, FileSizeText) {
    const auto file = WriteFile("f.bin", std::string(1024, 'x'));
    EXPECT_EQ(GetFileSizeText(file.string(), false), "1024");
    EXPECT_EQ(GetFileSizeText(file.string(), true), "2");
    // A path that does not exist and a folder both give an empty text.
    EXPECT_EQ(GetFileSizeText((Folder() / "none").string(), false), "");
    EXPECT_EQ(GetFileSizeText(Folder().string(), false), "");
}

}  // namespace
}  // namespace vantrel
