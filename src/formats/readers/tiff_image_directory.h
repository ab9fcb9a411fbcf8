#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/stream.h"

namespace vantrel {

// The name of the format in error messages.
constexpr std::string_view kTiffLabel = "TIF/TIFF";

// One image file directory of a TIFF file, its entries sorted by tag, read from a stream whose
// TIFF data starts at base. Every value read at an offset is checked against the stream first;
// a value that lies outside it raises EInvalidGraphic.
class TTiffImageDirectory {
public:
    struct Entry {
        uint16_t Tag = 0;
        uint16_t Type = 0;
        uint32_t Count = 0;
        uint8_t Value[4] = {};  // the values, or their offset, as stored
    };

    TTiffImageDirectory(TStream& stream, int64_t base) : stream_(stream), base_(base) {}

    // Reads the 8-byte header at base and takes its byte order; false unless it starts with "II"
    // or "MM" and the version 42.
    bool ReadHeader(uint32_t& firstOffset);

    // Reads the directory at offset; false when its entries do not fit in the stream.
    bool Read(uint32_t offset);
    // The offset of the directory after the one at offset, 0 at the end of the chain or when it
    // cannot be read.
    uint32_t NextOffset(uint32_t offset);

    const Entry* Find(uint16_t tag) const;
    // The value of a one-value integer field; the raw value word for more values; fallback for
    // a missing field or a type without an integer value.
    uint32_t Value(uint16_t tag, uint32_t fallback) const;
    // A one-value number field (integers, rationals, float); fallback otherwise.
    float FloatValue(uint16_t tag, float fallback) const;
    // Every value of an integer field; empty for a missing field. A field of another type raises.
    std::vector<uint32_t> Values(uint16_t tag) const;
    // Every value of a number field, rationals divided out; empty for a missing field.
    std::vector<float> FloatValues(uint16_t tag) const;
    // The stored bytes of a field (for BYTE and UNDEFINED data such as JPEG tables).
    std::vector<uint8_t> Bytes(uint16_t tag) const;

    bool BigEndian() const { return bigEndian_; }
    uint16_t Order16(const uint8_t* bytes) const;
    uint32_t Order32(const uint8_t* bytes) const;

private:
    // The bytes of an entry's values, from the entry or from the stream.
    std::vector<uint8_t> ValueBytes(const Entry& entry) const;
    std::optional<double> Number(const Entry& entry, const uint8_t* value) const;

    TStream& stream_;
    int64_t base_;
    bool bigEndian_ = false;
    std::vector<Entry> entries_;
};

}  // namespace vantrel
