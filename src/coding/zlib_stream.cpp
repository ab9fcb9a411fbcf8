/*
 * Wraps zlib as streams: TCompressionStream deflates what is written to it into a destination
 * stream, and TZDecompressionStream inflates a source stream as it is read. Both keep the
 * underlying stream's position in destinationPosition_ and move the stream back there before each
 * use, so other code may move that stream between calls. Compressed output or input passes through
 * the shared 65536-byte buffer, and OnProgress runs after each buffer goes to or comes from the
 * underlying stream.
 */
#include "coding/zlib_stream.h"

#include <zlib.h>

#include <algorithm>

namespace vantrel {

namespace {

constexpr const char* kInvalidOperation = "Invalid ZStream operation!";

// Raises zlib's own message for a failed call ("stream error", "insufficient memory" ...).
int Check(int zlibResult) {
    if (zlibResult < 0) throw ECompressionError(zError(zlibResult));
    return zlibResult;
}

// Inflate's results: negative ones and a request for a preset dictionary, which PNG data
// never uses and which would otherwise stall the reader, raise.
int CheckInflate(int zlibResult) {
    if (zlibResult == Z_NEED_DICT) throw EZDecompressionError(zError(Z_DATA_ERROR));
    if (zlibResult < 0) throw EZDecompressionError(zError(zlibResult));
    return zlibResult;
}

}  // namespace

// A value outside the four named levels falls back to zlib's default.
int ZlibLevelOf(TCompressionLevel level) {
    switch (level) {
        case TCompressionLevel::clNone: return Z_NO_COMPRESSION;
        case TCompressionLevel::clFastest: return Z_BEST_SPEED;
        case TCompressionLevel::clDefault: return Z_DEFAULT_COMPRESSION;
        case TCompressionLevel::clMax: return Z_BEST_COMPRESSION;
    }
    return Z_DEFAULT_COMPRESSION;
}

// ---- TCustomZlibStream

TCustomZlibStream::TCustomZlibStream(TStream& destination)
    : destination_(destination),
      destinationPosition_(destination.Position()),
      zstream_(std::make_unique<z_stream_s>()) {
    // The compressor writes into buffer_; the decompressor clears these and instead points them at
    // the caller's buffer on each Read.
    zstream_->next_out = buffer_.data();
    zstream_->avail_out = kBufferSize;
}

TCustomZlibStream::~TCustomZlibStream() = default;

void TCustomZlibStream::SetSize(int64_t) { throw ECompressionError(kInvalidOperation); }

void TCustomZlibStream::ReportProgress(TCustomZlibStream& sender) {
    if (OnProgress) OnProgress(sender);
}

void TCustomZlibStream::RestoreDestinationPosition() {
    // Compared first so that no SetPosition call is made when nothing moved the stream.
    if (destination_.Position() != destinationPosition_) destination_.SetPosition(destinationPosition_);
}

void TCustomZlibStream::WriteOutBuffer(int64_t count) {
    destination_.WriteBuffer(buffer_.data(), count);
    zstream_->next_out = buffer_.data();
    zstream_->avail_out = kBufferSize;
    destinationPosition_ = destination_.Position();
}

// ---- TCompressionStream

TCompressionStream::TCompressionStream(TCompressionLevel level, TStream& destination)
    : TCustomZlibStream(destination) {
    Check(deflateInit(zstream_.get(), ZlibLevelOf(level)));
}

TCompressionStream::~TCompressionStream() {
    try {
        Finish();
    } catch (const Error&) {
        // A destructor cannot report; callers that need the outcome call Finish themselves.
    }
}

int64_t TCompressionStream::Read(void*, int64_t) { throw ECompressionError(kInvalidOperation); }

int64_t TCompressionStream::Write(const void* buffer, int64_t count) {
    if (finished_) throw ECompressionError(kInvalidOperation);
    const auto* input = static_cast<const uint8_t*>(buffer);
    RestoreDestinationPosition();
    // zlib counts input in 32-bit units; feed larger writes in pieces.
    int64_t left = count;
    while (left > 0) {
        // deflate is called until the piece is used up. Each time deflate fills the output buffer,
        // that buffer goes to the destination and OnProgress runs.
        const auto piece = static_cast<uInt>(std::min<int64_t>(left, 1 << 30));
        zstream_->next_in = const_cast<Bytef*>(input);
        zstream_->avail_in = piece;
        while (zstream_->avail_in > 0) {
            Check(deflate(zstream_.get(), Z_NO_FLUSH));
            if (zstream_->avail_out == 0) {
                WriteOutBuffer(kBufferSize);
                ReportProgress(*this);
            }
        }
        input += piece;
        left -= piece;
    }
    return count;
}

int64_t TCompressionStream::Seek(int64_t offset, SeekOrigin origin) {
    // total_in is the count of uncompressed bytes taken in so far.
    if (offset == 0 && origin == SeekOrigin::Current) return static_cast<int64_t>(zstream_->total_in);
    throw ECompressionError(kInvalidOperation);
}

void TCompressionStream::Finish() {
    if (finished_) return;
    // Set before anything can throw, so a second call, or the destructor after a failed Finish,
    // does nothing. The guard below ends the compressor even when a write throws.
    finished_ = true;
    struct EndDeflate {
        z_stream_s* stream;
        ~EndDeflate() { deflateEnd(stream); }
    } endDeflate{zstream_.get()};
    zstream_->next_in = nullptr;
    zstream_->avail_in = 0;
    RestoreDestinationPosition();
    // Z_FINISH is repeated while it fills the whole buffer; once it reports the stream's end, the
    // partly filled remainder is written below.
    while (Check(deflate(zstream_.get(), Z_FINISH)) != Z_STREAM_END && zstream_->avail_out == 0) {
        WriteOutBuffer(kBufferSize);
    }
    const int64_t filled = kBufferSize - zstream_->avail_out;
    if (filled > 0) WriteOutBuffer(filled);
}

// ---- TZDecompressionStream

TZDecompressionStream::TZDecompressionStream(TStream& source)
    : TCustomZlibStream(source), startPosition_(destinationPosition_) {
    // Output space is given per Read, and startPosition_ keeps the source position so that Seek(0,
    // Beginning) can restart there.
    zstream_->next_out = nullptr;
    zstream_->avail_out = 0;
    if (const int result = inflateInit(zstream_.get()); result < 0) throw EZDecompressionError(zError(result));
}

TZDecompressionStream::~TZDecompressionStream() { inflateEnd(zstream_.get()); }

int64_t TZDecompressionStream::Write(const void*, int64_t) { throw EZDecompressionError(kInvalidOperation); }

int64_t TZDecompressionStream::Read(void* buffer, int64_t count) {
    auto* output = static_cast<uint8_t*>(buffer);
    RestoreDestinationPosition();
    int64_t produced = 0;
    while (produced < count) {
        if (zstream_->avail_in == 0) {
            // Input is read from the source in buffer-sized blocks, so the source may be left past
            // the end of the compressed data.
            const int64_t got = destination_.Read(buffer_.data(), kBufferSize);
            // At the end of the source, the bytes produced so far are answered, possibly fewer
            // than asked.
            if (got <= 0) return produced;
            zstream_->next_in = buffer_.data();
            zstream_->avail_in = static_cast<uInt>(got);
            destinationPosition_ = destination_.Position();
            ReportProgress(*this);
        }
        const auto room = static_cast<uInt>(std::min<int64_t>(count - produced, 1 << 30));
        zstream_->next_out = output + produced;
        zstream_->avail_out = room;
        const int result = CheckInflate(inflate(zstream_.get(), Z_NO_FLUSH));
        // inflate may stop before filling room when it needs more input; the loop then reads more.
        produced += room - zstream_->avail_out;
        if (result == Z_STREAM_END) return produced;
    }
    return count;
}

int64_t TZDecompressionStream::Seek(int64_t offset, SeekOrigin origin) {
    const auto total = static_cast<int64_t>(zstream_->total_out);
    // A restart resets inflate, drops the buffered input and rewinds the source.
    if (origin == SeekOrigin::Beginning && offset == 0) {
        inflateReset(zstream_.get());
        zstream_->next_in = nullptr;
        zstream_->avail_in = 0;
        destination_.SetPosition(startPosition_);
        destinationPosition_ = startPosition_;
        return 0;
    }
    if (origin == SeekOrigin::Current && offset >= 0) {
        Skip(offset);
    } else if (origin == SeekOrigin::Beginning && offset >= total) {
        Skip(offset - total);
    } else {
        throw EZDecompressionError(kInvalidOperation);
    }
    return static_cast<int64_t>(zstream_->total_out);
}

void TZDecompressionStream::Skip(int64_t count) {
    constexpr int64_t kBlock = 4096;
    // Skipped bytes are inflated into this block and dropped, 4096 at a time; ReadBuffer raises
    // when the data ends first.
    std::array<uint8_t, kBlock> dropped;
    while (count > 0) {
        const int64_t piece = std::min(count, kBlock);
        ReadBuffer(dropped.data(), piece);
        count -= piece;
    }
}

}  // namespace vantrel
