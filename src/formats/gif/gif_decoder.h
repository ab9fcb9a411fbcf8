#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/stream.h"

namespace vantrel {

// Decodes a frame's image data at the stream position (the code-size byte) into pixels
// (width x height, rows from the top), which the caller has filled beforehand: pixels that
// decoding does not reach keep that fill. The stream is left after the data's terminator.
// A sub-block that runs past the end of the stream warns "Premature end of data"; data that
// ends without its terminator warns "Decoder bit buffer under-run"; a code size above 11
// raises GIFException "Invalid GIF data".
void DecodeGIFImageData(TStream& stream, std::span<uint8_t> pixels, int width, int height, bool interlaced,
                        const std::function<void(const std::string&)>& warning);

}  // namespace vantrel
