#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/geometry.h"

namespace vantrel {

class TIEMask;

// A saved selection of an image view: its outline (polygons in picture coordinates, separated
// by points whose X is kPolygonSeparator) with the outline's box, whether something was
// selected, the current layer's position, and the selection mask with its box and Full flag.
struct TIESelectionRecord {
    int32_t MaskWidth = 0;
    int32_t MaskHeight = 0;
    std::vector<TPoint> Points;
    int32_t BoxX1 = 0, BoxY1 = 0, BoxX2 = 0, BoxY2 = 0;
    bool Selected = false;
    int32_t LayerPosX = 0, LayerPosY = 0;
    int32_t MaskBitsPerPixel = 1;
    int32_t MaskX1 = 0, MaskY1 = 0, MaskX2 = 0, MaskY2 = 0;
    bool MaskFull = false;
    // MaskHeight rows, bottom-up, each padded to 32 bits.
    std::vector<uint8_t> MaskBits;

    bool operator==(const TIESelectionRecord&) const = default;
};

// The stream form, little-endian without header: mask width and height, point count, the
// points, the outline box, Selected, the layer position, the mask's bits per pixel, box and
// Full flag, then the mask rows.
std::vector<uint8_t> IEWriteSelectionStream(const TIESelectionRecord& record);
// Reads the stream form. Nothing when the stream is short, a count or size is negative, one mask
// side is 0 and the other not, the bits per pixel are not 1 or 8, or the mask is beyond the
// picture limits; every size is checked against the stream before anything is allocated.
std::optional<TIESelectionRecord> IEReadSelectionStream(std::span<const uint8_t> stream);

// The mask part of a record taken from a mask, and given back to one (re-allocated; its box and
// Full flag computed from the bits).
void IECaptureSelectionMask(const TIEMask& mask, TIESelectionRecord& record);
void IERestoreSelectionMask(const TIESelectionRecord& record, TIEMask& mask);

}  // namespace vantrel
