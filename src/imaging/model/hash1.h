#pragma once
#include <cstdint>
#include <deque>
#include <vector>

namespace vantrel {

// An item of a bucket's chain in THash1.
struct THash1Item {
    uint32_t Key = 0;
    THash1Item* Next = nullptr;
    uintptr_t Data = 0;
};

// A set of 32-bit keys in 2^bits buckets that never grow, used to count distinct colours. A
// bucket holds one key directly, or a chain of items once a second key falls into it.
class THash1 {
public:
    // bits is held to 1..24.
    explicit THash1(int bits);
    THash1(const THash1&) = delete;
    THash1& operator=(const THash1&) = delete;

    int Bits() const { return bits_; }
    uint32_t BucketCount() const { return static_cast<uint32_t>(states_.size()); }
    int64_t Count() const { return count_; }
    // The low Bits bits of the key.
    uint32_t BucketOf(uint32_t key) const { return key & (BucketCount() - 1); }

    // True when the key was absent and is now in the set. bucket receives the key's bucket;
    // newItem the chain item made for the key, nullptr when the key went into an empty bucket
    // or was present.
    bool InsertKey(uint32_t key, int& bucket, THash1Item*& newItem);
    bool Insert(uint32_t key);

private:
    enum class BucketState : uint8_t { Empty, OneKey, Chain };

    THash1Item* NewItem(uint32_t key, THash1Item* next, uintptr_t data);

    int bits_;
    std::vector<uint32_t> keys_;            // the key of a one-key bucket
    std::vector<THash1Item*> firstItems_;   // the chain of a chain bucket
    std::vector<BucketState> states_;
    std::vector<uintptr_t> bucketData_;     // carried into the first item when a chain starts
    std::deque<THash1Item> items_;          // owns the chain items
    int64_t count_ = 0;
};

}  // namespace vantrel
