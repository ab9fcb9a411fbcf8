#pragma once
// Item-id lists: the binary paths of the shell namespace. A list is a run of items, each a
// little-endian u16 byte count cb (counting its own two bytes) followed by one UTF-8 name of
// cb - 2 bytes, ended by a u16 zero. The empty list (just the zero) is the desktop; a nil list
// (no bytes at all) is no list.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The longest name an item can hold: cb is 16 bits and counts its own two bytes.
inline constexpr size_t kMaxIdListNameBytes = 0xFFFF - 2;

// True when the name can stand as one item of a folder: not empty, no "/" or NUL, not "." or "..".
bool IsSinglePathComponent(std::string_view name);

// A well-formed item-id list, or nil. Every constructor checks its input, so the bytes held are
// always a valid list.
class TIdList {
public:
    // The nil list.
    TIdList() = default;
    // The empty list: the desktop.
    static TIdList Desktop();
    // A list of one item per name. Raises EInvalidArgument for an empty name, a NUL in a name or
    // a name longer than kMaxIdListNameBytes.
    static TIdList FromNames(std::span<const std::string> names);
    // The list at the start of the bytes, read with every count checked against them: nullopt
    // when an item runs past the end, an item has cb below 2, a name is empty or holds a NUL, or
    // the terminator is missing. Bytes after the terminator are ignored.
    static std::optional<TIdList> FromBytes(std::span<const uint8_t> bytes);

    bool IsNil() const { return !bytes_.has_value(); }
    // True for the desktop's list (no items); false for nil.
    bool IsEmpty() const { return bytes_.has_value() && bytes_->size() == 2; }
    // The bytes, terminator included; no bytes for nil.
    std::span<const uint8_t> Bytes() const;
    // The names of the items, first to last.
    std::vector<std::string> Names() const;
    // The number of items (0 for nil and for the desktop).
    int Count() const;

    friend bool operator==(const TIdList&, const TIdList&) = default;

private:
    explicit TIdList(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::optional<std::vector<uint8_t>> bytes_;
};

// The sum of all cb plus 2 for the terminator; 0 for nil.
uint32_t IdListSize(const TIdList& list);

// A list of List1's items, then List2's items; a nil list counts as empty.
TIdList ConcatIdLists(const TIdList& list1, const TIdList& list2);

// Splits a list into its items; the list is copied in.
class TQsIdListArray {
public:
    explicit TQsIdListArray(TIdList list) : list_(std::move(list)) {}

    // The number of items; 0 for nil.
    int Count() const { return list_.Count(); }
    // The first Count - Levels items: a full copy for 0, the desktop for Count, nil above Count
    // or for a nil list.
    TIdList GetParentList(int levels) const;
    // A one-item list of item Index; nil for a nil list, a negative Index or Index at or beyond
    // Count, except that the desktop answers the desktop for Index 0.
    TIdList GetItem(int index) const;

private:
    TIdList list_;
};

}  // namespace vantrel
