#pragma once
#include "platform/dib_section.h"

namespace vantrel {

class TStream;

// Reads a BMP file (file header "BM" and a DIB of any header version) from the stream's
// position into a new bottom-up section; see DecodeDib for the pixel formats kept. Bad or
// truncated data raises EInvalidGraphic, a picture beyond the limits EPictureTooLarge.
BitmapHandle ReadBmp(TStream& stream);

// Writes the section as an uncompressed BMP file with a 40-byte info header and rows
// bottom-up. A failed or short write raises EWriteError.
void WriteBmp(TStream& stream, const DibSection& section);

}  // namespace vantrel
