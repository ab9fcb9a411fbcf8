/*
 * Reads TIFF image file directories from a stream and answers typed queries on their tags.
 * IETIFFReadDirectory walks the chain of directories from a first offset, counts it, and keeps the
 * entries of the one asked for in the TTIFFDirectory. The getters then find a tag by number and
 * decode its value from the entry's four-byte field, or from the stream at the offset that field
 * holds, in the directory's byte order. A value that does not lie wholly in the stream reads as
 * missing, giving the getter's fallback, zero or an empty result. Two probes judge from the header
 * and first directory whether a stream is TIFF and whether it is camera raw.
 */
#include "imaging/io/tiff/tiff_directory_reader.h"

#include <array>
#include <unordered_set>

#include "coding/little_endian.h"
#include "imaging/io/ie_stream_peek.h"

namespace vantrel {
namespace {

// An entry is tag (2 bytes), data type (2), count (4) and a four-byte field holding the value when
// it fits, else its offset.
constexpr int64_t kEntrySize = 12;
constexpr int32_t kMaxTextCount = 1048576;
// Far more directories than any real file holds; bounds chains of overlapping directories.
constexpr int32_t kMaxDirectories = 65536;

// Little-endian when intel, else big-endian: bytes 12 34 give 0x3412 in Intel order and 0x1234 in
// Motorola order.
uint32_t Number(const uint8_t* bytes, size_t size, bool intel) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= uint32_t{bytes[intel ? i : size - 1 - i]} << (8 * i);
    return value;
}

// A negative count, as DecodeEntry makes of counts of 2^31 or more, is no bytes; the product is
// 64-bit.
uint64_t ValueByteCount(const TTIFFTagEntry& entry) {
    return entry.Count < 0 ? 0 : uint64_t(entry.Count) * IETIFFTypeSize(entry.DataType);
}

bool IsInline(const TTIFFTagEntry& entry) { return ValueByteCount(entry) <= 4; }

// The value field's four bytes in file order (undoing the load's conversion).
std::array<uint8_t, 4> InlineBytes(const TTIFFDirectory& directory, const TTIFFTagEntry& entry) {
    std::array<uint8_t, 4> bytes{};
    // Motorola order takes Value from its top byte down: 0x00050000 gives bytes 00 05 00 00.
    for (size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(entry.Value >> (8 * (directory.IntelOrder ? i : 3 - i)));
    return bytes;
}

// True when the entry's whole value lies inside the stream. Compared with the bytes left after
// the offset rather than as offset + length, which a huge count would make overflow.
bool HasValue(const TTIFFDirectory& directory, const TTIFFTagEntry& entry) {
    if (entry.Count < 0) return false;
    if (IsInline(entry)) return true;
    const int64_t size = directory.Stream->Size();
    // Only bytes after BaseOffset are available; a base at or past the end leaves none for
    // out-of-field values.
    const uint64_t available = size > directory.BaseOffset ? uint64_t(size - directory.BaseOffset) : 0;
    return entry.Value <= available && ValueByteCount(entry) <= available - entry.Value;
}

// Only the tag's first entry is looked at: if its value runs past the stream the tag reads as
// missing, whatever later duplicates hold.
const TTIFFTagEntry* FindUsable(const TTIFFDirectory& directory, uint16_t tag) {
    const int32_t index = IETIFFFindTag(directory, tag);
    if (index < 0) return nullptr;
    const TTIFFTagEntry& entry = directory.Tags[static_cast<size_t>(index)];
    return HasValue(directory, entry) ? &entry : nullptr;
}

// length bytes of the value from byteOffset: from the value field when the value fits in it,
// else from the stream; bytes beyond either are zero.
std::vector<uint8_t> ValueBytes(const TTIFFDirectory& directory, const TTIFFTagEntry& entry, uint64_t byteOffset,
                                uint64_t length) {
    // Zero-filled first, so reads past the four-byte field, or starting beyond the stream, answer
    // zeros.
    std::vector<uint8_t> bytes(length, 0);
    if (IsInline(entry)) {
        const auto field = InlineBytes(directory, entry);
        for (uint64_t i = 0; i < length && byteOffset + i < field.size(); ++i) bytes[i] = field[byteOffset + i];
        return bytes;
    }
    const int64_t position = directory.BaseOffset + int64_t(entry.Value) + int64_t(byteOffset);
    if (position < directory.Stream->Size()) bytes = IEPeekBytesAt(*directory.Stream, position, int64_t(length));
    return bytes;
}

TTIFFTagEntry DecodeEntry(const uint8_t* bytes, bool intel) {
    TTIFFTagEntry entry;
    entry.Tag = static_cast<uint16_t>(Number(bytes, 2, intel));
    entry.DataType = static_cast<uint16_t>(Number(bytes + 2, 2, intel));
    entry.Count = static_cast<int32_t>(Number(bytes + 4, 4, intel));
    entry.Value = Number(bytes + 8, 4, intel);
    return entry;
}

double RationalAt(const TTIFFDirectory& directory, const TTIFFTagEntry& entry, uint64_t byteOffset) {
    const auto bytes = ValueBytes(directory, entry, byteOffset, 8);
    const auto numerator = static_cast<int32_t>(Number(&bytes[0], 4, directory.IntelOrder));
    // Both halves are read as signed; a zero denominator counts as 1, so 72/0 reads 72.0.
    const auto denominator = static_cast<int32_t>(Number(&bytes[4], 4, directory.IntelOrder));
    return double(numerator) / (denominator == 0 ? 1.0 : double(denominator));
}

}  // namespace

uint32_t IETIFFTypeSize(uint16_t dataType) {
    // Indexed by data type code; codes past the table count as one byte.
    constexpr std::array<uint32_t, 13> kSizes{1, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    return dataType < kSizes.size() ? kSizes[dataType] : 1;
}

// Walks the whole chain even after loading directory index, so imageCount ends as the number of
// directories counted; returns whether directory index was loaded.
bool IETIFFReadDirectory(int32_t index, uint32_t firstOffset, TTIFFDirectory& directory, int32_t& imageCount) {
    directory.Tags.clear();
    directory.TagCount = 0;
    imageCount = 0;
    TStream& stream = *directory.Stream;
    const int64_t size = stream.Size();
    const bool intel = directory.IntelOrder;
    bool loaded = false;
    // Revisited offsets end the walk, so a chain looping back through any number of directories
    // stops.
    std::unordered_set<uint32_t> visited;
    for (uint32_t offset = firstOffset; offset != 0 && imageCount < kMaxDirectories;) {
        if (!visited.insert(offset).second) break;
        const int64_t position = directory.BaseOffset + int64_t(offset);
        const auto countBytes = IEPeekBytesAt(stream, position, 2);
        const uint16_t count = static_cast<uint16_t>(Number(countBytes.data(), 2, intel));
        const int64_t entriesEnd = position + 2 + count * kEntrySize;
        // An empty directory, or one whose count or entries run past the stream, ends the chain
        // uncounted.
        if (position + 2 > size || count == 0 || entriesEnd > size) break;
        if (imageCount == index) {
            const auto entries = IEPeekBytesAt(stream, position + 2, count * kEntrySize);
            for (uint16_t i = 0; i < count; ++i) directory.Tags.push_back(DecodeEntry(&entries[i * kEntrySize], intel));
            directory.TagCount = count;
            loaded = true;
        }
        // With no bytes left after the entries for the next offset, the walk ends before this
        // directory is counted.
        if (entriesEnd >= size) break;
        const auto nextBytes = IEPeekBytesAt(stream, entriesEnd, 4);
        const uint32_t next = Number(nextBytes.data(), 4, intel);
        // A next offset below 8 would point into the header, and one at or past the end holds
        // nothing; both end the chain after counting this directory.
        const bool pointsOutside = next < 8 || directory.BaseOffset + int64_t(next) >= size;
        ++imageCount;
        offset = next == offset || pointsOutside ? 0 : next;
    }
    return loaded;
}

const TTIFFTagEntry* IETIFFFirstEntryPastEnd(const TTIFFDirectory& directory) {
    for (const TTIFFTagEntry& entry : directory.Tags)
        if (!HasValue(directory, entry)) return &entry;
    return nullptr;
}

int32_t IETIFFFindTag(const TTIFFDirectory& directory, uint16_t tag) {
    for (size_t i = 0; i < directory.Tags.size(); ++i)
        if (directory.Tags[i].Tag == tag) return static_cast<int32_t>(i);
    return -1;
}

int32_t IETIFFEntryInteger(const TTIFFDirectory& directory, const TTIFFTagEntry& entry) {
    // Other types answer the raw field, which is the offset for values held outside it.
    if (entry.DataType != kExifShort) return static_cast<int32_t>(entry.Value);
    // The field was decoded as one four-byte number, so a SHORT fills its low half in Intel order
    // and its high half in Motorola order: bytes 00 05 00 00 give 0x00050000, then 5.
    return static_cast<int32_t>(directory.IntelOrder ? entry.Value & 0xFFFF : entry.Value >> 16);
}

int32_t IETIFFGetInteger(const TTIFFDirectory& directory, uint16_t tag, int32_t fallback) {
    const TTIFFTagEntry* entry = FindUsable(directory, tag);
    return entry != nullptr ? IETIFFEntryInteger(directory, *entry) : fallback;
}

int32_t IETIFFEntryIntegerItem(const TTIFFDirectory& directory, const TTIFFTagEntry& entry, int32_t index) {
    if (index < 0 || (entry.DataType != kExifShort && entry.DataType != kExifLong)) return 0;
    if (entry.DataType == kExifShort && entry.Count == 1) return IETIFFEntryInteger(directory, entry);
    if (entry.DataType == kExifShort && entry.Count == 2 && index > 1) return static_cast<int32_t>(entry.Value);
    const uint32_t size = IETIFFTypeSize(entry.DataType);
    // Item index lies index x size bytes into the value: item 1 of two inline SHORTs is field
    // bytes 2 and 3; items past the field read 0.
    const auto bytes = ValueBytes(directory, entry, uint64_t(index) * size, size);
    return static_cast<int32_t>(Number(bytes.data(), size, directory.IntelOrder));
}

int32_t IETIFFGetIntegerItem(const TTIFFDirectory& directory, uint16_t tag, int32_t index) {
    const TTIFFTagEntry* entry = FindUsable(directory, tag);
    return entry != nullptr ? IETIFFEntryIntegerItem(directory, *entry, index) : 0;
}

std::vector<int32_t> IETIFFGetIntegerArray(const TTIFFDirectory& directory, uint16_t tag) {
    const TTIFFTagEntry* entry = FindUsable(directory, tag);
    if (entry == nullptr) return {};
    if (entry->Count == 1) return {IETIFFEntryInteger(directory, *entry)};
    // The size is bounded, as FindUsable passes only values inside the stream; types other than
    // SHORT and LONG answer Count zeros.
    std::vector<int32_t> values(static_cast<size_t>(entry->Count), 0);
    if (entry->DataType != kExifShort && entry->DataType != kExifLong) return values;
    // One read of the whole value instead of one per element.
    const uint32_t size = IETIFFTypeSize(entry->DataType);
    const auto bytes = ValueBytes(directory, *entry, 0, ValueByteCount(*entry));
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<int32_t>(Number(&bytes[i * size], size, directory.IntelOrder));
    return values;
}

double IETIFFGetRational(const TTIFFDirectory& directory, uint16_t tag) {
    const TTIFFTagEntry* entry = FindUsable(directory, tag);
    return entry != nullptr ? RationalAt(directory, *entry, 0) : 0.0;
}

double IETIFFGetRationalItem(const TTIFFDirectory& directory, uint16_t tag, int32_t index) {
    const TTIFFTagEntry* entry = FindUsable(directory, tag);
    if (entry == nullptr || index < 0 || index >= entry->Count) return 0.0;
    return RationalAt(directory, *entry, uint64_t(index) * 8);
}

// Count bytes whatever the type: a SHORT tag of Count 3 gives 3 bytes, not 6, where
// IETIFFGetValueBytes gives Count x size.
std::vector<uint8_t> IETIFFGetRawData(const TTIFFDirectory& directory, uint16_t tag) {
    const TTIFFTagEntry* entry = FindUsable(directory, tag);
    return entry != nullptr ? ValueBytes(directory, *entry, 0, uint64_t(entry->Count)) : std::vector<uint8_t>{};
}

std::vector<uint8_t> IETIFFGetValueBytes(const TTIFFDirectory& directory, uint16_t tag) {
    const TTIFFTagEntry* entry = FindUsable(directory, tag);
    return entry != nullptr ? ValueBytes(directory, *entry, 0, ValueByteCount(*entry)) : std::vector<uint8_t>{};
}

// One more trailing NUL goes than in IETIFFGetInlineString: an inline Count 3 value A, B, NUL
// comes back as AB.
std::string IETIFFGetString(const TTIFFDirectory& directory, uint16_t tag) {
    std::string text = IETIFFGetInlineString(directory, tag);
    // A short text held in the entry ends in its terminator too.
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

std::string IETIFFGetInlineString(const TTIFFDirectory& directory, uint16_t tag) {
    const TTIFFTagEntry* entry = FindUsable(directory, tag);
    // Counts below 1 or of kMaxTextCount or more answer an empty text.
    if (entry == nullptr || entry->Count < 1 || entry->Count >= kMaxTextCount) return {};
    const auto bytes = ValueBytes(directory, *entry, 0, uint64_t(entry->Count));
    std::string text(bytes.begin(), bytes.end());
    // Inline values keep their NUL bytes as characters; longer texts lose their terminator.
    if (entry->Count > 4 && text.back() == '\0') text.pop_back();
    return text;
}

std::u16string IETIFFGetWideString(const TTIFFDirectory& directory, uint16_t tag) {
    const TTIFFTagEntry* entry = FindUsable(directory, tag);
    if (entry == nullptr || entry->Count >= kMaxTextCount) return {};
    const auto bytes = ValueBytes(directory, *entry, 0, uint64_t(entry->Count));
    std::u16string text;
    // Count is a byte count, paired little-endian whatever the directory's order; an odd last byte
    // is dropped and one trailing NUL character removed.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) text.push_back(static_cast<char16_t>(GetLE16(&bytes[i])));
    if (!text.empty() && text.back() == u'\0') text.pop_back();
    return text;
}

bool IETIFFReadBitsPerSample(const TTIFFDirectory& directory, int32_t& bitsPerSample) {
    constexpr uint16_t kBitsPerSample = 258;
    const auto values = IETIFFGetIntegerArray(directory, kBitsPerSample);
    if (values.empty()) {
        bitsPerSample = 1;
        return true;
    }
    // Set to the last value even when false is returned, which happens only when widths differ, as
    // in 8, 8, 16.
    bitsPerSample = values.back();
    for (int32_t value : values)
        if (value != values.front()) return false;
    return true;
}

bool IETIFFIsTIFF(TStream& stream) {
    const int64_t size = stream.Size();
    // More than the 8-byte header is needed, and the first-directory offset, in the order II or MM
    // names, must fall before the end.
    if (size <= 8) return false;
    const auto header = IEPeekBytes(stream, 8);
    const auto ninth = IEPeekBytesAt(stream, 8, 1);
    if (header[0] == 'I' && header[1] == 'I') return static_cast<int32_t>(GetLE32(&header[4])) < size;
    if (header[0] == 'M' && header[1] == 'M')
        return static_cast<int32_t>(IEGetBE32(&header[4])) < size && ninth[0] != 0xBA;
    return false;
}

bool IETIFFIsCameraRaw(TStream& stream) {
    constexpr uint16_t kImageWidth = 256, kImageLength = 257, kPhotometric = 262, kSubIFDs = 330;
    constexpr uint16_t kTiffEPStandardID = 37398, kDNGVersion = 50706;
    constexpr int32_t kColorFilterArray = 32803, kLinearRaw = 34892;
    constexpr int32_t kPreviewSide = 200;
    // The position is restored after the walk, so the probe leaves the stream where it was.
    const int64_t start = stream.Position();
    const auto header = IEPeekBytes(stream, 8);
    const bool intel = header[0] == 'I' && header[1] == 'I';
    if (!intel && !(header[0] == 'M' && header[1] == 'M')) return false;
    TTIFFDirectory directory;
    directory.IntelOrder = intel;
    directory.Stream = &stream;
    int32_t count = 0;
    const bool loaded = IETIFFReadDirectory(0, Number(&header[4], 4, intel), directory, count);
    stream.SetPosition(start);
    if (!loaded) return false;
    const int32_t dng = IETIFFFindTag(directory, kDNGVersion);
    // A four-byte DNG version tag, or a photometric of colour filter array or linear raw, is
    // enough.
    if (dng >= 0 && directory.Tags[dng].DataType == kExifByte && directory.Tags[dng].Count == 4) return true;
    const int32_t photometric = IETIFFFindTag(directory, kPhotometric);
    if (photometric >= 0 && directory.Tags[photometric].DataType == kExifShort &&
        directory.Tags[photometric].Count == 1) {
        const int32_t value = IETIFFEntryInteger(directory, directory.Tags[photometric]);
        if (value == kColorFilterArray || value == kLinearRaw) return true;
    }
    // Otherwise SubIFDs plus a TIFF/EP standard ID with a first image under 200 pixels a side
    // counts as raw; a missing width or length reads 0 and passes.
    return IETIFFFindTag(directory, kSubIFDs) >= 0 && IETIFFFindTag(directory, kTiffEPStandardID) >= 0 &&
           IETIFFGetInteger(directory, kImageWidth, 0) < kPreviewSide &&
           IETIFFGetInteger(directory, kImageLength, 0) < kPreviewSide;
}

}  // namespace vantrel
