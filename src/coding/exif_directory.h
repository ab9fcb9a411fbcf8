#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrel {

// TIFF field types, of Exif entries and of TIFF directory entries alike.
enum ExifType : uint16_t {
    kExifByte = 1,
    kExifAscii = 2,
    kExifShort = 3,
    kExifLong = 4,
    kExifRational = 5,
    kExifSByte = 6,
    kExifUndefined = 7,
    kExifSShort = 8,
    kExifSLong = 9,
    kExifSRational = 10,
    kExifFloat = 11,
    kExifDouble = 12,
};

// Bytes of one value of the type (1 for an unknown type).
uint32_t ExifTypeSize(uint16_t type);

// Reads numbers from an Exif block in its byte order. Every read is bounded by the block: bytes
// beyond its end count as zero, and offsets are checked in 64-bit arithmetic.
class ExifBytes {
public:
    ExifBytes(std::span<const uint8_t> block, bool littleEndian) : block_(block), littleEndian_(littleEndian) {}

    uint8_t Byte(uint64_t offset) const { return offset < block_.size() ? block_[offset] : 0; }
    uint16_t Word(uint64_t offset) const;
    uint32_t DWord(uint64_t offset) const;
    // True when length bytes from offset lie inside the block.
    bool Holds(uint64_t offset, uint64_t length) const {
        return offset <= block_.size() && length <= block_.size() - offset;
    }
    std::span<const uint8_t> Slice(uint64_t offset, uint64_t length) const;
    bool LittleEndian() const { return littleEndian_; }
    uint64_t Size() const { return block_.size(); }

private:
    std::span<const uint8_t> block_;
    bool littleEndian_;
};

// Bytes of one directory entry: tag, type, count and the value field.
constexpr uint64_t kExifEntrySize = 12;

// One 12-byte directory entry, with the position of its value field in the block.
struct ExifEntry {
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    uint32_t valueField = 0;  // the last four bytes read as one number in the block's order
    uint64_t fieldOffset = 0;

    // Bytes of the whole value, overflow-safe.
    uint64_t ValueBytes() const { return uint64_t{count} * ExifTypeSize(type); }
    // Where the value starts: inside the entry when it fits in four bytes, else at the offset.
    uint64_t ValueOffset() const { return ValueBytes() <= 4 ? fieldOffset : valueField; }
};

// One directory of an Exif block and the typed reads of its values.
class ExifDirectory {
public:
    explicit ExifDirectory(const ExifBytes& bytes) : bytes_(bytes) {}

    // Loads the directory at offset; the entry count is bounded by the bytes that follow it.
    // Answers false when the directory holds no entry.
    bool Load(uint64_t offset);
    const std::vector<ExifEntry>& Entries() const { return entries_; }
    // The first entry with the tag, in stored order.
    const ExifEntry* Find(uint16_t tag) const;

    // Text up to its first zero byte.
    std::string Text(uint16_t tag) const;
    // UTF-16LE text (the Windows XP tags) up to its first zero character.
    std::u16string WideText(uint16_t tag) const;
    // The value's bytes as stored (versions, user comments, maker notes).
    std::vector<uint8_t> RawBytes(uint16_t tag) const;
    // A BYTE, SHORT or LONG value (the first element); fallback when the tag is missing.
    int32_t Integer(uint16_t tag, int32_t fallback) const;
    // Element index of a SHORT or LONG value; 0 past its count or for other types.
    int32_t IndexedShort(uint16_t tag, uint32_t index) const;
    // Element index of a RATIONAL (unsigned) or SRATIONAL (signed) value; a zero denominator
    // counts as 1; 0 past its count or for other types.
    double IndexedRational(uint16_t tag, uint32_t index) const;
    double Rational(uint16_t tag) const { return IndexedRational(tag, 0); }

private:
    const ExifBytes& bytes_;
    std::vector<ExifEntry> entries_;
};

}  // namespace vantrel
