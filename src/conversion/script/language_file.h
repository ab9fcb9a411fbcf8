#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ini_file.h"

namespace vantrel {

// The font sizes a language file may set; a size outside them keeps the form's.
inline constexpr int kMinLanguageFontSize = 6;
inline constexpr int kMaxLanguageFontSize = 72;

// The code page a language file written by the Windows program is in, by its name: GBK for
// "Chinese GB.ini", Big5 for "Chinese BIG5.ini" (letter case aside), else Windows-1252. A
// language file in UTF-8 reads as such whatever its name.
TLegacyCodePage LanguageFileCodePage(const std::filesystem::path& fileName);

// The translations of one language file: every English text of the user interface is the key
// of its translation in the section "String", and the section "Font" names the font every
// translated form takes. A missing file, section or key leaves the text as it is.
class TLanguageFile {
public:
    explicit TLanguageFile(std::filesystem::path fileName);

    const std::filesystem::path& FileName() const { return ini_.FileName(); }

    // The translation of text, or text itself when the file has none (or text is empty).
    std::string Translate(std::string_view text) const;
    // [Font] Name, or defaultName when missing or empty.
    std::string FontName(std::string_view defaultName) const;
    // [Font] Size, or defaultSize when missing or outside kMinLanguageFontSize..kMaxLanguageFontSize.
    int FontSize(int defaultSize) const;

private:
    TIniFile ini_;
};

}  // namespace vantrel
