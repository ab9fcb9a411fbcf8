#pragma once
#include <cstdint>
#include <memory>

#include "formats/decoders/decoder.h"

struct z_stream_s;

namespace vantrel {

// Deflate data (zlib format) of TIFF, Paint Shop Pro and PNG, inflated by zlib. Decode moves both
// pointers past what it consumed and produced; after the end of the stream it does nothing
// (until a reset, when autoReset is set: TIFF strips are separate streams). Corrupt data raises
// "LZ77 decompression error."; data that merely ends keeps what was decoded.
class TLZ77Decoder : public TDecoder {
public:
    // flushMode: zlib's flush code (1 partial flush, 4 finish).
    TLZ77Decoder(int flushMode, bool autoReset);
    ~TLZ77Decoder() override;

    void Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) override;
    void DecodeInit() override;
    void DecodeEnd() override;
    bool MovesDestPastOutput() const override { return true; }
    // True once the compressed stream has reached its end.
    bool StreamEnded() const;

private:
    std::unique_ptr<z_stream_s> stream_;
    bool initialised_ = false;
    int lastResult_ = 0;
    int flushMode_;
    bool autoReset_;
};

}  // namespace vantrel
