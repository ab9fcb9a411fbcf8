#pragma once
#include <cstdint>
#include <span>

#include "coding/lzw_hashed_encoder.h"
#include "formats/gif/gif_writer.h"
#include "platform/stream.h"

namespace vantrel {

// Encoders of a frame's image data.
enum TGIFCompression : uint8_t { gcLZW = 0, gcRLE = 1 };

// Codes packed least significant bit first into a writer's sub-blocks.
class TGIFCodePacker : public LzwCodeSink {
public:
    explicit TGIFCodePacker(TGIFWriter& writer) : writer_(writer) {}
    void PutCode(int code, int width) override;
    void Flush() override;

protected:
    void WriteRun(const uint8_t* bytes, int length) override;

private:
    TGIFWriter& writer_;
    uint32_t bucket_ = 0;
    int bits_ = 0;
};

// What a frame's image data is made of: width x height colour indices (rows from the top),
// written in interlace order when asked.
struct TGIFImageData {
    std::span<const uint8_t> Pixels;
    int Width = 0;
    int Height = 0;
    bool Interlaced = false;
    int BitsPerPixel = 0;  // of the colour table; held to at least 2 for the code size
    int Colors = 0;        // every pixel must be below this
};

// Writes the code-size byte, the codes in 255-byte sub-blocks and the terminator. A pixel not
// below the colour count raises GIFException "Color not in color table" (the terminator is
// then not written).
void EncodeGIFImageData(TStream& stream, const TGIFImageData& data, TGIFCompression compression);

}  // namespace vantrel
