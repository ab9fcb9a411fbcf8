/*
 * Tests AsciiArtSet, the editable list of band strings plus a single string and size, against the
 * converter's AsciiSettings. It checks how a brightness from 0 to 765 picks a band and how the
 * set's defaults differ from the converter's. It loads an INI [ASCIIset] section where missing
 * keys keep the defaults. It escapes strings so they survive save and load, and clamps the single
 * size to its range. UserFolderTest supplies the scratch folder behind WriteFile and Folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "conversion/user_folder_fixture.h"
#include "export/ascii_art_set.h"
#include "export/ascii_settings.h"
#include "platform/ini_file.h"

namespace vantrel {
namespace {

using namespace testing;

TEST(AsciiBands, BandEdgesChooseTheirStrings) {
    // Bands are not of equal width: 0 to 15 is band 1 and 16 to 30 is band 2, but 496 to 515 is
    // band 34, and 741 to 765 is band 50; both functions must agree on every edge.
    const std::pair<int, int> edges[] = {{0, 1},    {15, 1},   {16, 2},   {30, 2},   {31, 3},   {495, 33},
                                         {496, 34}, {515, 34}, {516, 35}, {530, 35}, {531, 36}, {740, 49},
                                         {741, 50}, {765, 50}};
    for (const auto& [brightness, band] : edges) {
        EXPECT_EQ(AsciiBandForBrightness(brightness), band) << brightness;
        EXPECT_EQ(AsciiArtSet::EditForBrightness(brightness), band) << brightness;
    }
}

class AsciiArtSetFiles : public UserFolderTest {};

TEST_F(AsciiArtSetFiles, DefaultListDiffersFromTheConvertersDefaults) {
    AsciiArtSet set;
    set.SetDefaultStrings();
    // Strings is zero-based, so band n sits at index n - 1.
    EXPECT_EQ(set.Strings[33 - 1], "=6");
    EXPECT_EQ(set.Strings[34 - 1], "=0");
    EXPECT_EQ(set.Strings[38 - 1], ":?");
    EXPECT_EQ(set.Strings[39 - 1], ";;");

    // An empty INI makes LoadAsciiSettings fall back to its built-in defaults, which differ from
    // the set's at bands 33 and 34.
    WriteFile("vantrel.ini", "");
    const AsciiSettings converter = LoadAsciiSettings(Folder() / "vantrel.ini");
    EXPECT_EQ(converter.Strings[33 - 1], "=/");
    EXPECT_EQ(converter.Strings[34 - 1], "/\\");
    EXPECT_EQ(converter.SingleString, "MM");
    EXPECT_EQ(converter.SingleSize, 3);
}

TEST_F(AsciiArtSetFiles, StartsWithTheFormsTextsAndKeepsThemForMissingKeys) {
    // Only color_2 and onesize are given, so every other band keeps the form's default text and
    // the single string stays as it was.
    WriteFile("settings.ini", "[ASCIIset]\ncolor_2=ab\nonesize=4\n");
    AsciiArtSet set;
    set.LoadSet(Folder() / "settings.ini");
    EXPECT_EQ(set.Strings[2 - 1], "ab");
    EXPECT_EQ(set.Strings[5 - 1], "$*");
    EXPECT_EQ(set.Strings[31 - 1], "+-");
    EXPECT_EQ(set.Strings[44 - 1], ",,");
    EXPECT_EQ(set.Strings[45 - 1], ",.");
    EXPECT_EQ(set.Strings[46 - 1], "..");
    EXPECT_EQ(set.SingleString, "MM");
    EXPECT_EQ(set.SingleSize, 4);
}

TEST_F(AsciiArtSetFiles, StringsTheReaderWouldChangeSurviveSaveAndLoad) {
    // Each pair is a string and how EscapeSetString writes it, so that the INI reader gives back
    // the same string; 'a, MW and the empty string are written as they are.
    const std::pair<std::string, std::string> stored[] = {
        {"''", "''''"}, {"\"\"", "\"\"\"\""}, {" M", "' M'"}, {"M ", "'M '"}, {"'a", "'a"}, {"MW", "MW"}, {"", ""}};
    AsciiArtSet set;
    for (size_t i = 0; i < std::size(stored); ++i) {
        EXPECT_EQ(AsciiArtSet::EscapeSetString(stored[i].first), stored[i].second);
        set.Strings[i] = stored[i].first;
    }
    set.SingleString = "''";
    set.SingleSize = 9;
    const auto file = Folder() / "art.pts";
    // The true argument adds the Info section checked below; the settings-file test passes false
    // and gets none.
    set.SaveSet(file, true);

    const TIniFile ini(file);
    EXPECT_EQ(ini.ReadString("Info", "Message", ""), "This ASCII art method created by Vantrel");
    EXPECT_FALSE(ini.ReadString("Info", "Homepage", "").empty());
    AsciiArtSet reread;
    reread.LoadSet(file);
    EXPECT_EQ(reread.Strings, set.Strings);
    EXPECT_EQ(reread.SingleString, "''");
    EXPECT_EQ(reread.SingleSize, 9);
    // The converter reads the same strings.
    EXPECT_EQ(LoadAsciiSettings(file).Strings, set.Strings);
}

TEST_F(AsciiArtSetFiles, SettingsFileGetsNoInfoAndSizesAreHeldToTheirRange) {
    AsciiArtSet set;
    const auto file = Folder() / "vantrel.ini";
    set.SaveSet(file, false);
    EXPECT_FALSE(TIniFile(file).SectionExists("Info"));
    // An onesize of 0 is raised to 1, 11 is lowered to 10, and a non-number falls back to 3.
    for (const auto& [written, read] : {std::pair{"0", 1}, {"11", 10}, {"x", 3}}) {
        WriteFile("sizes.ini", std::string("[ASCIIset]\nonesize=") + written + "\n");
        AsciiArtSet sized;
        sized.LoadSet(Folder() / "sizes.ini");
        EXPECT_EQ(sized.SingleSize, read) << written;
    }
}

}  // namespace
}  // namespace vantrel
