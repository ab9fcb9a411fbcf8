/*
 * Builds a little-endian TIFF directory on a stream. Values too big for an entry are written to
 * the stream as soon as they are added, and their entries collect in a TIETIFFTagList until
 * IETIFFWriteDirectory sorts them, writes the directory and clears the list. All offsets count
 * from the list's HeaderPosition. A failure does not stop later calls: each one only sets the
 * shared aborting flag. A directory's own offset is known only once it has been written, so
 * sub-directories are written before the entry that points to them is added to their parent.
 */
#include "imaging/io/tiff/tiff_directory_writer.h"

#include <algorithm>
#include <limits>

#include "coding/little_endian.h"

namespace vantrel {
namespace {

void Write(TStream& stream, bool& aborting, const std::vector<uint8_t>& bytes) {
    // An empty vector writes nothing. A write that returns fewer bytes than asked sets aborting,
    // and the rest is not retried.
    if (!bytes.empty() && stream.Write(bytes.data(), int64_t(bytes.size())) < int64_t(bytes.size())) aborting = true;
}

// The offset of the stream's position from the header; 0 and aborting when it does not fit.
uint32_t CurrentOffset(const TIETIFFTagList& list, TStream& stream, bool& aborting) {
    // The offset is negative when the stream sits before the header. Offsets over 32 bits cannot
    // be stored in an entry.
    const int64_t offset = stream.Position() - list.HeaderPosition;
    if (offset < 0 || offset > std::numeric_limits<uint32_t>::max()) {
        aborting = true;
        return 0;
    }
    return static_cast<uint32_t>(offset);
}

void AddEntry(TIETIFFTagList& list, uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
    // The count is stored as int32_t and keeps the same 32 bits, which IETIFFWriteDirectory casts
    // back to uint32_t when it writes the entry.
    list.Entries.push_back({tag, type, static_cast<int32_t>(count), value});
}

std::vector<uint8_t> LongBytes(std::span<const uint32_t> values) {
    std::vector<uint8_t> bytes;
    // Each value becomes four little-endian bytes, in order.
    for (uint32_t value : values) AppendLE32(bytes, value);
    return bytes;
}

}  // namespace

void IETIFFPadToWord(const TIETIFFTagList& list, TStream& stream, bool& aborting) {
    // Only the parity of the offset matters, so at most one byte is ever added.
    if (CurrentOffset(list, stream, aborting) % 2 != 0) Write(stream, aborting, {0});
}

void IETIFFAddValue(TIETIFFTagList& list, TStream& stream, bool& aborting, uint16_t tag, uint16_t type,
                    uint32_t count, const std::vector<uint8_t>& bytes) {
    // Short values are copied to the low end of a zeroed field and read back as a little-endian
    // number, so the file gets the bytes in their given order. For example, SHORT 5 gives bytes 05
    // 00, the field 05 00 00 00 and Value 5.
    if (bytes.size() <= 4) {
        uint8_t field[4] = {};
        std::copy(bytes.begin(), bytes.end(), field);
        AddEntry(list, tag, type, count, GetLE32(field));
        return;
    }
    // The padding comes before the offset is taken, so the entry points at the value's first byte.
    IETIFFPadToWord(list, stream, aborting);
    AddEntry(list, tag, type, count, CurrentOffset(list, stream, aborting));
    Write(stream, aborting, bytes);
}

void IETIFFAddLong(TIETIFFTagList& list, uint16_t tag, uint32_t value) { AddEntry(list, tag, kExifLong, 1, value); }

void IETIFFAddShort(TIETIFFTagList& list, uint16_t tag, uint16_t value) { AddEntry(list, tag, kExifShort, 1, value); }

void IETIFFAddString(TIETIFFTagList& list, TStream& stream, uint16_t tag, bool& aborting, const std::string& text) {
    if (text.empty()) return;
    std::vector<uint8_t> bytes(text.begin(), text.end());
    // The terminator is counted. For example, "abc" gives 4 bytes, which fit inside the entry.
    bytes.push_back(0);
    IETIFFAddValue(list, stream, aborting, tag, kExifAscii, static_cast<uint32_t>(bytes.size()), bytes);
}

void IETIFFAddWideString(TIETIFFTagList& list, TStream& stream, uint16_t tag, bool& aborting,
                         const std::u16string& text) {
    if (text.empty()) return;
    std::vector<uint8_t> bytes;
    for (char16_t c : text) AppendLE16(bytes, c);
    // The count is in bytes. For example, "Hi" plus its terminator is 6 bytes, so it is written
    // outside the entry.
    AppendLE16(bytes, 0);
    IETIFFAddValue(list, stream, aborting, tag, kExifByte, static_cast<uint32_t>(bytes.size()), bytes);
}

void IETIFFAddRational(TIETIFFTagList& list, TStream& stream, uint16_t tag, uint32_t numerator,
                       uint32_t denominator, bool& aborting) {
    const uint32_t pair[] = {numerator, denominator};
    IETIFFAddRationals(list, stream, tag, aborting, pair);
}

void IETIFFAddRationals(TIETIFFTagList& list, TStream& stream, uint16_t tag, bool& aborting,
                        std::span<const uint32_t> values) {
    std::vector<uint8_t> bytes = LongBytes(values);
    // For example, 3 values get a fourth value, 1, giving 16 bytes and a count of (3+1)/2 = 2
    // rationals.
    if (values.size() % 2 != 0) AppendLE32(bytes, 1);
    IETIFFAddValue(list, stream, aborting, tag, kExifRational, static_cast<uint32_t>((values.size() + 1) / 2), bytes);
}

void IETIFFAddLongArray(TIETIFFTagList& list, TStream& stream, uint16_t tag, bool& aborting,
                        std::span<const uint32_t> values) {
    IETIFFAddValue(list, stream, aborting, tag, kExifLong, static_cast<uint32_t>(values.size()), LongBytes(values));
}

void IETIFFAddShortArray(TIETIFFTagList& list, TStream& stream, uint16_t tag, bool& aborting,
                         std::span<const uint16_t> values) {
    std::vector<uint8_t> bytes;
    for (uint16_t value : values) AppendLE16(bytes, value);
    IETIFFAddValue(list, stream, aborting, tag, kExifShort, static_cast<uint32_t>(values.size()), bytes);
}

int32_t IECompareTagEntries(const TTIFFTagEntry& a, const TTIFFTagEntry& b) {
    // Both tags are widened before subtracting, so 65535 against 1 gives a positive 65534 with no
    // wrap.
    return int32_t{a.Tag} - int32_t{b.Tag};
}

void IESortTagList(TIETIFFTagList& list) {
    // The sort is stable, so entries with the same tag stay in the order they were added.
    std::stable_sort(list.Entries.begin(), list.Entries.end(),
                     [](const TTIFFTagEntry& a, const TTIFFTagEntry& b) { return IECompareTagEntries(a, b) < 0; });
}

uint32_t IETIFFWriteDirectory(TIETIFFTagList& list, TStream& stream, bool& aborting, uint32_t nextDirectory) {
    // The offset is taken after the padding, so the returned offset is even.
    IETIFFPadToWord(list, stream, aborting);
    const uint32_t offset = CurrentOffset(list, stream, aborting);
    if (list.Entries.size() > std::numeric_limits<uint16_t>::max()) aborting = true;
    IESortTagList(list);
    std::vector<uint8_t> bytes;
    // The layout is a 2-byte count, 12 bytes per entry and a 4-byte next pointer. For example, 3
    // entries take 2+36+4 = 42 bytes.
    AppendLE16(bytes, static_cast<uint16_t>(list.Entries.size()));
    for (const TTIFFTagEntry& entry : list.Entries) {
        AppendLE16(bytes, entry.Tag);
        AppendLE16(bytes, entry.DataType);
        AppendLE32(bytes, static_cast<uint32_t>(entry.Count));
        AppendLE32(bytes, entry.Value);
    }
    AppendLE32(bytes, nextDirectory);
    Write(stream, aborting, bytes);
    // Only the entries are cleared, and HeaderPosition is kept, so the list can be filled again
    // for another directory.
    list.Entries.clear();
    return offset;
}

}  // namespace vantrel
