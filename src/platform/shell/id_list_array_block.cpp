/*
 * Builds and parses the IDList array block, which is a table of 32-bit words followed by the bytes
 * of each TIdList. Building writes the table first, working out each offset by summing the sizes
 * of the lists before it, then appends the lists in the same order. Parsing follows each table
 * offset through ListAt into TIdList::FromBytes. It then applies the name rules, which allow
 * absolute paths only in the parent, and refuses the whole block at the first failure.
 */
#include "platform/shell/id_list_array_block.h"

#include <algorithm>
#include <string_view>

namespace vantrel {
namespace {

constexpr size_t kWordBytes = 4;

void AppendWord(std::vector<uint8_t>& out, size_t value) {
    // Only the low 32 bits of value are written, least significant byte first.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((value >> shift) & 0xFF));
}

uint32_t ReadWord(std::span<const uint8_t> block, size_t at) {
    return static_cast<uint32_t>(block[at]) | (static_cast<uint32_t>(block[at + 1]) << 8) |
           (static_cast<uint32_t>(block[at + 2]) << 16) | (static_cast<uint32_t>(block[at + 3]) << 24);
}

bool IsCleanAbsolutePath(std::string_view name) {
    if (name == "/") return true;
    // "/mnt/usb" passes. "/a/" fails here, and "/mnt//usb" and "/a/./b" fail in the loop on an
    // empty or "." part.
    if (name.size() < 2 || name.front() != '/' || name.back() == '/') return false;
    for (size_t start = 1; start <= name.size();) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (!IsSinglePathComponent(name.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

bool IsParentList(const TIdList& list) {
    const std::vector<std::string> names = list.Names();
    return std::ranges::all_of(names, [](const std::string& name) {
        return IsSinglePathComponent(name) || IsCleanAbsolutePath(name);
    });
}

bool IsChildList(const TIdList& list) {
    const std::vector<std::string> names = list.Names();
    // A child needs at least one name, whereas a parent with no names, the desktop, passes
    // IsParentList.
    return !names.empty() && std::ranges::all_of(names, [](const std::string& name) { return IsSinglePathComponent(name); });
}

std::optional<TIdList> ListAt(std::span<const uint8_t> block, size_t offsetAt) {
    const uint32_t offset = ReadWord(block, offsetAt);
    // Only the start of a list is checked against the block size, and FromBytes refuses a list
    // that runs past its end.
    if (offset >= block.size()) return std::nullopt;
    return TIdList::FromBytes(block.subspan(offset));
}

}  // namespace

std::vector<uint8_t> BuildIdListArrayBlock(const TIdList& parent, std::span<const TIdList> children) {
    // A nil parent is written as the desktop list.
    const TIdList folder = parent.IsNil() ? TIdList::Desktop() : parent;
    std::vector<uint8_t> block;
    AppendWord(block, children.size());
    // The table holds the count, the parent offset and one offset per child, so with two children
    // the parent's bytes start at 4 * (2 + 2) = 16.
    size_t offset = kWordBytes * (children.size() + 2);
    AppendWord(block, offset);
    offset += IdListSize(folder);
    for (const TIdList& child : children) {
        AppendWord(block, offset);
        offset += IdListSize(child);
    }
    block.insert(block.end(), folder.Bytes().begin(), folder.Bytes().end());
    for (const TIdList& child : children) block.insert(block.end(), child.Bytes().begin(), child.Bytes().end());
    return block;
}

std::optional<TIdListArrayContents> ParseIdListArrayBlock(std::span<const uint8_t> block) {
    if (block.size() < 2 * kWordBytes) return std::nullopt;
    const uint32_t count = ReadWord(block, 0);
    // Each child needs a table word after the count and the parent offset, so a 20-byte block
    // allows a count of at most 3. The earlier size check keeps the subtraction from wrapping.
    if (count > block.size() / kWordBytes - 2) return std::nullopt;
    TIdListArrayContents contents;
    std::optional<TIdList> parent = ListAt(block, kWordBytes);
    if (!parent || !IsParentList(*parent)) return std::nullopt;
    contents.parent = std::move(*parent);
    for (uint32_t index = 0; index < count; ++index) {
        std::optional<TIdList> child = ListAt(block, kWordBytes * (index + 2));
        if (!child || !IsChildList(*child)) return std::nullopt;
        contents.children.push_back(std::move(*child));
    }
    return contents;
}

}  // namespace vantrel
