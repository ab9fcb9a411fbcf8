#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "imaging/io/ie_codec_progress.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// A PostScript document being written: where its "%%Pages: " line starts (rewritten as pages
// are added) and where the next page or the trailer goes.
struct TPSDocument {
    int64_t PagesLinePos = 0;
    int64_t NextPagePos = 0;
};

// Writes the header comments and the prolog. The stream must allow reading back and seeking.
std::unique_ptr<TPSDocument> IEPSBeginDocument(TStream& stream, const TIOParamsVals& params);

// Counts the page in the header and writes it at NextPagePos. An empty picture sets Aborting.
void IEPSAddPage(TPSDocument& document, TStream& stream, TIEBitmap& bitmap, TIECodecProgress& progress,
                 TIOParamsVals& params);

// Writes the trailer; nothing for null.
void IEPSEndDocument(std::unique_ptr<TPSDocument> document, TStream& stream);

// One page: the picture (ie1g or ie24RGB) at the top left of the paper, scaled to fit it.
void IEPSWritePage(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, int32_t paperWidth, int32_t paperHeight,
                   int32_t pageNumber, TIECodecProgress& progress);

// The page's image data as ASCII85 text, run-length, fax or JPEG encoded as PSCompression asks.
void IEPSEncodeImage(TMemoryStream& data, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress);

// The picture as a PostScript document of one page.
void IEWritePSStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress);

// The decimal number followed by blanks up to width characters.
std::string IEPadRight(int64_t number, size_t width);

// The PostScript writer row of the codec table.
void IEPSCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras);

}  // namespace vantrel
