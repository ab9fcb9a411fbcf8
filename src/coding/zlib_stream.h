#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/errors.h"
#include "platform/stream.h"

struct z_stream_s;

namespace vantrel {

class EZlibError : public Error { using Error::Error; };
class ECompressionError : public EZlibError { using EZlibError::EZlibError; };
class EZDecompressionError : public EZlibError { using EZlibError::EZlibError; };

// Compression levels, mapped to zlib levels 0, 1, zlib's default and 9.
enum class TCompressionLevel { clNone = 0, clFastest = 1, clDefault = 2, clMax = 3 };

int ZlibLevelOf(TCompressionLevel level);

// Base of the zlib streams: the destination, the position written up to there, the
// compressor state and a 65536-byte output buffer.
class TCustomZlibStream : public TStream {
public:
    static constexpr int kBufferSize = 65536;

    // Called after every full output buffer has been written to the destination.
    std::function<void(TCustomZlibStream& sender)> OnProgress;

    explicit TCustomZlibStream(TStream& destination);
    ~TCustomZlibStream() override;
    TCustomZlibStream(const TCustomZlibStream&) = delete;
    TCustomZlibStream& operator=(const TCustomZlibStream&) = delete;

    void SetSize(int64_t size) override;

protected:
    virtual void ReportProgress(TCustomZlibStream& sender);
    // Moves the destination back to where this stream last wrote, when something moved it.
    void RestoreDestinationPosition();
    // Writes the first count bytes of the output buffer and makes the whole buffer free again.
    void WriteOutBuffer(int64_t count);

    TStream& destination_;
    int64_t destinationPosition_;
    std::unique_ptr<z_stream_s> zstream_;
    std::array<uint8_t, kBufferSize> buffer_{};
};

// A write-only stream that deflates everything written to it into the destination as one
// zlib stream. Finish (or the destructor) completes the stream; only Finish reports errors.
class TCompressionStream : public TCustomZlibStream {
public:
    TCompressionStream(TCompressionLevel level, TStream& destination);
    ~TCompressionStream() override;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    // Only Seek(0, Current) is allowed: it answers the number of bytes taken in so far.
    int64_t Seek(int64_t offset, SeekOrigin origin) override;

    // Writes the rest of the compressed data and the zlib trailer, then ends the compressor.
    void Finish();

private:
    bool finished_ = false;
};

// A read-only stream that inflates the zlib data of the source from its present position.
// Reading past the end of the compressed data answers fewer bytes than asked, without an error;
// damaged data raises EZDecompressionError with zlib's message.
class TZDecompressionStream : public TCustomZlibStream {
public:
    explicit TZDecompressionStream(TStream& source);
    ~TZDecompressionStream() override;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    // Forward only: Seek(0, Beginning) restarts at the source's starting position; a position
    // ahead is reached by inflating and dropping the bytes between (EReadError when the data
    // ends first); any move backwards raises. Answers the bytes produced so far.
    int64_t Seek(int64_t offset, SeekOrigin origin) override;

private:
    void Skip(int64_t count);

    int64_t startPosition_;
};

}  // namespace vantrel
