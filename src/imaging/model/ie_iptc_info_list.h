#pragma once
#include <cstdint>
#include <vector>

namespace vantrel {

// IPTC-IIM data sets (record number, data-set number, bytes), read from and written to the IIM
// byte stream, optionally inside a Photoshop image-resource block. Per-index operations raise
// EIEListIndexError for an index outside 0..GetCount()-1.
class TIEIPTCInfoList {
public:
    int GetCount() const { return static_cast<int>(items_.size()); }
    int GetRecordNumber(int index) const;
    int GetDataSetNumber(int index) const;
    const std::vector<uint8_t>& GetItemData(int index) const;

    // Appends a copy of length bytes (none for a length of 0 or less); answers its index.
    int AddItem(int recordNo, int dataSetNo, const uint8_t* data, int length);
    void Clear();
    // Nothing for nullptr; otherwise a copy of the source's data sets in order.
    void Assign(const TIEIPTCInfoList* source);

    // The IIM stream of the data sets: with photoshopWrapper inside a "Photoshop 3.0" 8BIM
    // resource 0x0404, else after a record-version data set (2:0). Empty data sets and 2:0 sets
    // are skipped; an odd result gets one zero byte. Empty for an empty list.
    std::vector<uint8_t> SaveToBuffer(bool photoshopWrapper) const;
    // Replaces the list with the data sets found from the first 0x1C byte on (the last of a run
    // of them). A data set whose header or data would run past the buffer ends the parse;
    // earlier ones are kept.
    void LoadFromBuffer(const uint8_t* buffer, int length);

    // True after a change through the list's operations; false after creation and after a
    // parse of a non-empty buffer.
    bool Changed = false;

private:
    struct TItem {
        int32_t RecordNo = 0;
        int32_t DataSetNo = 0;
        std::vector<uint8_t> Data;
    };
    const TItem& At(int index) const;
    std::vector<TItem> items_;
};

}  // namespace vantrel
