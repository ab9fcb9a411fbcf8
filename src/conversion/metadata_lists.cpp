/*
 * Implements three metadata holders. The JPEG marker list keeps codes and payload copies in two
 * parallel vectors that AddMarker, SetMarker and Clear keep the same length. The IPTC list is
 * filled from a buffer by ParseIimDataSets and carries a changed flag. The tag-directory reader
 * decodes little-endian 12-byte entries from its own memory stream. The marker and IPTC lists copy
 * the bytes they get, so the caller's buffer is free once the call returns.
 */
#include "conversion/metadata_lists.h"

#include <algorithm>
#include <span>

#include "coding/iim_data_sets.h"

namespace vantrel::conversion {

namespace {

std::vector<uint8_t> CopyBytes(const uint8_t* data, int64_t length) {
    // A null pointer, or a length of zero or less, gives an empty copy without reading data.
    if (length <= 0 || data == nullptr) return {};
    return std::vector<uint8_t>(data, data + length);
}

std::vector<uint8_t> CopyMarkerPayload(const uint8_t* data, int length) {
    // Example: a length of 65536 becomes 0 and stores an empty payload, and a length of 70000
    // copies 4464 bytes.
    return CopyBytes(data, static_cast<uint16_t>(length));
}

uint16_t LittleEndian16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t LittleEndian32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

}  // namespace

// ---- TIEMarkerList

const uint8_t* TIEMarkerList::GetMarkerData(int index) const {
    return payloads_.at(static_cast<size_t>(index)).data();
}

uint8_t TIEMarkerList::GetMarkerType(int index) const {
    return types_.at(static_cast<size_t>(index));
}

int TIEMarkerList::GetMarkerLength(int index) const {
    return static_cast<int>(payloads_.at(static_cast<size_t>(index)).size());
}

int TIEMarkerList::IndexOf(uint8_t markerType) const {
    for (size_t i = 0; i < types_.size(); ++i)
        if (types_[i] == markerType) return static_cast<int>(i);
    return -1;
}

void TIEMarkerList::AddMarker(uint8_t markerType, const uint8_t* data, int length) {
    payloads_.push_back(CopyMarkerPayload(data, length));
    types_.push_back(markerType);
}

void TIEMarkerList::SetMarker(int index, uint8_t markerType, const uint8_t* data, int length) {
    payloads_.at(static_cast<size_t>(index)) = CopyMarkerPayload(data, length);
    types_.at(static_cast<size_t>(index)) = markerType;
}

void TIEMarkerList::Clear() {
    payloads_.clear();
    types_.clear();
}

// ---- TIEIPTCInfoList

int TIEIPTCInfoList::AddItem(int32_t recordNo, int32_t dataSetNo, const uint8_t* data, int length) {
    items_.push_back(TIPTCItem{recordNo, dataSetNo, CopyBytes(data, length)});
    changed_ = true;
    return GetCount() - 1;
}

void TIEIPTCInfoList::Clear() {
    items_.clear();
    changed_ = true;
}

void TIEIPTCInfoList::LoadFromBuffer(const uint8_t* data, int length) {
    Clear();
    const std::span<const uint8_t> bytes =
        data == nullptr || length <= 0 ? std::span<const uint8_t>() : std::span(data, static_cast<size_t>(length));
    for (const TIimDataSet& set : ParseIimDataSets(bytes, false)) {
        AddItem(set.record, set.dataSet, set.data.data(), static_cast<int>(set.data.size()));
    }
    // Reset last, because Clear and each AddItem set the flag, yet a list just loaded counts as
    // unchanged.
    changed_ = false;
}

// ---- TIETagsHandler

void TIETagsHandler::ReadTags() {
    constexpr int64_t kEntrySize = 12;
    entries_.clear();
    const auto& bytes = stream_.Data();
    // Fewer than 2 bytes leave the list cleared, with no entries.
    if (bytes.size() < 2) return;
    const int64_t declared = LittleEndian16(bytes.data());
    const int64_t held = (static_cast<int64_t>(bytes.size()) - 2) / kEntrySize;
    // Example: a 50-byte stream that declares 10 entries holds (50 - 2) / 12 = 4, so 4 are loaded.
    const int64_t count = std::min(declared, held);
    entries_.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        // Entry i starts after the 2-byte count, at byte 2 + 12 * i.
        const uint8_t* p = bytes.data() + 2 + i * kEntrySize;
        entries_.push_back(
            TTagEntry{LittleEndian16(p), LittleEndian16(p + 2), LittleEndian32(p + 4), LittleEndian32(p + 8)});
    }
}

}  // namespace vantrel::conversion
