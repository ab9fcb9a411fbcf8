/*
 * Keeps IPTC-IIM data sets as (record, data set, bytes) items and converts them to and from the
 * IIM byte stream. SaveToBuffer writes a Photoshop 8BIM resource header or a record-version data
 * set, then one tag-marker header with a length for each item, and fills in the resource size
 * afterwards. LoadFromBuffer hands the bytes to ParseIimDataSets and appends each result through
 * AddItem. Every edit sets Changed; only the end of a load clears it.
 */
#include "imaging/model/ie_iptc_info_list.h"

#include <span>

#include "coding/iim_data_sets.h"
#include "imaging/model/ie_list_index_error.h"

namespace vantrel {

namespace {

constexpr uint8_t kIptcTagMarker = 0x1C;
constexpr int kIptcRecordVersion = 2;    // record 2, data set 0: record version
constexpr int64_t kLongestStandardDataSet = 32767;
constexpr uint32_t kExtendedLengthMark = 0x8004;  // high bit set: four length bytes follow
constexpr size_t kResourceSizeOffset = 22;  // size field of the 8BIM resource header

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    // Writes the most significant byte first: for bytes 2 and value 0x1234 the shifts are 8 then
    // 0, giving 0x12 then 0x34.
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendPhotoshopHeader(std::vector<uint8_t>& out) {
    // Signature with its zero byte, "8BIM", resource 0x0404, empty name, size (filled in later).
    static constexpr char kHeader[] = "Photoshop 3.0\0" "8BIM\x04\x04\0\0\0\0\0";
    // The range loop also copies the literal's terminating zero, so the header is 26 bytes and its
    // last four are the size field at kResourceSizeOffset.
    for (char c : kHeader) out.push_back(static_cast<uint8_t>(c));
}

void AppendDataSet(std::vector<uint8_t>& out, int recordNo, int dataSetNo, const std::vector<uint8_t>& data) {
    out.push_back(kIptcTagMarker);
    out.push_back(static_cast<uint8_t>(recordNo));
    out.push_back(static_cast<uint8_t>(dataSetNo));
    const auto length = static_cast<uint32_t>(data.size());
    // Lengths up to 32767 take two bytes. Longer ones take the extended mark and then four bytes,
    // so 40000 bytes are written as 80 04 00 00 9C 40.
    if (data.size() <= kLongestStandardDataSet) {
        AppendBigEndian(out, length, 2);
    } else {
        AppendBigEndian(out, kExtendedLengthMark, 2);
        AppendBigEndian(out, length, 4);
    }
    for (uint8_t byte : data) out.push_back(byte);
}

}  // namespace

const TIEIPTCInfoList::TItem& TIEIPTCInfoList::At(int index) const {
    CheckIEListIndex(index, items_.size());
    return items_[static_cast<size_t>(index)];
}

int TIEIPTCInfoList::GetRecordNumber(int index) const { return At(index).RecordNo; }

int TIEIPTCInfoList::GetDataSetNumber(int index) const { return At(index).DataSetNo; }

const std::vector<uint8_t>& TIEIPTCInfoList::GetItemData(int index) const { return At(index).Data; }

int TIEIPTCInfoList::AddItem(int recordNo, int dataSetNo, const uint8_t* data, int length) {
    TItem item{recordNo, dataSetNo, {}};
    if (data != nullptr && length > 0) item.Data.assign(data, data + length);
    items_.push_back(std::move(item));
    Changed = true;
    return GetCount() - 1;
}

void TIEIPTCInfoList::Clear() {
    items_.clear();
    Changed = true;
}

void TIEIPTCInfoList::Assign(const TIEIPTCInfoList* source) {
    if (source == nullptr) return;
    if (source != this) items_ = source->items_;
    Changed = true;
}

std::vector<uint8_t> TIEIPTCInfoList::SaveToBuffer(bool photoshopWrapper) const {
    std::vector<uint8_t> out;
    if (items_.empty()) return out;
    if (photoshopWrapper)
        AppendPhotoshopHeader(out);
    else
        AppendDataSet(out, kIptcRecordVersion, 0, {0, 2});
    const size_t dataSetsStart = out.size();
    for (const TItem& item : items_) {
        // Record-version sets in the list are dropped, so the stream holds at most the one written
        // above.
        if (item.Data.empty() || (item.RecordNo == kIptcRecordVersion && item.DataSetNo == 0)) continue;
        AppendDataSet(out, item.RecordNo, item.DataSetNo, item.Data);
    }
    // Counts only the data sets, without the header and without the pad byte added next.
    const auto resourceSize = static_cast<uint32_t>(out.size() - dataSetsStart);
    if (out.size() % 2 != 0) out.push_back(0);
    if (photoshopWrapper)
        for (int i = 0; i < 4; ++i) out[kResourceSizeOffset + i] = static_cast<uint8_t>(resourceSize >> (24 - 8 * i));
    return out;
}

void TIEIPTCInfoList::LoadFromBuffer(const uint8_t* buffer, int length) {
    Clear();
    // Clear and AddItem both set Changed, so a load clears it only at its end; this early return
    // for an empty buffer leaves it set.
    if (buffer == nullptr || length <= 0) return;
    for (const TIimDataSet& set : ParseIimDataSets(std::span(buffer, static_cast<size_t>(length)), true)) {
        AddItem(set.record, set.dataSet, set.data.data(), static_cast<int>(set.data.size()));
    }
    Changed = false;
}

}  // namespace vantrel
