/*
 * Encodes a TIFF LZW strip across several calls that share one heap encoder through the caller's
 * state pointer. Each call with data feeds its bytes, one at a time, into a HashedLzwEncoder set
 * up with kTiffLzwRules. That encoder hands its codes to an MsbByteSink, which passes the packed
 * bytes on to the stream. A call with null data ends the strip: it finishes the encoder, frees the
 * state and resets the pointer, so the next data call starts a new strip.
 */
#include <memory>

#include "coding/lzw_coders.h"
#include "coding/lzw_hashed_encoder.h"

namespace vantrel {
namespace {

// Packs codes from the most significant bit and writes the bytes in plain runs of 254.
class MsbByteSink : public LzwCodeSink {
public:
    explicit MsbByteSink(TStream& stream) : stream_(stream) {}

    void PutCode(int code, int width) override {
        // Fewer than 8 bits are held before the shift, so a code up to 25 bits wide still fits the
        // 32-bit accumulator.
        accumulator_ = (accumulator_ << width) | static_cast<uint32_t>(code);
        bitCount_ += width;
        while (bitCount_ >= 8) {
            bitCount_ -= 8;
            // Writes the top 8 of the held bits: 3 held bits plus a 9-bit code make 12, so one
            // byte goes out and 4 bits stay.
            PutByte(static_cast<uint8_t>(accumulator_ >> bitCount_));
        }
        // Clears the bits already written, so only the bitCount_ pending ones (always fewer than
        // 8) remain.
        accumulator_ &= (1u << bitCount_) - 1;
    }

    void Flush() override {
        // Pads the last partial byte with zero bits on the low side: 3 pending bits 101 go out as
        // 10100000.
        if (bitCount_ > 0) PutByte(static_cast<uint8_t>(accumulator_ << (8 - bitCount_)));
        accumulator_ = 0;
        bitCount_ = 0;
        FlushRun();
    }

private:
    void WriteRun(const uint8_t* bytes, int length) override { stream_.Write(bytes, length); }

    TStream& stream_;
    uint32_t accumulator_ = 0;
    int bitCount_ = 0;
};

// One strip's encoder, kept between calls.
struct TiffLzwStripEncoder {
    // sink is declared before encoder, so it is already built when the encoder is constructed with
    // it.
    explicit TiffLzwStripEncoder(TStream& stream) : sink(stream), encoder(kTiffLzwRules, sink) {}
    MsbByteSink sink;
    HashedLzwEncoder encoder;
};

}  // namespace

void TiffLzwEncode(const uint8_t* data, int32_t size, TStream& stream, void*& state) {
    if (data == nullptr) {
        // Ownership is taken before Finish runs, so the state is freed even if Finish throws;
        // ending a strip that never received data finds a null state and only returns.
        std::unique_ptr<TiffLzwStripEncoder> finished(static_cast<TiffLzwStripEncoder*>(state));
        state = nullptr;
        if (finished) finished->encoder.Finish();
        return;
    }
    // The state is created on the first data call of a strip, and the raw pointer owns it until
    // the null-data call takes it back.
    if (state == nullptr) state = std::make_unique<TiffLzwStripEncoder>(stream).release();
    auto& encoder = static_cast<TiffLzwStripEncoder*>(state)->encoder;
    for (int32_t i = 0; i < size; ++i) encoder.Add(data[i]);
}

}  // namespace vantrel
