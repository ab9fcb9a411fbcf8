#include "conversion/metadata_lists.h"

#include <algorithm>

namespace vantrel::conversion {

namespace {

std::vector<uint8_t> CopyBytes(const uint8_t* data, int64_t length) {
    if (length <= 0 || data == nullptr) return {};
    return std::vector<uint8_t>(data, data + length);
}

std::vector<uint8_t> CopyMarkerPayload(const uint8_t* data, int length) {
    return CopyBytes(data, static_cast<uint16_t>(length));
}

uint32_t BigEndian16(const uint8_t* p) { return (uint32_t{p[0]} << 8) | p[1]; }

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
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
    constexpr uint8_t kTagMarker = 0x1C;
    constexpr int64_t kHeader = 5;
    constexpr int64_t kExtendedHeader = 9;
    Clear();
    const int64_t size = data == nullptr ? 0 : length;
    int64_t pos = 0;
    while (pos < size && data[pos] != kTagMarker) ++pos;
    while (pos + kHeader <= size && data[pos] == kTagMarker) {
        const uint8_t* header = data + pos;
        int64_t dataLength = BigEndian16(header + 3);
        int64_t headerLength = kHeader;
        if (header[3] & 0x80) {
            if (pos + kExtendedHeader > size) break;
            const auto signedLength = static_cast<int32_t>(BigEndian32(header + 5));
            dataLength = signedLength < 0 ? -int64_t{signedLength} : signedLength;
            headerLength = kExtendedHeader;
        }
        const int64_t start = pos + headerLength;
        if (dataLength > size - start) break;
        AddItem(header[1], header[2], data + start, static_cast<int>(dataLength));
        pos = start + dataLength;
    }
    changed_ = false;
}

// ---- TIETagsHandler

void TIETagsHandler::ReadTags() {
    constexpr int64_t kEntrySize = 12;
    entries_.clear();
    const auto& bytes = stream_.Data();
    if (bytes.size() < 2) return;
    const int64_t declared = LittleEndian16(bytes.data());
    const int64_t held = (static_cast<int64_t>(bytes.size()) - 2) / kEntrySize;
    const int64_t count = std::min(declared, held);
    entries_.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        const uint8_t* p = bytes.data() + 2 + i * kEntrySize;
        entries_.push_back(
            TTagEntry{LittleEndian16(p), LittleEndian16(p + 2), LittleEndian32(p + 4), LittleEndian32(p + 8)});
    }
}

}  // namespace vantrel::conversion
