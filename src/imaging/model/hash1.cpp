/*
 * Buckets are chosen by the key's low bits. A bucket goes from Empty to OneKey to Chain. When a
 * chain starts, the stored key and its bucketData_ become the first item, followed by the new key.
 * Items live in a deque, so chain pointers stay valid as it grows.
 */
#include "imaging/model/hash1.h"

#include <algorithm>

namespace vantrel {

THash1::THash1(int bits)
    : bits_(std::clamp(bits, 1, 24)),
      keys_(size_t{1} << bits_),
      firstItems_(keys_.size(), nullptr),
      states_(keys_.size(), BucketState::Empty),
      bucketData_(keys_.size(), 0) {}

THash1Item* THash1::NewItem(uint32_t key, THash1Item* next, uintptr_t data) {
    items_.push_back(THash1Item{key, next, data});
    return &items_.back();
}

bool THash1::InsertKey(uint32_t key, int& bucket, THash1Item*& newItem) {
    newItem = nullptr;
    bucket = static_cast<int>(BucketOf(key));
    switch (states_[bucket]) {
        case BucketState::Empty:
            keys_[bucket] = key;
            states_[bucket] = BucketState::OneKey;
            break;
        case BucketState::OneKey:
            if (keys_[bucket] == key) return false;
            newItem = NewItem(key, nullptr, 0);
            // E.g. with 4 bits, keys 0x13 and 0x23 both fall in bucket 3, and the second insert
            // makes the chain 0x13 → 0x23.
            firstItems_[bucket] = NewItem(keys_[bucket], newItem, bucketData_[bucket]);
            states_[bucket] = BucketState::Chain;
            break;
        case BucketState::Chain: {
            THash1Item* item = firstItems_[bucket];
            for (;; item = item->Next) {
                // The walk rejects a duplicate and stops at the tail, where the new item is
                // linked.
                if (item->Key == key) return false;
                if (!item->Next) break;
            }
            newItem = item->Next = NewItem(key, nullptr, 0);
            break;
        }
    }
    // Only keys that were absent are counted.
    ++count_;
    return true;
}

bool THash1::Insert(uint32_t key) {
    int bucket;
    THash1Item* item;
    return InsertKey(key, bucket, item);
}

}  // namespace vantrel
