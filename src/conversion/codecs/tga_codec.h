#pragma once
#include <cstdint>
#include <span>

#include "coding/bgr_triple.h"
#include "conversion/iparams.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"

namespace vantrel {

// Reads a Truevision TGA picture (colour-mapped, true colour or grey, raw or run-length) into a
// 1-bit (depth 1) or 24-bit bitmap. False for an image type or depth it does not know, a size
// beyond the picture limit or a file cut inside its header; missing pixel data reads as 0.
bool ReadTgaStream(TStream& stream, TBitmap& bitmap, bool infoOnly);

// Writes the bitmap (24-bit, or 1-bit in the colours of its colour table) at 24 bits, or with
// SamplesPerPixel 1 and BitsPerSample 8 or 4 at 8 bits, colour-mapped to 256 or 16 colours (the
// picture's own when it has no more), followed by the extension area and footer. BitsPerSample
// 1 (a source read at 1 bit) writes the 1-bit picture of OneBitPictureForSource at 8 bits, or
// the bitmap at 24 bits when there is none. Indexed output is grey with TgaGrayscale, and output
// of 1 or 4 bits also when its colours are greys. False when the bitmap has another format or
// the stream took fewer bytes than written.
bool WriteTgaStream(TStream& stream, TBitmap& bitmap, TIParams& params);

}  // namespace vantrel
