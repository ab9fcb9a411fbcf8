/*
 * Reads typed values out of one directory of an Exif block. ExifBytes supplies bounded reads in
 * the block's byte order. ExifDirectory::Load copies the directory's 12-byte entries into
 * entries_. Each typed accessor finds its entry by tag, then reads the value either from the
 * entry's own four-byte field or from the offset stored there, as ExifEntry::ValueOffset chooses.
 * The accessors read what Load last stored, and the directory keeps its ExifBytes by reference, so
 * that object must outlive it.
 */
#include "coding/exif_directory.h"

#include <algorithm>

namespace vantrel {
namespace {

// Text and WideText answer empty text for a value declaring more bytes than this, even when the
// block holds them all.
constexpr uint64_t kMaxTextBytes = 1048575;

}  // namespace

// An unknown type counts as one byte, so ValueBytes of such an entry equals its count.
uint32_t ExifTypeSize(uint16_t type) {
    switch (type) {
        case kExifShort:
        case kExifSShort: return 2;
        case kExifLong:
        case kExifSLong:
        case kExifFloat: return 4;
        case kExifRational:
        case kExifSRational:
        case kExifDouble: return 8;
        default: return 1;
    }
}

uint16_t ExifBytes::Word(uint64_t offset) const {
    const uint16_t first = Byte(offset);
    // Guards offset + 1 against wrapping to 0; a missing second byte reads 0, so in big-endian
    // order a word at a last byte 0x12 reads 0x1200.
    const uint16_t second = offset < UINT64_MAX ? Byte(offset + 1) : 0;
    return littleEndian_ ? static_cast<uint16_t>(first | second << 8) : static_cast<uint16_t>(first << 8 | second);
}

uint32_t ExifBytes::DWord(uint64_t offset) const {
    const uint32_t low = Word(offset);
    // Same wrap guard for offset + 2; bytes 01 02 03 04 give 0x04030201 little-endian and
    // 0x01020304 big-endian.
    const uint32_t high = offset < UINT64_MAX - 2 ? Word(offset + 2) : 0;
    return littleEndian_ ? (low | high << 16) : (low << 16 | high);
}

std::span<const uint8_t> ExifBytes::Slice(uint64_t offset, uint64_t length) const {
    // An offset at or past the end gives an empty span; otherwise the length is clipped to the
    // bytes left, so a value running past the end comes back short.
    if (offset >= block_.size()) return {};
    return block_.subspan(offset, std::min<uint64_t>(length, block_.size() - offset));
}

bool ExifDirectory::Load(uint64_t offset) {
    entries_.clear();
    // Holds also keeps bytes_.Size() - first below from underflowing.
    if (!bytes_.Holds(offset, 2)) return false;
    const uint64_t declared = bytes_.Word(offset);
    const uint64_t first = offset + 2;
    // Entries that would cross the block's end are never read: with a 100-byte block and a
    // directory at 10, first is 12 and at most (100 - 12) / 12 = 7 entries are loaded, whatever
    // count is declared.
    const uint64_t fitting = (bytes_.Size() - first) / kExifEntrySize;
    const uint64_t count = std::min(declared, fitting);
    entries_.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t at = first + i * kExifEntrySize;
        // The value field sits at at + 8, which ValueOffset uses for values of four bytes or
        // fewer.
        entries_.push_back(ExifEntry{bytes_.Word(at), bytes_.Word(at + 2), bytes_.DWord(at + 4), bytes_.DWord(at + 8),
                                     at + 8});
    }
    // A declared count of 0, or no room for one entry, answers false.
    return !entries_.empty();
}

const ExifEntry* ExifDirectory::Find(uint16_t tag) const {
    // Linear scan, so with duplicate tags the earliest stored entry wins.
    const auto found = std::find_if(entries_.begin(), entries_.end(), [tag](const ExifEntry& e) { return e.tag == tag; });
    return found == entries_.end() ? nullptr : &*found;
}

std::vector<uint8_t> ExifDirectory::RawBytes(uint16_t tag) const {
    const ExifEntry* entry = Find(tag);
    if (entry == nullptr) return {};
    const std::span<const uint8_t> value = bytes_.Slice(entry->ValueOffset(), entry->ValueBytes());
    return {value.begin(), value.end()};
}

std::string ExifDirectory::Text(uint16_t tag) const {
    const ExifEntry* entry = Find(tag);
    if (entry == nullptr || entry->ValueBytes() > kMaxTextBytes) return {};
    const std::span<const uint8_t> value = bytes_.Slice(entry->ValueOffset(), entry->ValueBytes());
    // Text with no zero byte ends at the value's end, or where the block cuts it short.
    const auto end = std::find(value.begin(), value.end(), uint8_t{0});
    return {value.begin(), end};
}

std::u16string ExifDirectory::WideText(uint16_t tag) const {
    const ExifEntry* entry = Find(tag);
    if (entry == nullptr || entry->ValueBytes() > kMaxTextBytes) return {};
    const std::span<const uint8_t> value = bytes_.Slice(entry->ValueOffset(), entry->ValueBytes());
    std::u16string text;
    // Bytes are paired low byte first whatever the block's order; an odd trailing byte is dropped.
    for (size_t i = 0; i + 1 < value.size(); i += 2) {
        const char16_t unit = static_cast<char16_t>(value[i] | value[i + 1] << 8);
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

int32_t ExifDirectory::Integer(uint16_t tag, int32_t fallback) const {
    const ExifEntry* entry = Find(tag);
    if (entry == nullptr) return fallback;
    switch (entry->type) {
        case kExifByte: return bytes_.Byte(entry->fieldOffset);
        case kExifShort:
        case kExifSShort: return bytes_.Word(entry->fieldOffset);
        // Any other type answers the whole four-byte field cast to signed, which for a single LONG
        // or SLONG is its value.
        default: return static_cast<int32_t>(entry->valueField);
    }
}

int32_t ExifDirectory::IndexedShort(uint16_t tag, uint32_t index) const {
    const ExifEntry* entry = Find(tag);
    if (entry == nullptr || index >= entry->count) return 0;
    // Computed in 64 bits so index times element size cannot wrap.
    const uint64_t at = entry->ValueOffset() + uint64_t{index} * ExifTypeSize(entry->type);
    switch (entry->type) {
        case kExifShort: return bytes_.Word(at);
        case kExifLong: return static_cast<int32_t>(bytes_.DWord(at));
        default: return 0;
    }
}

double ExifDirectory::IndexedRational(uint16_t tag, uint32_t index) const {
    const ExifEntry* entry = Find(tag);
    if (entry == nullptr || index >= entry->count) return 0;
    // Each rational is eight bytes: numerator, then denominator, each a DWord in the block's
    // order.
    const uint64_t at = entry->ValueOffset() + uint64_t{index} * 8;
    const uint32_t numerator = bytes_.DWord(at);
    const uint32_t denominator = bytes_.DWord(at + 4);
    switch (entry->type) {
        case kExifRational:
            return static_cast<double>(numerator) / (denominator == 0 ? 1.0 : static_cast<double>(denominator));
        case kExifSRational: {
            // Both halves are taken as two's complement: stored 0xFFFFFFFF/2 gives -0.5 here,
            // while as RATIONAL it gives 2147483647.5.
            const auto signedDenominator = static_cast<int32_t>(denominator);
            return static_cast<double>(static_cast<int32_t>(numerator)) /
                   (signedDenominator == 0 ? 1.0 : static_cast<double>(signedDenominator));
        }
        default: return 0;
    }
}

}  // namespace vantrel
