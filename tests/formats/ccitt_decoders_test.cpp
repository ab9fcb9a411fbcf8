#include "formats/decoders/ccitt_decoders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoder_test_support.h"

namespace vantrel {
namespace {

using testing::Bytes;

// Bytes from a string of '0' and '1', the last byte filled with zeros.
Bytes BitString(const std::string& bits) {
    Bytes bytes((bits.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits.size(); ++i) {
        if (bits[i] == '1') bytes[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
    }
    return bytes;
}

Bytes Decode(TDecoder& decoder, const Bytes& packed, size_t outSize) {
    return testing::DecodeToBuffer(decoder, packed, outSize);
}

const std::string kEol = "000000000001";

TEST(CCITTMHDecoder, DecodesRowsOfRuns) {
    struct Case {
        uint32_t width;
        std::string bits;
        Bytes row;
    };
    const Case cases[] = {
        {8, "0111" "10" "1000", {0x38}},
        {8, "00110101" "10" "1100", {0xE0}},                   // starts black: a white run of 0 first
        {16, "10011" "011" "1011", {0x00, 0xF0}},               // white 8, black 4, white 4
        {8, "0111" "0000110111" "00110101" "10" "1000", {0x38}},  // runs of 0 only switch colour
    };
    for (const Case& c : cases) {
        TCCITTMHDecoder decoder(0, false, false, c.width);
        EXPECT_EQ(Decode(decoder, BitString(c.bits), c.row.size()), c.row) << c.bits;
    }
}

TEST(CCITTMHDecoder, SumsExtendedMakeUpCodes) {
    TCCITTMHDecoder decoder(0, false, false, 1800);
    // White 1792 (shared make-up code and terminating 0), then black 8.
    const Bytes out = Decode(decoder, BitString("00000001000" "00110101" "000101"), 225);
    EXPECT_EQ(out[223], 0x00);
    EXPECT_EQ(out[224], 0xFF);
}

TEST(CCITTMHDecoder, StartsEachRowOnAByteOrWordBoundary) {
    // Two rows of width 8, white 2 black 3 white 3; the first row's byte is padded.
    const std::string row = "0111" "10" "1000";
    const Bytes padded = BitString(row + "000000" + row);
    TCCITTMHDecoder bytes(0, false, false, 8);
    EXPECT_EQ(Decode(bytes, padded, 2), (Bytes{0x38, 0x38}));
    // A row of one byte (white 8) is followed by a pad byte to reach the next word.
    const Bytes wordPadded = BitString("10011000" "00000000" + row);
    TCCITTMHDecoder words(0, false, true, 8);
    EXPECT_EQ(Decode(words, wordPadded, 2), (Bytes{0x00, 0x38}));
}

TEST(CCITTMHDecoder, ReadsReversedBitOrder) {
    Bytes packed = BitString("0111" "10" "1000");
    for (uint8_t& byte : packed) {
        uint8_t reversed = 0;
        for (int bit = 0; bit < 8; ++bit) reversed |= static_cast<uint8_t>(((byte >> bit) & 1) << (7 - bit));
        byte = reversed;
    }
    TCCITTMHDecoder decoder(0, true, false, 8);
    EXPECT_EQ(Decode(decoder, packed, 1), (Bytes{0x38}));
    EXPECT_EQ(packed[0], 0x5E) << "the caller's data is not changed";
}

TEST(CCITTFax3Decoder, DecodesRowsAfterEolCodesAndAddsNoneForTheEnd) {
    TCCITTFax3Decoder decoder(0, false, false, 8);
    std::string bits = "0000" + kEol + "0111" "10" "1000" + kEol + "00110101" "10" "1100";
    for (int i = 0; i < 6; ++i) bits += kEol;
    EXPECT_EQ(Decode(decoder, BitString(bits), 3), (Bytes{0x38, 0xE0, 0x00}));
}

TEST(CCITTFax3Decoder, ARowEndedEarlyStaysWhiteAndTheNextKeepsItsPlace) {
    TCCITTFax3Decoder decoder(0, false, false, 16);
    // Row 1: black 8 only, then an EOL read as a run; row 2: white 8, black 8.
    const std::string bits = kEol + "00110101" "000101" + kEol + "10011" "000101";
    EXPECT_EQ(Decode(decoder, BitString(bits), 4), (Bytes{0xFF, 0x00, 0x00, 0xFF}));
}

TEST(CCITTFax3Decoder, StopsAtTheEndOfTheTarget) {
    TCCITTFax3Decoder decoder(0, false, false, 8);
    std::string bits;
    for (int i = 0; i < 4; ++i) bits += kEol + "00110101" "0000100" "10";  // black 10 passes the row
    EXPECT_EQ(Decode(decoder, BitString(bits), 2), (Bytes{0xFF, 0xFF}));
}

// A make-up code's pixels stay when a code that is no run follows it (they once came out one or
// two pixels short, the code's marker value added to the run).
TEST(CCITTDecoders, KeepAMakeUpCodesPixelsBeforeACodeThatIsNoRun) {
    const std::string blackMakeUp = "00110101" "0000001111";  // white 0, black 64
    TCCITTFax3Decoder group3(0, false, false, 72);
    TCCITTMHDecoder huffman(0, false, false, 72);
    const struct {
        TDecoder& decoder;
        std::string bits;
    } cases[] = {
        {group3, kEol + blackMakeUp + "000000001"},  // eight zeros and a one: no code
        {huffman, blackMakeUp + kEol},
    };
    for (const auto& c : cases) {
        Bytes expected(8, 0xFF);
        expected.push_back(0x00);
        EXPECT_EQ(Decode(c.decoder, BitString(c.bits), 9), expected) << c.bits;
    }
}

}  // namespace
}  // namespace vantrel
