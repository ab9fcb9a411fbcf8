#pragma once
#include <cstdint>

#include "imaging/io/tiff/tiff_vars.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;

// True for pictures stored as old-style JPEG (compression 6, or an interchange-format offset
// with a baseline or lossless process).
bool IETIFFIsOldJpeg(const TTIFFVars& vars);

// Decodes an old-style JPEG picture: the whole JPEG stream that JPEGInterchangeFormat points
// to, or that starts at the first strip, into the ie24RGB picture of the directory's size (of
// the JPEG data's size when the directory gives none).
// Sets aborting when there is no such stream or it does not decode.
void IETIFFReadOldJpeg(TStream& stream, int64_t baseOffset, const TTIFFVars& vars, TIEBitmap& bitmap, bool& aborting);

}  // namespace vantrel
