#include "imaging/model/ie_word_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace vantrel {
namespace {

// Sets $LANG for the test's duration.
class ScopedLang {
public:
    explicit ScopedLang(const char* value) {
        if (const char* old = std::getenv("LANG")) old_ = old;
        setenv("LANG", value, 1);
    }
    ~ScopedLang() {
        if (old_) setenv("LANG", old_->c_str(), 1);
        else unsetenv("LANG");
    }

private:
    std::optional<std::string> old_;
};

TEST(WordTable, TellingEntriesOfTheRows) {
    struct Case {
        TMsgLanguage language;
        int index;
        const char* text;
    };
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
        EXPECT_EQ(IELookupWord(static_cast<uint8_t>(c.index), c.language), c.text) << int{c.language} << "/" << c.index;
    }
}

TEST(WordTable, SystemLanguageFollowsLang) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "Vorschau"}, {"ko_KR.UTF-8", "Preview"}, {"zh_TW.UTF-8", "預覽"},
        {"zh_CN.UTF-8", "预览"},     {"zh_XX", "Preview"},        {"C", "Preview"},
    };
    for (const auto& [lang, word] : cases) {
        ScopedLang scoped(lang);
        EXPECT_EQ(IELookupWord(0, msSystem), word) << lang;
    }
    ScopedLang polish("pl_PL.UTF-8");
    EXPECT_EQ(IELookupWord(123, msSystem), "Rate");
}

TEST(WordTable, StoredWordsAndEmptyFallbacks) {
    EXPECT_EQ(IELookupWord(5, msUser), "Lock preview");
    IEStoreWord(msUser, 0, "Voorvertoning");
    EXPECT_EQ(IELookupWord(0, msUser), "Voorvertoning");
    IEStoreWord(msGerman, 7, "");
    EXPECT_EQ(IELookupWord(7, msGerman), "Contrast");
    IEStoreWord(msGerman, 7, "Kontrast");
    IEStoreWord(msUser, 0, "");
}

}  // namespace
}  // namespace vantrel
