#include "imaging/io/tiff/ccitt_fax_decoder.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "coding/ccitt_codes.h"
#include "imaging/model/ie_utils_bits.h"

namespace vantrel {

namespace {

// Run lengths of the codes that are no runs.
constexpr int32_t kSkippedRun = -1;
constexpr int32_t kEndOfLineRun = -3;
constexpr int kRunCodeCount = 128;
constexpr int kNoRunCode = 128;
constexpr int kFirstMakeUpIndex = 64;
constexpr int kEndOfLineIndex = 104;

struct TRunCode {
    int32_t Length = 0;
    int32_t Run = 0;
};

// The run-length codes of one colour and their decoding tree. Index 0..63 terminating codes,
// 64..90 make-up codes, 91..103 the extended make-up codes, 104 EOL, 105..107 eight to ten
// zero bits and a one (skipped), 108..127 EOL with 1 to 20 fill bits.
class TRunCodeTable {
public:
    explicit TRunCodeTable(bool black) {
        nodes_.emplace_back();
        for (int index = 0; index < kRunCodeCount; ++index) {
            const std::string bits = CodeBits(index, black);
            codes_[static_cast<size_t>(index)] = {static_cast<int32_t>(bits.size()), RunOf(index)};
            Insert(bits, index);
        }
    }

    // The index of the code at the top of the 32-bit window, or kNoRunCode.
    int Find(uint32_t window) const {
        size_t node = 0;
        for (int bit = 31; bit >= 0; --bit) {
            const int16_t next = nodes_[node].Child[(window >> bit) & 1];
            if (next < 0) return kNoRunCode;
            node = static_cast<size_t>(next);
            if (nodes_[node].Index != kNoRunCode) return nodes_[node].Index;
        }
        return kNoRunCode;
    }

    const TRunCode& Code(int index) const { return codes_[static_cast<size_t>(index)]; }

private:
    struct TNode {
        std::array<int16_t, 2> Child{-1, -1};
        int16_t Index = kNoRunCode;
    };

    static std::string CodeBits(int index, bool black) {
        if (index < 64) return std::string(black ? t4::kBlackTerminating[index] : t4::kWhiteTerminating[index]);
        if (index < kEndOfLineIndex) return std::string(t4::MakeUpCode((index - 63) * 64, black));
        if (index == kEndOfLineIndex) return std::string(t4::kEndOfLine);
        if (index < 108) return std::string(static_cast<size_t>(index - 97), '0') + "1";
        return std::string(static_cast<size_t>(index - 96), '0') + "1";
    }

    static int32_t RunOf(int index) {
        if (index < 64) return index;
        if (index < kEndOfLineIndex) return (index - 63) * 64;
        return index >= 105 && index < 108 ? kSkippedRun : kEndOfLineRun;
    }

    void Insert(std::string_view bits, int index) {
        size_t node = 0;
        for (char c : bits) {
            const int side = c == '1' ? 1 : 0;
            if (nodes_[node].Child[side] < 0) {
                nodes_[node].Child[side] = static_cast<int16_t>(nodes_.size());
                nodes_.emplace_back();
            }
            node = static_cast<size_t>(nodes_[node].Child[side]);
        }
        nodes_[node].Index = static_cast<int16_t>(index);
    }

    std::vector<TNode> nodes_;
    std::array<TRunCode, kRunCodeCount> codes_{};
};

const TRunCodeTable& RunCodes(bool black) {
    static const TRunCodeTable white(false);
    static const TRunCodeTable blackTable(true);
    return black ? blackTable : white;
}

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

// The 32 bits from bitPos, the first in bit 31; bits beyond the data read as 0.
uint32_t PeekBits(const TFaxBits& bits, int64_t bitPos) {
    uint64_t window = 0;
    const int64_t first = bitPos >> 3;
    for (int64_t i = first; i < first + 5; ++i) {
        uint8_t value = i >= 0 && i < static_cast<int64_t>(bits.Data.size()) ? bits.Data[static_cast<size_t>(i)] : 0;
        if (bits.FillOrder != 1) IEReverseBitsOfByte(value);
        window = (window << 8) | value;
    }
    return static_cast<uint32_t>(window >> (8 - (bitPos & 7)));
}

bool ReadBit(const TFaxBits& bits, int64_t& bitPos) { return (PeekBits(bits, bitPos++) >> 31) != 0; }

bool AtEnd(const TFaxBits& bits, int64_t bitPos) { return bitPos >= bits.BitCount(); }

int DecodeRunCode(const TFaxBits& bits, int64_t bitPos, bool black) {
    if (AtEnd(bits, bitPos)) return kRunCodeCount - 1;  // the end of the data reads as EOL codes
    return RunCodes(black).Find(PeekBits(bits, bitPos));
}

int DecodeModeCode(uint32_t window) {
    for (size_t mode = 0; mode < kModeCodes.size(); ++mode) {
        const TModeCode& code = kModeCodes[mode];
        if ((window >> (32 - code.Length)) == code.Bits) return static_cast<int>(mode);
    }
    return mdUnknown;
}

// n when the n-th bit from bitPos (1..11) is the first one; 0 when all 11 are zero.
int CountZeros(const TFaxBits& bits, int64_t bitPos) {
    const uint32_t window = PeekBits(bits, bitPos);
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

// A horizontal-mode run: make-up codes until a terminating code; -1 when an EOL, a skipped
// or an unknown code comes first.
int64_t DecodeHorizontalRun(const TFaxBits& bits, int64_t& bitPos, bool black) {
    int64_t run = 0;
    for (;;) {
        const int index = DecodeRunCode(bits, bitPos, black);
        if (index == kNoRunCode) {
            ++bitPos;
            return -1;
        }
        const TRunCode& code = RunCodes(black).Code(index);
        bitPos += code.Length;
        if (code.Run < 0) return -1;
        run += code.Run;
        if (index < kFirstMakeUpIndex) return run;
    }
}

// Uncompressed mode: runs of white pixels each ended by a black one, until an exit code.
void DecodeUncompressed(std::span<uint8_t> dest, const TFaxBits& bits, int64_t& bitPos, int64_t& a0, bool& white,
                        int32_t width) {
    a0 = std::max<int64_t>(a0, 0);
    while (!AtEnd(bits, bitPos) && a0 < width) {
        const int zeros = CountZeros(bits, bitPos);
        if (zeros == 0) return;
        bitPos += zeros;
        if (zeros <= 5) {
            PaintBlack(dest, a0 + zeros - 1, 1, width);
            a0 += zeros;
        } else if (zeros == 6) {
            a0 += 5;
        } else {
            a0 += zeros - 7;
            white = ReadBit(bits, bitPos);
            return;
        }
    }
}

void FillWhite(std::span<uint8_t> row, int32_t width) {
    std::fill_n(row.begin(), std::min<int64_t>(FaxRowBytes(width), static_cast<int64_t>(row.size())), 0xFF);
}

}  // namespace

int64_t IEFaxDecodeRow1D(std::span<uint8_t> dest, const TFaxBits& bits, int64_t bitPos, int32_t width) {
    FillWhite(dest, width);
    bool black = false;
    int64_t x = 0;
    int64_t rowStart = bitPos;
    bool makeUp = false;
    while (x < width || makeUp) {
        const int index = DecodeRunCode(bits, bitPos, black);
        if (index == kNoRunCode) {
            // Garbage before the first code of a row is skipped a bit at a time.
            ++bitPos;
            ++rowStart;
            continue;
        }
        const TRunCode& code = RunCodes(black).Code(index);
        if (code.Run == kEndOfLineRun) {
            if (bitPos == rowStart && !AtEnd(bits, bitPos)) {
                bitPos += code.Length;
                rowStart = bitPos;
                continue;
            }
            // The row ends early; the EOL stays for the next row.
            if (black) PaintBlack(dest, x, width - x, width);
            break;
        }
        if (code.Run > 0 && black) PaintBlack(dest, x, code.Run, width);
        if (code.Run > 0) x += code.Run;
        bitPos += code.Length;
        makeUp = index >= kFirstMakeUpIndex;
        if (index < kFirstMakeUpIndex) black = !black;
    }
    return bitPos;
}

int64_t IEFaxDecodeRowMH(std::span<uint8_t> dest, const TFaxBits& bits, int32_t width) {
    return (IEFaxDecodeRow1D(dest, bits, 0, width) + 7) / 8;
}

int64_t IEFaxDecodeRow2D(std::span<uint8_t> dest, const TFaxBits& bits, bool group3Mode, int64_t bitPos,
                         std::span<uint8_t> referenceLine, int32_t width) {
    FillWhite(dest, width);
    const int64_t start = bitPos;
    int64_t a0 = -1;
    bool white = true;
    while (a0 < width && !AtEnd(bits, bitPos)) {
        int mode = DecodeModeCode(PeekBits(bits, bitPos));
        int64_t length = kModeCodes[static_cast<size_t>(mode)].Length;
        bitPos += length;
        if (group3Mode && mode == mdUnknown) {
            // An EOL with fill bits: zeros up to the one that ends it.
            while (!AtEnd(bits, bitPos)) {
                ++length;
                if (ReadBit(bits, bitPos)) break;
            }
            mode = mdEndOfLine;
        }
        const int64_t a0Painted = std::max<int64_t>(a0, 0);
        if (mode == mdPass) {
            const int64_t b2 = FindColor(referenceLine, FindB1(referenceLine, a0, width, white), width, white);
            if (!white) PaintBlack(dest, a0Painted, b2 - a0Painted, width);
            a0 = b2;
        } else if (mode == mdHorizontal) {
            const int64_t first = DecodeHorizontalRun(bits, bitPos, !white);
            if (first < 0) continue;
            const int64_t second = DecodeHorizontalRun(bits, bitPos, white);
            if (second < 0) continue;
            const int64_t firstEnd = a0Painted + std::min<int64_t>(first, width - a0Painted);
            if (!white) PaintBlack(dest, a0Painted, firstEnd - a0Painted, width);
            a0 = firstEnd + std::min<int64_t>(second, width - firstEnd);
            if (white) PaintBlack(dest, firstEnd, a0 - firstEnd, width);
        } else if (mode >= mdVerticalLeft3 && mode <= mdVerticalRight3) {
            const int64_t a1 = FindB1(referenceLine, a0, width, white) + mode - mdVertical0;
            // a1 before a0 is not a row this coding can describe.
            if (a1 < a0Painted) break;
            if (!white) PaintBlack(dest, a0Painted, a1 - a0Painted, width);
            a0 = a1;
            white = !white;
        } else if (mode == mdUncompressed2D || mode == mdUncompressed1D) {
            DecodeUncompressed(dest, bits, bitPos, a0, white, width);
        } else if (mode == mdEndOfLine) {
            if (bitPos - length == start) {
                if (ReadBit(bits, bitPos)) {
                    bitPos = IEFaxDecodeRow1D(dest, bits, bitPos, width);
                    break;
                }
                continue;
            }
            if (!white) PaintBlack(dest, a0Painted, width - a0Painted, width);
            bitPos -= length;  // the EOL opens the next row
            break;
        }
    }
    const size_t rowBytes = static_cast<size_t>(std::min<int64_t>(FaxRowBytes(width), static_cast<int64_t>(dest.size())));
    std::copy_n(dest.begin(), std::min(rowBytes, referenceLine.size()), referenceLine.begin());
    return bitPos;
}

}  // namespace vantrel
