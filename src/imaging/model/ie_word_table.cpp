/*
 * Holds the translated word table, one row of kWordCount strings per message language. It is
 * filled from IEWordsOf on first use and can be overwritten through IEStoreWord. Lookups resolve
 * msSystem to the user's locale and fall back to the English word when the chosen entry is empty.
 */
#include "imaging/model/ie_word_table.h"

#include <algorithm>
#include <array>
#include <vector>

#include "imaging/model/ie_word_table_data.h"
#include "platform/user_locale.h"

namespace vantrel {

namespace {

// 19 rows of 138 words, built on first use. msSystem and msUser stay empty until stored.
std::vector<std::string>& WordTable() {
    // Initialised once on the first call; languages with no word row keep empty strings.
    static std::vector<std::string> table = [] {
        std::vector<std::string> words(static_cast<size_t>(kMsgLanguageCount) * kWordCount);
        for (int language = 0; language < kMsgLanguageCount; ++language) {
            const TIEWordRow* row = IEWordsOf(static_cast<TMsgLanguage>(language));
            if (row == nullptr) continue;
            std::copy(row->begin(), row->end(), words.begin() + static_cast<ptrdiff_t>(language) * kWordCount);
        }
        return words;
    }();
    return table;
}

std::string& Entry(TMsgLanguage language, uint8_t index) {
    // The index is not checked here; IEStoreWord and IELookupWord check both bounds first.
    return WordTable()[static_cast<size_t>(language) * kWordCount + index];
}

}  // namespace

TMsgLanguage IELanguageOfLocale(const std::string& locale) {
    struct LanguageCode {
        const char* code;
        TMsgLanguage language;
    };
    static constexpr LanguageCode kCodes[] = {
        {"cs", msCzech}, {"de", msGerman},     {"el", msGreek},   {"es", msSpanish}, {"fi", msFinnish},
        {"fr", msFrench}, {"it", msItalian},   {"ja", msJapanese}, {"nl", msDutch},  {"pl", msPolish},
        {"pt", msPortuguese}, {"ru", msRussian}, {"sv", msSwedish}, {"fa", msFarsi},
    };
    // The language code ends at the first '_', '.' or '@', or is the whole string: "pt_BR.UTF-8"
    // gives "pt".
    const std::string language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "zh") {
        // Chinese is split by the two letters after "zh_": "zh_TW" gives msChineseTraditional,
        // "zh_CN" gives msChinese, and any other region gives msEnglish.
        const std::string region = locale.size() > 3 && locale[2] == '_' ? locale.substr(3, 2) : "";
        if (region == "TW" || region == "HK" || region == "MO") return msChineseTraditional;
        if (region == "CN" || region == "SG") return msChinese;
        return msEnglish;
    }
    for (const LanguageCode& code : kCodes) {
        if (language == code.code) return code.language;
    }
    return msEnglish;
}

void IEStoreWord(TMsgLanguage language, uint8_t index, const std::string& text) {
    // Out-of-range arguments are ignored without notice.
    if (language < kMsgLanguageCount && index < kWordCount) Entry(language, index) = text;
}

std::string IELookupWord(uint8_t index, TMsgLanguage language) {
    if (index >= kWordCount || language >= kMsgLanguageCount) return "";
    if (language == msSystem) language = IELanguageOfLocale(UserMessageLocale());
    const std::string& word = Entry(language, index);
    return word.empty() ? Entry(msEnglish, index) : word;
}

}  // namespace vantrel
