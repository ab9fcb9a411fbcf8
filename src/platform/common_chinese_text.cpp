#include "platform/common_chinese_text.h"

#include <cstdint>

namespace vantrel {

namespace {

// GBK pairs of GB2312: punctuation (A1A1-A1FE), full-width forms (A3A1-A3FE), level 1
// (B0A1-D7F9) and level 2 (D8A1-F7FE).
bool IsCommonGbkPair(uint8_t lead, uint8_t trail) {
    if (trail < 0xA1 || trail == 0xFF) return false;
    if (lead == 0xA1 || lead == 0xA3) return true;
    if (lead == 0xD7) return trail <= 0xF9;
    return lead >= 0xB0 && lead <= 0xF7;
}

// Big5 pairs of punctuation and full-width forms (A140-A1FE) and of the frequent characters
// (A440-C67E).
bool IsCommonBig5Pair(uint8_t lead, uint8_t trail) {
    const bool isTrail = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE);
    if (!isTrail) return false;
    const unsigned pair = lead << 8 | trail;
    return (pair >= 0xA140 && pair <= 0xA1FE) || (pair >= 0xA440 && pair <= 0xC67E);
}

}  // namespace

bool IsCommonChineseText(std::string_view bytes, TLegacyCodePage codePage) {
    if (codePage == TLegacyCodePage::Windows1252) return false;
    const auto isCommonPair = codePage == TLegacyCodePage::Big5 ? IsCommonBig5Pair : IsCommonGbkPair;
    for (size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<uint8_t>(bytes[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if (at + 1 == bytes.size() || !isCommonPair(lead, static_cast<uint8_t>(bytes[at + 1]))) return false;
        at += 2;
    }
    return true;
}

}  // namespace vantrel
