#include "formats/decoders/ccitt_decoders.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "coding/ccitt_codes.h"

namespace vantrel {

namespace {

constexpr int32_t kEndOfLineRun = -1;
constexpr int32_t kInvalidRun = -2;
constexpr int32_t kLongestTerminating = 63;

// A binary tree of the run codes of one colour, walked bit by bit; node 0 is the root.
class RunTree {
public:
    struct Node {
        std::array<int32_t, 2> child{};  // 0: none
        int32_t value = kInvalidRun;
    };

    explicit RunTree(bool black) : nodes_(1) {
        for (size_t run = 0; run < t4::kWhiteTerminating.size(); ++run) {
            Add(black ? t4::kBlackTerminating[run] : t4::kWhiteTerminating[run], static_cast<int32_t>(run));
        }
        for (int32_t run = 64; run <= t4::kLongestMakeUp; run += 64) Add(t4::MakeUpCode(run, black), run);
        Add(t4::kEndOfLine, kEndOfLineRun);
        for (std::string_view invalid : {"000000001", "0000000001", "00000000001", "000000000000"}) Add(invalid, kInvalidRun);
    }

    const Node& operator[](int32_t index) const { return nodes_[static_cast<size_t>(index)]; }

private:
    void Add(std::string_view code, int32_t value) {
        int32_t node = 0;
        for (char bit : code) {
            const size_t slot = bit == '1' ? 1 : 0;
            int32_t child = nodes_[static_cast<size_t>(node)].child[slot];
            if (child == 0) {
                child = static_cast<int32_t>(nodes_.size());
                nodes_[static_cast<size_t>(node)].child[slot] = child;
                nodes_.emplace_back();
            }
            node = child;
        }
        nodes_[static_cast<size_t>(node)].value = value;
    }

    std::vector<Node> nodes_;
};

const RunTree& WhiteTree() {
    static const RunTree tree(false);
    return tree;
}

const RunTree& BlackTree() {
    static const RunTree tree(true);
    return tree;
}

constexpr std::array<uint8_t, 256> kReversedBytes = [] {
    std::array<uint8_t, 256> table{};
    for (int value = 0; value < 256; ++value) {
        int reversed = 0;
        for (int bit = 0; bit < 8; ++bit) reversed |= ((value >> bit) & 1) << (7 - bit);
        table[static_cast<size_t>(value)] = static_cast<uint8_t>(reversed);
    }
    return table;
}();

}  // namespace

TCCITTDecoder::TCCITTDecoder(uint32_t options, bool reverseBits, bool wordAligned, uint32_t width)
    : reverseBits_(reverseBits), wordAligned_(wordAligned), width_(width), options_(options) {}

class TCCITTDecoder::RowDecoder {
public:
    RowDecoder(const TCCITTDecoder& owner, const uint8_t* source, int32_t packedSize, uint8_t* dest, int32_t unpackedSize)
        : source_(source),
          packedSize_(static_cast<size_t>(std::max(packedSize, 0))),
          dest_(dest),
          targetBits_(uint64_t{static_cast<uint32_t>(std::max(unpackedSize, 0))} * 8),
          reverseBits_(owner.reverseBits_),
          width_(owner.width_),
          pixelsLeft_(owner.width_) {
        std::fill_n(dest_, targetBits_ / 8, 0);
    }

    bool HasBits() const { return bitsLeft_ > 0 || loaded_ < packedSize_; }
    bool TargetFull() const { return rowStart_ >= targetBits_; }

    // A run of one colour: any make-up codes and a terminating code, summed; -1 for an EOL code
    // alone, -2 for an invalid code. No bit after the code is read, so a row's end can be
    // aligned to the data's bytes.
    int64_t DecodeRun(bool black) {
        const RunTree& tree = black ? BlackTree() : WhiteTree();
        int64_t sum = 0;
        int32_t node = 0;
        for (;;) {
            const RunTree::Node& current = tree[node];
            if (current.child[0] == 0 && current.child[1] == 0) {
                sum += current.value;
                if (current.value <= kLongestTerminating) return sum;
                node = 0;  // a make-up code: the run goes on
                continue;
            }
            if (!HasBits()) return sum;
            const int32_t child = current.child[static_cast<size_t>(PeekBit())];
            if (child == 0) return sum + kInvalidRun;
            DropBit();
            node = child;
        }
    }

    // Writes a run of the colour, cut at the end of the row; true when the row is complete.
    bool FillRun(int64_t run, bool black) {
        const uint64_t count = static_cast<uint64_t>(std::min<int64_t>(run, pixelsLeft_));
        const uint64_t start = rowStart_ + (width_ - pixelsLeft_);
        if (black) SetBits(start, std::min(start + count, targetBits_));
        pixelsLeft_ -= static_cast<uint32_t>(count);
        return pixelsLeft_ == 0;
    }

    // Moves the target to the next row when this one has pixels; an empty row adds nothing.
    void EndRow() {
        if (pixelsLeft_ < width_) rowStart_ += (uint64_t{width_} + 7) / 8 * 8;
        pixelsLeft_ = width_;
    }

    // Passes over fill bits up to and with the next EOL code.
    void SyncToEndOfLine() {
        int zeros = 0;
        while (zeros < 11 && HasBits()) zeros = ReadBit() == 0 ? zeros + 1 : 0;
        while (HasBits() && ReadBit() == 0) {
        }
    }

    // Drops the unread bits of the current byte; with word alignment also a byte that would leave
    // the next code at an odd offset.
    void AlignToByte(bool toWord) {
        bitsLeft_ = 0;
        if (toWord && loaded_ % 2 != 0 && loaded_ < packedSize_) ++loaded_;
    }

private:
    int PeekBit() {
        if (bitsLeft_ == 0) {
            const uint8_t byte = source_[loaded_++];
            current_ = reverseBits_ ? kReversedBytes[byte] : byte;
            bitsLeft_ = 8;
        }
        return (current_ >> (bitsLeft_ - 1)) & 1;
    }
    void DropBit() { --bitsLeft_; }
    int ReadBit() {
        const int bit = PeekBit();
        DropBit();
        return bit;
    }

    // Sets the target bits [first, last).
    void SetBits(uint64_t first, uint64_t last) {
        for (uint64_t bit = first; bit < last;) {
            if (bit % 8 == 0 && last - bit >= 8) {
                const uint64_t bytes = (last - bit) / 8;
                std::memset(dest_ + bit / 8, 0xFF, bytes);
                bit += bytes * 8;
            } else {
                dest_[bit / 8] |= static_cast<uint8_t>(0x80 >> (bit % 8));
                ++bit;
            }
        }
    }

    const uint8_t* source_;
    size_t packedSize_;
    size_t loaded_ = 0;
    uint8_t current_ = 0;
    int bitsLeft_ = 0;
    uint8_t* dest_;
    uint64_t targetBits_;
    bool reverseBits_;
    uint32_t width_;
    uint32_t pixelsLeft_;
    uint64_t rowStart_ = 0;  // in bits
};

void TCCITTFax3Decoder::Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) {
    RowDecoder rows(*this, source, packedSize, dest, unpackedSize);
    // A row ended by an EOL code read as a run starts right after it.
    bool afterEndOfLine = false;
    while (rows.HasBits() && !rows.TargetFull()) {
        if (!afterEndOfLine) rows.SyncToEndOfLine();
        afterEndOfLine = false;
        bool black = false;
        while (rows.HasBits()) {
            const int64_t run = rows.DecodeRun(black);
            if (run == kEndOfLineRun) afterEndOfLine = true;
            if (run < 0 || rows.FillRun(run, black)) break;
            black = !black;
        }
        rows.EndRow();
    }
}

void TCCITTMHDecoder::Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) {
    RowDecoder rows(*this, source, packedSize, dest, unpackedSize);
    bool black = false;
    while (rows.HasBits() && !rows.TargetFull()) {
        const int64_t run = rows.DecodeRun(black);
        if (run > 0 && rows.FillRun(run, black)) {
            rows.EndRow();
            rows.AlignToByte(wordAligned_);
            black = false;
        } else {
            black = !black;
        }
    }
}

}  // namespace vantrel
