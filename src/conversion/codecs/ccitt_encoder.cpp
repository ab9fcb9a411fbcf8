/*
 * Encodes 1-bit rows as CCITT fax data in Modified Huffman, Group 3 one- or two-dimensional, or
 * Group 4 coding. Codes are strings of '0' and '1' from the ITU-T T.4 tables, and PutBit packs
 * them most significant bit first into a byte vector. Callers create an encoder for a row width,
 * pass the rows top to bottom to EncodeRow, call Finish once to add the closing codes and pad to a
 * byte, then take the bytes with TakeBytes. The two-dimensional codings keep the previous row as
 * reference, starting from an all-white one.
 */
#include "conversion/codecs/ccitt_encoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "conversion/codecs/bit_routines.h"

namespace vantrel {

namespace {

// Run-length code words of ITU-T T.4, written as bit strings.
constexpr std::array<std::string_view, 64> kWhiteTerminating = {
    "00110101", "000111",   "0111",     "1000",     "1011",     "1100",     "1110",     "1111",
    "10011",    "10100",    "00111",    "01000",    "001000",   "000011",   "110100",   "110101",
    "101010",   "101011",   "0100111",  "0001100",  "0001000",  "0010111",  "0000011",  "0000100",
    "0101000",  "0101011",  "0010011",  "0100100",  "0011000",  "00000010", "00000011", "00011010",
    "00011011", "00010010", "00010011", "00010100", "00010101", "00010110", "00010111", "00101000",
    "00101001", "00101010", "00101011", "00101100", "00101101", "00000100", "00000101", "00001010",
    "00001011", "01010010", "01010011", "01010100", "01010101", "00100100", "00100101", "01011000",
    "01011001", "01011010", "01011011", "01001010", "01001011", "00110010", "00110011", "00110100"};

constexpr std::array<std::string_view, 64> kBlackTerminating = {
    "0000110111",   "010",          "11",           "10",           "011",          "0011",
    "0010",         "00011",        "000101",       "000100",       "0000100",      "0000101",
    "0000111",      "00000100",     "00000111",     "000011000",    "0000010111",   "0000011000",
    "0000001000",   "00001100111",  "00001101000",  "00001101100",  "00000110111",  "00000101000",
    "00000010111",  "00000011000",  "000011001010", "000011001011", "000011001100", "000011001101",
    "000001101000", "000001101001", "000001101010", "000001101011", "000011010010", "000011010011",
    "000011010100", "000011010101", "000011010110", "000011010111", "000001101100", "000001101101",
    "000011011010", "000011011011", "000001010100", "000001010101", "000001010110", "000001010111",
    "000001100100", "000001100101", "000001010010", "000001010011", "000000100100", "000000110111",
    "000000111000", "000000100111", "000000101000", "000001011000", "000001011001", "000000101011",
    "000000101100", "000001011010", "000001100110", "000001100111"};

// Make-up codes for 64, 128, ... 1728.
constexpr std::array<std::string_view, 27> kWhiteMakeUp = {
    "11011",     "10010",     "010111",    "0110111",   "00110110",  "00110111",  "01100100",
    "01100101",  "01101000",  "01100111",  "011001100", "011001101", "011010010", "011010011",
    "011010100", "011010101", "011010110", "011010111", "011011000", "011011001", "011011010",
    "011011011", "010011000", "010011001", "010011010", "011000",    "010011011"};

constexpr std::array<std::string_view, 27> kBlackMakeUp = {
    "0000001111",    "000011001000",  "000011001001",  "000001011011",  "000000110011",
    "000000110100",  "000000110101",  "0000001101100", "0000001101101", "0000001001010",
    "0000001001011", "0000001001100", "0000001001101", "0000001110010", "0000001110011",
    "0000001110100", "0000001110101", "0000001110110", "0000001110111", "0000001010010",
    "0000001010011", "0000001010100", "0000001010101", "0000001011010", "0000001011011",
    "0000001100100", "0000001100101"};

// Make-up codes for 1792, 1856, ... 2560, shared by both colours.
constexpr std::array<std::string_view, 13> kExtendedMakeUp = {
    "00000001000",  "00000001100",  "00000001101",  "000000010010", "000000010011",
    "000000010100", "000000010101", "000000010110", "000000010111", "000000011100",
    "000000011101", "000000011110", "000000011111"};

// The longest make-up code; longer runs are first cut into runs of this length.
constexpr int32_t kLongestMakeUp = 2560;

// Two-dimensional mode codes.
constexpr std::string_view kPassCode = "0001";
constexpr std::string_view kHorizontalCode = "001";
// Vertical codes for a1 - b1 = -3 .. 3.
constexpr std::array<std::string_view, 7> kVerticalCodes = {"0000010", "000010", "010", "1",
                                                            "011",     "000011", "0000011"};
constexpr std::string_view kEndOfLine = "000000000001";

// run must be a multiple of 64 from 64 to 2560: 64 gives index 0, 1728 index 26, 1792 index 27,
// the first shared code, and 2560 the last.
std::string_view MakeUpCode(int32_t run, bool black) {
    const int32_t index = run / 64 - 1;
    if (index < 27) return black ? kBlackMakeUp[index] : kWhiteMakeUp[index];
    return kExtendedMakeUp[index - 27];
}

// Position -1, the imaginary element before the row, reads as white.
bool IsBlack(const uint8_t* row, int32_t x) { return x >= 0 && GetBitInRow(row, x); }

// The first position at or after start whose colour differs from the pixel before it (the
// pixel before the row counts as white); width when there is none.
int32_t NextChange(const uint8_t* row, int32_t width, int32_t start) {
    for (int32_t x = start; x < width; ++x) {
        if (IsBlack(row, x) != IsBlack(row, x - 1)) return x;
    }
    return width;
}

}  // namespace

TCcittEncoder::TCcittEncoder(TCcittCoding coding, int32_t width)
    : coding_(coding), width_(width), reference_(static_cast<size_t>((width + 7) / 8), 0) {}

void TCcittEncoder::PutBit(bool bit) {
    // Bits fill the byte from its most significant end; a full byte is stored and the pending one
    // restarts.
    pendingBits_ = static_cast<uint8_t>((pendingBits_ << 1) | (bit ? 1 : 0));
    if (++pendingCount_ == 8) {
        bytes_.push_back(pendingBits_);
        pendingBits_ = 0;
        pendingCount_ = 0;
    }
}

void TCcittEncoder::PutCode(std::string_view bits) {
    for (char c : bits) PutBit(c == '1');
}

// Example: a run of 3000 gives the 2560 make-up code, then 440 gives the 384 make-up code and the
// terminating code for 56. A multiple of 64 ends with the terminating code for 0.
void TCcittEncoder::PutRun(int32_t length, bool black) {
    while (length > kLongestMakeUp) {
        PutCode(MakeUpCode(kLongestMakeUp, black));
        length -= kLongestMakeUp;
    }
    if (length >= 64) {
        PutCode(MakeUpCode(length, black));
        length %= 64;
    }
    PutCode(black ? kBlackTerminating[length] : kWhiteTerminating[length]);
}

// Pads with zero bits to the next byte boundary; does nothing when already aligned.
void TCcittEncoder::FinishByte() {
    while (pendingCount_ != 0) PutBit(false);
}

void TCcittEncoder::EncodeOneDimensional(const uint8_t* row) {
    bool black = false;
    int32_t start = 0;
    while (start < width_) {
        const int32_t end = NextChange(row, width_, start + 1);
        // A row that starts black begins with a white run of 0.
        if (IsBlack(row, start) != black) {
            PutRun(0, black);
            black = !black;
        }
        PutRun(end - start, black);
        black = !black;
        start = end;
    }
}

// a0 is the last coded position and black the colour there; b1 becomes the first change on the
// reference row after a0 to the colour opposite black, b2 the change after it.
void TCcittEncoder::EncodeTwoDimensional(const uint8_t* row, const uint8_t* reference) {
    int32_t a0 = -1;  // the imaginary white element before the row
    bool black = false;
    while (a0 < width_) {
        const int32_t a1 = NextChange(row, width_, a0 + 1);
        int32_t b1 = NextChange(reference, width_, a0 + 1);
        if (b1 < width_ && IsBlack(reference, b1) == black) b1 = NextChange(reference, width_, b1 + 1);
        const int32_t b2 = NextChange(reference, width_, b1 + 1);
        // Pass mode: the reference row's pair of changes ends before a1, so a0 jumps to b2 and the
        // colour stays.
        if (b2 < a1) {
            PutCode(kPassCode);
            a0 = b2;
        } else if (std::abs(a1 - b1) <= 3) {
            PutCode(kVerticalCodes[static_cast<size_t>(a1 - b1 + 3)]);
            a0 = a1;
            black = !black;
        } else {
            const int32_t a2 = NextChange(row, width_, a1 + 1);
            PutCode(kHorizontalCode);
            // Horizontal mode codes two runs: the current colour from a0 (from 0 while a0 is -1)
            // to a1, then the other colour to a2, so the colour at the new a0 is the old one
            // again.
            PutRun(a1 - std::max(a0, 0), black);
            PutRun(a2 - a1, !black);
            a0 = a2;
        }
    }
}

void TCcittEncoder::EncodeRow(const uint8_t* row) {
    switch (coding_) {
        case TCcittCoding::ModifiedHuffman:
            EncodeOneDimensional(row);
            // Modified Huffman writes no end-of-line codes; each row ends aligned to a byte
            // instead.
            FinishByte();
            break;
        case TCcittCoding::Group3OneD:
            PutCode(kEndOfLine);
            EncodeOneDimensional(row);
            break;
        case TCcittCoding::Group3TwoD:
            PutCode(kEndOfLine);
            // After the end-of-line code comes a tag bit: 1 for the first row, coded
            // one-dimensionally, 0 for each later row, coded against the reference.
            PutBit(firstRow_);
            if (firstRow_) {
                EncodeOneDimensional(row);
            } else {
                EncodeTwoDimensional(row, reference_.data());
            }
            break;
        case TCcittCoding::Group4:
            EncodeTwoDimensional(row, reference_.data());
            break;
    }
    if (coding_ == TCcittCoding::Group3TwoD || coding_ == TCcittCoding::Group4) {
        // Only the two-dimensional codings need the row just coded as the next row's reference.
        reference_.assign(row, row + reference_.size());
    }
    firstRow_ = false;
}

void TCcittEncoder::Finish() {
    // Group 3 two-dimensional ends with one more end-of-line code, Group 4 with two, and every
    // coding pads the last byte.
    if (coding_ == TCcittCoding::Group3TwoD) PutCode(kEndOfLine);
    if (coding_ == TCcittCoding::Group4) {
        PutCode(kEndOfLine);
        PutCode(kEndOfLine);
    }
    FinishByte();
}

// Hands over the bytes completed so far and leaves the buffer empty; bits still pending before
// Finish are not included.
std::vector<uint8_t> TCcittEncoder::TakeBytes() {
    std::vector<uint8_t> taken;
    taken.swap(bytes_);
    return taken;
}

}  // namespace vantrel
