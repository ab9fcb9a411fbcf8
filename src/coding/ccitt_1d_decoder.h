#pragma once
#include <cstdint>
#include <span>

#include "coding/fax_bit_reader.h"

namespace vantrel {

// How a row meets a code that is no run, and what the bits of its row mean. The readers of the
// program differ on corrupt data only; valid rows decode the same under every rule.
struct TFaxRowRules {
    enum class TCodeErrors {
        // An end-of-line code or a bad code (bits no run code starts with) ends the row; the
        // code is read. A code that the data's end cuts off ends the row as the end of the data.
        EndRow,
        // As EndRow, but the code only switches the colour and the row goes on.
        SwitchColour,
        // Bits that start no code are passed over one at a time, eight to ten zeros ended by a
        // one count as an empty make-up code, and an end-of-line code may carry up to twenty
        // fill zeros. End-of-line codes before a row's first code are passed over; a later one
        // ends the row and stays unread for the next row. Bits past the end of the data read
        // as zeros, so only a code that starts there is the end of the data.
        SkipBits,
    };

    TCodeErrors codeErrors = TCodeErrors::EndRow;
    // A set bit is a black pixel (otherwise a white one).
    bool blackIsOne = true;
    // A row that an end-of-line code or the data's end cuts short ends in the colour of the run
    // it was in (otherwise white).
    bool restTakesRunColour = false;
};

enum class TFaxRowEnd {
    Complete,   // runs reached the width
    EndOfLine,  // an end-of-line code came first
    BadCode,    // bits that start no run code came first
    EndOfData,  // the data ended first
};

struct TFaxRow {
    TFaxRowEnd end = TFaxRowEnd::Complete;
    int64_t pixels = 0;  // decoded, up to the width
};

// Decodes one row of modified Huffman runs (ITU-T T.4 one-dimensional coding) from the reader
// into row, 8 pixels a byte, most significant bit first. The row's bytes are first made white;
// pixels beyond the width or the row's bytes are not written. A width below 1 reads nothing.
TFaxRow DecodeFaxRow1D(TFaxBitReader& bits, std::span<uint8_t> row, int32_t width, const TFaxRowRules& rules);

// Passes over the bits up to and with the next end-of-line code and any fill zeros after it
// (up to the next one bit).
void SkipPastEndOfLine(TFaxBitReader& bits);

}  // namespace vantrel
