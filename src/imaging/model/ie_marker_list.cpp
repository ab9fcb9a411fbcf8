/*
 * Keeps JPEG marker segments as code and payload pairs in insertion order; each payload is a
 * private copy from CopyPayload, which is empty for null data or a zero length. Accessors go
 * through At, which raises EIEListIndexError for an index outside the list.
 */
#include "imaging/model/ie_marker_list.h"

#include <algorithm>

#include "imaging/model/ie_list_index_error.h"

namespace vantrel {

namespace {

std::vector<uint8_t> CopyPayload(const uint8_t* data, uint16_t length) {
    if (data == nullptr || length == 0) return {};
    return std::vector<uint8_t>(data, data + length);
}

}  // namespace

const TIEMarkerList::TMarker& TIEMarkerList::At(int index) const {
    CheckIEListIndex(index, markers_.size());
    return markers_[static_cast<size_t>(index)];
}

const uint8_t* TIEMarkerList::GetMarkerData(int index) const { return At(index).Payload.data(); }

uint8_t TIEMarkerList::GetMarkerType(int index) const { return At(index).Type; }

int TIEMarkerList::GetMarkerLength(int index) const {
    return static_cast<int>(At(index).Payload.size());
}

int TIEMarkerList::IndexOf(uint8_t markerType) const {
    auto found = std::find_if(markers_.begin(), markers_.end(),
                              [&](const TMarker& marker) { return marker.Type == markerType; });
    // A linear search; with several markers of one code only the first is found.
    return found == markers_.end() ? -1 : static_cast<int>(found - markers_.begin());
}

void TIEMarkerList::AddMarker(uint8_t markerType, const uint8_t* data, uint16_t length) {
    markers_.push_back({markerType, CopyPayload(data, length)});
}

void TIEMarkerList::SetMarker(int index, uint8_t markerType, const uint8_t* data, uint16_t length) {
    // Called only for its index check, so a bad index throws before the list is modified.
    At(index);
    markers_[static_cast<size_t>(index)] = {markerType, CopyPayload(data, length)};
}

void TIEMarkerList::DeleteMarker(int index) {
    At(index);
    markers_.erase(markers_.begin() + index);
}

void TIEMarkerList::Assign(const TIEMarkerList* source) {
    if (source == nullptr || source == this) return;
    markers_ = source->markers_;
}

void TIEMarkerList::SortByType() {
    // stable_sort keeps two APP1 markers, for example, in their old order relative to each other.
    std::stable_sort(markers_.begin(), markers_.end(),
                     [](const TMarker& a, const TMarker& b) { return a.Type < b.Type; });
}

}  // namespace vantrel
