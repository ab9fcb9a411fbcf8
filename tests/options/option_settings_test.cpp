/*
 * Checks how option settings go to and from an INI file: a save into an empty file must match a
 * fixture byte for byte, and keys read from a file override the dialog's values while missing or
 * unparseable keys fall back. Paths must survive each legacy code page, and a bad colour count
 * must be reported and stop a save before anything is written. DialogDefaults supplies the icon
 * and bitmap colours that the fixture was written with.
 */
#include "support/build_tree.h"
#include "options/option_settings.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/text_decoding.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

// What the dialog writes from its own values into an empty file, the icon and bitmap colours
// being the dialog's first choices.
std::string DefaultFile() { return ReadFileBytes(vantrel::testing::FixturesFolder() / "options/dialog-defaults.ini"); }

// A plain OptionSettings differs from the fixture in these two values, so they are set to the
// dialog's first choices.
OptionSettings DialogDefaults() {
    OptionSettings settings;
    settings.IconColors = 240;
    settings.BitmapColors = 24;
    return settings;
}

TEST(OptionSettings, EveryValueIsWrittenInOrderIntoAnEmptyFileAndReadsBack) {
    const TempFolder folder;
    const auto file = folder / "vantrel.ini";
    SaveOptionSettings(DialogDefaults(), file);
    EXPECT_EQ(ReadFileBytes(file), DefaultFile());

    OptionSettings changed = DialogDefaults();
    changed.GifColorCount = "16";
    // The value lies close to the smallest int, so reading it back unchanged shows it is stored
    // and parsed as a signed number.
    changed.GifTransparentColor = -2147483643;  // a system colour keeps its sign
    changed.OutputPath = "%InputPath%/small";
    changed.ContextItems[15] = false;
    changed.JpegProgressive = true;
    SaveOptionSettings(changed, file);
    const OptionSettings loaded = LoadOptionSettings(file, OptionSettings());
    EXPECT_EQ(loaded.GifColorCount, "16");
    EXPECT_EQ(loaded.GifTransparentColor, -2147483643);
    EXPECT_EQ(loaded.OutputPath, "%InputPath%/small");
    EXPECT_FALSE(loaded.ContextItems[15]);
    // Entry 14 was never touched, so only the cleared entry 15 reads back false.
    EXPECT_TRUE(loaded.ContextItems[14]);
    EXPECT_TRUE(loaded.JpegProgressive);
    EXPECT_EQ(loaded.IconColors, 240);
}

TEST(OptionSettings, PathsReadBackUnchangedUnderEveryLanguage) {
    const TempFolder folder;
    const auto file = folder / "vantrel.ini";
    using enum TLegacyCodePage;
    // Accented Latin, and "ͼƬ": characters real text rarely holds, which GBK reads as "图片".
    for (const std::string name : {"Caf\u00E9", "\u037C\u01AC"}) {
        OptionSettings saved = DialogDefaults();
        saved.OutputPath = "/home/u/" + name + "/out";
        saved.Prefix = name;
        for (const TLegacyCodePage codePage : {Windows1252, Gbk, Big5}) {
            // The file is saved and loaded under the same code page, and the code page is reset to
            // Windows1252 before the checks so that a failed check leaves no other code page
            // behind for later tests.
            SetLegacyTextCodePage(codePage);
            SaveOptionSettings(saved, file);
            const OptionSettings loaded = LoadOptionSettings(file, OptionSettings());
            SetLegacyTextCodePage(Windows1252);
            EXPECT_EQ(loaded.OutputPath, saved.OutputPath);
            EXPECT_EQ(loaded.Prefix, saved.Prefix);
        }
    }
}

TEST(OptionSettings, KeysOfTheFileWinAndMissingOrUnreadableOnesKeepTheDialogsValues) {
    const TempFolder folder;
    const auto file = folder / "vantrel.ini";
    WriteFileBytes(file, "[JPEG]\r\nSmoothing=40\r\nQuality=high\r\n[Png]\r\nColorCount=x\r\n[Window]\r\nLeft=5\r\n");
    OptionSettings controls;
    controls.GifColorCount = "64";
    controls.PngColorCount = "";
    const OptionSettings loaded = LoadOptionSettings(file, controls);
    EXPECT_EQ(loaded.JpegSmoothing, 40);
    // "high" is not a number, so the quality keeps 85 from controls, which never set it.
    EXPECT_EQ(loaded.JpegQuality, 85);
    EXPECT_EQ(loaded.GifColorCount, "64");
    // The file's "x" is unreadable and the control is empty, yet the result is "256" rather than
    // the empty string.
    EXPECT_EQ(loaded.PngColorCount, "256");
    EXPECT_EQ(LoadOptionSettings(folder / "missing.ini", controls).GifColorCount, "64");

    // Sections the dialog does not own survive its save.
    SaveOptionSettings(loaded, file);
    EXPECT_NE(ReadFileBytes(file).find("[Window]\r\nLeft=5\r\n"), std::string::npos);
}

TEST(OptionSettings, ABadColorCountIsNamedAndChangesNothing) {
    const TempFolder folder;
    const auto file = folder / "vantrel.ini";
    WriteFileBytes(file, "[GIF]\r\nColorCount=8\r\n");
    // The bad values are letters, empty, below 2, above 256, a sign, a hex prefix, an exponent and
    // a leading zero; the good cases below show that 2 and 256 are accepted.
    for (const char* bad : {"abc", "", "1", "257", "-16", "$10", "1e2", "0256"}) {
        OptionSettings settings;
        settings.PngColorCount = bad;
        ASSERT_TRUE(OptionSettingsFault(settings)) << bad;
        EXPECT_NE(OptionSettingsFault(settings)->find("PNG"), std::string::npos);
        EXPECT_THROW(SaveOptionSettings(settings, file), EConvertError) << bad;
        // The file must stay byte-identical after each throw, so the check comes before any write.
        EXPECT_EQ(ReadFileBytes(file), "[GIF]\r\nColorCount=8\r\n");
    }
    OptionSettings gif;
    gif.GifColorCount = "abc";
    EXPECT_NE(OptionSettingsFault(gif).value_or("").find("GIF color count \"abc\""), std::string::npos);
    for (const char* good : {"2", "24", "256"}) {
        OptionSettings settings;
        settings.GifColorCount = good;
        EXPECT_FALSE(OptionSettingsFault(settings)) << good;
    }
}

}  // namespace
}  // namespace vantrel
