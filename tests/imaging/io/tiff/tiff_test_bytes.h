#pragma once
#include <cstdint>
#include <vector>

namespace vantrel::testing {

// Builds TIFF structures byte by byte in either byte order, for tests of the directory code.
class TiffBytes {
public:
    struct Entry {
        uint16_t tag;
        uint16_t type;
        uint32_t count;
        uint32_t value;  // a SHORT value goes in the first two bytes of the field
    };

    explicit TiffBytes(bool intel) : intel_(intel) {
        bytes_ = intel ? std::vector<uint8_t>{'I', 'I'} : std::vector<uint8_t>{'M', 'M'};
        Put16(42);
        Put32(8);
    }

    void Put16(uint16_t value) { Put(value, 2); }
    void Put32(uint32_t value) { Put(value, 4); }
    void PutBytes(const std::vector<uint8_t>& data) {
        for (uint8_t byte : data) bytes_.push_back(byte);
    }
    uint32_t Position() const { return static_cast<uint32_t>(bytes_.size()); }

    // Writes a directory at the current position and answers where its next pointer lies.
    uint32_t AddDirectory(const std::vector<Entry>& entries, uint32_t next = 0) {
        Put16(static_cast<uint16_t>(entries.size()));
        for (const Entry& entry : entries) {
            Put16(entry.tag);
            Put16(entry.type);
            Put32(entry.count);
            if (entry.type == 3 && entry.count == 1) {
                Put16(static_cast<uint16_t>(entry.value));
                Put16(0);
            } else {
                Put32(entry.value);
            }
        }
        const uint32_t nextAt = Position();
        Put32(next);
        return nextAt;
    }
    // Rewrites the 32-bit number at position.
    void Patch32(uint32_t position, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes_[position + i] = static_cast<uint8_t>(value >> (8 * (intel_ ? i : 3 - i)));
    }

    std::vector<uint8_t>& Bytes() { return bytes_; }

private:
    void Put(uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * (intel_ ? i : size - 1 - i))));
    }

    bool intel_;
    std::vector<uint8_t> bytes_;
};

}  // namespace vantrel::testing
