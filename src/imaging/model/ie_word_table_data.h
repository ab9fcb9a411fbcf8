#pragma once
#include <array>
#include <string_view>

#include "imaging/model/ie_word_table.h"

namespace vantrel {

// One language's words in index order (UTF-8).
using TIEWordRow = std::array<std::string_view, kWordCount>;

extern const TIEWordRow kEnglishWords;
// The row a language starts with (an empty word falls back to English); null for msSystem and
// msUser, which start empty.
const TIEWordRow* IEWordsOf(TMsgLanguage language);

}  // namespace vantrel
