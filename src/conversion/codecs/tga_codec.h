#pragma once
#include <cstdint>
#include <span>

#include "conversion/bgr_triple.h"
#include "conversion/iparams.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"

namespace vantrel {

namespace engine {
class TIEQuantizer;
}

// Reads a Truevision TGA picture (colour-mapped, true colour or grey, raw or run-length) into a
// 1-bit (depth 1) or 24-bit bitmap. False for an image type or depth it does not know, a size
// beyond the picture limit or a file cut inside its header; missing pixel data reads as 0.
bool ReadTgaStream(TStream& stream, TBitmap& bitmap, bool infoOnly);

// Writes the bitmap (24-bit or 1-bit) at 24 bits, or with SamplesPerPixel 1 at BitsPerSample
// 8, 4 or 1, followed by the extension area and footer. False when the bitmap has another
// format or the stream took fewer bytes than written.
bool WriteTgaStream(TStream& stream, TBitmap& bitmap, TIParams& params);

// Converts one row of width pixels from sourceBits to destBits (1, 4, 8, 24; 32 as a source)
// and answers the bytes written. Indexes come from the quantiser, colours from the palette.
int64_t ConvertRowBits(const uint8_t* source, uint8_t* dest, int sourceBits, const engine::TIEQuantizer* quantizer,
                       std::span<const TBgrTriple> palette, int32_t width, int destBits);

}  // namespace vantrel
