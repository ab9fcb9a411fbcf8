/*
 * Reads one translation file as INI text, in a code page chosen from its file name. It answers
 * lookups for translated strings and for the font settings, and each lookup falls back to the
 * caller's value.
 */
#include "conversion/script/language_file.h"

#include <utility>

#include "conversion/message_table.h"
#include "platform/text_utils.h"

namespace vantrel {

namespace {

constexpr std::string_view kFontNameKey = "Name";
constexpr std::string_view kFontSizeKey = "Size";

}  // namespace

TLegacyCodePage LanguageFileCodePage(const std::filesystem::path& fileName) {
    const std::string name = fileName.filename().string();
    if (SameText(name, "Chinese GB.ini")) return TLegacyCodePage::Gbk;
    if (SameText(name, "Chinese BIG5.ini")) return TLegacyCodePage::Big5;
    return TLegacyCodePage::Windows1252;
}

TLanguageFile::TLanguageFile(std::filesystem::path fileName)
    : ini_(fileName, LanguageFileCodePage(fileName)) {}

std::string TLanguageFile::Translate(std::string_view text) const {
    if (text.empty()) return {};
    return ini_.ReadString(LanguageMessages.SectionString, text, text);
}

std::string TLanguageFile::FontName(std::string_view defaultName) const {
    std::string name = ini_.ReadString(LanguageMessages.SectionFont, kFontNameKey, defaultName);
    // Any empty result falls back to defaultName, so a Name key that is present but blank counts
    // as missing.
    return name.empty() ? std::string(defaultName) : name;
}

int TLanguageFile::FontSize(int defaultSize) const {
    const int size = ini_.ReadInteger(LanguageMessages.SectionFont, kFontSizeKey, defaultSize);
    // Example: Size=4 is below 6 and yields defaultSize, while Size=12 is kept as it is.
    return size >= kMinLanguageFontSize && size <= kMaxLanguageFontSize ? size : defaultSize;
}

}  // namespace vantrel
