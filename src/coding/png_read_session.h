#pragma once
#include <png.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/stream.h"

namespace vantrel {

// One libpng read over a TStream. libpng reports errors by a long jump: the body runs inside the
// jump's target, so it must keep no C++ object with a destructor in its own frames while it
// calls libpng; RowBuffer is the place for scratch memory.
struct TPngReadSession {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    std::vector<uint8_t> RowBuffer;
};

// Reads the signature and header chunks from the stream's position, then runs body. Answers
// false when libpng met an error or the stream ran short; whatever body wrote until then stays.
// Exceptions of body (not of libpng callbacks) pass to the caller. The library's allocations are
// held to the rest of the stream or 64 MiB, whichever is larger, so that a chunk declaring a
// huge length in a small file costs nothing.
bool RunPngRead(TStream& stream, const std::function<void(TPngReadSession&)>& body);

// Samples per pixel of a PNG colour type: 3 for RGB, 2 grey with alpha, 4 RGBA, else 1.
int PngSamplesPerPixel(int colorType);

}  // namespace vantrel
