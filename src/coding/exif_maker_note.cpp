/*
 * Turns a maker note, a directory stored inside an Exif block in that block's byte order, into a
 * standalone little-endian directory, and later shifts its offsets for a new place.
 * SelfContainedMakerNote reads the entries with ExifBytes and keeps those whose values lie in the
 * block. It re-encodes each value element by element through AppendElements and packs the
 * out-of-line values after the entry table. RelocatedMakerNote reloads that output with
 * ExifDirectory and adds the target position to each out-of-line offset.
 */
#include "coding/exif_maker_note.h"

namespace vantrel {
namespace {

constexpr uint64_t kMaxEntries = 256;
// ExifTypeSize would take a type above DOUBLE as one byte, so such an entry ends the list instead.
constexpr uint16_t kLastKnownType = kExifDouble;

void AppendLittleEndian(std::vector<uint8_t>& bytes, uint64_t value, int size) {
    // Writes the low size bytes of value, lowest first: 0x0102 with size 2 gives 02 01.
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Appends count elements of the type read at offset in the block's order, little-endian.
void AppendElements(std::vector<uint8_t>& bytes, const ExifBytes& block, const ExifEntry& entry, uint64_t offset) {
    const uint32_t size = ExifTypeSize(entry.type);
    // Rationals are two 32-bit numbers, doubles one 64-bit number read as two halves.
    const uint32_t part = size == 8 ? 4 : size;
    // For eight-byte types this counts 32-bit halves: two RATIONALs are 16 bytes, so 4 parts.
    const uint64_t parts = entry.ValueBytes() / part;
    // A big-endian double stores its high half first; reading halves in the order 1, 0, 3, 2 and
    // writing each little-endian yields little-endian doubles.
    const bool swapHalves = entry.type == kExifDouble && !block.LittleEndian();
    for (uint64_t i = 0; i < parts; ++i) {
        const uint64_t at = offset + (swapHalves ? (i ^ 1) : i) * part;
        const uint64_t value = part == 1 ? block.Byte(at) : part == 2 ? block.Word(at) : block.DWord(at);
        AppendLittleEndian(bytes, value, static_cast<int>(part));
    }
}

}  // namespace

std::vector<uint8_t> SelfContainedMakerNote(const ExifBytes& block, const ExifEntry& makerNote) {
    const uint64_t start = makerNote.ValueOffset();
    const uint64_t length = makerNote.ValueBytes();
    if (length < 2 || !block.Holds(start, length)) return {};
    const uint64_t declared = block.Word(start);
    // The declared entries must fit after the count: 3 entries need a note of at least 2 + 36 = 38
    // bytes.
    if (declared > kMaxEntries || length - 2 < declared * kExifEntrySize) return {};

    std::vector<ExifEntry> kept;
    for (uint64_t i = 0; i < declared; ++i) {
        const uint64_t at = start + 2 + i * kExifEntrySize;
        const ExifEntry entry{block.Word(at), block.Word(at + 2), block.DWord(at + 4), block.DWord(at + 8), at + 8};
        if (entry.type > kLastKnownType) break;
        // The count written below counts only the kept entries.
        if (block.Holds(entry.ValueOffset(), entry.ValueBytes())) kept.push_back(entry);
    }

    std::vector<uint8_t> entries;
    std::vector<uint8_t> values;
    AppendLittleEndian(entries, kept.size(), 2);
    // Out-of-line values begin right after the count and table: with 2 kept entries, at 2 + 24 =
    // 26.
    const uint64_t valuesStart = 2 + kept.size() * kExifEntrySize;
    for (const ExifEntry& entry : kept) {
        AppendLittleEndian(entries, entry.tag, 2);
        AppendLittleEndian(entries, entry.type, 2);
        AppendLittleEndian(entries, entry.count, 4);
        if (entry.ValueBytes() <= 4) {
            AppendElements(entries, block, entry, entry.fieldOffset);
            // Pads an inline value to the full four-byte field; a single SHORT gets two zero
            // bytes.
            entries.resize(entries.size() + 4 - entry.ValueBytes(), 0);
        } else {
            // The new offset, counted from the directory's start, is where this value lands once
            // values is appended.
            AppendLittleEndian(entries, valuesStart + values.size(), 4);
            AppendElements(values, block, entry, entry.valueField);
        }
    }
    entries.insert(entries.end(), values.begin(), values.end());
    return entries;
}

std::vector<uint8_t> RelocatedMakerNote(const std::vector<uint8_t>& directory, uint32_t position) {
    std::vector<uint8_t> moved = directory;
    // Little-endian, as SelfContainedMakerNote writes it.
    const ExifBytes bytes(directory, true);
    ExifDirectory entries(bytes);
    // The result is not checked: a directory that loads no entry is returned as it was.
    entries.Load(0);
    for (const ExifEntry& entry : entries.Entries()) {
        // An inline field holds data, not an offset, so it stays.
        if (entry.ValueBytes() <= 4) continue;
        const uint64_t offset = uint64_t{entry.valueField} + position;
        // Offset 26 at position 0x100 becomes 0x11A; a sum beyond 32 bits empties the whole
        // result.
        if (offset > UINT32_MAX) return {};
        // fieldOffset indexes moved directly, since the directory was loaded from offset 0 of
        // these same bytes.
        const size_t at = static_cast<size_t>(entry.fieldOffset);
        for (int i = 0; i < 4; ++i) moved[at + i] = static_cast<uint8_t>(offset >> (8 * i));
    }
    return moved;
}

}  // namespace vantrel
