/*
 * Loads the ASCII art converter's strings and single-string options from the [ASCIIset] section of
 * a settings file, falling back to a built-in table, and maps a pixel's brightness to one of the
 * 50 strings. LoadAsciiSettings builds the keys with AsciiStringKey, and the writers pick a string
 * with AsciiBandForBrightness.
 */
#include "export/ascii_settings.h"

#include "platform/ini_file.h"

namespace vantrel {

std::string AsciiStringKey(int n) { return "color_" + std::to_string(n); }

const AsciiStrings& ConverterDefaultAsciiStrings() {
    static const AsciiStrings strings = {
        "MM", "MW", "M#", "&$", "&*", "E*", "E%", "Rg", "@h", "Kn",  //
        "BX", "F6", "A3", "H2", "QC", "NV", "kc", "uo", "ff", "ds",  //
        "ji", "vx", "sv", "ox", "si", "sr", "oz", "oi", "il", "ij",  //
        "=-", "+-", "=/", "/\\", "+=", "-=", "?-", ":/", ");", "::", //
        "~:", ":^", "^^", "^.", ",,", "..", "..", "'`", "``", "``"};
    return strings;
}

AsciiSettings LoadAsciiSettings(const std::filesystem::path& settingsFile) {
    const TIniFile ini(settingsFile);
    AsciiSettings settings;
    const AsciiStrings& defaults = ConverterDefaultAsciiStrings();
    // Keys count from 1 ("color_1" to "color_50") while the array counts from 0, so key n fills
    // slot n - 1.
    for (int n = 1; n <= kAsciiStringCount; ++n) {
        settings.Strings[n - 1] = ini.ReadString(kAsciiSetSection, AsciiStringKey(n), defaults[n - 1]);
    }
    // The fallbacks here are the struct's own initial values, "MM" and 3.
    settings.SingleString = ini.ReadString(kAsciiSetSection, "oneasc", settings.SingleString);
    settings.SingleSize = ini.ReadInteger(kAsciiSetSection, "onesize", settings.SingleSize);
    return settings;
}

// Worked bands: 16 gives (15 / 15) + 1 = 2; 495 gives 33; 496 to 515 all give 34; 516 gives 525 /
// 15 = 35; 740 gives 49; 741 and up give 50.
int AsciiBandForBrightness(int brightness) {
    if (brightness <= 15) return 1;
    if (brightness <= 495) return (brightness - 1) / 15 + 1;
    if (brightness <= 515) return 34;
    if (brightness <= 740) return (brightness + 9) / 15;
    return 50;
}

}  // namespace vantrel
