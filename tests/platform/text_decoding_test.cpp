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

// What the bytes of a file read as under each language's code page.
struct Reading {
    std::string bytes;
    std::string english;
    std::string chineseGb;
    std::string chineseBig5;
};

// UTF-8 that reads as itself under every language.
Reading Utf8(const std::string& text) { return {text, text, text, text}; }

TEST(TextDecoding, Utf8StaysUtf8UnderEveryLanguageUnlessAChineseCodePageClaimsRareCharacters) {
    const Reading readings[] = {
        Utf8("Caf\u00E9"), Utf8("Cr\u00E8me br\u00FBl\u00E9e"), Utf8("S\u00E3o Paulo"), Utf8("M\u00FCller"),
        Utf8("\u0141\u00F3d\u017A"), Utf8("\u0395\u03BB\u03BB\u03AC\u03B4\u03B1"), Utf8("\u0444\u043E\u0442\u043E"),
        Utf8("\uC0AC\uC9C4"), Utf8("\u4E2D\u6587"),
        // Letters of living Latin alphabets the code pages would claim: Romanian, Pinyin, Vietnamese, and
        // an accent as a combining mark on its letter.
        Utf8("Bucure\u0219ti"), Utf8("B\u011Bij\u012Bng \u01CE"), Utf8("Ti\u1EBFng Vi\u1EC7t"), Utf8("Cafe\u0301"),
        // "图片" in GBK: rare characters in UTF-8, Chinese in GBK, a fault in Big5.
        {"\xCD\xBC\xC6\xAC", "\u037C\u01AC", "\u56FE\u7247", "\u037C\u01AC"},
        // "转" in GBK reads as a Hebrew letter in UTF-8; a combining mark on no letter is rare too.
        {"\xD7\xAA", "\u05EA", "\u8F6C", "\u86CC"},
        {"\xCC\x81", "\u0301", "\u8642", "\u0301"},
        // Not UTF-8: "中文" in GBK, "繁體" in Big5.
        {"\xD6\xD0\xCE\xC4", "\u00D6\u00D0\u00CE\u00C4", "\u4E2D\u6587", "\u7B22\u6045"},
        {"\xC1\x63\xC5\xE9", "\u00C1c\u00C5\u00E9", "\u7F89\u7830", "\u7E41\u9AD4"},
    };
    using enum TLegacyCodePage;
    for (const Reading& r : readings) {
        EXPECT_EQ(FileTextToUtf8(r.bytes, Windows1252), r.english) << r.bytes;
        EXPECT_EQ(FileTextToUtf8(r.bytes, Gbk), r.chineseGb) << r.bytes;
        EXPECT_EQ(FileTextToUtf8(r.bytes, Big5), r.chineseBig5) << r.bytes;
    }
}

TEST(TextDecoding, ListsAreReadLineByLine) {
    using enum TLegacyCodePage;
    EXPECT_EQ(FileLinesToUtf8("caf\xE9.bmp\r\ncaf\xC3\xA9.bmp\r\n", Windows1252), "caf\u00E9.bmp\r\ncaf\u00E9.bmp\r\n");
    EXPECT_EQ(FileLinesToUtf8("\xD6\xD0\n\xC5\x81\xC3\xB3" "d\xC5\xBA\r\r\n\xCD\xBC\xC6\xAC", Gbk),
              "\u4E2D\n\u0141\u00F3d\u017A\r\r\n\u56FE\u7247");
    // A byte-order mark makes the whole file UTF-8.
    EXPECT_EQ(FileLinesToUtf8("\xEF\xBB\xBF\xCD\xBC\xC6\xAC\r\n", Gbk), "\u037C\u01AC\r\n");
}

// Text the program writes: names in many scripts, and text a reader would otherwise take for
// code-page text.
const char* const kWrittenTexts[] = {
    "Caf\u00E9", "\u0141\u00F3d\u017A", "\u0395\u03BB\u03BB\u03AC\u03B4\u03B1", "\u0444\u043E\u0442\u043E",
    "\uC0AC\uC9C4", "\u56FE\u7247", "\u037C\u01AC", "\u05EA", "\u00FC", ("\uFEFF" "first"), "stray \xE9 byte",
};

TEST(TextDecoding, WhatTheProgramWritesReadsBackUnchangedUnderEveryLanguage) {
    using enum TLegacyCodePage;
    for (const std::string text : kWrittenTexts) {
        const std::string lines = text + "\r\nname\r\n";
        const std::string bytes = Utf8FileBytes(lines);
        for (const TLegacyCodePage codePage : {Windows1252, Gbk, Big5}) {
            EXPECT_EQ(FileTextToUtf8(bytes, codePage), lines) << text;
            EXPECT_EQ(FileLinesToUtf8(bytes, codePage), lines) << text;
        }
    }
    // Only text a reader would change gets a mark, so other readers see plain text.
    EXPECT_EQ(Utf8FileBytes("Caf\u00E9\r\n\u4E2D\r\n"), "Caf\u00E9\r\n\u4E2D\r\n");
}

TEST(TextDecoding, ListsAndIniFilesTheProgramWritesReadBackUnderEveryLanguage) {
    using enum TLegacyCodePage;
    const testing::TempFolder folder;
    for (const std::string text : kWrittenTexts) {
        TStringList written;
        written.Add("/pictures/" + text + ".jpg");
        written.SaveToFile(folder / "list.txt");
        TIniFile(folder / "a.ini").WriteString("Convert", "OutputPath", "/home/u/" + text + "/out");
        for (const TLegacyCodePage codePage : {Windows1252, Gbk, Big5}) {
            SetLegacyTextCodePage(codePage);
            TStringList read;
            read.LoadFromFile(folder / "list.txt");
            const std::string outputPath = TIniFile(folder / "a.ini").ReadString("Convert", "OutputPath", "");
            SetLegacyTextCodePage(Windows1252);
            EXPECT_EQ(read.Items(), written.Items());
            EXPECT_EQ(outputPath, "/home/u/" + text + "/out");
        }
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
    ini.WriteString("Main", "Other", "M\u00FCller");
    EXPECT_EQ(testing::ReadFileBytes(folder / "a.ini"), "[Main]\r\nName=Caf\u00E9\r\nOther=M\u00FCller\r\n");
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
