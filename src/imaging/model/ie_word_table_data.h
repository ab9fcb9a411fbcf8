#pragma once
#include <array>
#include <span>
#include <string_view>

#include "imaging/model/ie_word_table.h"

namespace vantrel {

// A translated word of a dialog language.
struct TIETranslatedWord {
    uint8_t Index;
    std::string_view Text;
};

// The English words, in index order.
extern const std::array<std::string_view, kWordCount> kEnglishWords;
// The words a language translates (UTF-8); the others keep the English text.
std::span<const TIETranslatedWord> IETranslatedWords(TMsgLanguage language);

}  // namespace vantrel
