/*
 * Writes IPTC, XMP and annotation data as TIFF tags through IETIFFAddValue, each skipping the tag
 * when there is nothing to store.
 */
#include "imaging/io/tiff/tiff_metadata_tags.h"

#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_imaging_annot.h"

namespace vantrel {

void IETIFFAddIPTC(TIETIFFTagList& tagList, TStream& stream, const TIOParamsVals& params, bool& aborting) {
    std::vector<uint8_t> bytes = params.IPTCInfoList.SaveToBuffer(false);
    if (bytes.empty()) return;
    // Rounds up to whole four-byte values: 10 bytes give 3 longs, padded with zeros to 12 bytes.
    const size_t longs = (bytes.size() + 3) / 4;
    bytes.resize(longs * 4, 0);
    IETIFFAddValue(tagList, stream, aborting, kTIFFTagIPTC, kExifLong, static_cast<uint32_t>(longs), bytes);
}

void IETIFFAddXMP(TIETIFFTagList& tagList, TStream& stream, const TIOParamsVals& params, bool& aborting) {
    if (params.XMPPacket.empty()) return;
    // Copied byte for byte, so the count equals the packet's length.
    const std::vector<uint8_t> bytes(params.XMPPacket.begin(), params.XMPPacket.end());
    IETIFFAddValue(tagList, stream, aborting, kTIFFTagXMP, kExifByte, static_cast<uint32_t>(bytes.size()), bytes);
}

void IETIFFAddImagingAnnot(TIETIFFTagList& tagList, TStream& stream, const TIOParamsVals& params, bool& aborting) {
    // Without an annotation object there is nothing to serialize.
    if (params.ImagingAnnot() == nullptr) return;
    const std::vector<uint8_t> bytes = params.ImagingAnnot()->SaveToBuffer();
    if (bytes.empty()) return;
    IETIFFAddValue(tagList, stream, aborting, kTIFFTagImagingAnnot, kExifByte, static_cast<uint32_t>(bytes.size()),
                   bytes);
}

}  // namespace vantrel
