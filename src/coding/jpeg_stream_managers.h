#pragma once
#include <array>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/stream.h"

namespace vantrel {

constexpr size_t kJpegStreamBufferSize = 4096;

// Feeds the decompressor from a stream, starting at the stream's position. The end of the
// stream is answered with an end-of-image marker, so a truncated file decodes as far as it goes.
struct JpegStreamSource {
    jpeg_source_mgr pub{};
    TStream* stream = nullptr;
    std::array<JOCTET, kJpegStreamBufferSize> buffer{};
};

// Takes the compressor's output into a stream at its position. A write that runs short sets
// the abort flag; the output is then incomplete and the caller reports failure.
struct JpegStreamDestination {
    jpeg_destination_mgr pub{};
    TStream* stream = nullptr;
    bool* abortFlag = nullptr;
    std::array<JOCTET, kJpegStreamBufferSize> buffer{};
};

// Both managers belong to the call and must outlive the library object.
void UseJpegStreamSource(j_decompress_ptr decoder, JpegStreamSource& source, TStream& stream);
void UseJpegStreamDestination(j_compress_ptr encoder, JpegStreamDestination& destination, TStream& stream,
                              bool* abortFlag);

}  // namespace vantrel
