#pragma once
#include <cstdint>
#include <span>

#include "platform/stream.h"

namespace vantrel {

// The four LZW coders are reached only through these code pointers. The codec module installs
// its coders in the module-wide hooks at start-up (InstallLzwCoders); every new TIParams copies
// the hooks that are installed at that moment.

// TIFF strip decoder. The first call (state null) creates the decoder on the whole compressed
// strip and returns the first size decoded bytes; later calls with a non-empty data return the
// next size bytes of the same strip; a call with an empty data frees the state and returns null
// (the caller then sets state to null). Null also when the strip is corrupt or its codes end
// before the size bytes are whole.
using TTiffLzwDecoder = const uint8_t* (*)(std::span<const uint8_t> data, int32_t size, void*& state);

// TIFF strip encoder. The first call (state null) creates the encoder on the stream, writes the
// Clear code and compresses data; later calls compress size more bytes; a call with data null
// writes the pending and end codes, flushes and frees the state (the caller sets state to null).
using TTiffLzwEncoder = void (*)(const uint8_t* data, int32_t size, TStream& stream, void*& state);

// GIF image decoder: stream on the code-size byte, data receives width x height palette indices.
using TGifLzwDecoder = void (*)(TStream& stream, int32_t height, int32_t width, bool interlaced,
                                uint8_t* data);

// GIF image encoder: data holds width x height palette indices, row by row from the top.
using TGifLzwEncoder = void (*)(TStream& stream, int32_t height, int32_t width, bool interlaced,
                                const uint8_t* data, int32_t bitsPerPixel);

// The module-wide hooks; null until the codec module installs its coders.
inline TGifLzwDecoder GifLzwDecodeHook = nullptr;
inline TGifLzwEncoder GifLzwEncodeHook = nullptr;
inline TTiffLzwDecoder TiffLzwDecodeHook = nullptr;
inline TTiffLzwEncoder TiffLzwEncodeHook = nullptr;

}  // namespace vantrel
