#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/stream.h"

namespace vantrel {

// Buffered reading of the portable anymap text: tokens of ASCII letters and digits separated by
// anything else, and "#" comments to the end of the line. Sync moves the stream back to the
// first byte not yet consumed.
class TPnmTokenReader {
public:
    explicit TPnmTokenReader(TStream& stream) : stream_(stream) {}

    // The next token; a comment comes back as "#" and its trimmed text. Empty at the end.
    std::string NextToken();
    // The next token that is not a comment (empty at the end).
    std::string NextValueToken();
    // Reads up to count bytes; answers how many were read.
    int64_t ReadBytes(uint8_t* dest, int64_t count);
    // Next single byte, or -1 at the end.
    int NextByte();
    void Sync();

private:
    bool Fill();
    void Unget() { --position_; }

    TStream& stream_;
    std::array<uint8_t, 65536> buffer_{};
    int64_t filled_ = 0;
    int64_t position_ = 0;
};

// A decimal token as a number; -1 when it is not one (or does not fit 31 bits).
int64_t PnmNumber(const std::string& token);

}  // namespace vantrel
