/*
 * Stores fixed-size items back to back in one byte vector, so item i starts at i × item size; the
 * count and the item size together fix the vector's length.
 */
#include "imaging/model/ie_list.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

void TIEList::SetCount(int newCount) {
    newCount = std::max(newCount, 0);
    data_.resize(static_cast<size_t>(newCount) * itemSize_);
    count_ = newCount;
    Changed = true;
}

void TIEList::Delete(int index) {
    if (index < 0 || index >= count_) return;
    const auto first = data_.begin() + static_cast<std::ptrdiff_t>(index) * itemSize_;
    data_.erase(first, first + itemSize_);
    --count_;
    Changed = true;
}

void TIEList::Clear() {
    data_.clear();
    data_.shrink_to_fit();
    count_ = 0;
    Changed = false;
}

void TIEList::Assign(const TIEList* source) {
    if (!source || source == this) return;
    data_ = source->data_;
    count_ = source->count_;
    itemSize_ = source->itemSize_;
    Changed = source->Changed;
}

int TIEList::Add(const void* item) {
    // SetCount first grows the storage with zero bytes, so the copy has room; with an item size of
    // 0 only the count changes.
    SetCount(count_ + 1);
    if (itemSize_ > 0) std::memcpy(GetItem(count_ - 1), item, static_cast<size_t>(itemSize_));
    Changed = true;
    return count_ - 1;
}

}  // namespace vantrel
