/*
 * Checks LoadLanguageMessages, which replaces entries of the global LanguageMessages table from
 * the Messages section of an INI file. Each key is an entry's current text, and its value is the
 * replacement.
 */
#include "conversion/message_table.h"

#include <gtest/gtest.h>

#include "user_folder_fixture.h"

namespace vantrel {
namespace {

// Each test starts from the English table; the table before it is back afterwards.
class MessageTableTest : public testing::UserFolderTest {
    // As a member, the scope is built before each test body and destroyed after it.
    const TLanguageMessagesScope english_;
};

// A file that does not exist leaves every entry at its default.
TEST_F(MessageTableTest, MissingFileKeepsTheEnglishDefaults) {
    LoadLanguageMessages((Folder() / "none.ini").string());
    EXPECT_EQ(LanguageMessages.MsgComplete, "Complete!");
    EXPECT_EQ(LanguageMessages.MsgNotValidFile, "\"%s\" is not a valid file.");
}

// After the German file, the completion entry reads "Fertig!", so the English key "Complete!" no
// longer matches and the translation stays.
TEST_F(MessageTableTest, KeysAreTheCurrentTextsSoALaterEnglishFileKeepsTheTranslation) {
    const auto german = WriteFile("de.ini", "[Messages]\nComplete!=Fertig!\nTotal=Summe\n");
    const auto english = WriteFile("en.ini", "[Messages]\nComplete!=Complete!\n");
    LoadLanguageMessages(german.string());
    EXPECT_EQ(LanguageMessages.MsgComplete, "Fertig!");
    EXPECT_EQ(LanguageMessages.MsgTotal, "Summe");
    LoadLanguageMessages(english.string());
    EXPECT_EQ(LanguageMessages.MsgComplete, "Fertig!");
    EXPECT_EQ(LanguageMessages.SectionMessages, "Messages");
}

// A translation is taken only if its list of conversions equals the original's after case folding.
// A different kind, an extra conversion, an unknown one or a stray % is rejected, while %D counts
// as %d and %% is not counted.
TEST_F(MessageTableTest, TranslationWithOtherConversionsIsIgnored) {
    const auto file = WriteFile("x.ini",
                                "[Messages]\n"
                                "Total files: %d=Dateien: %s\n"                         // other kind
                                "Output Path: %s=Ausgabe: %s %s\n"                      // one more
                                "Radius %d=Radius %n\n"                                 // unknown
                                "Colors - %D=Farben - %d\n"                             // %D is %d
                                "Complete!=100% fertig\n"                               // stray %
                                "%d Files Converted, %d Files Skip, %d Files Error.="
                                "%d umgewandelt, %d übersprungen, %d Fehler, 100%%\n");
    LoadLanguageMessages(file.string());
    EXPECT_EQ(LanguageMessages.MsgTotalFiles, "Total files: %d");
    EXPECT_EQ(LanguageMessages.MsgOutputPath, "Output Path: %s");
    EXPECT_EQ(LanguageMessages.MsgRadius, "Radius %d");
    EXPECT_EQ(LanguageMessages.MsgColorsCount, "Farben - %d");
    EXPECT_EQ(LanguageMessages.MsgComplete, "Complete!");
    // The %% stays doubled in the table, since FormatText turns it into one % when the text is
    // shown.
    EXPECT_EQ(LanguageMessages.MsgConvertSummary, "%d umgewandelt, %d übersprungen, %d Fehler, 100%%");
}

}  // namespace
}  // namespace vantrel
