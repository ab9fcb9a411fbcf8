#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "imaging/io/tiff/tiff_directory_reader.h"
#include "platform/stream.h"

namespace vantrel {

// Entries of a little-endian directory being written. Values that do not fit in an entry are
// written to the stream as they are added; the entry keeps their offset, counted from
// HeaderPosition (the stream position of the TIFF header), so a structure may start anywhere.
struct TIETIFFTagList {
    std::vector<TTIFFTagEntry> Entries;
    int64_t HeaderPosition = 0;
};

// Every operation that writes sets aborting on a short write or on an offset beyond 32 bits,
// and leaves it as it was otherwise.

// Writes a zero byte when the stream's position is at an odd offset: values outside the
// entries and directories start on word boundaries.
void IETIFFPadToWord(const TIETIFFTagList& list, TStream& stream, bool& aborting);
// A value of count elements of the type from its little-endian bytes: inside the entry when it
// fits in four bytes, else written at the stream's position, padded to a word boundary.
void IETIFFAddValue(TIETIFFTagList& list, TStream& stream, bool& aborting, uint16_t tag, uint16_t type,
                    uint32_t count, const std::vector<uint8_t>& bytes);
void IETIFFAddLong(TIETIFFTagList& list, uint16_t tag, uint32_t value);
void IETIFFAddShort(TIETIFFTagList& list, uint16_t tag, uint16_t value);
// ASCII: the text and its terminating NUL, counted; inside the entry up to three characters.
// Nothing for an empty text.
void IETIFFAddString(TIETIFFTagList& list, TStream& stream, uint16_t tag, bool& aborting, const std::string& text);
// UTF-16LE characters and a NUL character as BYTE; nothing for an empty text.
void IETIFFAddWideString(TIETIFFTagList& list, TStream& stream, uint16_t tag, bool& aborting,
                         const std::u16string& text);
void IETIFFAddRational(TIETIFFTagList& list, TStream& stream, uint16_t tag, uint32_t numerator,
                       uint32_t denominator, bool& aborting);
// Numerator, denominator pairs; an odd last numerator gets the denominator 1.
void IETIFFAddRationals(TIETIFFTagList& list, TStream& stream, uint16_t tag, bool& aborting,
                        std::span<const uint32_t> values);
// One value goes in the entry; more are written.
void IETIFFAddLongArray(TIETIFFTagList& list, TStream& stream, uint16_t tag, bool& aborting,
                        std::span<const uint32_t> values);
// One or two values go in the entry (the first in the low half); more are written.
void IETIFFAddShortArray(TIETIFFTagList& list, TStream& stream, uint16_t tag, bool& aborting,
                         std::span<const uint16_t> values);

// Tags compared as unsigned numbers.
int32_t IECompareTagEntries(const TTIFFTagEntry& a, const TTIFFTagEntry& b);
// Sorts by tag; entries of equal tags keep their order.
void IESortTagList(TIETIFFTagList& list);

// Writes the sorted directory at the next even offset with its next pointer, empties the list
// and answers the directory's offset. A list of more than 65535 entries sets aborting.
uint32_t IETIFFWriteDirectory(TIETIFFTagList& list, TStream& stream, bool& aborting, uint32_t nextDirectory);

}  // namespace vantrel
