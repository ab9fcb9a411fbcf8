/*
 * Tests how translations, font settings and the language template are read from and written to ini
 * files in the test's user folder from UserFolderTest. Each test writes a file with WriteFile,
 * builds a TLanguageFile or TLanguageTemplate on it and checks the lookups or the saved keys.
 * Lookups always take a default, and the tests expect that default back whenever the file, the key
 * or a usable value is missing.
 */
#include "conversion/script/language_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "conversion/message_table.h"
#include "conversion/script/language_template.h"
#include "platform/ini_file.h"
#include "user_folder_fixture.h"

namespace vantrel {
namespace {

using LanguageFileTest = testing::UserFolderTest;

// Keys are matched as written, so "&Open" and "Open" are separate entries and a trailing "|" is
// part of the key; a text with no entry, and the empty text, come back unchanged.
TEST_F(LanguageFileTest, TranslatesByTheExactEnglishText) {
    const TLanguageFile file(WriteFile("de.ini", "[String]\n&Open=Ö&ffnen\nOpen=Öffnen\nAdd All|=Alle hinzufügen|\n"));
    EXPECT_EQ(file.Translate("&Open"), "Ö&ffnen");
    EXPECT_EQ(file.Translate("Open"), "Öffnen");
    EXPECT_EQ(file.Translate("Add All|"), "Alle hinzufügen|");
    EXPECT_EQ(file.Translate("Close"), "Close");
    EXPECT_EQ(file.Translate(""), "");
}

TEST_F(LanguageFileTest, AMissingFileLeavesEverythingAsItIs) {
    const TLanguageFile file(Folder() / "Language" / "none.ini");
    EXPECT_EQ(file.Translate("&Open"), "&Open");
    EXPECT_EQ(file.FontName("DejaVu Sans"), "DejaVu Sans");
    EXPECT_EQ(file.FontSize(9), 9);
}

// The cases set the accepted range at 6 to 72 inclusive: 5, 73, a negative number, a number too
// large for an int and a word all give back the form's size of 9. The font name is still read in
// every case, and only an empty Name falls back.
TEST_F(LanguageFileTest, FontSizeOutsideItsRangeKeepsTheFormsSize) {
    struct Case {
        const char* size;
        int expected;
    };
    for (const Case& c : {Case{"6", 6}, Case{"72", 72}, Case{"5", 9}, Case{"73", 9}, Case{"-3", 9},
                          Case{"99999999999", 9}, Case{"big", 9}}) {
        const TLanguageFile file(WriteFile("f.ini", std::string("[Font]\nName=Sans\nSize=") + c.size + "\n"));
        EXPECT_EQ(file.FontSize(9), c.expected) << c.size;
        EXPECT_EQ(file.FontName("Serif"), "Sans");
    }
    const TLanguageFile unnamed(WriteFile("g.ini", "[Font]\nName=\n"));
    EXPECT_EQ(unnamed.FontName("Serif"), "Serif");
}

// The file name picks the code page for reading, without regard to case. The third case shows that
// a file under the same name written in UTF-8 still reads to the same translation.
TEST_F(LanguageFileTest, FilesOfTheWindowsProgramReadInTheCodePageTheirNameGives) {
    struct Case {
        const char* name;
        const char* bytes;  // of the translation of "Open"
        const char* translation;
    };
    for (const Case& c : {Case{"Chinese GB.ini", "\xB4\xF2\xBF\xAA", "\u6253\u5F00"},
                          Case{"chinese big5.ini", "\xB6\x7D\xB1\xD2", "\u958B\u555F"},
                          Case{"Chinese GB.ini", "\xE6\x89\x93\xE5\xBC\x80", "\u6253\u5F00"},  // UTF-8
                          Case{"Deutsch.ini", "\xD6" "ffnen", "\u00D6ffnen"}}) {
        const TLanguageFile file(WriteFile(c.name, std::string("[String]\nOpen=") + c.bytes + "\n"));
        EXPECT_EQ(file.Translate("Open"), c.translation) << c.name;
    }
}

// The file is read in binary so that line ends reach the caller as stored, which the CRLF check in
// the template test depends on.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each added text is written as both key and value, so a translator edits only the right-hand
// side. The template's own file name is checked through LanguageTemplateFileName, and the Messages
// section is expected to hold message texts but not the three keys checked as absent.
TEST_F(LanguageFileTest, TemplateHoldsEachTextAsKeyAndValueInItsSection) {
    TLanguageTemplate file;
    file.AddString("&Open");
    file.AddString("");
    file.SetFont("DejaVu Sans", 9);
    file.AddLanguageMessages();
    file.Save();
    const std::filesystem::path name = Folder() / "Language" / "母本.ini";
    EXPECT_EQ(LanguageTemplateFileName(), name);
    const TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("String", "&Open", ""), "&Open");
    EXPECT_EQ(ini.ReadString("Font", "Name", ""), "DejaVu Sans");
    EXPECT_EQ(ini.ReadInteger("Font", "Size", 0), 9);
    EXPECT_EQ(ini.ReadString("Messages", "No files in the batch list.", ""), "No files in the batch list.");
    EXPECT_FALSE(ini.ValueExists("Messages", "Total"));
    EXPECT_FALSE(ini.ValueExists("Messages", "Pixels"));
    EXPECT_FALSE(ini.ValueExists("Messages", "String"));
    EXPECT_NE(ReadText(name).find("\r\n"), std::string::npos);
}

// A second writer, ExportLanguageMessages, is expected to add to the saved template instead of
// replacing it: the String entry from the first save is still there afterwards.
TEST_F(LanguageFileTest, ExportsAddUpInTheTemplate) {
    TLanguageTemplate first;
    first.AddString("&File");
    first.Save();
    ExportLanguageMessages();
    const TIniFile ini(LanguageTemplateFileName());
    EXPECT_TRUE(ini.ValueExists("String", "&File"));
    EXPECT_TRUE(ini.ValueExists("Messages", "Complete!"));
}

}  // namespace
}  // namespace vantrel
