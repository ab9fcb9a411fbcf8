/*
 * Tests IELookupWord, which returns a UI word by index and language. The msSystem language is
 * chosen from LC_ALL, LC_MESSAGES and LANG in that order of precedence, with English as the
 * fallback. A helper sets or unsets the three variables for each case and restores them
 * afterwards. The last test checks that every language translates most words, and all of the print
 * dialog words except a listed few.
 */
#include "imaging/model/ie_word_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/scoped_environment.h"

namespace vantrel {
namespace {

// The locale variables for the test's duration; nullptr unsets one.
struct ScopedLocale {
    // The members are built in their declared order, all_, messages_ and lang_, which is the order
    // of the initialiser list. They are restored when the helper is destroyed.
    ScopedLocale(const char* all, const char* messages, const char* lang)
        : all_("LC_ALL", all), messages_("LC_MESSAGES", messages), lang_("LANG", lang) {}
    testing::ScopedEnvironment all_, messages_, lang_;
};

TEST(WordTable, TellingEntriesOfTheRows) {
    struct Case {
        TMsgLanguage language;
        int index;
        const char* text;
    };
    // Spot checks: the first and a middle word in many languages, and index 137 in English.
    const Case cases[] = {
        {msEnglish, 0, "Preview"},     {msEnglish, 137, "Sharpen"},     {msEnglish, 128, "Automatically updates your preview with the changes you have selected"},
        {msItalian, 132, "Tutti"},     {msGerman, 4, "Abbrechen"},      {msSpanish, 132, "All Files"},
        {msFrench, 0, "Prévisualisation"}, {msGreek, 91, "Τυπόστε"},   {msRussian, 4, "Отмена"},
        {msSwedish, 91, "Skriv ut"},   {msPolish, 0, "Podgląd"},       {msJapanese, 132, "すべてのファイル"},
        {msCzech, 4, "Storno"},        {msFinnish, 132, "Kaikki tiedostot"}, {msFarsi, 0, "پيش نمايش"},
        {msChinese, 0, "预览"},        {msChineseTraditional, 0, "預覽"}, {msDutch, 135, "RGB"},
        {msPolish, 123, "Rate"},       {msGerman, 97, "Größe"},        {msChinese, 79, "旋转"},
    };
    for (const Case& c : cases) {
        // The index is narrowed to uint8_t, the type IELookupWord takes.
        EXPECT_EQ(IELookupWord(static_cast<uint8_t>(c.index), c.language), c.text) << int{c.language} << "/" << c.index;
    }
}

TEST(WordTable, SystemLanguageFollowsLang) {
    // Only LANG is set. German and the two Chinese regions each pick their own table, while
    // Korean, an unlisted Chinese region and C fall back to English.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "Vorschau"}, {"ko_KR.UTF-8", "Preview"}, {"zh_TW.UTF-8", "預覽"},
        {"zh_CN.UTF-8", "预览"},     {"zh_XX", "Preview"},        {"C", "Preview"},
    };
    for (const auto& [lang, word] : cases) {
        const ScopedLocale scoped(nullptr, nullptr, lang);
        EXPECT_EQ(IELookupWord(0, msSystem), word) << lang;
    }
    const ScopedLocale polish(nullptr, nullptr, "pl_PL.UTF-8");
    EXPECT_EQ(IELookupWord(123, msSystem), "Rate");
}

TEST(WordTable, SystemLanguageTakesTheLocaleTheCLibraryWould) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* word;
    };
    // LC_ALL overrides LC_MESSAGES, which overrides LANG. Empty values count as unset, so the
    // third case takes Italian from LANG.
    const Case cases[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "it_IT.UTF-8", "Prévisualisation"},
        {nullptr, "de_DE.UTF-8", "it_IT.UTF-8", "Vorschau"},
        {"", "", "it_IT.UTF-8", "Anteprima"},
        {nullptr, nullptr, nullptr, "Preview"},
    };
    for (const Case& c : cases) {
        const ScopedLocale scoped(c.all, c.messages, c.lang);
        EXPECT_EQ(IELookupWord(0, msSystem), c.word) << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-");
    }
}

TEST(WordTable, EveryLanguageTranslatesThePrintDialogWords) {
    // Print dialog words that some languages spell as English does.
    const std::set<std::pair<int, int>> sameAsEnglish = {
        {msGerman, 96},  {msGerman, 98},  {msSpanish, 98}, {msFrench, 96},
        {msFrench, 98},  {msPortuguese, 98}, {msSwedish, 96}, {msSwedish, 98},
    };
    constexpr int kFirstPrintWord = 92, kLastPrintWord = 122;
    // The loop relies on the languages from msItalian to msChineseTraditional having consecutive
    // enum values.
    for (int language = msItalian; language <= msChineseTraditional; ++language) {
        int translated = 0;
        for (int index = 0; index < kWordCount; ++index) {
            const auto word = static_cast<uint8_t>(index);
            const bool differs = IELookupWord(word, TMsgLanguage(language)) != IELookupWord(word, msEnglish);
            translated += differs ? 1 : 0;
            if (index >= kFirstPrintWord && index <= kLastPrintWord) {
                // Each print word from 92 to 122 must differ from English, unless its language and
                // index are in the set above.
                EXPECT_EQ(differs, !sameAsEnglish.contains({language, index})) << "language " << language << ", word " << index;
            }
        }
        // Each language must differ from English in at least 100 of the kWordCount words.
        EXPECT_GE(translated, 100) << "language " << language;
    }
}

}  // namespace
}  // namespace vantrel
