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

}  // namespace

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
    zstream_->next_out = buffer_.data();
    zstream_->avail_out = kBufferSize;
}

TCustomZlibStream::~TCustomZlibStream() = default;

void TCustomZlibStream::SetSize(int64_t) { throw ECompressionError(kInvalidOperation); }

void TCustomZlibStream::ReportProgress(TCustomZlibStream& sender) {
    if (OnProgress) OnProgress(sender);
}

void TCustomZlibStream::RestoreDestinationPosition() {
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
    if (offset == 0 && origin == SeekOrigin::Current) return static_cast<int64_t>(zstream_->total_in);
    throw ECompressionError(kInvalidOperation);
}

void TCompressionStream::Finish() {
    if (finished_) return;
    finished_ = true;
    struct EndDeflate {
        z_stream_s* stream;
        ~EndDeflate() { deflateEnd(stream); }
    } endDeflate{zstream_.get()};
    zstream_->next_in = nullptr;
    zstream_->avail_in = 0;
    RestoreDestinationPosition();
    while (Check(deflate(zstream_.get(), Z_FINISH)) != Z_STREAM_END && zstream_->avail_out == 0) {
        WriteOutBuffer(kBufferSize);
    }
    const int64_t filled = kBufferSize - zstream_->avail_out;
    if (filled > 0) WriteOutBuffer(filled);
}

}  // namespace vantrel
