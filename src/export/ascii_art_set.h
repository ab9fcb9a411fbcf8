#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "export/ascii_settings.h"

namespace vantrel {

// What the ASCII art settings dialog edits: the 50 strings by brightness (its edits 1 to 50),
// the single string and the single size. It starts with the form's own texts, exchanges them
// with [ASCIIset] of the settings file or of a set file (".pts"), and gives its Default list.
class AsciiArtSet {
public:
    // The form's initial texts.
    AsciiArtSet();

    AsciiStrings Strings;  // entry n - 1 is edit n
    std::string SingleString = "MM";
    int32_t SingleSize = 3;  // 1 to 10

    // Each value takes its key of [ASCIIset], keeping its current text when the key is
    // missing; a size outside 1 to 10 is held to that range.
    void LoadSet(const std::filesystem::path& fileName);
    // Writes [ASCIIset], with the [Info] keys of a set file first when withInfo is set. Raises
    // EFCreateError or EWriteError when the file cannot be saved.
    void SaveSet(const std::filesystem::path& fileName, bool withInfo) const;
    // The 50 strings of the dialog's Default button.
    void SetDefaultStrings();

    // The text as written to the file, so that reading it back gives the text again: the
    // reader trims blanks and strips one pair of enclosing quotes, so a text that starts or
    // ends with a blank, or is enclosed in a pair of quotes (as "''" is), is written enclosed
    // in one more pair ("''" becomes "''''").
    static std::string EscapeSetString(std::string_view text);
    // The edit (1 to 50) of the brightness band, as the converter chooses its string.
    static int EditForBrightness(int brightness) { return AsciiBandForBrightness(brightness); }
};

// The set file's [Info] message.
inline constexpr const char* kAsciiSetMessage = "This ASCII art method created by Vantrel";

}  // namespace vantrel
