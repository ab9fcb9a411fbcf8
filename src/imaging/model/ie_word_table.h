#pragma once
#include <cstdint>
#include <string>

namespace vantrel {

// The languages of the imaging library's dialogs.
enum TMsgLanguage : uint8_t {
    msSystem,
    msEnglish,
    msItalian,
    msGerman,
    msSpanish,
    msFrench,
    msPortuguese,
    msGreek,
    msRussian,
    msDutch,
    msSwedish,
    msPolish,
    msJapanese,
    msCzech,
    msFinnish,
    msFarsi,
    msChinese,
    msChineseTraditional,
    msUser,
};
constexpr int kMsgLanguageCount = 19;
// Words of each language.
constexpr int kWordCount = 138;

// Stores a word (UTF-8); index must be below kWordCount.
void IEStoreWord(TMsgLanguage language, uint8_t index, const std::string& text);
// The word in the language (msSystem: the language of the user's message locale); the English
// word when the entry is empty.
std::string IELookupWord(uint8_t index, TMsgLanguage language);
// The row that msSystem stands for: the language of a locale name such as "de_DE.UTF-8";
// English for languages without a row.
TMsgLanguage IELanguageOfLocale(const std::string& locale);

}  // namespace vantrel
