#pragma once
#include <cstdint>
#include <vector>

#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;

// The first video stream of an AVI file: its stream header, its format (a bitmap info header)
// and where its frames are in the "movi" list. Every chunk is checked against the file before
// it is read, and the nesting of lists is bounded.
class TIEAVIReader {
public:
    // Reads the structure; EInvalidGraphic when the file is not an AVI file with a video stream.
    // The stream must outlive the reader.
    explicit TIEAVIReader(TStream& stream);

    // The stream's length in frames (held to the frames the file holds).
    int32_t FrameCount() const { return static_cast<int32_t>(frames_.size()); }
    // Milliseconds per frame, from the rate and scale; 0 when the rate is 0.
    int32_t FrameDelay() const;
    // Decodes a frame into an ie24RGB or ie1g picture and answers the frame's bits per pixel.
    // Uncompressed (BI_RGB, BI_BITFIELDS) frames of 8 to 32 bits, the YUV layouts of packed
    // bitmaps and Motion JPEG frames are read; EInvalidGraphic for any other codec, a frame
    // beyond the picture limits or data that cannot be decoded.
    int ReadFrame(int32_t index, TIEBitmap& bitmap);

private:
    struct TChunk {
        uint32_t Id = 0;
        int64_t Data = 0;  // where the chunk's data start
        uint32_t Size = 0;
    };

    bool NextChunk(int64_t& position, int64_t end, TChunk& chunk);
    void ReadList(int64_t start, int64_t end, int depth);
    void ReadStreamList(int64_t start, int64_t end);
    void FindFrames(int64_t start, int64_t end, int depth);
    std::vector<uint8_t> ReadBytes(int64_t position, uint32_t size);
    int ReadJPEGFrame(const std::vector<uint8_t>& data, TIEBitmap& bitmap);

    TStream& stream_;
    int64_t fileEnd_ = 0;
    int streamCount_ = 0;
    int videoStream_ = -1;
    uint32_t length_ = 0;
    uint32_t rate_ = 0;
    uint32_t scale_ = 0;
    std::vector<uint8_t> format_;  // the bitmap info header and any palette
    std::vector<TChunk> frames_;
};

}  // namespace vantrel
