/*
 * Decodes ThunderScan rows into packed 4-bit pixels: Decode steps through the output width_ bytes
 * at a time, gives each row a fresh NibbleRow, and feeds it codes from one PackedBytes that runs
 * on across rows; NibbleRow tracks the last pixel, which runs and deltas build on.
 */
#include "formats/decoders/thunder_decoder.h"

#include <array>

#include "formats/decoders/bounded_bytes.h"

namespace vantrel {

namespace {

constexpr int kSkip = 99;  // a delta index that outputs nothing
constexpr std::array<int, 4> kTwoBitDeltas = {0, 1, kSkip, -1};
constexpr std::array<int, 8> kThreeBitDeltas = {0, 1, 2, 3, kSkip, -3, -2, -1};

// The 4-bit pixels of one row: the first of each pair in the high nibble; a pixel completing a
// pair keeps the high nibble already written.
class NibbleRow {
public:
    NibbleRow(uint8_t* row, uint64_t pixels) : row_(row), pixels_(pixels) {}

    bool Full() const { return count_ >= pixels_; }
    uint8_t Last() const { return last_; }

    void Put(int value) {
        if (Full()) return;
        // Values wrap to four bits: 15 + 1 gives 0 and 0 - 1 gives 15.
        last_ = static_cast<uint8_t>(value & 0x0F);
        uint8_t& byte = row_[count_ / 2];
        // An even count writes the high nibble and clears the low one; an odd count ORs in the low
        // nibble.
        byte = count_ % 2 == 0 ? static_cast<uint8_t>(last_ << 4) : static_cast<uint8_t>(byte | last_);
        ++count_;
    }

    template <size_t N>
    void PutDeltas(const std::array<int, N>& deltas, std::initializer_list<unsigned> indices) {
        for (unsigned index : indices) {
            if (deltas[index] != kSkip) Put(last_ + deltas[index]);
        }
    }

private:
    uint8_t* row_;
    uint64_t pixels_;
    uint64_t count_ = 0;
    uint8_t last_ = 0;
};

}  // namespace

void TThunderDecoder::Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) {
    if (width_ == 0) return;
    PackedBytes in(source, packedSize);
    const uint64_t total = static_cast<uint64_t>(std::max(unpackedSize, 0));
    for (uint64_t start = 0; start < total; start += width_) {
        // The last row is cut: with width 4 and 10 bytes, rows start at 0, 4 and 8 with 8, 8 and 4
        // pixels.
        NibbleRow row(dest + start, 2 * std::min<uint64_t>(width_, total - start));
        while (!in.Empty() && !row.Full()) {
            const uint8_t code = in.Next();
            switch (code >> 6) {
                case 0:
                    for (int n = code & 0x3F; n > 0; --n) row.Put(row.Last());
                    break;
                case 1:
                    // Code 0x45 gives indices 0, 1 and 1, so after a 5 it puts 5, 6 and 7.
                    row.PutDeltas(kTwoBitDeltas, {(code >> 4) & 3u, (code >> 2) & 3u, code & 3u});
                    break;
                case 2:
                    row.PutDeltas(kThreeBitDeltas, {(code >> 3) & 7u, code & 7u});
                    break;
                default:
                    row.Put(code & 0x0F);
                    break;
            }
        }
    }
}

}  // namespace vantrel
