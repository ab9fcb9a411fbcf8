#pragma once
#include <cstdint>
#include <vector>

#include "coding/ccitt_encoder.h"
#include "coding/lzw_hooks.h"
#include "imaging/io/ie_codec_progress.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// The encoded image data shared by the PostScript and PDF writers. The pictures are ie1g
// (rows of (width + 7) / 8 bytes, bit set = white) or ie24RGB. Progress is reported per row.

// The bilevel rows one after another.
std::vector<uint8_t> IEBilevelRows(TIEBitmap& bitmap, const TIECodecProgress& progress);

// Row y of an ie24RGB picture in red, green, blue order.
std::vector<uint8_t> IERGBRow(TIEBitmap& bitmap, int y);

// The bilevel rows through the fax encoder unchanged (the decoder is told that 1 is black, so
// the bitmap's own values come back), padded with zero bytes to a multiple of 4.
std::vector<uint8_t> IEFaxEncodePicture(TIEBitmap& bitmap, TCcittCoding coding, const TIECodecProgress& progress);

// The rows (bilevel as stored, colour as RGB) through the TIFF LZW encoder hook, one code
// stream for the picture.
std::vector<uint8_t> IELZWEncodePicture(TIEBitmap& bitmap, TTiffLzwEncoder encoder, const TIECodecProgress& progress);

// The components of the JPEG data the JPEG writer produces with these parameters: 1 (grey),
// 4 (CMYK, stored with 255 = no ink) or 3.
int IEJPEGComponents(const TIOParamsVals& params);

// The picture as a complete JPEG stream with the parameters' JPEG options; CMYK samples as
// ink amounts when asked, else with 255 = no ink.
std::vector<uint8_t> IEJPEGEncodePicture(TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                                         bool inkAmounts);

}  // namespace vantrel
