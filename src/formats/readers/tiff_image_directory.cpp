/*
 * Parses a TIFF header and one image directory from a stream whose offsets count from base_, and
 * answers tag values as integers, floats or raw bytes. ReadHeader must run first, since it sets
 * the byte order that Order16 and Order32, and so every later read, use. Read loads a directory's
 * 12-byte entries and sorts them by tag, which Find's binary search needs. NextOffset follows the
 * chain without loading entries. Values of up to four bytes come from the entry itself, and longer
 * ones from the offset the entry holds.
 */
#include "formats/readers/tiff_image_directory.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "formats/readers/stream_bounds.h"

namespace vantrel {

namespace {

constexpr uint32_t kEntrySize = 12;

enum TiffType : uint16_t {
    ttByte = 1, ttAscii, ttShort, ttLong, ttRational, ttSByte, ttUndefined, ttSShort, ttSLong, ttSRational,
    ttFloat, ttDouble,
};

// The byte size of one value of the type. ASCII, undefined and unknown types count as one byte.
uint32_t TypeSize(uint16_t type) {
    switch (type) {
        case ttShort:
        case ttSShort: return 2;
        case ttLong:
        case ttSLong:
        case ttFloat: return 4;
        case ttRational:
        case ttSRational:
        case ttDouble: return 8;
        default: return 1;
    }
}

// Rational, float and double types are not integers here, and neither are SByte, ASCII or
// undefined.
bool IsInteger(uint16_t type) {
    return type == ttByte || type == ttShort || type == ttSShort || type == ttLong || type == ttSLong;
}

}  // namespace

uint16_t TTiffImageDirectory::Order16(const uint8_t* bytes) const {
    return bigEndian_ ? static_cast<uint16_t>(bytes[0] << 8 | bytes[1]) : static_cast<uint16_t>(bytes[1] << 8 | bytes[0]);
}

uint32_t TTiffImageDirectory::Order32(const uint8_t* bytes) const {
    return bigEndian_ ? uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3]
                      : uint32_t{bytes[3]} << 24 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[1]} << 8 | bytes[0];
}

bool TTiffImageDirectory::ReadHeader(uint32_t& firstOffset) {
    uint8_t header[8];
    stream_.SetPosition(base_);
    // The two order bytes must match: 'I' means little-endian and 'M' means big-endian.
    if (stream_.Read(header, 8) != 8 || header[0] != header[1] || (header[0] != 'I' && header[0] != 'M')) return false;
    bigEndian_ = header[0] == 'M';
    firstOffset = Order32(header + 4);
    // firstOffset is set even when the number at bytes 2 and 3 is not 42 and false is answered.
    return Order16(header + 2) == 42;
}

bool TTiffImageDirectory::Read(uint32_t offset) {
    entries_.clear();
    const int64_t available = stream_.Size() - base_;
    if (int64_t{offset} + 2 > available) return false;
    uint8_t countBytes[2];
    stream_.SetPosition(base_ + offset);
    stream_.ReadBuffer(countBytes, 2);
    const uint16_t count = Order16(countBytes);
    // Both the count and every entry must lie inside the stream; otherwise false is answered and
    // no entries are kept.
    if (int64_t{offset} + 2 + int64_t{count} * kEntrySize > available) return false;
    std::vector<uint8_t> raw(size_t{count} * kEntrySize);
    stream_.ReadBuffer(raw.data(), static_cast<int64_t>(raw.size()));
    entries_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* at = raw.data() + i * kEntrySize;
        // Each entry keeps its tag, type, count and four raw value bytes, still in file byte
        // order.
        entries_[i] = Entry{Order16(at), Order16(at + 2), Order32(at + 4), {at[8], at[9], at[10], at[11]}};
    }
    // The sort is stable, so duplicate tags keep file order and Find answers the first of them.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.Tag < b.Tag; });
    return true;
}

// Answers the offset stored after a directory's entries. It answers 0 when the directory or that
// field lies past the stream's end, and ReadDirectory also treats 0 as the end of the chain.
uint32_t TTiffImageDirectory::NextOffset(uint32_t offset) {
    const int64_t available = stream_.Size() - base_;
    if (int64_t{offset} + 2 > available) return 0;
    uint8_t bytes[4];
    stream_.SetPosition(base_ + offset);
    stream_.ReadBuffer(bytes, 2);
    const int64_t next = int64_t{offset} + 2 + int64_t{Order16(bytes)} * kEntrySize;
    if (next + 4 > available) return 0;
    stream_.SetPosition(base_ + next);
    stream_.ReadBuffer(bytes, 4);
    return Order32(bytes);
}

const TTiffImageDirectory::Entry* TTiffImageDirectory::Find(uint16_t tag) const {
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), tag,
                                        [](const Entry& entry, uint16_t wanted) { return entry.Tag < wanted; });
    return found != entries_.end() && found->Tag == tag ? &*found : nullptr;
}

std::vector<uint8_t> TTiffImageDirectory::ValueBytes(const Entry& entry) const {
    // For example, two shorts take 4 bytes and sit in the entry, while three shorts take 6 bytes
    // and are read at the entry's offset.
    const uint64_t size = uint64_t{entry.Count} * TypeSize(entry.Type);
    if (size <= 4) return std::vector<uint8_t>(entry.Value, entry.Value + size);
    const uint32_t offset = Order32(entry.Value);
    RequireInStream(stream_, base_, offset, size, kTiffLabel);
    std::vector<uint8_t> bytes(size);
    stream_.SetPosition(base_ + offset);
    stream_.ReadBuffer(bytes.data(), static_cast<int64_t>(size));
    return bytes;
}

std::optional<double> TTiffImageDirectory::Number(const Entry& entry, const uint8_t* value) const {
    switch (entry.Type) {
        case ttByte: return value[0];
        case ttShort: return Order16(value);
        case ttSShort: return static_cast<int16_t>(Order16(value));
        case ttLong: return Order32(value);
        case ttSLong: return static_cast<int32_t>(Order32(value));
        case ttFloat: return std::bit_cast<float>(Order32(value));
        case ttRational:
        case ttSRational: {
            const uint32_t denominator = Order32(value + 4);
            // A zero denominator gives 0.0 instead of dividing.
            return denominator == 0 ? 0.0 : double(Order32(value)) / denominator;
        }
        // SByte, ASCII, undefined and double give no number.
        default: return std::nullopt;
    }
}

uint32_t TTiffImageDirectory::Value(uint16_t tag, uint32_t fallback) const {
    const Entry* entry = Find(tag);
    if (entry == nullptr) return fallback;
    if (entry->Count != 1) return Order32(entry->Value);
    // A single non-integer value gives the fallback; for integer types Number always yields a
    // value.
    if (!IsInteger(entry->Type)) return fallback;
    return static_cast<uint32_t>(static_cast<int64_t>(*Number(*entry, entry->Value)));
}

float TTiffImageDirectory::FloatValue(uint16_t tag, float fallback) const {
    const Entry* entry = Find(tag);
    // Only single values are read, and any other count gives the fallback.
    if (entry == nullptr || entry->Count != 1) return fallback;
    const std::vector<uint8_t> bytes = ValueBytes(*entry);
    return static_cast<float>(Number(*entry, bytes.data()).value_or(fallback));
}

std::vector<uint32_t> TTiffImageDirectory::Values(uint16_t tag) const {
    const Entry* entry = Find(tag);
    if (entry == nullptr) return {};
    // A non-integer type raises rather than answering nothing.
    if (!IsInteger(entry->Type)) RaiseInvalidGraphicFmt(kInvalidImageFormat, {kTiffLabel});
    const std::vector<uint8_t> bytes = ValueBytes(*entry);
    std::vector<uint32_t> values(entry->Count);
    const uint32_t size = TypeSize(entry->Type);
    for (size_t i = 0; i < values.size(); ++i) {
        // Signed values pass through int64, so -1 becomes 0xFFFFFFFF.
        values[i] = static_cast<uint32_t>(static_cast<int64_t>(*Number(*entry, bytes.data() + i * size)));
    }
    return values;
}

std::vector<float> TTiffImageDirectory::FloatValues(uint16_t tag) const {
    const Entry* entry = Find(tag);
    if (entry == nullptr) return {};
    const std::vector<uint8_t> bytes = ValueBytes(*entry);
    std::vector<float> values;
    const uint32_t size = TypeSize(entry->Type);
    for (size_t i = 0; i < entry->Count; ++i) {
        const std::optional<double> number = Number(*entry, bytes.data() + i * size);
        // One non-numeric element empties the whole answer.
        if (!number) return {};
        values.push_back(static_cast<float>(*number));
    }
    return values;
}

std::vector<uint8_t> TTiffImageDirectory::Bytes(uint16_t tag) const {
    const Entry* entry = Find(tag);
    // An absent tag gives an empty vector.
    return entry != nullptr ? ValueBytes(*entry) : std::vector<uint8_t>{};
}

}  // namespace vantrel
