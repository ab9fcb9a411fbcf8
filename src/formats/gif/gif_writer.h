#pragma once
#include <array>
#include <cstdint>

#include "platform/stream.h"

namespace vantrel {

// Cuts the bytes written to it into GIF data sub-blocks of 255 bytes (and one shorter last
// block, written by Flush or on destruction). The terminator is left to the caller.
class TGIFWriter {
public:
    explicit TGIFWriter(TStream& target) : target_(target) {}
    ~TGIFWriter();
    TGIFWriter(const TGIFWriter&) = delete;
    TGIFWriter& operator=(const TGIFWriter&) = delete;

    void WriteByte(uint8_t byte) {
        buffer_[fill_++] = byte;
        if (fill_ == buffer_.size()) Flush();
    }
    void Flush();

private:
    TStream& target_;
    std::array<uint8_t, 256> buffer_{};  // the length byte, then up to 255 data bytes
    size_t fill_ = 1;
};

}  // namespace vantrel
