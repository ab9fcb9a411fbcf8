/*
 * Tests the one-dimensional fax row decoder together with its run-code matcher and its bit reader.
 * Rows written by TCcittEncoder must decode back under each error rule. Hand-built corrupt bit
 * strings must end the row as each rule sets out. Fixed pseudo-random data must never write
 * outside the row or stall. Bit strings are built from '0' and '1' text, top bit first. Encoder
 * output is bit-reversed byte by byte and then read with a reader built with true, which reverses
 * each byte back, as the FaxBitReader test shows.
 */
#include "coding/ccitt_1d_decoder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "coding/ccitt_encoder.h"
#include "coding/ccitt_run_codes.h"

namespace vantrel {
namespace {

using TCodeErrors = TFaxRowRules::TCodeErrors;

// kSkipBits differs from the other two rule sets in both booleans; in particular its rows store
// black as a zero bit.
constexpr TFaxRowRules kEndRow{TCodeErrors::EndRow, true, false};
constexpr TFaxRowRules kSwitchColour{TCodeErrors::SwitchColour, true, false};
constexpr TFaxRowRules kSkipBits{TCodeErrors::SkipBits, false, true};
constexpr TFaxRowRules kEveryRule[] = {kEndRow, kSwitchColour, kSkipBits};

// The twelve-bit end-of-line code: eleven zeros, then a one.
constexpr std::string_view kEol = "000000000001";

// The parts one after another.
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (std::string_view part : parts) joined += part;
    return joined;
}

// Bytes from a string of '0' and '1', the last byte filled with zeros.
std::vector<uint8_t> BitString(const std::string& bits) {
    // The size rounds up to whole bytes, so 13 bits need 2 bytes, and bit i goes into byte i / 8,
    // counting from the top bit.
    std::vector<uint8_t> bytes((bits.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits.size(); ++i) {
        if (bits[i] == '1') bytes[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
    }
    return bytes;
}

// The bytes with the order of their bits reversed.
std::vector<uint8_t> LowestBitFirst(std::vector<uint8_t> bytes) {
    for (uint8_t& byte : bytes) {
        uint8_t reversed = 0;
        for (int bit = 0; bit < 8; ++bit) reversed |= static_cast<uint8_t>(((byte >> bit) & 1) << (7 - bit));
        byte = reversed;
    }
    return bytes;
}

// The row's pixels as 'B' and 'W'.
std::string Pixels(const std::vector<uint8_t>& row, int32_t width, bool blackIsOne) {
    std::string pixels;
    for (int32_t x = 0; x < width; ++x) {
        // x / 8 picks the byte and 7 - x % 8 picks the bit, so pixel 0 is the top bit of byte 0.
        const bool set = ((row[static_cast<size_t>(x / 8)] >> (7 - x % 8)) & 1) != 0;
        pixels += set == blackIsOne ? 'B' : 'W';
    }
    return pixels;
}

// Encoder rows (1 = black) with short runs, runs beyond 64 and, on wide rows, one past 2560.
std::vector<std::vector<uint8_t>> SampleRows(int32_t width) {
    const auto bytes = static_cast<size_t>((width + 7) / 8);
    std::vector<std::vector<uint8_t>> rows = {std::vector<uint8_t>(bytes, 0x00), std::vector<uint8_t>(bytes, 0xFF)};
    for (int pattern = 0; pattern < 2; ++pattern) {
        std::vector<uint8_t> row(bytes, 0x00);
        for (int32_t x = 0; x < width; ++x) {
            // Pattern 0 alternates every three pixels, with its phase shifting at each multiple of
            // 70. Pattern 1 is black where (x + 2) / 5 is a multiple of 3, and also from width -
            // 2700 on. For widths under 2700 that covers the whole row; at width 3100 it makes a
            // black run of 2700, past the 2560 make-up code.
            const bool black = pattern == 0 ? (x / 3 + x / 70) % 2 == 1 : ((x + 2) / 5) % 3 == 0 || x >= width - 2700;
            if (black) row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(Ccitt1DDecoder, EveryRuleDecodesWhatTheEncoderWrites) {
    for (TCcittCoding coding : {TCcittCoding::ModifiedHuffman, TCcittCoding::Group3OneD}) {
        for (int32_t width : {1, 7, 9, 64, 1728, 3100}) {
            const std::vector<std::vector<uint8_t>> rows = SampleRows(width);
            TCcittEncoder encoder(coding, width);
            for (const auto& row : rows) encoder.EncodeRow(row.data());
            encoder.Finish();
            const std::vector<uint8_t> data = LowestBitFirst(encoder.TakeBytes());
            for (const TFaxRowRules& rules : kEveryRule) {
                SCOPED_TRACE(::testing::Message() << "coding " << static_cast<int>(coding) << " width " << width << " rule "
                                                << static_cast<int>(rules.codeErrors));
                TFaxBitReader bits(data, true);
                for (const auto& expected : rows) {
                    // Group 3 rows start with an EOL. The corrupt cases show that only the
                    // skip-bits rule passes leading EOLs by itself, so for the other rules the
                    // test skips the EOL first.
                    if (coding == TCcittCoding::Group3OneD && rules.codeErrors != TCodeErrors::SkipBits) SkipPastEndOfLine(bits);
                    std::vector<uint8_t> row(expected.size());
                    const TFaxRow decoded = DecodeFaxRow1D(bits, row, width, rules);
                    EXPECT_EQ(decoded.end, TFaxRowEnd::Complete);
                    EXPECT_EQ(Pixels(row, width, rules.blackIsOne), Pixels(expected, width, true));
                    // Modified Huffman rows are padded to a byte, as the encoder tests show, so
                    // the reader is aligned before the next row; false leaves out the even-byte
                    // step that the reader test shows for true.
                    if (coding == TCcittCoding::ModifiedHuffman) bits.AlignToByte(false);
                }
            }
        }
    }
}

// Corrupt rows, where the rules part: each case's expected row, end, pixels and position.
TEST(Ccitt1DDecoder, RulesMeetCorruptRowsAsTheirReadersDo) {
    struct Case {
        const char* name;
        std::string bits;
        int32_t width;
        TFaxRowRules rules;
        std::string pixels;
        TFaxRowEnd end;
        int64_t decoded;
        int64_t position;
    };
    constexpr std::string_view valid = "0111" "10" "1000";  // white 2, black 3, white 3
    constexpr std::string_view blackMakeUp = "00110101" "0000001111";  // white 0, black 64
    // blackMakeUp takes 18 bits. A nine-bit bad code after it ends at 27, and an EOL after it ends
    // at 30, which the end of data rounds to 32. Under kSkipBits, the nine bits of zeros and a one
    // count as a make-up of no pixels, so black 3 (10) brings the count to 67.
    const std::string black64(64, 'B');
    // Positions count consumed bits, rounded up to whole bytes when the data runs out. The first
    // case reads white 2 (4 bits) and then the EOL (12 bits) to stop at 16, while kSkipBits leaves
    // the EOL unread and stops at 4. In the switch-colour case with fill zeros, black 6 and white
    // 7 make 13 pixels, but only 8 fit, so decoded is capped at the width. Pixels past the decoded
    // count are compared too.
    const Case cases[] = {
        {"an EOL ends the row", Joined({"0111", kEol}), 8, kEndRow, "WWWWWWWW", TFaxRowEnd::EndOfLine, 2, 16},
        {"an EOL switches the colour", Joined({"0111", kEol}), 8, kSwitchColour, "WWWWWWWW", TFaxRowEnd::EndOfData, 2, 16},
        {"an EOL stays for the next row", Joined({"0111", kEol}), 8, kSkipBits, "WWBBBBBB", TFaxRowEnd::EndOfLine, 2, 4},
        {"fill zeros are a bad code", Joined({"000", kEol, valid}), 8, kEndRow, "WWWWWWWW", TFaxRowEnd::BadCode, 0, 12},
        // Twelve zeros switch to black: black 6 (0010), then white 7 (1111) ends the row.
        {"fill zeros switch the colour", Joined({"000", kEol, valid}), 8, kSwitchColour, "BBBBBBWW", TFaxRowEnd::Complete,
         8, 20},
        {"leading EOLs are passed over", Joined({"000", kEol, valid}), 8, kSkipBits, "WWBBBWWW", TFaxRowEnd::Complete, 8,
         25},
        {"a code cut off by the end", "0111" "00", 8, kEndRow, "WWWWWWWW", TFaxRowEnd::EndOfData, 2, 8},
        {"the end in a black run", "0111" "00", 8, kSkipBits, "WWBBBBBB", TFaxRowEnd::EndOfData, 2, 8},
        // A make-up code's pixels count when a bad code follows it.
        {"make-up then a bad code", Joined({blackMakeUp, "000000001"}), 72, kEndRow, Joined({black64, "WWWWWWWW"}),
         TFaxRowEnd::BadCode, 64, 27},
        {"make-up then an EOL", Joined({blackMakeUp, kEol}), 72, kSwitchColour, Joined({black64, "WWWWWWWW"}),
         TFaxRowEnd::EndOfData, 64, 32},
        {"short zeros as an empty make-up", Joined({blackMakeUp, "000000001" "10"}), 72, kSkipBits,
         Joined({black64, "BBBWWWWW"}), TFaxRowEnd::EndOfData, 67, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> data = BitString(c.bits);
        // These strings are written top bit first, so the reader is built with false and reads
        // them unreversed.
        TFaxBitReader bits(data, false);
        std::vector<uint8_t> row(static_cast<size_t>((c.width + 7) / 8));
        const TFaxRow decoded = DecodeFaxRow1D(bits, row, c.width, c.rules);
        EXPECT_EQ(Pixels(row, c.width, c.rules.blackIsOne), c.pixels);
        EXPECT_EQ(decoded.end, c.end);
        EXPECT_EQ(decoded.pixels, c.decoded);
        EXPECT_EQ(bits.Position(), c.position);
    }
}

TEST(Ccitt1DDecoder, HostileDataStaysInsideTheRowAndEnds) {
    std::vector<uint8_t> data(96);
    // The bytes come from a fixed formula, so every rule and width meets the same data.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 37 + 11) & static_cast<uint8_t>(i * 13 + 5);
    for (const TFaxRowRules& rules : kEveryRule) {
        for (int32_t width : {0, 1, 5, 17, 40, 3000}) {
            // Spans of 0 and 1 bytes are narrower than most widths need, so the guard check shows
            // that writes are bounded by the span and not by the width.
            for (size_t rowBytes : {size_t{0}, size_t{1}, static_cast<size_t>((width + 7) / 8)}) {
                // The row's bytes, then guard bytes no decoding may touch.
                std::vector<uint8_t> buffer(rowBytes + 8, 0xA5);
                TFaxBitReader bits(data, false);
                int rows = 0;
                // The 2000-row cap only ends a loop that has stopped advancing; 96 bytes hold just
                // 768 bits.
                while (!bits.AtEnd() && rows < 2000) {
                    const int64_t before = bits.Position();
                    const TFaxRow row = DecodeFaxRow1D(bits, std::span(buffer).first(rowBytes), width, rules);
                    EXPECT_LE(row.pixels, width);
                    // An EOL left for the next row is passed over there; anything else moves on.
                    if (bits.Position() == before && row.end != TFaxRowEnd::EndOfLine) bits.Skip(1);
                    ++rows;
                }
                EXPECT_LT(rows, 2000) << "width " << width;
                EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + static_cast<ptrdiff_t>(rowBytes), buffer.end()),
                          std::vector<uint8_t>(8, 0xA5));
            }
        }
    }
}

TEST(CcittRunCodes, MatchesCodesOfBothColoursAndTheZeroCodes) {
    struct Case {
        std::string bits;
        bool black;
        TRunCodeKind kind;
        int32_t run;
        int32_t length;
    };
    // The long-zeros string is 16 bits long but matches with length 12, so only its first twelve
    // zeros are taken as the code.
    const Case cases[] = {
        {"00110101", false, TRunCodeKind::Terminating, 0, 8},
        {"0000110111", true, TRunCodeKind::Terminating, 0, 10},
        {"010011011", false, TRunCodeKind::MakeUp, 1728, 9},
        {"000000011111", true, TRunCodeKind::MakeUp, 2560, 12},
        {std::string(kEol), true, TRunCodeKind::EndOfLine, 0, 12},
        {"0000000001", false, TRunCodeKind::ShortZeros, 0, 10},
        {"0000000000000001", false, TRunCodeKind::LongZeros, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const std::vector<uint8_t> bytes = BitString(c.bits);
        // Peek gives the next 32 bits with the first bit on top, padded with zeros past the data;
        // this is the window the matcher reads.
        const TRunCode code = MatchRunCode(TFaxBitReader(bytes, false).Peek(), c.black);
        EXPECT_EQ(code.kind, c.kind);
        EXPECT_EQ(code.run, c.run);
        EXPECT_EQ(code.length, c.length);
    }
    // With fill: twelve to thirty-one zeros and a one are an EOL; thirty-two zeros no code.
    EXPECT_EQ(MatchRunCodeWithFill(0x00010000u, false).kind, TRunCodeKind::EndOfLine);
    EXPECT_EQ(MatchRunCodeWithFill(0x00010000u, false).length, 16);
    EXPECT_EQ(MatchRunCodeWithFill(0x00000001u, true).length, 32);
    EXPECT_EQ(MatchRunCodeWithFill(0, true).kind, TRunCodeKind::None);
}

TEST(FaxBitReader, ReadsZerosPastTheEndAndAlignsToBytesOrWords) {
    const std::vector<uint8_t> data = {0x81, 0xFF, 0x01};
    TFaxBitReader bits(data, true, 4);
    // Read in order, the reversed bytes are 0x81FF8000. Peek shows them moved up four bits, which
    // matches a start at bit 4, and ReadBit then returns bit 4 of 0x81, a zero.
    EXPECT_EQ(bits.Peek(), 0x1FF80000u);  // 0x81 reversed is 0x81; 0x01 reversed is 0x80
    EXPECT_FALSE(bits.ReadBit());
    bits.AlignToByte(true);  // byte 1 is odd: on to byte 2, which is in the data
    EXPECT_EQ(bits.Position(), 16);
    bits.AlignToByte(true);
    EXPECT_EQ(bits.Position(), 16);
    bits.Skip(1);
    bits.AlignToByte(true);  // byte 3 is odd but past the data
    EXPECT_EQ(bits.Position(), 24);
    EXPECT_TRUE(bits.AtEnd());
    EXPECT_EQ(bits.BitsLeft(), 0);
    EXPECT_EQ(bits.Peek(), 0u);
}

}  // namespace
}  // namespace vantrel
