#pragma once
// The "Shell IDList Array" block that drag and drop and the clipboard carry: a u32 count, then
// u32 offsets from the block's start (the parent folder's absolute list, then each child's
// relative list), then the lists themselves. All numbers little-endian.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/shell/item_id_list.h"

namespace vantrel {

// What a block holds: the folder and the items in it.
struct TIdListArrayContents {
    TIdList parent;
    std::vector<TIdList> children;
};

// The block for a parent folder (nil counts as the desktop) and its children: the parent's size
// plus 4 bytes per child plus 8, plus each child's size.
std::vector<uint8_t> BuildIdListArrayBlock(const TIdList& parent, std::span<const TIdList> children);

// Reads a block from another program. Refuses (nullopt) a block whose count or offsets point
// outside it, whose lists are not well-formed, whose children are not lists of single names (no
// "/", NUL, "." or ".."), or whose parent holds a name that is neither a single name nor a clean
// absolute path (a mount point: starts with "/", no empty, "." or ".." part).
std::optional<TIdListArrayContents> ParseIdListArrayBlock(std::span<const uint8_t> block);

}  // namespace vantrel
