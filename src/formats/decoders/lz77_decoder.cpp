/*
 * Wraps one zlib inflate stream per image: DecodeInit opens it (Decode opens it itself when
 * needed), each Decode feeds one buffer pair and records zlib's result, and DecodeEnd or the
 * destructor closes it. lastResult_ gates later calls, so after the stream ends or fails Decode
 * does nothing until a reset.
 */
#include "formats/decoders/lz77_decoder.h"

#include <zlib.h>

#include <algorithm>

namespace vantrel {

namespace {

constexpr const char* kLz77Error = "LZ77 decompression error.";
constexpr int kWindowBits = 15;

}  // namespace

TLZ77Decoder::TLZ77Decoder(int flushMode, bool autoReset)
    : stream_(std::make_unique<z_stream_s>()), flushMode_(flushMode), autoReset_(autoReset) {}

TLZ77Decoder::~TLZ77Decoder() {
    if (initialised_) inflateEnd(stream_.get());
}

void TLZ77Decoder::DecodeInit() {
    if (initialised_) inflateEnd(stream_.get());
    *stream_ = z_stream_s{};
    // Zeroing the struct first leaves zalloc, zfree and opaque null so zlib uses its default
    // allocators; 15 window bits expect a zlib header.
    initialised_ = inflateInit2(stream_.get(), kWindowBits) == Z_OK;
    if (!initialised_) RaiseCompressionError(kLz77Error);
    lastResult_ = Z_OK;
}

void TLZ77Decoder::DecodeEnd() {
    if (!initialised_) return;
    initialised_ = false;
    if (inflateEnd(stream_.get()) < 0) RaiseCompressionError(kLz77Error);
}

bool TLZ77Decoder::StreamEnded() const { return lastResult_ == Z_STREAM_END; }

void TLZ77Decoder::Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) {
    if (!initialised_) DecodeInit();
    stream_->next_in = const_cast<Bytef*>(source);  // zlib's input is read-only despite its type
    stream_->avail_in = static_cast<uInt>(std::max(packedSize, 0));
    // With autoReset every call starts a new stream, and lastResult_ takes the reset's result.
    if (autoReset_) lastResult_ = inflateReset(stream_.get());
    if (lastResult_ != Z_OK) return;
    stream_->next_out = dest;
    stream_->avail_out = static_cast<uInt>(std::max(unpackedSize, 0));
    const int result = inflate(stream_.get(), flushMode_);
    source = stream_->next_in;
    dest = stream_->next_out;
    // Running out of input or output is no error: what was decoded stays.
    if (result == Z_BUF_ERROR) return;
    if (result < 0) {
        // A corrupt stream stays marked failed, so later calls return at once.
        lastResult_ = result;
        RaiseCompressionError(kLz77Error);
    }
    lastResult_ = result;
}

}  // namespace vantrel
