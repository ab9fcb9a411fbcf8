/*
 * Turns packed 1-bit rows into T.4/T.6 fax code bits. EncodeRow picks the one- or two-dimensional
 * coder by the coding; both emit runs and mode codes through PutCode and PutBit, which pack bits
 * most significant first into bytes_. The two-dimensional codings keep a copy of each row as the
 * reference for the next, starting from an all-white row. Finish adds the closing end-of-line
 * codes and pads the last byte; TakeBytes may be called between rows to drain the finished bytes.
 */
#include "coding/ccitt_encoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "coding/ccitt_codes.h"
#include "coding/bit_rows.h"

namespace vantrel {

namespace {

using namespace t4;

// Two-dimensional mode codes.
constexpr std::string_view kPassCode = "0001";
constexpr std::string_view kHorizontalCode = "001";
// Vertical codes for a1 - b1 = -3 .. 3.
constexpr std::array<std::string_view, 7> kVerticalCodes = {"0000010", "000010", "010", "1",
                                                            "011",     "000011", "0000011"};

// x of -1 is the white element before the row, so NextChange and an a0 of -1 need no special case.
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

// One packed row of zero bytes, i.e. all white, which the first Group 4 row is coded against.
TCcittEncoder::TCcittEncoder(TCcittCoding coding, int32_t width)
    : coding_(coding), width_(width), reference_(static_cast<size_t>((width + 7) / 8), 0) {}

void TCcittEncoder::PutBit(bool bit) {
    // New bits enter at the bottom, so the first bit put ends in the byte's most significant bit.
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

void TCcittEncoder::PutRun(int32_t length, bool black) {
    // MakeUpCode receives the full remaining length, e.g. 200, and the terminating code then
    // carries 200 mod 64 = 8.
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

void TCcittEncoder::FinishByte() {
    while (pendingCount_ != 0) PutBit(false);
}

void TCcittEncoder::EncodeOneDimensional(const uint8_t* row) {
    bool black = false;
    int32_t start = 0;
    while (start < width_) {
        // Searching from start + 1 finds where the run that begins at start ends.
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

void TCcittEncoder::EncodeTwoDimensional(const uint8_t* row, const uint8_t* reference) {
    int32_t a0 = -1;  // the imaginary white element before the row
    bool black = false;
    while (a0 < width_) {
        const int32_t a1 = NextChange(row, width_, a0 + 1);
        // b1 must be a change on the reference to the colour opposite a0's, so a change to the
        // current colour is passed over.
        int32_t b1 = NextChange(reference, width_, a0 + 1);
        if (b1 < width_ && IsBlack(reference, b1) == black) b1 = NextChange(reference, width_, b1 + 1);
        const int32_t b2 = NextChange(reference, width_, b1 + 1);
        // Pass mode: the reference run b1..b2 ends before a1, so a0 moves under b2 and the colour
        // stays.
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
            // Horizontal mode; an a0 of -1 counts as 0 in the first run's length.
            PutRun(a1 - std::max(a0, 0), black);
            PutRun(a2 - a1, !black);
            a0 = a2;
        }
    }
}

void TCcittEncoder::EncodeRow(const uint8_t* row) {
    switch (coding_) {
        case TCcittCoding::ModifiedHuffman:
            // Modified Huffman pads every row to a whole byte; the other codings let bits run on
            // into the next row.
            EncodeOneDimensional(row);
            FinishByte();
            break;
        case TCcittCoding::Group3OneD:
            PutCode(kEndOfLine);
            EncodeOneDimensional(row);
            break;
        case TCcittCoding::Group3TwoD:
            PutCode(kEndOfLine);
            // The tag bit is 1 for the first row, coded one-dimensionally, and 0 for each later
            // two-dimensional row.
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
        // Copies (width + 7) / 8 bytes, so the row must hold at least that many.
        reference_.assign(row, row + reference_.size());
    }
    firstRow_ = false;
}

void TCcittEncoder::Finish() {
    if (coding_ == TCcittCoding::Group3TwoD) PutCode(kEndOfLine);
    if (coding_ == TCcittCoding::Group4) {
        // Group 4 ends with two end-of-line codes, Group 3 two-dimensional with one more after its
        // rows.
        PutCode(kEndOfLine);
        PutCode(kEndOfLine);
    }
    FinishByte();
}

std::vector<uint8_t> TCcittEncoder::TakeBytes() {
    std::vector<uint8_t> taken;
    // The swap leaves bytes_ empty; bits not yet making a byte stay pending for the next call.
    taken.swap(bytes_);
    return taken;
}

}  // namespace vantrel
