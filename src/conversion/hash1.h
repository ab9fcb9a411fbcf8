#pragma once
#include <cstdint>
#include <vector>

// In vantrel::conversion beside the other codec helpers that share names with the imaging library.
namespace vantrel::conversion {

// A set of 32-bit values in 2^bits buckets, used to count distinct colours.
class THash1 {
public:
    // bits is held to 1..24.
    explicit THash1(int bits);
    int Bits() const { return bits_; }
    uint32_t BucketCount() const { return static_cast<uint32_t>(slots_.size()); }
    int64_t Count() const { return count_; }
    uint32_t BucketOf(uint32_t value) const { return value & (BucketCount() - 1); }
    // True when the value was not in the set yet.
    bool Insert(uint32_t value);

private:
    enum class BucketState : uint8_t { Empty, OneValue, Chain };

    int bits_;
    std::vector<uint32_t> slots_;  // the value, or the index of the bucket's chain
    std::vector<BucketState> states_;
    std::vector<std::vector<uint32_t>> chains_;
    int64_t count_ = 0;
};

}  // namespace vantrel::conversion
