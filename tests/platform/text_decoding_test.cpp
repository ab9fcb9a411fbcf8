#include "platform/text_decoding.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "platform/string_list.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

TEST(TextDecoding, TextThatIsNotUtf8ReadsInTheCodePage) {
    struct Case {
        const char* bytes;
        TLegacyCodePage codePage;
        const char* utf8;
    };
    using enum TLegacyCodePage;
    for (const Case& c : {
             Case{"Caf\xC3\xA9 \xE2\x82\xAC", Windows1252, "Caf\u00E9 \u20AC"},  // UTF-8 stays
             Case{"\xEF\xBB\xBF" "Caf\xC3\xA9", Windows1252, "Caf\u00E9"},          // the mark goes
             Case{"Caf\xE9 \x80 \x81", Windows1252, "Caf\u00E9 \u20AC \uFFFD"},
             Case{"\xC3\xA9\xE9", Windows1252, "\u00C3\u00A9\u00E9"},  // one stray byte: all of it
             Case{"\xD6\xD0\xCE\xC4", Gbk, "\u4E2D\u6587"},
             Case{"\xD6\xD0\xFF\xCE\xC4", Gbk, "\u4E2D\uFFFD\u6587"},
             Case{"\xD6", Gbk, "\uFFFD"},  // cut short
             Case{"\xA4\xA4\xA4\xE5", Big5, "\u4E2D\u6587"},
             // GBK bytes that are also well-formed UTF-8 ("\u037C\u01AC") read as GBK; UTF-8 with
             // Chinese, or whose code-page reading is not Chinese only, stays UTF-8.
             Case{"\xCD\xBC\xC6\xAC.jpg", Gbk, "\u56FE\u7247.jpg"},
             Case{"\xE5\x9B\xBE\xE7\x89\x87", Gbk, "\u56FE\u7247"},
             Case{"\xCD\xBC\xE5\x9B\xBE", Gbk, "\u037C\u56FE"},
             Case{"\xE2\x82\xAC", Gbk, "\u20AC"},  // GBK reads a fault
             Case{"\xCD\xBC", Windows1252, "\u037C"},
         }) {
        EXPECT_EQ(FileTextToUtf8(c.bytes, c.codePage), c.utf8) << c.bytes;
    }
}

TEST(TextDecoding, OnlyWellFormedUtf8IsUtf8) {
    for (const char* valid : {"", "plain", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"}) {
        EXPECT_TRUE(IsValidUtf8(valid)) << valid;
    }
    for (const char* invalid : {"\x80", "\xC3", "\xC3(", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                "\xF8\x88\x80\x80\x80", "\xE4\xB8"}) {
        EXPECT_FALSE(IsValidUtf8(invalid)) << invalid;
    }
}

TEST(TextDecoding, ListsAndSettingsOfTheWindowsProgramReadRightAndAreWrittenInUtf8) {
    const testing::TempFolder folder;
    testing::WriteFileBytes(folder / "list.txt", "/pictures/Caf\xE9.jpg\r\n");
    TStringList list;
    list.LoadFromFile(folder / "list.txt");
    EXPECT_EQ(list[0], "/pictures/Caf\u00E9.jpg");

    testing::WriteFileBytes(folder / "a.ini", "[Main]\r\nName=Caf\xE9\r\n");
    TIniFile ini(folder / "a.ini");
    EXPECT_EQ(ini.ReadString("Main", "Name", ""), "Caf\u00E9");
    ini.WriteString("Main", "Other", "\u00FC");
    EXPECT_EQ(testing::ReadFileBytes(folder / "a.ini"), "[Main]\r\nName=Caf\u00E9\r\nOther=\u00FC\r\n");
}

TEST(TextDecoding, ListsAndIniFilesReadInTheCodePageOfTheChosenLanguage) {
    const testing::TempFolder folder;
    testing::WriteFileBytes(folder / "list.txt", "\xD6\xD0\xCE\xC4.jpg\r\n");
    testing::WriteFileBytes(folder / "Script.ini", "[Script]\r\nName=\xD6\xD0\xCE\xC4\r\n");
    SetLegacyTextCodePage(TLegacyCodePage::Gbk);
    TStringList list;
    list.LoadFromFile(folder / "list.txt");
    const std::string name = TIniFile(folder / "Script.ini").ReadString("Script", "Name", "");
    SetLegacyTextCodePage(TLegacyCodePage::Windows1252);
    EXPECT_EQ(list[0], "\u4E2D\u6587.jpg");
    EXPECT_EQ(name, "\u4E2D\u6587");
}

}  // namespace
}  // namespace vantrel
