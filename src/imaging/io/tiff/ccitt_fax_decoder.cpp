#include "imaging/io/tiff/ccitt_fax_decoder.h"

#include <algorithm>
#include <array>

#include "coding/ccitt_1d_decoder.h"
#include "coding/ccitt_run_codes.h"

namespace vantrel {

namespace {

// Bits that start no code are passed over, the end of the data reads as end-of-line codes, and
// a row cut short ends in the colour of its run.
constexpr TFaxRowRules kRowRules{TFaxRowRules::TCodeErrors::SkipBits, false, true};

TFaxBitReader ReaderOf(const TFaxBits& bits, int64_t bitPos) { return {bits.Data, bits.FillOrder != 1, bitPos}; }

// Two-dimensional mode codes in the order they are tried; index 3..9 are the vertical modes
// a1 - b1 = -3 .. 3.
enum TMode {
    mdUnknown,
    mdPass,
    mdHorizontal,
    mdVerticalLeft3,
    mdVertical0 = 6,
    mdVerticalRight3 = 9,
    mdUncompressed2D,
    mdUncompressed1D,
    mdEndOfLine
};
struct TModeCode {
    int32_t Length;
    uint32_t Bits;
};
constexpr std::array<TModeCode, 13> kModeCodes = {{{12, 0b000000000000},
                                                   {4, 0b0001},
                                                   {3, 0b001},
                                                   {7, 0b0000010},
                                                   {6, 0b000010},
                                                   {3, 0b010},
                                                   {1, 0b1},
                                                   {3, 0b011},
                                                   {6, 0b000011},
                                                   {7, 0b0000011},
                                                   {10, 0b0000001111},
                                                   {12, 0b000000001111},
                                                   {12, 0b000000000001}}};

int DecodeModeCode(uint32_t window) {
    for (size_t mode = 0; mode < kModeCodes.size(); ++mode) {
        const TModeCode& code = kModeCodes[mode];
        if ((window >> (32 - code.Length)) == code.Bits) return static_cast<int>(mode);
    }
    return mdUnknown;
}

// n when the n-th bit from the position (1..11) is the first one; 0 when all 11 are zero.
int CountZeros(const TFaxBitReader& bits) {
    const uint32_t window = bits.Peek();
    for (int n = 1; n <= 11; ++n) {
        if ((window >> (32 - n)) & 1) return n;
    }
    return 0;
}

// Clears the bits of [x, x + count) that lie inside the row.
void PaintBlack(std::span<uint8_t> row, int64_t x, int64_t count, int32_t width) {
    int64_t end = std::min<int64_t>(x + count, width);
    x = std::max<int64_t>(x, 0);
    while (x < end && (x & 7) != 0) {
        row[static_cast<size_t>(x >> 3)] &= static_cast<uint8_t>(~(0x80u >> (x & 7)));
        ++x;
    }
    while (x + 8 <= end) {
        row[static_cast<size_t>(x >> 3)] = 0;
        x += 8;
    }
    for (; x < end; ++x) row[static_cast<size_t>(x >> 3)] &= static_cast<uint8_t>(~(0x80u >> (x & 7)));
}

// The first position at or after start whose pixel is white (or black); width when none.
// Position -1 is white.
int64_t FindColor(std::span<const uint8_t> row, int64_t start, int32_t width, bool white) {
    if (start < 0) {
        if (white) return -1;
        start = 0;
    }
    const uint8_t skipped = white ? 0x00 : 0xFF;
    for (int64_t x = start; x < width;) {
        const uint8_t value = row[static_cast<size_t>(x >> 3)];
        if ((x & 7) == 0 && value == skipped) {
            x += 8;
            continue;
        }
        if ((((value >> (7 - (x & 7))) & 1) != 0) == white) return x;
        ++x;
    }
    return width;
}

// b1: the first changing element of the reference line after a0 whose colour is opposite to
// the current one.
int64_t FindB1(std::span<const uint8_t> reference, int64_t a0, int32_t width, bool white) {
    return FindColor(reference, FindColor(reference, a0, width, white), width, !white);
}

// A horizontal-mode run: make-up codes until a terminating code; -1 when an end-of-line code,
// bits that start no run code or the end of the data come first.
int64_t DecodeHorizontalRun(TFaxBitReader& bits, bool black) {
    int64_t run = 0;
    while (!bits.AtEnd()) {
        const TRunCode code = MatchRunCodeWithFill(bits.Peek(), black);
        if (code.kind == TRunCodeKind::None) {
            bits.Skip(1);
            return -1;
        }
        bits.Skip(code.length);
        if (code.kind != TRunCodeKind::MakeUp && code.kind != TRunCodeKind::Terminating) return -1;
        run += code.run;
        if (code.kind == TRunCodeKind::Terminating) return run;
    }
    return -1;
}

// Uncompressed mode: runs of white pixels each ended by a black one, until an exit code.
void DecodeUncompressed(std::span<uint8_t> dest, TFaxBitReader& bits, int64_t& a0, bool& white, int32_t width) {
    a0 = std::max<int64_t>(a0, 0);
    while (!bits.AtEnd() && a0 < width) {
        const int zeros = CountZeros(bits);
        if (zeros == 0) return;
        bits.Skip(zeros);
        if (zeros <= 5) {
            PaintBlack(dest, a0 + zeros - 1, 1, width);
            a0 += zeros;
        } else if (zeros == 6) {
            a0 += 5;
        } else {
            a0 += zeros - 7;
            white = bits.ReadBit();
            return;
        }
    }
}

void FillWhite(std::span<uint8_t> row, int32_t width) {
    std::fill_n(row.begin(), std::min<int64_t>(FaxRowBytes(width), static_cast<int64_t>(row.size())), 0xFF);
}

}  // namespace

TFaxDecodedRow IEFaxDecodeRow1D(std::span<uint8_t> dest, const TFaxBits& bits, int64_t bitPos, int32_t width) {
    TFaxBitReader reader = ReaderOf(bits, bitPos);
    const TFaxRow row = DecodeFaxRow1D(reader, dest, width, kRowRules);
    // A code that ran past the end was read from the zeros beyond it.
    return {reader.Position(), row.end != TFaxRowEnd::EndOfData && reader.Position() <= bits.BitCount()};
}

TFaxDecodedRow IEFaxDecodeRowMH(std::span<uint8_t> dest, const TFaxBits& bits, int32_t width) {
    const TFaxDecodedRow row = IEFaxDecodeRow1D(dest, bits, 0, width);
    return {(row.BitPosition + 7) / 8 * 8, row.Whole};
}

TFaxDecodedRow IEFaxDecodeRow2D(std::span<uint8_t> dest, const TFaxBits& bits, bool group3Mode, int64_t bitPos,
                                std::span<uint8_t> referenceLine, int32_t width) {
    FillWhite(dest, width);
    TFaxBitReader reader = ReaderOf(bits, bitPos);
    const int64_t start = bitPos;
    int64_t a0 = -1;
    bool white = true;
    bool ended = false;      // by an end-of-line code, a one-dimensional row or a code no row can have
    bool dataEnded = false;  // the end of the data stood where a code had to be
    while (!ended && a0 < width && !reader.AtEnd()) {
        int mode = DecodeModeCode(reader.Peek());
        int64_t length = kModeCodes[static_cast<size_t>(mode)].Length;
        reader.Skip(length);
        if (group3Mode && mode == mdUnknown) {
            // An EOL with fill bits: zeros up to the one that ends it.
            dataEnded = true;
            while (!reader.AtEnd()) {
                ++length;
                if (reader.ReadBit()) {
                    dataEnded = false;
                    break;
                }
            }
            mode = mdEndOfLine;
        }
        const int64_t a0Painted = std::max<int64_t>(a0, 0);
        if (mode == mdPass) {
            const int64_t b2 = FindColor(referenceLine, FindB1(referenceLine, a0, width, white), width, white);
            if (!white) PaintBlack(dest, a0Painted, b2 - a0Painted, width);
            a0 = b2;
        } else if (mode == mdHorizontal) {
            const int64_t first = DecodeHorizontalRun(reader, !white);
            if (first < 0) continue;
            const int64_t second = DecodeHorizontalRun(reader, white);
            if (second < 0) continue;
            const int64_t firstEnd = a0Painted + std::min<int64_t>(first, width - a0Painted);
            if (!white) PaintBlack(dest, a0Painted, firstEnd - a0Painted, width);
            a0 = firstEnd + std::min<int64_t>(second, width - firstEnd);
            if (white) PaintBlack(dest, firstEnd, a0 - firstEnd, width);
        } else if (mode >= mdVerticalLeft3 && mode <= mdVerticalRight3) {
            const int64_t a1 = FindB1(referenceLine, a0, width, white) + mode - mdVertical0;
            // a1 before a0 is not a row this coding can describe.
            ended = a1 < a0Painted;
            if (ended) break;
            if (!white) PaintBlack(dest, a0Painted, a1 - a0Painted, width);
            a0 = a1;
            white = !white;
        } else if (mode == mdUncompressed2D || mode == mdUncompressed1D) {
            DecodeUncompressed(dest, reader, a0, white, width);
        } else if (mode == mdEndOfLine) {
            if (reader.Position() - length == start) {
                if (reader.ReadBit()) {
                    dataEnded = DecodeFaxRow1D(reader, dest, width, kRowRules).end == TFaxRowEnd::EndOfData;
                    ended = true;
                }
                continue;
            }
            if (!white) PaintBlack(dest, a0Painted, width - a0Painted, width);
            reader.Skip(-length);  // the EOL opens the next row
            ended = true;
        }
    }
    const size_t rowBytes = static_cast<size_t>(std::min<int64_t>(FaxRowBytes(width), static_cast<int64_t>(dest.size())));
    std::copy_n(dest.begin(), std::min(rowBytes, referenceLine.size()), referenceLine.begin());
    const bool whole = !dataEnded && (ended || a0 >= width) && reader.Position() <= bits.BitCount();
    return {reader.Position(), whole};
}

}  // namespace vantrel
