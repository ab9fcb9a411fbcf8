/*
 * Encodes a TIdList as a run of items, each a 16-bit little-endian byte count that includes its
 * own two bytes, followed by a name, and ends the run with a zero count. FromNames builds a list
 * from names it checks, and FromBytes accepts bytes from elsewhere only when every item is well
 * formed. Names walks the stored bytes back into strings. ConcatIdLists and TQsIdListArray edit
 * lists as names and rebuild them through FromNames.
 */
#include "platform/shell/item_id_list.h"

#include "platform/errors.h"

namespace vantrel {
namespace {

uint16_t ReadCount(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void AppendCount(std::vector<uint8_t>& out, size_t count) {
    out.push_back(static_cast<uint8_t>(count & 0xFF));
    out.push_back(static_cast<uint8_t>(count >> 8));
}

void AppendItem(std::vector<uint8_t>& out, std::string_view name) {
    // The count includes its own two bytes, so "docs" becomes 06 00 followed by its four bytes.
    AppendCount(out, name.size() + 2);
    out.insert(out.end(), name.begin(), name.end());
}

bool IsItemName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxIdListNameBytes && name.find('\0') == std::string_view::npos;
}

}  // namespace

bool IsSinglePathComponent(std::string_view name) {
    return IsItemName(name) && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

TIdList TIdList::Desktop() { return TIdList(std::vector<uint8_t>{0, 0}); }

TIdList TIdList::FromNames(std::span<const std::string> names) {
    std::vector<uint8_t> bytes;
    for (const std::string& name : names) {
        if (!IsItemName(name)) throw EInvalidArgument("An item-id list cannot hold the name \"" + name + "\"");
        AppendItem(bytes, name);
    }
    AppendCount(bytes, 0);
    return TIdList(std::move(bytes));
}

std::optional<TIdList> TIdList::FromBytes(std::span<const uint8_t> bytes) {
    size_t at = 0;
    while (at + 2 <= bytes.size()) {
        const uint16_t cb = ReadCount(bytes, at);
        // The copy ends at the terminator, so bytes after it, such as the next list in an array
        // block, are left out.
        if (cb == 0) return TIdList(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(at + 2)));
        // A count below 2 could not cover itself, and one beyond the remaining bytes would read
        // past the span.
        if (cb < 2 || cb > bytes.size() - at) return std::nullopt;
        const std::string_view name(reinterpret_cast<const char*>(bytes.data() + at + 2), cb - 2u);
        if (!IsItemName(name)) return std::nullopt;
        at += cb;
    }
    // Running out of bytes before a zero count means the list has no terminator.
    return std::nullopt;
}

std::span<const uint8_t> TIdList::Bytes() const {
    if (!bytes_) return {};
    return *bytes_;
}

std::vector<std::string> TIdList::Names() const {
    std::vector<std::string> names;
    const std::span<const uint8_t> bytes = Bytes();
    // The condition at + 2 < size stops before the final two-byte terminator. The loop relies on
    // well-formed items such as FromNames, FromBytes and Desktop produce.
    for (size_t at = 0; at + 2 < bytes.size();) {
        const uint16_t cb = ReadCount(bytes, at);
        names.emplace_back(reinterpret_cast<const char*>(bytes.data() + at + 2), cb - 2u);
        at += cb;
    }
    return names;
}

int TIdList::Count() const { return static_cast<int>(Names().size()); }

uint32_t IdListSize(const TIdList& list) { return static_cast<uint32_t>(list.Bytes().size()); }

TIdList ConcatIdLists(const TIdList& list1, const TIdList& list2) {
    std::vector<std::string> names = list1.Names();
    for (std::string& name : list2.Names()) names.push_back(std::move(name));
    // Rebuilding from names drops list1's terminator, so a list of a joined with a list of b gives
    // a, b with a single zero count.
    return TIdList::FromNames(names);
}

TIdList TQsIdListArray::GetParentList(int levels) const {
    const int count = Count();
    // The result keeps the first count - levels names, so with a, b, c and a count of 3, levels 1
    // keeps a and b. levels equal to the count gives a list holding only the terminator.
    if (list_.IsNil() || levels < 0 || levels > count) return {};
    const std::vector<std::string> names = list_.Names();
    return TIdList::FromNames(std::span(names).first(static_cast<size_t>(count - levels)));
}

TIdList TQsIdListArray::GetItem(int index) const {
    if (list_.IsNil() || index < 0) return {};
    // When list_ is empty, only index 0 gets a list, and it is the desktop list.
    if (list_.IsEmpty()) return index == 0 ? TIdList::Desktop() : TIdList();
    const std::vector<std::string> names = list_.Names();
    if (index >= static_cast<int>(names.size())) return {};
    // The item comes back as a one-name list, so index 1 of a, b, c gives the list b.
    return TIdList::FromNames(std::span(names).subspan(static_cast<size_t>(index), 1));
}

}  // namespace vantrel
