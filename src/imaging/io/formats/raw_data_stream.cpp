/*
 * Presents the bytes from the TStream's starting position onward to LibRaw as a seekable stream
 * whose logical position_ counts from base_. Every read goes through ReadBytes, which calls
 * FillBlock to refill the single block when position_ leaves it; only a refill seeks the
 * underlying stream, so seek just moves position_. The first stream exception is kept in error_.
 * After it, data already in the block can still be read, and anything beyond it reads as the end.
 */
#include "imaging/io/formats/raw_data_stream.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace vantrel {

TIERawDataStream::TIERawDataStream(TStream& stream)
    : stream_(stream), base_(stream.Position()), size_(std::max<int64_t>(stream.Size() - base_, 0)) {}

bool TIERawDataStream::FillBlock() {
    // A position inside the current block needs no stream access.
    if (position_ >= blockStart_ && position_ < blockStart_ + blockLength_) return true;
    // Once an error is stored, no further stream reads are attempted.
    if (position_ >= size_ || error_) return false;
    try {
        stream_.SetPosition(base_ + position_);
        const int64_t wanted = std::min(kBlockSize, size_ - position_);
        blockStart_ = position_;
        // A negative Read counts as 0, and a short read ends the block at what arrived.
        blockLength_ = std::max<int64_t>(stream_.Read(block_.data(), wanted), 0);
    } catch (...) {
        error_ = std::current_exception();
        blockLength_ = 0;
    }
    // An empty block stops ReadBytes, so a stream shorter than its reported Size ends the data
    // early.
    return blockLength_ > 0;
}

int64_t TIERawDataStream::ReadBytes(uint8_t* target, int64_t wanted) {
    int64_t done = 0;
    while (done < wanted && FillBlock()) {
        // Bytes of the block left from position_ on.
        const int64_t inBlock = blockStart_ + blockLength_ - position_;
        const int64_t take = std::min(inBlock, wanted - done);
        std::memcpy(target + done, block_.data() + (position_ - blockStart_), static_cast<size_t>(take));
        done += take;
        position_ += take;
    }
    return done;
}

int TIERawDataStream::read(void* buffer, size_t size, size_t count) {
    if (size == 0 || count == 0) return 0;
    const auto available = static_cast<size_t>(std::max<int64_t>(size_ - position_, 0));
    // More items than the data holds can only read what is left (and size x count may overflow).
    const size_t wanted = count > available / size ? available : size * count;
    const int64_t got = ReadBytes(static_cast<uint8_t*>(buffer), static_cast<int64_t>(wanted));
    // The count rounds up: 25 bytes of 4-byte items report 7 items, the last holding 1 byte.
    return static_cast<int>((static_cast<size_t>(got) + size - 1) / size);
}

int TIERawDataStream::seek(INT64 offset, int origin) {
    int64_t from = 0;
    if (origin == SEEK_CUR) from = position_;
    else if (origin == SEEK_END) from = size_;
    else if (origin != SEEK_SET) return -1;
    // Out-of-range targets stop at the ends of the data, as LibRaw's buffer stream does.
    const int64_t target = offset < -from ? 0 : from + std::min<int64_t>(offset, size_);
    position_ = std::clamp<int64_t>(target, 0, size_);
    return 0;
}

int TIERawDataStream::get_char() {
    uint8_t byte = 0;
    return ReadBytes(&byte, 1) == 1 ? byte : -1;
}

char* TIERawDataStream::gets(char* text, int capacity) {
    // Like fgets, nothing is returned at the end of the data.
    if (capacity <= 0 || position_ >= size_) return nullptr;
    int used = 0;
    // One place is kept for the terminator, and a newline stays in the text.
    while (used < capacity - 1) {
        const int c = get_char();
        if (c < 0) break;
        text[used++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    text[used] = 0;
    return used > 0 ? text : nullptr;
}

int TIERawDataStream::scanf_one(const char* format, void* value) {
    constexpr int kTokenLength = 24;
    const std::string_view wanted(format);
    if (wanted != "%d" && wanted != "%u" && wanted != "%f") return 0;
    while (position_ < size_) {
        const int c = get_char();
        if (c < 0) return -1;
        if (!std::isspace(c)) {
            // Steps back over the non-blank byte just read so the token starts with it.
            position_--;
            break;
        }
    }
    char token[kTokenLength + 1] = {};
    int length = 0;
    // Tokens longer than 24 characters are cut, and the rest stays for the next read.
    while (length < kTokenLength) {
        const int c = get_char();
        if (c < 0) break;
        if (c == 0 || std::isspace(c)) break;
        token[length++] = static_cast<char>(c);
    }
    // -1 at the end of the data, as scanf reports EOF.
    if (length == 0) return -1;
    char* end = nullptr;
    if (wanted == "%f") *static_cast<float*>(value) = std::strtof(token, &end);
    else if (wanted == "%u") *static_cast<unsigned*>(value) = static_cast<unsigned>(std::strtoul(token, &end, 10));
    else *static_cast<int*>(value) = static_cast<int>(std::strtol(token, &end, 10));
    // The value is written even when nothing parses: "12abc" stores 12 and returns 1, while "abc"
    // stores 0 and returns 0.
    return end != token ? 1 : 0;
}

void TIERawDataStream::RethrowStreamError() const {
    // error_ is not cleared, so every call rethrows the same error.
    if (error_) std::rethrow_exception(error_);
}

}  // namespace vantrel
