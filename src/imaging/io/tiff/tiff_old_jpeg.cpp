/*
 * Reads old-style JPEG TIFF images, where one whole JPEG stream sits in the file. IETIFFIsOldJpeg
 * tells such files apart; IETIFFReadOldJpeg finds where the stream starts, measures and reads it,
 * decodes it through IETIFFDecodeJpegBytes and copies the result into an RGB bitmap of the tagged
 * size.
 */
#include "imaging/io/tiff/tiff_old_jpeg.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/io/ie_jpeg_reader.h"
#include "imaging/io/tiff/tiff_jpeg_block.h"
#include "imaging/io/tiff/tiff_row_decoder.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {

namespace {

// Where the JPEG stream starts: the interchange format when given, else the first strip.
int64_t StreamStart(const TTIFFVars& vars) {
    if (vars.JPEGInterchangeFormat > 0) return vars.JPEGInterchangeFormat;
    // -1 marks a file with neither a stream pointer nor strips.
    return vars.StripOffsets.empty() ? -1 : vars.StripOffsets.front();
}

}  // namespace

bool IETIFFIsOldJpeg(const TTIFFVars& vars) {
    // A JPEG pointer with a JPEGProc below 2 counts as old JPEG even under another compression
    // value.
    return vars.Compression == tcOldJpeg || (vars.JPEGInterchangeFormat != 0 && vars.JPEGProc < 2);
}

void IETIFFReadOldJpeg(TStream& stream, int64_t baseOffset, const TTIFFVars& vars, TIEBitmap& bitmap, bool& aborting) {
    const int64_t start = StreamStart(vars);
    // Offsets count from baseOffset; a start at or past the stream's end cannot hold JPEG data.
    if (start < 0 || baseOffset + start >= stream.Size()) {
        aborting = true;
        return;
    }
    stream.SetPosition(baseOffset + start);
    const int64_t length = IEGetJPEGStreamLength(stream);
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    // A short read shrinks the buffer to the bytes actually read; a negative result leaves it
    // empty.
    bytes.resize(static_cast<size_t>(std::max<int64_t>(stream.Read(bytes.data(), length), 0)));
    TIEBitmap decoded;
    // No separate tables, YCbCr components and no ink inversion.
    IETIFFDecodeJpegBytes(bytes, {}, false, false, decoded, aborting);
    if (aborting) return;
    // Exif thumbnails may leave out the size tags: the JPEG data's size stands then.
    const bool sized = vars.ImageWidth > 0 && vars.ImageLength > 0;
    bitmap.Allocate(sized ? vars.ImageWidth : decoded.GetWidth(), sized ? vars.ImageLength : decoded.GetHeight(), ie24RGB);
    // Zero fill leaves any area the decoded image does not cover black.
    bitmap.Fill(0);
    const int width = std::min(decoded.GetWidth(), bitmap.GetWidth());
    // Copies are clipped to the smaller of the two sizes in each direction.
    const int rows = std::min(decoded.GetHeight(), bitmap.GetHeight());
    for (int y = 0; y < rows; ++y) std::memcpy(bitmap.GetScanLine(y), decoded.GetScanLine(y), size_t(width) * 3);
}

}  // namespace vantrel
