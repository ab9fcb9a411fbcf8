#include "formats/decoders/ccitt_decoders.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "coding/ccitt_1d_decoder.h"

namespace vantrel {

namespace {

using TCodeErrors = TFaxRowRules::TCodeErrors;

constexpr TFaxRowRules kGroup3Rules{TCodeErrors::EndRow, true, false};
constexpr TFaxRowRules kModifiedHuffmanRules{TCodeErrors::SwitchColour, true, false};

// The zeroed target's rows, one after another, each starting on a byte; the last may be cut.
class RowTarget {
public:
    RowTarget(uint8_t* dest, int32_t unpackedSize, uint32_t width)
        : dest_(dest), size_(static_cast<size_t>(std::max(unpackedSize, 0))), rowBytes_((size_t{width} + 7) / 8) {
        std::fill_n(dest_, size_, 0);
    }

    bool Full() const { return offset_ >= size_; }
    std::span<uint8_t> Row() const { return {dest_ + offset_, std::min(rowBytes_, size_ - offset_)}; }
    // Moves to the next row when this one has pixels; an empty row adds nothing.
    void Advance(const TFaxRow& row) {
        if (row.pixels > 0) offset_ += rowBytes_;
    }

private:
    uint8_t* dest_;
    size_t size_;
    size_t rowBytes_;
    size_t offset_ = 0;
};

// The row width as the row decoder takes it; wider rows than it reads are cut.
int32_t RowWidth(uint32_t width) { return static_cast<int32_t>(std::min<uint32_t>(width, INT32_MAX)); }

}  // namespace

TCCITTDecoder::TCCITTDecoder(uint32_t options, bool reverseBits, bool wordAligned, uint32_t width)
    : reverseBits_(reverseBits), wordAligned_(wordAligned), width_(width), options_(options) {}

void TCCITTFax3Decoder::Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) {
    TFaxBitReader bits({source, static_cast<size_t>(std::max(packedSize, 0))}, reverseBits_);
    RowTarget target(dest, unpackedSize, width_);
    // A row that an EOL code ended is followed by the next row at once.
    bool afterEndOfLine = false;
    while (!bits.AtEnd() && !target.Full()) {
        if (!afterEndOfLine) SkipPastEndOfLine(bits);
        const TFaxRow row = DecodeFaxRow1D(bits, target.Row(), RowWidth(width_), kGroup3Rules);
        afterEndOfLine = row.end == TFaxRowEnd::EndOfLine;
        target.Advance(row);
    }
}

void TCCITTMHDecoder::Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) {
    TFaxBitReader bits({source, static_cast<size_t>(std::max(packedSize, 0))}, reverseBits_);
    RowTarget target(dest, unpackedSize, width_);
    while (width_ > 0 && !bits.AtEnd() && !target.Full()) {
        const TFaxRow row = DecodeFaxRow1D(bits, target.Row(), RowWidth(width_), kModifiedHuffmanRules);
        if (row.end != TFaxRowEnd::Complete) return;  // the data ended
        target.Advance(row);
        bits.AlignToByte(wordAligned_);
    }
}

}  // namespace vantrel
