#pragma once
#include <vector>

#include "controls/shell/shell_folder.h"
#include "platform/errors.h"
#include "platform/string_list.h"

namespace vantrel {

// A list of item-id lists, each with an object reference (not owned), optionally sorted. Sorted
// lists compare through the comparing folder when one is set, else byte by byte (the first
// differing byte decides, equal prefixes order by size).
class TQsPidlList {
public:
    struct Entry {
        TIdList idList;
        void* object = nullptr;
    };

    int Count() const { return static_cast<int>(entries_.size()); }
    const TIdList& Items(int index) const { return At(index).idList; }
    void* Objects(int index) const { return At(index).object; }
    int Capacity() const { return static_cast<int>(entries_.capacity()); }
    void SetCapacity(int capacity);

    bool Sorted() const { return sorted_; }
    // Setting True sorts at once.
    void SetSorted(bool sorted);
    TDuplicates Duplicates = TDuplicates::dupError;
    // The folder whose comparison orders the entries; none compares the bytes.
    const TShellFolder* ShellFolder = nullptr;

    int Add(TIdList idList) { return AddObject(std::move(idList), nullptr); }
    // Unsorted: appends. Sorted: inserts in order; an equal entry is answered (dupIgnore), raises
    // "TQsPidlList: Duplicate PIDL" (dupError) or is inserted beside (dupAccept). Answers the index.
    int AddObject(TIdList idList, void* object);
    // Binary search of a sorted list: true when found; Index is where it is or would go.
    bool Find(const TIdList& idList, int& index) const;
    // Find when sorted, else the first equal entry; -1 when absent.
    int IndexOf(const TIdList& idList) const;
    void Delete(int index);
    void Clear() { entries_.clear(); }

private:
    const Entry& At(int index) const;
    int Compare(const TIdList& a, const TIdList& b) const;

    std::vector<Entry> entries_;
    bool sorted_ = false;
};

// Raised for a duplicate added to a sorted list that refuses them.
class EQsPidlListError : public Error { using Error::Error; };

}  // namespace vantrel
