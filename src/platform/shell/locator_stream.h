#pragma once
// The stored form of a shell control's folder: the kind byte, then the special-folder byte
// (kind other than 0) or the id list's size (32-bit little-endian, 0 for none) and its bytes.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/shell/item_id_list.h"

namespace vantrel {

struct TStoredLocator {
    bool BySpecialFolder = false;
    uint8_t SpecialFolder = 0;
    TIdList IdList;  // nil when stored with size 0
};

// The longest id list a stored locator may hold.
inline constexpr uint32_t kMaxStoredIdListBytes = 1u << 20;

std::vector<uint8_t> WriteLocatorStream(const TStoredLocator& locator);
// Raises Error when the stream is cut short, declares more than it holds or more than
// kMaxStoredIdListBytes, or holds a malformed list.
TStoredLocator ReadLocatorStream(std::span<const uint8_t> stream);

}  // namespace vantrel
