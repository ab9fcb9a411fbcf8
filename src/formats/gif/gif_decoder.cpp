/*
 * Reads a frame's LZW image data from a GIF stream into the caller's pixel buffer. The code-size
 * byte is checked against the largest allowed size. The length-prefixed sub-blocks are then
 * copied, behind that byte, into one memory stream, which always ends with a zero block even when
 * reading stopped early with a warning. The shared decoder unpacks that stream, and the interlace
 * flag is passed on to it.
 */
#include "formats/gif/gif_decoder.h"

#include <vector>

#include "coding/lzw_coders.h"
#include "engine/gif/gif_exception.h"
#include "engine/gif/gif_stream_routines.h"

namespace vantrel {

namespace {

constexpr uint8_t kLargestCodeSize = 11;

// The code-size byte and the sub-blocks as one compact stream for the shared LZW decoder,
// which stops at the first short block.
TMemoryStream GatherImageData(TStream& stream, uint8_t codeSize,
                              const std::function<void(const std::string&)>& warning) {
    TMemoryStream data;
    StreamWriteByte(data, codeSize);
    std::vector<uint8_t> block;
    for (;;) {
        uint8_t length = 0;
        if (stream.Read(&length, 1) != 1) {
            warning("Decoder bit buffer under-run");
            break;
        }
        if (length == 0) break;
        block.resize(length);
        const int64_t got = stream.Read(block.data(), length);
        // The length written is the count actually read, so a cut-short block still has a length
        // that matches its bytes.
        StreamWriteByte(data, static_cast<uint8_t>(got));
        data.WriteBuffer(block.data(), got);
        if (got < length) {
            warning("Premature end of data");
            break;
        }
    }
    StreamWriteByte(data, 0);
    data.SetPosition(0);
    return data;
}

}  // namespace

void DecodeGIFImageData(TStream& stream, std::span<uint8_t> pixels, int width, int height, bool interlaced,
                        const std::function<void(const std::string&)>& warning) {
    uint8_t codeSize = 0;
    if (stream.Read(&codeSize, 1) != 1) return;
    if (codeSize > kLargestCodeSize) RaiseGIFError("Invalid GIF data");
    TMemoryStream data = GatherImageData(stream, codeSize, warning);
    // The data has already been gathered by this point, so a buffer that is too small still leaves
    // the stream past the sub-blocks.
    if (pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return;
    GifLzwDecode(data, height, width, interlaced, pixels.data());
}

}  // namespace vantrel
