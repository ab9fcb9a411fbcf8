#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel {

class TStream;

// Builds little-endian records in memory; the finished bytes go to a stream in one write, so
// a failed or short write raises EWriteError there.
class ByteWriter {
public:
    void U8(uint8_t value) { bytes_.push_back(value); }
    void U16(uint16_t value);
    void I16(int16_t value) { U16(static_cast<uint16_t>(value)); }
    void U32(uint32_t value);
    void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
    void Bytes(std::span<const uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    // Overwrites four bytes written earlier at offset.
    void PatchU32(size_t offset, uint32_t value);

    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Data() const { return bytes_; }
    void WriteTo(TStream& stream) const;

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace vantrel
