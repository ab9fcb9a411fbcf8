/*
 * Covers the script file helpers without any window. It writes and reads .qxs files with their
 * [Output] section and checks the version test on load. It also covers the recent-script list and
 * the Script.ini list with their filtering and capacity, and the binary clipboard block for a
 * single row. Each test works in its own temporary folder. Files are written as raw bytes so the
 * CRLF line endings are compared exactly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "conversion/script/script_clipboard_block.h"
#include "conversion/script/script_file.h"
#include "conversion/script/script_lists.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using namespace std::string_literals;
using testing::ReadFileBytes;
using testing::TempFolder;

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // Binary mode keeps the CRLF sequences exactly as given, on every platform.
    std::ofstream(file, std::ios::binary) << bytes;
}

const std::vector<std::string> kRows = {"$Qx_if$==1||2||", "$Qx_invert$", "$Qx_endif$"};

TEST(ScriptFiles, SavedFileHoldsHeaderRowsAndOutputSectionWithCrLf) {
    TempFolder folder;
    SaveScriptFile(folder / "s.qxs", "Header", kRows, 4);
    // The layout is the header, a blank line, one line per row, a blank line, then the output
    // section with Ver=5.2 and the given type.
    EXPECT_EQ(ReadFileBytes(folder / "s.qxs"),
              "Header\r\n\r\n$Qx_if$==1||2||\r\n$Qx_invert$\r\n$Qx_endif$\r\n\r\n[Output]\r\nVer=5.2\r\nType=4\r\n");
    const auto content = LoadScriptFile(folder / "s.qxs");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->lines, kRows);
    EXPECT_EQ(content->outputType, 4);
}

TEST(ScriptFiles, VersionIsComparedAsText) {
    TempFolder folder;
    struct Case {
        std::string output;
        bool accepted;
    };
    // Versions are compared as strings against 5.2. 5.10 passes because its third character 1
    // sorts before 2, 5.3 and 6.0 sort after it and are refused, and a file without the section is
    // accepted.
    const std::vector<Case> cases = {{"[Output]\r\nVer=5.10\r\nType=2\r\n", true},
                                     {"[Output]\r\nVer=5.2\r\n", true},
                                     {"[Output]\r\nVer=6.0\r\nType=2\r\n", false},
                                     {"[Output]\r\nVer=5.3\r\n", false},
                                     {"", true}};
    for (const Case& entry : cases) {
        WriteBytes(folder / "v.qxs", "H\r\n\r\n$Qx_invert$\r\n\r\n" + entry.output);
        SCOPED_TRACE(entry.output);
        EXPECT_EQ(LoadScriptFile(folder / "v.qxs").has_value(), entry.accepted);
    }
}

TEST(ScriptFiles, FileWithoutOutputSectionNamesNoType) {
    TempFolder folder;
    // A line without a dollar sign is not taken as a row. Without an output section, the type
    // stays empty.
    WriteBytes(folder / "n.qxs", "H\r\n\r\n$Qx_invert$\r\nno dollar\r\n");
    const auto content = LoadScriptFile(folder / "n.qxs");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->lines, std::vector<std::string>{"$Qx_invert$"});
    EXPECT_FALSE(content->outputType);
}

class ScriptListsTest : public ::testing::Test {
protected:
    std::string MakeScript(const std::string& name) {
        const std::filesystem::path path = folder_ / name;
        WriteBytes(path, "x");
        return path.string();
    }
    TempFolder folder_;
};

TEST_F(ScriptListsTest, RecentListKeepsExistingScriptsAndWritesNewScriptFirst) {
    const std::string kept = MakeScript("a.qxs");
    // The first line is replaced by the caption given to the list, whatever it says, and the path
    // of the missing gone.qxs is dropped.
    WriteBytes(folder_ / "ScriptList.ini", "Neues Skript\r\n" + kept + "\r\n" + (folder_ / "gone.qxs").string() + "\r\n");
    RecentScriptList recent("New Script");
    recent.Load(folder_ / "ScriptList.ini");
    EXPECT_EQ(recent.Items(), (std::vector<std::string>{"New Script", kept}));
    EXPECT_EQ(recent.Selected(), 0);
    recent.Save(folder_ / "ScriptList.ini");
    EXPECT_EQ(ReadFileBytes(folder_ / "ScriptList.ini"), "New Script\r\n" + kept + "\r\n");
}

TEST_F(ScriptListsTest, RememberSelectsKnownPathAndDropsOldestOnlyWhenAppending) {
    RecentScriptList recent("New Script");
    // New Script takes index 0, so this loop fills the list to 99 entries.
    for (int index = 1; index < RecentScriptList::kCapacity; ++index) recent.Remember("/s/" + std::to_string(index));
    ASSERT_EQ(recent.Items().size(), 99U);
    // Paths match regardless of case: /S/1 selects the stored /s/1 and adds nothing.
    recent.Remember("/S/1");
    EXPECT_EQ(recent.Selected(), 1);
    EXPECT_EQ(recent.Items()[1], "/s/1");
    // Appending to the full list drops the oldest path at index 1, never New Script, and selects
    // the new last entry.
    recent.Remember("/s/new");
    EXPECT_EQ(recent.Items().size(), 99U);
    EXPECT_EQ(recent.Items()[1], "/s/2");
    EXPECT_EQ(recent.Items().back(), "/s/new");
    EXPECT_EQ(recent.Selected(), 98);
}

TEST_F(ScriptListsTest, ScriptIniDropsLinesOfOtherExtensionsAndMissingFiles) {
    const std::string script = MakeScript("b.QXS");
    const std::string other = MakeScript("c.txt");
    WriteBytes(folder_ / "Script.ini", other + "\r\n" + script + "\r\n/nowhere/d.qxs\r\n");
    // The extension is matched regardless of case, and the file is rewritten with only the kept
    // lines.
    EXPECT_EQ(LoadScriptIni(folder_ / "Script.ini"), std::vector<std::string>{script});
    EXPECT_EQ(ReadFileBytes(folder_ / "Script.ini"), script + "\r\n");
    AppendScriptIni(folder_ / "Script.ini", "/x.qxs");
    EXPECT_EQ(ReadFileBytes(folder_ / "Script.ini"), script + "\r\n/x.qxs\r\n");
    EXPECT_TRUE(LoadScriptIni(folder_ / "none.ini").empty());
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(ScriptClipboard, BlockHoldsMagicVersionAndThreeStrings) {
    const ScriptClipboardRow row{"IF Block", "if", "$Qx_if$==1||"};
    // The block holds eight bytes of magic and a four-byte version 5. Then each string follows as
    // a four-byte little-endian length and its bytes.
    const std::string expected = "VTScript\x05\0\0\0\x08\0\0\0IF Block\x02\0\0\0if\x0c\0\0\0$Qx_if$==1||"s;
    EXPECT_EQ(EncodeScriptClipboardBlock(row), Bytes(expected));
    EXPECT_EQ(DecodeScriptClipboardBlock(Bytes(expected)), row);
}

TEST(ScriptClipboard, EmptyNameAndLineTravelAsNil) {
    const std::vector<uint8_t> block = EncodeScriptClipboardBlock({"Caption", "", ""});
    // Empty strings are written as the three characters nil and read back as empty.
    EXPECT_EQ(block, Bytes("VTScript\x05\0\0\0\x07\0\0\0Caption\x03\0\0\0nil\x03\0\0\0nil"s));
    EXPECT_EQ(DecodeScriptClipboardBlock(block), (ScriptClipboardRow{"Caption", "", ""}));
}

TEST(ScriptClipboard, DamagedBlocksGiveNoRow) {
    const std::vector<uint8_t> good = EncodeScriptClipboardBlock({"A", "if", "$Qx_if$"});
    std::vector<std::vector<uint8_t>> damaged;
    damaged.push_back(good), damaged.back()[0] = 'X';           // magic
    damaged.push_back(good), damaged.back()[8] = 4;             // version
    // The eight-byte magic and four-byte version put the caption length at bytes 12 to 15. A value
    // of 200 overruns the block, and 0x80 in the top byte makes the length negative.
    damaged.push_back(good), damaged.back()[12] = 200;          // caption longer than the block
    damaged.push_back(good), damaged.back()[15] = 0x80;         // negative length
    damaged.push_back(good), damaged.back().pop_back();         // truncated line
    damaged.push_back(good), damaged.back().push_back(0);       // trailing byte
    damaged.emplace_back(good.begin(), good.begin() + 10);      // cut inside the version
    damaged.emplace_back();
    for (const auto& block : damaged) EXPECT_FALSE(DecodeScriptClipboardBlock(block));
}

}  // namespace
}  // namespace vantrel
