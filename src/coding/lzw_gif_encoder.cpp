/*
 * Writes a GIF picture's image data: the code-size byte, then the LZW codes from HashedLzwEncoder,
 * which GifSubBlockSink packs into length-prefixed sub-blocks, then a zero terminator. Rows are
 * fed in GifRowOrder order, so an interlaced picture is stored pass by pass.
 */
#include <algorithm>
#include <cstdint>
#include <memory>

#include "coding/lzw_coders.h"
#include "coding/lzw_gif_row_order.h"
#include "coding/lzw_hashed_encoder.h"

namespace vantrel {
namespace {

// Packs codes from the least significant bit and writes them as data sub-blocks of at most
// 254 bytes, each behind its length byte.
class GifSubBlockSink : public LzwCodeSink {
public:
    explicit GifSubBlockSink(TStream& stream) : stream_(stream) {}

    void PutCode(int code, int width) override {
        // Fewer than 8 bits stay pending between calls, so adding a code of at most 12 bits fits
        // the 32-bit accumulator.
        accumulator_ |= static_cast<uint32_t>(code) << bitCount_;
        bitCount_ += width;
        while (bitCount_ >= 8) {
            PutByte(static_cast<uint8_t>(accumulator_));
            accumulator_ >>= 8;
            bitCount_ -= 8;
        }
    }

    void Flush() override {
        // The last partial byte keeps its unused high bits at zero.
        if (bitCount_ > 0) PutByte(static_cast<uint8_t>(accumulator_));
        accumulator_ = 0;
        bitCount_ = 0;
        FlushRun();
    }

private:
    void WriteRun(const uint8_t* bytes, int length) override {
        const auto lengthByte = static_cast<uint8_t>(length);
        stream_.Write(&lengthByte, 1);
        stream_.Write(bytes, length);
    }

    TStream& stream_;
    uint32_t accumulator_ = 0;
    int bitCount_ = 0;
};

}  // namespace

void GifLzwEncode(TStream& stream, int32_t height, int32_t width, bool interlaced, const uint8_t* data,
                  int32_t bitsPerPixel) {
    const int codeSize = std::clamp(bitsPerPixel, 2, 8);
    const uint8_t codeSizeByte = static_cast<uint8_t>(codeSize);
    stream.Write(&codeSizeByte, 1);
    // Indices wider than the code size lose their high bits; for example, bitsPerPixel 1 gives
    // code size 2 and mask 3.
    const uint8_t pixelMask = static_cast<uint8_t>((1 << codeSize) - 1);
    GifSubBlockSink sink(stream);
    auto encoder = std::make_unique<HashedLzwEncoder>(GifLzwRules(codeSize), sink);
    // With no columns nothing is added, and Finish writes only Clear and End.
    if (width > 0) {
        for (GifRowOrder rows(height, interlaced); !rows.Done(); rows.Advance()) {
            const uint8_t* row = data + static_cast<size_t>(rows.Row()) * static_cast<size_t>(width);
            for (int x = 0; x < width; ++x) encoder->Add(row[x] & pixelMask);
        }
    }
    encoder->Finish();
    const uint8_t terminator = 0;
    stream.Write(&terminator, 1);
}

}  // namespace vantrel
