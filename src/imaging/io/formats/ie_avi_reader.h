#pragma once
#include <cstdint>
#include <memory>

#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;

// The first video stream of an AVI file, decoded by the system's video codecs (uncompressed,
// run-length, MS Video 1, Cinepak, Motion JPEG, MPEG-4 and the others the codec library
// knows). Only the AVI container is read, and only through the given stream.
class TIEAVIReader {
public:
    // Reads the structure; EInvalidGraphic when the file is not an AVI file with a video stream
    // that a codec can decode, or when its pictures are beyond the picture limits. The stream
    // must outlive the reader.
    explicit TIEAVIReader(TStream& stream);
    ~TIEAVIReader();
    TIEAVIReader(const TIEAVIReader&) = delete;
    TIEAVIReader& operator=(const TIEAVIReader&) = delete;

    // The stream's length in frames, held to the frames the file's index lists.
    int32_t FrameCount() const;
    // Milliseconds per frame, from the stream's rate and scale; 0 when the rate is 0.
    int32_t FrameDelay() const;
    // Decodes a frame into an ie24RGB picture (from the key frame at or before it, unless the
    // frames before it were just decoded) and answers the bits per pixel the file stores;
    // EInvalidGraphic for an index out of range, a frame beyond the picture limits or data that
    // cannot be decoded.
    int ReadFrame(int32_t index, TIEBitmap& bitmap);

private:
    class TDecoder;
    std::unique_ptr<TDecoder> decoder_;
};

}  // namespace vantrel
