#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel {

// A dynamic array of fixed-size items with a changed flag. Items are copied in and out as
// bytes; GetItem does not check the index.
class TIEList {
public:
    TIEList() = default;
    virtual ~TIEList() = default;

    // Keeps the first min(count, newCount) items; new items are zero. Sets Changed.
    virtual void SetCount(int newCount);
    // Removes the item; nothing for an index outside the list. Sets Changed.
    virtual void Delete(int index);
    // Empties the list and clears Changed.
    virtual void Clear();
    // Copies count, item size, Changed and the items; nothing for nullptr.
    virtual void Assign(const TIEList* source);

    // Appends item-size bytes from item; answers the new item's index.
    int Add(const void* item);
    void* GetItem(int index) { return data_.data() + static_cast<size_t>(index) * itemSize_; }
    int Count() const { return count_; }
    int ItemSize() const { return itemSize_; }
    bool Changed = false;

protected:
    std::vector<uint8_t> data_;
    int count_ = 0;
    int itemSize_ = 0;
};

// A list of values with a range and a current value (device capabilities).
template <class Value>
class TIERangeList : public TIEList {
public:
    TIERangeList() { Clear(); }
    void Clear() override {
        TIEList::Clear();
        itemSize_ = sizeof(Value);
        RangeMin = RangeMax = RangeStep = CurrentValue = 0;
    }
    void Assign(const TIEList* source) override {
        TIEList::Assign(source);
        if (const auto* same = dynamic_cast<const TIERangeList*>(source)) {
            RangeMin = same->RangeMin;
            RangeMax = same->RangeMax;
            RangeStep = same->RangeStep;
            CurrentValue = same->CurrentValue;
        }
    }

    Value RangeMin = 0;
    Value RangeMax = 0;
    Value RangeStep = 0;
    Value CurrentValue = 0;
};

using TIEDoubleList = TIERangeList<double>;
using TIEIntegerList = TIERangeList<int32_t>;

// A list of records of the size given at creation.
class TIERecordList : public TIEList {
public:
    explicit TIERecordList(int itemSize) { itemSize_ = itemSize < 0 ? 0 : itemSize; }
};

}  // namespace vantrel
