/*
 * Keeps a set of distinct 32-bit values in buckets chosen by the value's low bits; a bucket is
 * empty, holds its one value directly in slots_, or holds in slots_ the index of a chain in
 * chains_ once a second value arrives.
 */
#include "conversion/hash1.h"

#include <algorithm>

namespace vantrel::conversion {

THash1::THash1(int bits)
    : bits_(std::clamp(bits, 1, 24)),
      slots_(size_t{1} << bits_),
      states_(slots_.size(), BucketState::Empty) {}

bool THash1::Insert(uint32_t value) {
    const uint32_t bucket = BucketOf(value);
    uint32_t& slot = slots_[bucket];
    switch (states_[bucket]) {
        case BucketState::Empty:
            slot = value;
            states_[bucket] = BucketState::OneValue;
            break;
        case BucketState::OneValue:
            if (slot == value) return false;
            chains_.push_back({slot, value});
            // The slot now holds the chain's index instead of a value; chains are never removed,
            // so the index stays valid.
            slot = static_cast<uint32_t>(chains_.size() - 1);
            states_[bucket] = BucketState::Chain;
            break;
        case BucketState::Chain: {
            auto& chain = chains_[slot];
            if (std::find(chain.begin(), chain.end(), value) != chain.end()) return false;
            chain.push_back(value);
            break;
        }
    }
    ++count_;
    return true;
}

}  // namespace vantrel::conversion
