/*
 * Writes and reads the stored form of a shell folder. WriteLocatorStream emits the kind byte, then
 * either the special-folder byte or the id list's size and bytes. ReadLocatorStream checks every
 * length before it hands the list bytes to TIdList::FromBytes, and raises Error on any stream it
 * cannot accept.
 */
#include "platform/shell/locator_stream.h"

#include "platform/errors.h"

namespace vantrel {
namespace {

[[noreturn]] void Damaged() { throw Error("The stored folder is damaged."); }

// Offset of the first list byte: one kind byte plus four size bytes.
constexpr size_t kSizeEnd = 5;

}  // namespace

std::vector<uint8_t> WriteLocatorStream(const TStoredLocator& locator) {
    if (locator.BySpecialFolder) return {1, locator.SpecialFolder};
    const auto bytes = locator.IdList.IsNil() ? std::span<const uint8_t>() : locator.IdList.Bytes();
    const auto size = static_cast<uint32_t>(bytes.size());
    std::vector<uint8_t> stream{0};
    // The size goes low byte first, so a 5-byte list gives 05 00 00 00.
    for (int shift = 0; shift < 32; shift += 8) stream.push_back(static_cast<uint8_t>((size >> shift) & 0xFF));
    stream.insert(stream.end(), bytes.begin(), bytes.end());
    return stream;
}

TStoredLocator ReadLocatorStream(std::span<const uint8_t> stream) {
    if (stream.empty()) Damaged();
    // Any nonzero kind byte reads as a special folder, and bytes after the second one are ignored.
    if (stream[0] != 0) {
        if (stream.size() < 2) Damaged();
        return {.BySpecialFolder = true, .SpecialFolder = stream[1], .IdList = {}};
    }
    if (stream.size() < kSizeEnd) Damaged();
    const uint32_t size = static_cast<uint32_t>(stream[1]) | static_cast<uint32_t>(stream[2]) << 8 |
                          static_cast<uint32_t>(stream[3]) << 16 | static_cast<uint32_t>(stream[4]) << 24;
    // Size 0 is the form written for a nil list, so it reads back as nil.
    if (size == 0) return {};
    // stream.size() is at least 5 here, so the subtraction cannot wrap.
    if (size > kMaxStoredIdListBytes || size > stream.size() - kSizeEnd) Damaged();
    const std::optional<TIdList> idList = TIdList::FromBytes(stream.subspan(kSizeEnd, size));
    // FromBytes ignores bytes after the terminator, so the parsed list must fill the declared size
    // exactly. Stream bytes past that size go unchecked.
    if (!idList || idList->Bytes().size() != size) Damaged();
    return {.BySpecialFolder = false, .SpecialFolder = 0, .IdList = *idList};
}

}  // namespace vantrel
