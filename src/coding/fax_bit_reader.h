#pragma once
#include <cstdint>
#include <span>

namespace vantrel {

// Reads the bits of fax-coded bytes from a bit position, the most significant bit of each byte
// first or, for data stored lowest bit first, the least. Bits past the end of the data read as 0;
// the position may pass the end, and no read leaves the data.
class TFaxBitReader {
public:
    TFaxBitReader(std::span<const uint8_t> data, bool lowestBitFirst, int64_t position = 0)
        : data_(data), lowestBitFirst_(lowestBitFirst), position_(position) {}

    int64_t Position() const { return position_; }
    void MoveTo(int64_t position) { position_ = position; }
    void Skip(int64_t bits) { position_ += bits; }

    int64_t BitCount() const { return static_cast<int64_t>(data_.size()) * 8; }
    // Bits from the position to the end of the data; 0 past it.
    int64_t BitsLeft() const { return position_ < BitCount() ? BitCount() - position_ : 0; }
    bool AtEnd() const { return position_ >= BitCount(); }

    // The 32 bits from the position, the first in bit 31.
    uint32_t Peek() const;
    bool ReadBit();
    // Moves to the next byte boundary, unless on one; toWord then also passes a byte that would
    // leave the position at an odd byte, while one is left in the data.
    void AlignToByte(bool toWord);

private:
    uint8_t ByteAt(int64_t index) const;

    std::span<const uint8_t> data_;
    bool lowestBitFirst_;
    int64_t position_;
};

}  // namespace vantrel
