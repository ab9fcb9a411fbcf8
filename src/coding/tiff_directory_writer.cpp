/*
 * Builds little-endian TIFF directories and finds where a new one is linked into a file's chain. A
 * writer collects entries while writing their longer values straight to the stream, so every Add
 * call comes before Write, which puts the directory after those values. The offset that Write
 * answers goes into the pointer that FindTiffInsertion located, and the insertion's nextDirectory
 * is passed to Write.
 */
#include "coding/tiff_directory_writer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <set>

#include "coding/little_endian.h"

namespace vantrel {

namespace {

// TIFF field type codes.
constexpr uint16_t kTypeAscii = 2;
constexpr uint16_t kTypeShort = 3;
constexpr uint16_t kTypeLong = 4;
constexpr uint16_t kTypeRational = 5;
// An entry is a 2-byte tag, a 2-byte type, a 4-byte count and a 4-byte value or offset.
constexpr int64_t kEntrySize = 12;
// No real file has this many pages; a longer chain is taken as damaged.
constexpr int32_t kMaxDirectories = 65536;

// False for a negative position, for a seek that lands elsewhere, or for a short read.
bool ReadAt(TStream& stream, int64_t position, void* buffer, int64_t count) {
    return position >= 0 && stream.Seek(position, SeekOrigin::Beginning) == position &&
           stream.Read(buffer, count) == count;
}

}  // namespace

TTiffDirectoryWriter::TTiffDirectoryWriter(TStream& stream, int64_t fileStart) : stream_(stream), fileStart_(fileStart) {}

uint32_t TTiffDirectoryWriter::CurrentOffset() {
    const int64_t offset = stream_.Position() - fileStart_;
    if (offset < 0 || offset > std::numeric_limits<uint32_t>::max()) {
        Failed = true;
        return 0;
    }
    return static_cast<uint32_t>(offset);
}

void TTiffDirectoryWriter::WriteBytes(const void* data, int64_t count) {
    if (count > 0 && stream_.Write(data, count) < count) Failed = true;
}

void TTiffDirectoryWriter::PadToWord() {
    if (CurrentOffset() % 2 == 0) return;
    const uint8_t pad = 0;
    WriteBytes(&pad, 1);
}

void TTiffDirectoryWriter::AddValue(uint16_t tag, uint16_t type, uint32_t count, const std::vector<uint8_t>& bytes) {
    Entry entry{tag, type, count, {}};
    // Values of up to 4 bytes sit left-justified in the entry, and the rest of its
    // zero-initialised field stays 0. Longer values are written now, and the entry keeps their
    // offset.
    if (bytes.size() <= 4) {
        std::memcpy(entry.value, bytes.data(), bytes.size());
    } else {
        // TIFF offsets are kept even, hence the pad before the value's offset is taken.
        PadToWord();
        PutLE32(entry.value, CurrentOffset());
        WriteBytes(bytes.data(), static_cast<int64_t>(bytes.size()));
    }
    entries_.push_back(entry);
}

void TTiffDirectoryWriter::AddShort(uint16_t tag, uint16_t value) { AddShorts(tag, {value}); }

void TTiffDirectoryWriter::AddShorts(uint16_t tag, const std::vector<uint16_t>& values) {
    std::vector<uint8_t> bytes;
    for (uint16_t v : values) AppendLE16(bytes, v);
    AddValue(tag, kTypeShort, static_cast<uint32_t>(values.size()), bytes);
}

void TTiffDirectoryWriter::AddLong(uint16_t tag, uint32_t value) {
    std::vector<uint8_t> bytes;
    AppendLE32(bytes, value);
    AddValue(tag, kTypeLong, 1, bytes);
}

void TTiffDirectoryWriter::AddRational(uint16_t tag, uint32_t numerator, uint32_t denominator) {
    std::vector<uint8_t> bytes;
    AppendLE32(bytes, numerator);
    AppendLE32(bytes, denominator);
    AddValue(tag, kTypeRational, 1, bytes);
}

void TTiffDirectoryWriter::AddAscii(uint16_t tag, const std::string& text) {
    if (text.empty()) return;
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    // Kept out of line even when short, as readers of this program's files expect.
    Entry entry{tag, kTypeAscii, static_cast<uint32_t>(bytes.size()), {}};
    PadToWord();
    PutLE32(entry.value, CurrentOffset());
    WriteBytes(bytes.data(), static_cast<int64_t>(bytes.size()));
    entries_.push_back(entry);
}

uint32_t TTiffDirectoryWriter::Write(uint32_t nextDirectory) {
    PadToWord();
    const uint32_t offset = CurrentOffset();
    // Tags ascend in a TIFF directory; a stable sort keeps entries of a repeated tag in the order
    // they were added.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    std::vector<uint8_t> bytes;
    AppendLE16(bytes, static_cast<uint16_t>(entries_.size()));
    for (const Entry& e : entries_) {
        AppendLE16(bytes, e.tag);
        AppendLE16(bytes, e.type);
        AppendLE32(bytes, e.count);
        bytes.insert(bytes.end(), e.value, e.value + 4);
    }
    AppendLE32(bytes, nextDirectory);
    WriteBytes(bytes.data(), static_cast<int64_t>(bytes.size()));
    return offset;
}

std::optional<TTiffInsertion> FindTiffInsertion(TStream& stream, int64_t fileStart, int32_t index) {
    uint8_t header[8];
    if (!ReadAt(stream, fileStart, header, sizeof header) || header[0] != 'I' || header[1] != 'I') return std::nullopt;
    // A negative index counts as 0, which inserts before the first page.
    index = std::max(index, 0);
    std::optional<TTiffInsertion> found;
    std::set<uint32_t> visited;
    // The header's pointer at offset 4 names the first directory; each later pointer sits right
    // after a directory's entries.
    int64_t pointerPosition = fileStart + 4;
    uint32_t pointer = GetLE32(header + 4);
    int32_t pages = 0;
    for (;; ++pages) {
        // The pointer at pointerPosition names page number pages, so it is the one to redirect.
        // When the chain ends first, the last next pointer is used. Example: a two-page file with
        // index 5 reaches pages 2 at the end and links after the second directory, with pageCount
        // 2.
        if (!found && (pages == index || pointer == 0)) found = TTiffInsertion{pointerPosition, pointer, 0};
        if (pointer == 0) break;
        if (pages >= kMaxDirectories || !visited.insert(pointer).second) return std::nullopt;
        uint8_t countBytes[2];
        if (!ReadAt(stream, fileStart + pointer, countBytes, 2)) return std::nullopt;
        pointerPosition = fileStart + pointer + 2 + GetLE16(countBytes) * kEntrySize;
        uint8_t next[4];
        if (!ReadAt(stream, pointerPosition, next, 4)) return std::nullopt;
        pointer = GetLE32(next);
    }
    found->pageCount = pages;
    return found;
}

}  // namespace vantrel
