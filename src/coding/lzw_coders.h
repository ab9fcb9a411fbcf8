#pragma once
#include <cstdint>
#include <span>

#include "platform/stream.h"

namespace vantrel {

// The program's four LZW coders. The GIF and TIFF codecs reach them through the hooks of
// coding/lzw_hooks.h, so their arguments and calling protocols stay fixed.

// Stores the four coders in the module-wide hooks; called once at start-up.
void InstallLzwCoders();

// Decodes one GIF picture's image data: the stream stands on the code-size byte; the indices go
// into data (width x height bytes, rows from the top, written in interlace order when asked).
// Decoding starts as after a Clear code, ends at the end code, when the data runs out or when
// the picture is full, and leaves the pixels not reached as they were. A full code table takes
// no more entries and its codes keep decoding. On bad data (a code size outside 2..9, an end
// code right after Clear, a code beyond the table) the stream is put back on the code-size
// byte, which is how callers tell a failure, and the failure is noted as the reason the read
// was refused (read_warnings.h).
void GifLzwDecode(TStream& stream, int32_t height, int32_t width, bool interlaced, uint8_t* data);

// Decodes GIF-flavoured LZW codes from one packed buffer (no sub-blocks) into out, starting as
// after a Clear code; end codes and codes beyond the table are passed over. Stops when the codes
// run out or out is full; answers the bytes written. A code size outside 2..11 decodes nothing.
size_t GifLzwDecodePacked(std::span<const uint8_t> packed, int codeSize, std::span<uint8_t> out);

// Encodes width x height palette indices (rows from the top) as GIF image data: the code-size
// byte (bitsPerPixel held to 2..8), the codes in sub-blocks of at most 254 bytes, a terminator.
void GifLzwEncode(TStream& stream, int32_t height, int32_t width, bool interlaced, const uint8_t* data,
                  int32_t bitsPerPixel);

// TIFF strip decoder. The first call (state null) makes the decoder on the whole strip, which
// must stay alive until the state is freed, and answers the first size bytes; each further call
// with a non-empty data answers the next size bytes; a call with an empty data frees the state
// and sets it to null. Null when the strip is corrupt (a code beyond the table, a table that
// would overflow) or has no bytes left; a last part shorter than size is padded with zeros.
const uint8_t* TiffLzwDecode(std::span<const uint8_t> data, int32_t size, void*& state);

// Decodes one TIFF LZW strip into out and answers the bytes written: it stops at the end code,
// when the codes run out, at a corrupt code (keeping what came before) or when out is full.
size_t TiffLzwDecodeStrip(std::span<const uint8_t> strip, std::span<uint8_t> out);

// TIFF strip encoder. The first call (state null) makes the encoder on the stream, writes the
// Clear code and compresses data; further calls compress size more bytes; a call with data null
// writes the pending code and the end code, flushes, frees the state and sets it to null.
void TiffLzwEncode(const uint8_t* data, int32_t size, TStream& stream, void*& state);

}  // namespace vantrel
