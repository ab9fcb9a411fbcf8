#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/stream.h"

namespace vantrel {

// One little-endian TIFF directory being built: entries are collected in any order, values of
// more than 4 bytes are written at the stream's current position (padded to a word boundary)
// as they are added, and Write
// puts the sorted directory at the next even offset. Offsets count from fileStart. A failed or
// short write, or an offset beyond 32 bits, sets Failed.
class TTiffDirectoryWriter {
public:
    TTiffDirectoryWriter(TStream& stream, int64_t fileStart);

    void AddShort(uint16_t tag, uint16_t value);
    void AddShorts(uint16_t tag, const std::vector<uint16_t>& values);
    void AddLong(uint16_t tag, uint32_t value);
    void AddRational(uint16_t tag, uint32_t numerator, uint32_t denominator);
    // Stored with its terminating zero; nothing is added for an empty text.
    void AddAscii(uint16_t tag, const std::string& text);

    // The offset of the stream's current position; sets Failed beyond 32 bits.
    uint32_t CurrentOffset();
    // Writes bytes at the current position (recording failure).
    void WriteBytes(const void* data, int64_t count);
    // Pads to an even offset and writes the directory with its next pointer; answers its offset.
    uint32_t Write(uint32_t nextDirectory);

    bool Failed = false;

private:
    struct Entry {
        uint16_t tag;
        uint16_t type;
        uint32_t count;
        uint8_t value[4];
    };
    void AddValue(uint16_t tag, uint16_t type, uint32_t count, const std::vector<uint8_t>& bytes);
    // Writes a zero byte when the current offset is odd.
    void PadToWord();

    TStream& stream_;
    int64_t fileStart_;
    std::vector<Entry> entries_;
};

// Where a new directory is linked into an existing little-endian file.
struct TTiffInsertion {
    int64_t pointerPosition;  // file offset of the pointer that will name the new directory
    uint32_t nextDirectory;   // the pointer's old value, the new directory's next pointer
    int32_t pageCount;        // directories in the file before the insertion
};

// Walks the directory chain of a file starting at fileStart and finds where a page inserted
// before page index (0-based; at the end when the file has fewer pages) is linked. Nothing for
// a file that is not little-endian TIFF or whose chain leaves the file, loops or is too long.
std::optional<TTiffInsertion> FindTiffInsertion(TStream& stream, int64_t fileStart, int32_t index);

}  // namespace vantrel
