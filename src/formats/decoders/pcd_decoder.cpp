/*
 * Decodes Photo-CD delta planes from a stream: BitWindow keeps a 32-bit window over 2048-byte
 * blocks, ReadTable builds the code tables, and DecodePlanes walks row marks, choosing each row's
 * plane and table and adding each matched delta at the current position; bits that match nothing
 * send the window on to the next mark.
 */
#include "formats/decoders/pcd_decoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace vantrel {

namespace {

constexpr size_t kBlockSize = 2048;
constexpr uint32_t kWidestSingleTable = 1536;
constexpr uint32_t kLongestCode = 16;
constexpr uint32_t kRowMarkMask = 0xFFFFFF00;
constexpr uint32_t kRowMark = 0xFFFFFE00;

struct HuffmanEntry {
    uint32_t code;  // in the top 16 bits
    uint32_t mask;
    uint32_t length;
    int delta;
};

using HuffmanTable = std::vector<HuffmanEntry>;

// The stream's bytes in 2048-byte blocks, and a 32-bit window whose top bit is the next unread
// bit, kept at more than 24 bits.
class BitWindow {
public:
    explicit BitWindow(TStream& stream) : stream_(stream) {}

    uint8_t NextByte() {
        // position_ starts at the block size, so the first call reads a block.
        if (position_ == kBlockSize) {
            stream_.ReadBuffer(block_.data(), kBlockSize);
            position_ = 0;
        }
        return block_[position_++];
    }

    void Fill() {
        for (int i = 0; i < 4; ++i) window_ = window_ << 8 | NextByte();
        available_ = 32;
    }

    uint32_t Bits() const { return window_; }

    void Shift(uint32_t count) {
        while (count > 0) {
            // Steps of at most 8 leave available_ between 17 and 24 before a refill, so each new
            // byte lands at a shift of 0 to 7 just below the valid bits.
            const uint32_t step = std::min<uint32_t>(count, 8);
            window_ <<= step;
            available_ -= step;
            count -= step;
            while (available_ <= 24) {
                window_ |= uint32_t{NextByte()} << (24 - available_);
                available_ += 8;
            }
        }
    }

    // Moves on to the next row mark.
    void Synchronise() {
        while ((window_ & 0x00FFF000) != 0x00FFF000) Shift(8);
        while ((window_ & kRowMarkMask) != kRowMark) Shift(1);
    }

private:
    TStream& stream_;
    std::array<uint8_t, kBlockSize> block_{};
    size_t position_ = kBlockSize;
    uint32_t window_ = 0;
    uint32_t available_ = 0;
};

// None when a code is longer than 16 bits.
std::optional<HuffmanTable> ReadTable(BitWindow& bits) {
    // A count byte n gives n + 1 entries of four bytes: length - 1, the code's high and low bytes,
    // and a signed delta.
    HuffmanTable table(size_t{bits.NextByte()} + 1);
    for (HuffmanEntry& entry : table) {
        entry.length = uint32_t{bits.NextByte()} + 1;
        const uint32_t high = bits.NextByte();
        entry.code = (high << 8 | bits.NextByte()) << 16;
        entry.delta = static_cast<int8_t>(bits.NextByte());
        // A length byte of 2 gives length 3 and mask 0xE0000000.
        if (entry.length > kLongestCode) return std::nullopt;
        entry.mask = ~uint32_t{0} << (32 - entry.length);
    }
    return table;
}

const HuffmanEntry* Match(const HuffmanTable* table, uint32_t window) {
    if (table == nullptr) return nullptr;
    const auto found = std::find_if(table->begin(), table->end(),
                                    [&](const HuffmanEntry& e) { return (window & e.mask) == e.code; });
    return found == table->end() ? nullptr : &*found;
}

}  // namespace

void TPCDDecoder::Decode(const uint8_t*& source, uint8_t*&, int32_t packedSize, int32_t unpackedSize) {
    DecodePlanes(*reinterpret_cast<const TPCDPlanes*>(source), static_cast<uint32_t>(std::max(packedSize, 0)),
                 static_cast<uint32_t>(std::max(unpackedSize, 0)));
}

void TPCDDecoder::DecodePlanes(const TPCDPlanes& planes, uint32_t width, uint32_t stopRow) {
    BitWindow bits(stream_);
    std::vector<HuffmanTable> tables;
    // Up to 1536 pixels only table 0 exists, so chroma rows find no table, match nothing and are
    // passed over to the next mark.
    const int tableCount = width <= kWidestSingleTable ? 1 : 3;
    for (int t = 0; t < tableCount; ++t) {
        std::optional<HuffmanTable> table = ReadTable(bits);
        if (!table) return;
        tables.push_back(std::move(*table));
    }
    // Fill loads four bytes and Shift(32) moves them out, leaving the next four in the window.
    bits.Fill();
    bits.Shift(32);
    bits.Synchronise();

    std::span<uint8_t> plane;
    size_t position = 0;
    const HuffmanTable* table = nullptr;
    // The loop ends only at the row numbered stopRow or by an exception.
    for (;;) {
        if ((bits.Bits() & kRowMarkMask) == kRowMark) {
            bits.Shift(16);
            // With two mark bytes shifted out, the 13-bit row number sits at bits 9 to 21 of the
            // window.
            const uint32_t row = (bits.Bits() >> 9) & 8191;
            if (row == stopRow) return;
            bits.Shift(8);
            const uint32_t type = bits.Bits() >> 30;
            bits.Shift(16);
            if (type == 1) throw EAbort("Photo-CD row of an unknown type");
            const size_t index = type == 0 ? 0 : type - 1;
            // Type 0 is luma with table 0, type 2 the first chroma plane with table 1, type 3 the
            // second with table 2; chroma rows start at row / 2 times width.
            plane = type == 0 ? planes.Luma : type == 2 ? planes.Chroma1 : planes.Chroma2;
            position = size_t{type == 0 ? row : row / 2} * width;
            table = index < tables.size() ? &tables[index] : nullptr;
            continue;
        }
        const HuffmanEntry* entry = Match(table, bits.Bits());
        if (entry == nullptr) {
            bits.Synchronise();
            continue;
        }
        // Positions past the plane are counted but not written; sums are clamped, so 250 + 10
        // gives 255 and 3 - 5 gives 0.
        if (position < plane.size()) plane[position] = static_cast<uint8_t>(std::clamp(plane[position] + entry->delta, 0, 255));
        ++position;
        bits.Shift(entry->length);
    }
}

}  // namespace vantrel
