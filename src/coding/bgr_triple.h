#pragma once
#include <cstdint>

namespace vantrel {

// A colour as three bytes in blue, green, red order (the order of 24-bit pixels and of the
// codecs' colour tables).
struct TBgrTriple {
    uint8_t Blue = 0;
    uint8_t Green = 0;
    uint8_t Red = 0;
    friend bool operator==(const TBgrTriple&, const TBgrTriple&) = default;
};

}  // namespace vantrel
