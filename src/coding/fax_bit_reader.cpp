/*
 * Reads fax-coded bits from a byte span. ByteAt bounds every read and reverses each byte when the
 * data is stored lowest bit first, so Peek, ReadBit and AlignToByte all work most significant bit
 * first.
 */
#include "coding/fax_bit_reader.h"

#include "coding/tiff_fill_order.h"

namespace vantrel {

uint8_t TFaxBitReader::ByteAt(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(data_.size())) return 0;
    const uint8_t value = data_[static_cast<size_t>(index)];
    return lowestBitFirst_ ? ReversedBits(value) : value;
}

uint32_t TFaxBitReader::Peek() const {
    uint64_t window = 0;
    const int64_t first = position_ >> 3;
    // The fast path reads five bytes directly when all lie in the data and need no reversal;
    // otherwise ByteAt gives zeros and reversed bytes.
    if (first >= 0 && first + 5 <= static_cast<int64_t>(data_.size()) && !lowestBitFirst_) {
        for (size_t index = static_cast<size_t>(first); index < static_cast<size_t>(first) + 5; ++index) {
            window = (window << 8) | data_[index];
        }
    } else {
        for (int64_t index = first; index < first + 5; ++index) window = (window << 8) | ByteAt(index);
    }
    // The 40-bit window drops 8 - (position % 8) low bits: at bit offset 3, five are dropped,
    // leaving 32 bits.
    return static_cast<uint32_t>(window >> (8 - (position_ & 7)));
}

bool TFaxBitReader::ReadBit() {
    const bool bit = ((ByteAt(position_ >> 3) >> (7 - (position_ & 7))) & 1) != 0;
    ++position_;
    return bit;
}

void TFaxBitReader::AlignToByte(bool toWord) {
    int64_t byte = (position_ + 7) / 8;
    if (toWord && byte % 2 != 0 && byte < static_cast<int64_t>(data_.size())) ++byte;
    position_ = byte * 8;
}

}  // namespace vantrel
