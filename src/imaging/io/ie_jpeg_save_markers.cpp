/*
 * Brings the JPEG marker list of the parameters in line with their IPTC, Exif and XMP before a
 * save. UpdateIPTCMarker rewrites APP13 in place or appends it. Then ReplaceByAppending swaps the
 * Exif APP1 and the XMP APP1, each found by a content test because both share one code.
 */
#include "imaging/io/ie_jpeg_save_markers.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "imaging/io/io_params_vals.h"
#include "imaging/io/tiff/tiff_exif_tags.h"
#include "imaging/model/ie_exif_block.h"
#include "imaging/model/ie_xmp.h"

namespace vantrel {
namespace {

// The largest payload of a JPEG segment: its 16-bit length counts itself.
constexpr size_t kMaxSegmentPayload = 65533;

using TMarkerTest = std::function<bool(const uint8_t* data, int length)>;

int FirstMarker(const TIEMarkerList& markers, uint8_t type, const TMarkerTest& holds) {
    for (int i = 0; i < markers.GetCount(); ++i)
        if (markers.GetMarkerType(i) == type && holds(markers.GetMarkerData(i), markers.GetMarkerLength(i))) return i;
    return -1;
}

// Deletes the first marker of the type holding such a block and appends the new block.
void ReplaceByAppending(TIEMarkerList& markers, uint8_t type, const TMarkerTest& holds, const std::vector<uint8_t>& block) {
    // 65533 is 65535 less the two length bytes; an unusable block returns before anything is
    // deleted, so the old marker survives.
    if (block.empty() || block.size() > kMaxSegmentPayload) return;
    if (const int index = FirstMarker(markers, type, holds); index >= 0) markers.DeleteMarker(index);
    markers.AddMarker(type, block.data(), static_cast<uint16_t>(block.size()));
}

void UpdateIPTCMarker(TIOParamsVals& params) {
    TIEMarkerList& markers = params.JPEGMarkerList;
    const bool changed = params.IPTCInfoList.Changed;
    // Proceeds when the list was changed, or when it holds data sets and the marker list is empty;
    // otherwise the markers read from the file stand.
    if (!changed && (params.IPTCInfoList.GetCount() == 0 || markers.GetCount() != 0)) return;
    const std::vector<uint8_t> block = params.IPTCInfoList.SaveToBuffer(true);
    const int index = markers.IndexOf(kJpegMarkerApp13);
    if (block.empty()) {
        if (index >= 0) markers.DeleteMarker(index);
    } else if (block.size() <= kMaxSegmentPayload) {
        const auto length = static_cast<uint16_t>(block.size());
        // Unlike Exif and XMP, an existing APP13 keeps its place in the list.
        if (index >= 0) markers.SetMarker(index, kJpegMarkerApp13, block.data(), length);
        else markers.AddMarker(kJpegMarkerApp13, block.data(), length);
    }
}

}  // namespace

void IEPrepareJPEGSaveMarkers(TIOParamsVals& params) {
    UpdateIPTCMarker(params);
    // Both blocks are APP1, so each replacement finds its old marker by content (an Exif block or
    // an XMP packet) rather than by code alone.
    if (IEHasExifToWrite(params))
        ReplaceByAppending(params.JPEGMarkerList, kJpegMarkerApp1, IEIsExifBlock, IESaveExifToBuffer(params));
    if (!params.XMPPacket.empty())
        ReplaceByAppending(params.JPEGMarkerList, kJpegMarkerApp1,
                           [](const uint8_t* data, int length) { return IEFindXMPPacket(data, length) != nullptr; },
                           IESaveXMPToAPP1(params));
}

}  // namespace vantrel
