#pragma once
#include "imaging/io/tiff/tiff_directory_writer.h"
#include "platform/stream.h"

namespace vantrel {

struct TIOParamsVals;

inline constexpr uint16_t kTIFFTagIPTC = 33723;
inline constexpr uint16_t kTIFFTagXMP = 700;

// The IPTC data sets (without Photoshop wrapper) as tag 33723, LONG, padded with zero bytes to
// its count of four-byte values; nothing for an empty list.
void IETIFFAddIPTC(TIETIFFTagList& tagList, TStream& stream, const TIOParamsVals& params, bool& aborting);
// The XMP packet as tag 700, BYTE; nothing for an empty packet.
void IETIFFAddXMP(TIETIFFTagList& tagList, TStream& stream, const TIOParamsVals& params, bool& aborting);

}  // namespace vantrel
