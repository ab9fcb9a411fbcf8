#pragma once
// DCX containers of PCX pages: page table, reader, page insertion and the codec-table routines.
#include <cstdint>
#include <vector>

#include "imaging/io/ie_codec_progress.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

struct TIEDCXPage {
    int64_t Offset = 0;
    int64_t Length = 0;
};

// The pages of the DCX container at the stream's position (at most 1024): each page's offset
// from there and its length up to the next higher offset or the end of the stream. Empty when the stream is
// not a DCX container. The position is left as it was.
std::vector<TIEDCXPage> IEReadDCXPages(TStream& stream);

// Reads page DcxImageIndex (held to the pages there are, and stored as every image index).
// A stream that is not DCX sets Aborting.
void IEReadDCXStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     bool preview, int32_t& pageCount);

// Rewrites the whole stream as a container with the picture as a new page before old page
// DcxImageIndex (held to 0..pages, so an index past the end appends). An empty stream starts a
// new container; a stream holding anything but a DCX container, or a full one (1024 pages),
// sets Aborting and is left alone.
void IEInsertDCXPage(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress);

void IEDCXCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview);
void IEDCXCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras);

}  // namespace vantrel
