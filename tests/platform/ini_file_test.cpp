/*
 * Tests TIniFile against a real file in a temporary folder. The fixture writes raw text to one
 * path and opens a TIniFile on it, and Saved reads the bytes back to check exact output layout.
 * The cases cover case-insensitive lookup, quote stripping, number parsing, where writes place
 * lines, CRLF output, objects sharing one file, failed saves, a size limit and hostile values.
 */
#include "platform/ini_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/string_list.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

class IniFileTest : public ::testing::Test {
protected:
    // Rewrites the fixture's single file and returns a new TIniFile over it, so each call replaces
    // the previous content.
    TIniFile FileWith(std::string_view text) {
        WriteFileBytes(path_, text);
        return TIniFile(path_);
    }
    std::string Saved() const { return ReadFileBytes(path_); }

    TempFolder folder_;
    // Declared after folder_, so the folder exists before the path is built from it; member order
    // sets initialization order.
    std::filesystem::path path_ = folder_ / "vantrel.ini";
};

TEST_F(IniFileTest, ReadsSectionsAndKeysWithoutRegardToCaseAndStripsQuotes) {
    // Keys and values are trimmed, and quotes come off only when they open and close the value.
    // Half keeps its lone opening quote, and Inner keeps quotes that do not start it.
    const TIniFile ini = FileWith(
        "[Convert]\r\n"
        "  OutputPath =  \"/home/me/out dir/\"  \r\n"
        "Char='_'\r\n"
        "Prefix=\r\n"
        "Half=\"open\n"
        "Inner=a\"b\"\r\n");
    EXPECT_EQ(ini.ReadString("CONVERT", "outputpath", "x"), "/home/me/out dir/");
    EXPECT_EQ(ini.ReadString("convert", "CHAR", "x"), "_");
    EXPECT_EQ(ini.ReadString("Convert", "Prefix", "x"), "");
    EXPECT_EQ(ini.ReadString("Convert", "Half", "x"), "\"open");
    EXPECT_EQ(ini.ReadString("Convert", "Inner", "x"), "a\"b\"");
    EXPECT_EQ(ini.ReadString("Convert", "Suffix", "none"), "none");
    EXPECT_EQ(ini.ReadString("Missing", "Char", "none"), "none");
    // A file that does not exist gives the default.
    EXPECT_EQ(TIniFile(folder_ / "absent.ini").ReadInteger("Main", "Key", 7), 7);
}

TEST_F(IniFileTest, ParsesIntegersFloatsAndBooleansAsTheClassLibraryDoes) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    // 99 is the default, so every case expecting 99 must fail to parse: out of range, trailing
    // junk, empty, a bare hex prefix, an exponent or a doubled sign. Hex with $ or 0x may use all
    // 32 bits, so $FFFFFFFF reads as -1, while decimal 2147483648 is refused.
    const Case integers[] = {
        {"12", 12},        {" -7 ", -7},        {"+5", 5},           {"$1F", 31},          {"0x1f", 31},
        {"$FFFFFFFF", -1}, {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX}, {"2147483648", 99},
        {"$123456789", 99}, {"12abc", 99},       {"", 99},            {"0x", 99},           {"$", 99},
        {"1e3", 99},       {"--1", 99},         {"9999999999999999999999", 99},
    };
    for (const Case& c : integers) {
        const TIniFile ini = FileWith(std::string("[S]\nK=") + c.text + "\n");
        EXPECT_EQ(ini.ReadInteger("S", "K", 99), c.expected) << '"' << c.text << '"';
    }
    const TIniFile ini = FileWith("[S]\nZero=0\nTwo=2\nWord=yes\nF=2.5\nE=-1e-2\nComma=2,5\nNan=nan\n");
    EXPECT_FALSE(ini.ReadBool("S", "Zero", true));
    EXPECT_TRUE(ini.ReadBool("S", "Two", false));
    EXPECT_TRUE(ini.ReadBool("S", "Word", true));
    // A value that is not a number returns whichever default is given.
    EXPECT_FALSE(ini.ReadBool("S", "Word", false));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "E", 0), -0.01);
    // A comma is not taken as a decimal point, and nan is refused, so both give the default.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "Comma", 1.5), 1.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "Nan", 1.5), 1.5);
}

TEST_F(IniFileTest, WritesKeepLinesBeforeTheFirstSectionAndUseCrLf) {
    TIniFile script = FileWith("$Qx_Invert$\n$Qx_Rotate$==90||0||\n[Output]\nVer=5.2\nType=2\n");
    // Lines before the first section are not entries, even under the empty section name.
    EXPECT_EQ(script.ReadString("", "$Qx_Rotate$", "none"), "none");
    script.WriteInteger("output", "TYPE", 3);
    // A write keeps those leading lines as they were and writes every line ending as CRLF.
    EXPECT_EQ(Saved(), "$Qx_Invert$\r\n$Qx_Rotate$==90||0||\r\n[Output]\r\nVer=5.2\r\nType=3\r\n");
}

TEST_F(IniFileTest, AddsKeysAtTheEndOfTheirSectionAndNewSectionsAtTheEnd) {
    TIniFile ini = FileWith("; settings\n[Main]\nA=1\n\n[JPEG]\nQuality=65\n");
    ini.WriteString("MAIN", "B", "two");
    ini.WriteBool("Png", "Interlaced", true);
    // A new key goes right after its section's last entry, ahead of the blank line; a new section
    // is appended after a blank line; true is written as 1.
    EXPECT_EQ(Saved(), "; settings\r\n[Main]\r\nA=1\r\nB=two\r\n\r\n[JPEG]\r\nQuality=65\r\n\r\n[Png]\r\nInterlaced=1\r\n");
}

TEST_F(IniFileTest, FirstWriteCreatesTheFileAndEveryObjectSeesTheOthersWrites) {
    TIniFile writer(path_);
    const TIniFile reader(path_);
    // The reader was opened before the file existed; its later reads show that reads follow the
    // file as other objects write it.
    EXPECT_EQ(reader.ReadInteger("Main", "AutoClosePro", 0), 0);
    writer.WriteInteger("Main", "AutoClosePro", 1);
    EXPECT_EQ(Saved(), "[Main]\r\nAutoClosePro=1\r\n");
    EXPECT_EQ(reader.ReadInteger("Main", "AutoClosePro", 0), 1);
    writer.WriteString("Main", "CurLanguage", "English.ini");
    EXPECT_EQ(reader.ReadString("Main", "CurLanguage", ""), "English.ini");
}

TEST_F(IniFileTest, AFailedSaveRaisesAndLeavesTheFileAsItWas) {
    TIniFile unreachable(folder_ / "no-such-folder" / "a.ini");
    // A missing folder makes the save raise EFCreateError without creating the folder.
    EXPECT_THROW(unreachable.WriteString("S", "K", "v"), EFCreateError);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "no-such-folder"));

    // A FIFO at the path reads as empty (defaults), makes a write raise EWriteError, and is still
    // a FIFO afterwards.
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    TIniFile unreadable(path_);
    EXPECT_EQ(unreadable.ReadString("S", "K", "default"), "default");
    EXPECT_THROW(unreadable.WriteString("S", "K", "v"), EWriteError);
    EXPECT_TRUE(std::filesystem::is_fifo(path_));
}

TEST_F(IniFileTest, OversizedFilesAreRefusedAndKept) {
    const auto huge = folder_ / "huge.ini";
    WriteFileBytes(huge, "[S]\nK=1\n");
    // One byte past 4 MiB is refused for both reading and writing, and the file keeps its size.
    std::filesystem::resize_file(huge, (uintmax_t{4} << 20) + 1);
    TIniFile ini(huge);
    EXPECT_THROW(ini.ReadString("S", "K", ""), EReadError);
    EXPECT_THROW(ini.WriteString("S", "K", "2"), EReadError);
    EXPECT_EQ(std::filesystem::file_size(huge), (uintmax_t{4} << 20) + 1);
}

TEST_F(IniFileTest, ListsAndRemovesSectionsAndKeys) {
    TIniFile ini = FileWith("[A]\nx=1\nY=\"2\"\nnot an entry\n;c=3\nX=dup\n[b]\n[a]\nz=late\n");
    TStringList list;
    list.Add("stale");
    // ReadSections replaces the list's contents, dropping "stale". The later [a] is the same
    // section as [A] and is not listed twice.
    ini.ReadSections(list);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"A", "b"}));
    ini.ReadSection("a", list);
    // The line without '=', the ;-comment and the duplicate X are not listed; the first x wins.
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"x", "Y"}));
    ini.ReadSectionValues("A", list);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"x=1", "Y=2"}));
    EXPECT_TRUE(ini.SectionExists("B"));
    EXPECT_FALSE(ini.SectionExists("C"));
    EXPECT_TRUE(ini.ValueExists("A", "y"));
    EXPECT_FALSE(ini.ValueExists("A", "c"));

    ini.DeleteKey("A", "X");
    EXPECT_FALSE(ini.ValueExists("A", "x"));
    ini.EraseSection("A");
    // Erasing A also removes the later [a] block, leaving only [b].
    EXPECT_EQ(Saved(), "[b]\r\n");
}

TEST_F(IniFileTest, HostileLinesAndValuesNeverBreakTheFileApart) {
    const std::string longValue(1 << 20, 'v');
    // Malformed lines must not break parsing: "[Unclosed" still starts a section named Unclosed,
    // and a 1 MiB value and an embedded NUL come back whole.
    TIniFile ini = FileWith(std::string("[\n[]\n=orphan\n[Unclosed\nk=1\n[S]\nlong=") + longValue +
                            "\nnul=a" + std::string(1, '\0') + "b\n");
    EXPECT_EQ(ini.ReadString("Unclosed", "k", ""), "1");
    EXPECT_EQ(ini.ReadString("S", "long", "").size(), longValue.size());
    EXPECT_EQ(ini.ReadString("S", "nul", ""), std::string("a\0b", 3));

    ini.WriteString("S", "Path", "x\r\n[Main]\r\nEvil=1");
    // CR and LF in a written value become spaces, so the value cannot open a new section.
    EXPECT_EQ(ini.ReadString("S", "Path", ""), "x  [Main]  Evil=1");
    EXPECT_FALSE(ini.SectionExists("Main"));
}

}  // namespace
}  // namespace vantrel
