#pragma once
#include "imaging/io/tiff/tiff_directory_writer.h"
#include "platform/stream.h"

namespace vantrel {

struct TIOParamsVals;

inline constexpr uint16_t kTIFFTagIPTC = 33723;
inline constexpr uint16_t kTIFFTagXMP = 700;
inline constexpr uint16_t kTIFFTagImagingAnnot = 32932;

// The IPTC data sets (without Photoshop wrapper) as tag 33723, LONG, padded with zero bytes to
// its count of four-byte values; nothing for an empty list.
void IETIFFAddIPTC(TIETIFFTagList& tagList, TStream& stream, const TIOParamsVals& params, bool& aborting);
// The XMP packet as tag 700, BYTE; nothing for an empty packet.
void IETIFFAddXMP(TIETIFFTagList& tagList, TStream& stream, const TIOParamsVals& params, bool& aborting);
// The annotation marks as tag 32932, BYTE; nothing without marks.
void IETIFFAddImagingAnnot(TIETIFFTagList& tagList, TStream& stream, const TIOParamsVals& params, bool& aborting);

}  // namespace vantrel
