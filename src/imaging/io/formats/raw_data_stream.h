#pragma once
#include <array>
#include <cstdint>
#include <exception>

#include <libraw/libraw_datastream.h>

#include "platform/stream.h"

namespace vantrel {

// LibRaw's view of one of our streams: the bytes from the stream's position at construction to
// its end, read through an 8192-byte read-ahead block. Nothing raises into LibRaw's frames: a
// failing stream read reads as the end of the data and is kept for RethrowStreamError.
class TIERawDataStream : public LibRaw_abstract_datastream {
public:
    explicit TIERawDataStream(TStream& stream);

    int valid() override { return 1; }
    // Items of size bytes read, the last one possibly partial, as LibRaw's own streams count.
    int read(void* buffer, size_t size, size_t count) override;
    int seek(INT64 offset, int origin) override;
    INT64 tell() override { return position_; }
    INT64 size() override { return size_; }
    int get_char() override;
    char* gets(char* text, int capacity) override;
    // "%d", "%u" and "%f" over the next blank-separated token; other formats read nothing.
    int scanf_one(const char* format, void* value) override;
    int eof() override { return position_ >= size_ ? 1 : 0; }
    void* make_jas_stream() override { return nullptr; }

    // Raises the first stream error met while LibRaw read, if any.
    void RethrowStreamError() const;

private:
    // Makes the block hold position_; false at the end of the data or on a stream error.
    bool FillBlock();
    int64_t ReadBytes(uint8_t* target, int64_t wanted);

    static constexpr int64_t kBlockSize = 8192;
    TStream& stream_;
    int64_t base_;
    int64_t size_;
    int64_t position_ = 0;
    std::array<uint8_t, kBlockSize> block_{};
    int64_t blockStart_ = 0;
    int64_t blockLength_ = 0;
    std::exception_ptr error_;
};

}  // namespace vantrel
