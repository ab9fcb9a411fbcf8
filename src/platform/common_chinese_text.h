#pragma once
#include <string_view>

#include "platform/text_decoding.h"

namespace vantrel {

// True when the code page reads the bytes as common Chinese text: ASCII, CJK punctuation and
// full-width forms, and the common characters (GB2312's levels 1 and 2 in GBK, the frequent
// characters A440 to C67E in Big5), nothing else and no fault.
bool IsCommonChineseText(std::string_view bytes, TLegacyCodePage codePage);

}  // namespace vantrel
