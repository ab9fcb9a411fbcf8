#pragma once
#include <cstdint>
#include <vector>

namespace vantrel {

// Marker codes of the segments a JPEG file may carry along.
inline constexpr uint8_t kJpegMarkerApp0 = 0xE0;  // APP0..APP15 are 0xE0..0xEF
inline constexpr uint8_t kJpegMarkerApp1 = 0xE1;
inline constexpr uint8_t kJpegMarkerApp13 = 0xED;
inline constexpr uint8_t kJpegMarkerCom = 0xFE;

// The raw APPn and COM segments of a JPEG file (code and payload, without the segment length),
// kept so that a writer can store them again. Per-index operations raise EIEListIndexError for an
// index outside 0..GetCount()-1.
class TIEMarkerList {
public:
    int GetCount() const { return static_cast<int>(markers_.size()); }
    // Address of the payload; stays valid until the marker is changed or removed.
    const uint8_t* GetMarkerData(int index) const;
    uint8_t GetMarkerType(int index) const;
    int GetMarkerLength(int index) const;
    // First index holding the code, -1 when none.
    int IndexOf(uint8_t markerType) const;

    // Appends a copy of length bytes of data (a segment holds at most 65535).
    void AddMarker(uint8_t markerType, const uint8_t* data, uint16_t length);
    // Replaces code and payload of the marker.
    void SetMarker(int index, uint8_t markerType, const uint8_t* data, uint16_t length);
    void DeleteMarker(int index);
    void Clear() { markers_.clear(); }
    // Nothing for nullptr; otherwise a copy of the source's markers in order.
    void Assign(const TIEMarkerList* source);
    // Orders the markers by ascending code; equal codes keep their order.
    void SortByType();

private:
    struct TMarker {
        uint8_t Type = 0;
        std::vector<uint8_t> Payload;
    };
    const TMarker& At(int index) const;
    std::vector<TMarker> markers_;
};

}  // namespace vantrel
