/*
 * Checks that script files and both script lists written while one legacy code page is in force
 * read back identically while each of the others is. ChosenCodePage switches the process-wide page
 * around SaveScriptFile, LoadScriptFile, AppendScriptIni, LoadScriptIni and RecentScriptList. The
 * texts are chosen so that the Chinese pages could also decode their bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/script/script_file.h"
#include "conversion/script/script_lists.h"
#include "platform/text_decoding.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

// Text a Chinese code page would also read: accented Latin, and characters real text rarely
// holds ("ͼƬ", the UTF-8 reading of the GBK bytes of "图片").
const char* const kTexts[] = {"Caf\u00E9 noir", "\u0141\u00F3d\u017A", "\u037C\u01AC"};

// Windows1252 comes first, and it is also the page every ChosenCodePage restores.
constexpr TLegacyCodePage kCodePages[] = {TLegacyCodePage::Windows1252, TLegacyCodePage::Gbk, TLegacyCodePage::Big5};

// Puts the code page in force while it lives.
class ChosenCodePage {
public:
    explicit ChosenCodePage(TLegacyCodePage codePage) { SetLegacyTextCodePage(codePage); }
    // The destructor resets to Windows1252, not to whichever page was in force before the guard.
    ~ChosenCodePage() { SetLegacyTextCodePage(TLegacyCodePage::Windows1252); }
    // Copying is deleted so that each guard resets the page exactly once.
    ChosenCodePage(const ChosenCodePage&) = delete;
    ChosenCodePage& operator=(const ChosenCodePage&) = delete;
};

TEST(ScriptFilesText, AScriptTheEditorSavesReadsBackUnderEveryLanguage) {
    const testing::TempFolder folder;
    for (const std::string text : kTexts) {
        const std::vector<std::string> lines = {"$qx_watermark$==1||" + text + "||"};
        for (const TLegacyCodePage savingCodePage : kCodePages) {
            {
                // The inner braces end the saving page before the reads, so every reading page is
                // tried on the same bytes.
                const ChosenCodePage saving(savingCodePage);
                // The 4 passed here must come back as outputType.
                SaveScriptFile(folder / "s.qxs", "; " + text, lines, 4);
            }
            for (const TLegacyCodePage readingCodePage : kCodePages) {
                const ChosenCodePage reading(readingCodePage);
                // An empty result would mean the file could not be read at all under this page.
                const std::optional<ScriptFileContent> content = LoadScriptFile(folder / "s.qxs");
                ASSERT_TRUE(content) << text;
                EXPECT_EQ(content->lines, lines);
                EXPECT_EQ(content->outputType, 4);
            }
        }
    }
}

TEST(ScriptFilesText, TheScriptListsReadBackUnderEveryLanguage) {
    const testing::TempFolder folder;
    std::vector<std::string> scripts;
    for (const std::string text : kTexts) {
        // The non-ASCII texts are in the script file names, so both lists store paths that need
        // decoding.
        scripts.push_back((folder / (text + ".qxs")).string());
        testing::WriteFileBytes(scripts.back(), "[Output]\r\nType=4\r\n");
        AppendScriptIni(folder / "Script.ini", scripts.back());
    }
    RecentScriptList recent(kTexts[0]);
    for (const std::string& script : scripts) recent.Remember(script);
    recent.Save(folder / "ScriptList.ini");
    for (const TLegacyCodePage codePage : kCodePages) {
        const ChosenCodePage chosen(codePage);
        // Script.ini gives back the paths in the order they were appended.
        EXPECT_EQ(LoadScriptIni(folder / "Script.ini"), scripts);
        RecentScriptList read(kTexts[0]);
        read.Load(folder / "ScriptList.ini");
        // The recent list read back must match the saved one item for item.
        EXPECT_EQ(read.Items(), recent.Items());
    }
}

}  // namespace
}  // namespace vantrel
