/*
 * Keeps id lists with unowned object pointers in a vector, either in insertion order or sorted by
 * Compare. Sorted mode makes AddObject and IndexOf use the binary search in Find. Switching to
 * sorted sorts the current entries at once.
 */
#include "controls/shell/pidl_list.h"

#include <algorithm>
#include <cstring>

#include "controls/common/control_errors.h"

namespace vantrel {

void TQsPidlList::SetCapacity(int capacity) {
    if (capacity > Count()) entries_.reserve(static_cast<size_t>(capacity));
}

void TQsPidlList::SetSorted(bool sorted) {
    if (sorted && !sorted_) {
        // The stable sort keeps equal entries in their earlier order; switching back to unsorted
        // leaves the order as it is.
        std::ranges::stable_sort(entries_, [this](const Entry& a, const Entry& b) { return Compare(a.idList, b.idList) < 0; });
    }
    sorted_ = sorted;
}

int TQsPidlList::AddObject(TIdList idList, void* object) {
    int index = Count();
    // An unsorted list skips the search and appends at Count; a sorted list inserts where Find
    // points, also for dupAccept.
    if (sorted_ && Find(idList, index)) {
        if (Duplicates == TDuplicates::dupIgnore) return index;
        if (Duplicates == TDuplicates::dupError) throw EQsPidlListError("TQsPidlList: Duplicate PIDL");
    }
    entries_.insert(entries_.begin() + index, Entry{std::move(idList), object});
    return index;
}

bool TQsPidlList::Find(const TIdList& idList, int& index) const {
    bool found = false;
    int low = 0, high = Count() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int order = Compare(entries_[static_cast<size_t>(middle)].idList, idList);
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            if (order == 0) {
                found = true;
                // Without dupAccept the search stops at the match. With dupAccept it keeps going
                // left, so Index ends at the first equal entry and a new one goes before it.
                if (Duplicates != TDuplicates::dupAccept) low = middle;
            }
        }
    }
    index = low;
    return found;
}

int TQsPidlList::IndexOf(const TIdList& idList) const {
    if (sorted_) {
        int index = 0;
        return Find(idList, index) ? index : -1;
    }
    const auto found = std::ranges::find_if(entries_, [&](const Entry& entry) { return Compare(entry.idList, idList) == 0; });
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

void TQsPidlList::Delete(int index) {
    // Called only for its range check, which raises before erase could use a bad index.
    At(index);
    entries_.erase(entries_.begin() + index);
}

const TQsPidlList::Entry& TQsPidlList::At(int index) const {
    if (index < 0 || index >= Count()) RaiseListIndexError(index);
    return entries_[static_cast<size_t>(index)];
}

int TQsPidlList::Compare(const TIdList& a, const TIdList& b) const {
    // A folder that is set orders by its name column; otherwise the bytes decide.
    if (ShellFolder != nullptr) return ShellFolder->CompareIDs(TShellColumn::Name, a, b);
    const std::span<const uint8_t> bytesA = a.Bytes(), bytesB = b.Bytes();
    const size_t common = std::min(bytesA.size(), bytesB.size());
    for (size_t at = 0; at < common; ++at) {
        // Bytes compare as unsigned values: 200 against 10 gives 190, a positive answer.
        if (bytesA[at] != bytesB[at]) return bytesA[at] - bytesB[at];
    }
    // With a common prefix, the shorter list comes first.
    return static_cast<int>(bytesA.size()) - static_cast<int>(bytesB.size());
}

}  // namespace vantrel
