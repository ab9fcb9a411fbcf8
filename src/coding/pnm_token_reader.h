#pragma once
#include <cstdint>
#include <string>

#include "coding/buffered_reader.h"

namespace vantrel {

// Buffered reading of the portable anymap text: tokens of ASCII letters and digits separated by
// anything else, and "#" comments to the end of the line; the binary data after the header
// comes from the same buffer.
class TPnmTokenReader : public TBufferedReader {
public:
    using TBufferedReader::TBufferedReader;

    // The next token; a comment comes back as "#" and its trimmed text. Empty at the end.
    std::string NextToken();
};

// A decimal token as a number; -1 when it is not one (or does not fit 31 bits).
int64_t PnmNumber(const std::string& token);

}  // namespace vantrel
