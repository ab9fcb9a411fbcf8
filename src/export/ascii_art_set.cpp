/*
 * Holds the dialog's 50 strings, the single string and the single size. It builds the initial and
 * Default lists from the converter's defaults with fixed overrides, and reads and writes
 * [ASCIIset] through TIniFile. Strings are quoted where the reader's trimming or quote stripping
 * would change them.
 */
#include "export/ascii_art_set.h"

#include <algorithm>

#include "platform/ini_file.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

constexpr int32_t kSmallestSize = 1;
constexpr int32_t kLargestSize = 10;

// The Default button's list: the converter's defaults but for strings 33, 34, 38 and 39.
AsciiStrings DialogDefaultStrings() {
    AsciiStrings strings = ConverterDefaultAsciiStrings();
    strings[33 - 1] = "=6";
    strings[34 - 1] = "=0";
    strings[38 - 1] = ":?";
    strings[39 - 1] = ";;";
    return strings;
}

// The form's own texts: the Default list, but edit 5 "$*", edits 31 to 44 holding strings 32
// to 45 of the list, and edit 45 ",.".
AsciiStrings FormInitialStrings() {
    const AsciiStrings defaults = DialogDefaultStrings();
    AsciiStrings strings = defaults;
    strings[5 - 1] = "$*";
    // Copies entries 31 to 44 (strings 32 to 45) into entries 30 to 43 (edits 31 to 44), shifting
    // those 14 strings down by one.
    std::copy(defaults.begin() + 32 - 1, defaults.begin() + 45, strings.begin() + 31 - 1);
    strings[45 - 1] = ",.";
    return strings;
}

}  // namespace

AsciiArtSet::AsciiArtSet() : Strings(FormInitialStrings()) {}

void AsciiArtSet::LoadSet(const std::filesystem::path& fileName) {
    const TIniFile ini(fileName);
    for (int n = 1; n <= kAsciiStringCount; ++n) {
        // The current text is the default value, so a missing key leaves it unchanged.
        Strings[n - 1] = ini.ReadString(kAsciiSetSection, AsciiStringKey(n), Strings[n - 1]);
    }
    SingleString = ini.ReadString(kAsciiSetSection, "oneasc", SingleString);
    // A stored size is held to the range; for example, 0 becomes 1 and 15 becomes 10.
    SingleSize = std::clamp(ini.ReadInteger(kAsciiSetSection, "onesize", SingleSize), kSmallestSize, kLargestSize);
}

void AsciiArtSet::SaveSet(const std::filesystem::path& fileName, bool withInfo) const {
    TIniFile ini(fileName);
    if (withInfo) {
        ini.WriteString("Info", "Message", kAsciiSetMessage);
        ini.WriteString("Info", "Homepage", kVantrelHomepage);
    }
    for (int n = 1; n <= kAsciiStringCount; ++n) {
        ini.WriteString(kAsciiSetSection, AsciiStringKey(n), EscapeSetString(Strings[n - 1]));
    }
    ini.WriteString(kAsciiSetSection, "oneasc", EscapeSetString(SingleString));
    ini.WriteInteger(kAsciiSetSection, "onesize", SingleSize);
}

void AsciiArtSet::SetDefaultStrings() { Strings = DialogDefaultStrings(); }

std::string AsciiArtSet::EscapeSetString(std::string_view text) {
    if (text.empty()) return {};
    const char first = text.front();
    // Only a text of at least two characters that starts and ends with the same quote counts as
    // quoted, so a lone "'" does not.
    const bool quoted = text.size() >= 2 && (first == '\'' || first == '"') && text.back() == first;
    // Trimming shortens the text only when it starts or ends with a blank; for example, " a" is
    // written as "' a'".
    if (!quoted && Trim(text).size() == text.size()) return std::string(text);
    // An already quoted text gets one more pair of the same quote; for example, "\"ab\"" becomes
    // "\"\"ab\"\"".
    const char quote = quoted ? first : '\'';
    std::string escaped(1, quote);
    return escaped.append(text).append(1, quote);
}

}  // namespace vantrel
