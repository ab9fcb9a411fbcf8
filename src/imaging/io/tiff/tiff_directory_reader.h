#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "coding/exif_directory.h"
#include "platform/stream.h"

namespace vantrel {

// One 12-byte directory entry, in host order once loaded. Value holds the value itself when it
// fits in four bytes (converted as one 32-bit number), else the offset of the data.
struct TTIFFTagEntry {
    uint16_t Tag = 0;
    uint16_t DataType = 0;
    int32_t Count = 0;
    uint32_t Value = 0;
};

// A directory being read. Offsets stored in the data count from BaseOffset.
struct TTIFFDirectory {
    bool IntelOrder = true;
    TStream* Stream = nullptr;
    std::vector<TTIFFTagEntry> Tags;
    uint16_t TagCount = 0;
    int64_t BaseOffset = 0;
};

// Bytes of one value of a TIFF data type; 1 for types outside 0..12.
uint32_t IETIFFTypeSize(uint16_t dataType);

// Walks the chain from firstOffset, counting every directory into imageCount, and loads the
// entries of the index-th one (from 0). Each directory is visited once, so a looping chain
// ends; a directory whose entries run past the stream ends the walk. False, with the count,
// when the chain holds no such directory.
bool IETIFFReadDirectory(int32_t index, uint32_t firstOffset, TTIFFDirectory& directory, int32_t& imageCount);

// The first entry, in file order, whose value does not lie inside the stream (bytes past its
// end, or a count of 2^31 or more), or null. A file cut short leaves such entries: the values a
// directory points to are often written after it.
const TTIFFTagEntry* IETIFFFirstEntryPastEnd(const TTIFFDirectory& directory);

// Index of the first entry with the tag, or -1.
int32_t IETIFFFindTag(const TTIFFDirectory& directory, uint16_t tag);

// In what follows a tag is missing when no entry has it, or when its value's bytes do not
// lie inside the stream (a negative count, or a count beyond the data).

// A SHORT's own 16 bits from the converted value; the raw value for every other type.
int32_t IETIFFEntryInteger(const TTIFFDirectory& directory, const TTIFFTagEntry& entry);
int32_t IETIFFGetInteger(const TTIFFDirectory& directory, uint16_t tag, int32_t fallback);
// Element index of a SHORT or LONG value (not checked against the count); 0 for other types.
int32_t IETIFFEntryIntegerItem(const TTIFFDirectory& directory, const TTIFFTagEntry& entry, int32_t index);
int32_t IETIFFGetIntegerItem(const TTIFFDirectory& directory, uint16_t tag, int32_t index);
// Every element as IETIFFEntryIntegerItem reads it; empty when missing.
std::vector<int32_t> IETIFFGetIntegerArray(const TTIFFDirectory& directory, uint16_t tag);
// Numerator / denominator, both signed, a zero denominator counting as 1; 0 when missing.
double IETIFFGetRational(const TTIFFDirectory& directory, uint16_t tag);
// The index-th rational; 0 when missing or past the count.
double IETIFFGetRationalItem(const TTIFFDirectory& directory, uint16_t tag, int32_t index);
// The Count bytes at the value's offset; empty when missing.
std::vector<uint8_t> IETIFFGetRawData(const TTIFFDirectory& directory, uint16_t tag);
// The whole value in file order: Count values of the entry's type; empty when missing.
std::vector<uint8_t> IETIFFGetValueBytes(const TTIFFDirectory& directory, uint16_t tag);
// ASCII text without one trailing NUL; counts of 4 or less read the value field.
std::string IETIFFGetString(const TTIFFDirectory& directory, uint16_t tag);
// As IETIFFGetString, but NUL bytes of an inline value stay in the text.
std::string IETIFFGetInlineString(const TTIFFDirectory& directory, uint16_t tag);
// UTF-16LE text of Count div 2 characters without one trailing NUL character.
std::u16string IETIFFGetWideString(const TTIFFDirectory& directory, uint16_t tag);
// Tag 258: 1 when missing; false when the samples' values differ (bitsPerSample gets the last).
bool IETIFFReadBitsPerSample(const TTIFFDirectory& directory, int32_t& bitsPerSample);

// Content tests; both put the stream's position back.
bool IETIFFIsTIFF(TStream& stream);
// A TIFF structure that is a camera's raw data (DNG, colour filter array or linear raw, or a
// small TIFF/EP preview directory with sub-directories).
bool IETIFFIsCameraRaw(TStream& stream);

}  // namespace vantrel
