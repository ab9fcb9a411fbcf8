#pragma once
#include <cstdint>

namespace vantrel {

// What a one-dimensional fax code at the reading position is.
enum class TRunCodeKind {
    Terminating,  // a run of 0 to 63 pixels that ends the run
    MakeUp,       // 64 to 2560 pixels; the run goes on
    EndOfLine,    // eleven zeros and a one
    ShortZeros,   // eight to ten zeros and a one: no code of the coding
    LongZeros,    // twelve zeros: an end-of-line code with fill bits, or no code
    None,         // thirty-two zeros, which MatchRunCodeWithFill takes for no code
};

struct TRunCode {
    TRunCodeKind kind = TRunCodeKind::None;
    int32_t run = 0;     // pixels of a terminating or make-up code
    int32_t length = 0;  // bits of the code
};

// The run code of the colour at the top of a window of 32 bits (the first bit in bit 31). With
// the two zero codes every bit string starts with a code, so one is always found.
TRunCode MatchRunCode(uint32_t window, bool black);

// As MatchRunCode, but twelve to thirty-one zeros ended by a one are an end-of-line code with
// fill zeros, and more zeros are no code.
TRunCode MatchRunCodeWithFill(uint32_t window, bool black);

}  // namespace vantrel
