/*
 * Checks the run-length decoders on hand-built packets: each test passes bytes through DecodeWith
 * and compares the output buffer, and for some formats how far the source moved. Output buffers
 * start as 0xEE, so any byte a decoder leaves unwritten shows in the expected vectors. One test
 * also encodes Targa packets and decodes them back.
 */
#include "formats/decoders/run_length_decoders.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel {
namespace {

using Bytes = std::vector<uint8_t>;

// Decodes packed into a buffer of outSize bytes (filled with 0xEE) and answers the buffer and
// how far source and dest moved.
struct Decoded {
    Bytes out;
    size_t consumed;
    size_t written;
};

// Decode advances source and dest in place; the distance each moved from its start gives consumed
// and written.
Decoded DecodeWith(TDecoder& decoder, const Bytes& packed, size_t outSize, int32_t unpackedSize) {
    Decoded result{Bytes(outSize, 0xEE), 0, 0};
    const uint8_t* source = packed.data();
    uint8_t* dest = result.out.data();
    decoder.Decode(source, dest, static_cast<int32_t>(packed.size()), unpackedSize);
    result.consumed = static_cast<size_t>(source - packed.data());
    result.written = static_cast<size_t>(dest - result.out.data());
    // A decoder that reports it does not move dest must leave it at the buffer's start.
    if (!decoder.MovesDestPastOutput()) {
        EXPECT_EQ(result.written, 0u) << "dest never moves";
    }
    return result;
}

// Uses the buffer size as the unpacked size.
Decoded DecodeWith(TDecoder& decoder, const Bytes& packed, size_t outSize) {
    return DecodeWith(decoder, packed, outSize, static_cast<int32_t>(outSize));
}

TEST(TargaRLEDecoder, DecodesPacketsAndLeavesSourceAfterTheLastOne) {
    TTargaRLEDecoder decoder(24);
    const Bytes packed = {0x81, 1, 2, 3, 0x00, 4, 5, 6, 0x80, 9, 9, 9};
    // For Targa the unpacked size counts pixels: 3 pixels of 3 bytes fill the 9-byte row.
    const Decoded row = DecodeWith(decoder, packed, 9, 3);
    EXPECT_EQ(row.out, (Bytes{1, 2, 3, 1, 2, 3, 4, 5, 6}));
    // 0x81 repeats one pixel twice (4 bytes) and 0x00 copies one pixel (4 bytes), so 8 bytes are
    // consumed and the 0x80 packet is left.
    EXPECT_EQ(row.consumed, 8u) << "the next row starts at the next packet";
    // A run passing the row is cut; a packet cut by the end of the data writes what it has.
    EXPECT_EQ(DecodeWith(decoder, {0x83, 7, 7, 7}, 7, 2).out, (Bytes{7, 7, 7, 7, 7, 7, 0xEE}));
    EXPECT_EQ(DecodeWith(decoder, {0x02, 1, 2, 3, 4}, 9, 3).out, (Bytes{1, 2, 3, 4, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    TTargaRLEDecoder unknownDepth(12);
    // With a depth of 12 the decoder takes nothing from the source.
    EXPECT_EQ(DecodeWith(unknownDepth, packed, 3, 3).consumed, 0u);
}

TEST(TargaRLEDecoder, EncodesRawAndRepeatPackets) {
    TTargaRLEDecoder encoder(24);
    auto encode = [&](const Bytes& pixels) {
        // Room for every pixel byte, one header per 128 pixels and one more.
        Bytes dest(pixels.size() + pixels.size() / 3 / 128 + 1);
        uint32_t stored = 0;
        encoder.Encode(pixels.data(), dest.data(), static_cast<uint32_t>(pixels.size() / 3), stored);
        dest.resize(stored);
        return dest;
    };
    EXPECT_EQ(encode({1, 1, 1, 2, 2, 2, 2, 2, 2}), (Bytes{0x00, 1, 1, 1, 0x81, 2, 2, 2}));
    Bytes eight;
    for (int i = 0; i < 8; ++i) eight.insert(eight.end(), {5, 6, 7});
    EXPECT_EQ(encode(eight), (Bytes{0x87, 5, 6, 7}));
    Bytes many;
    for (int i = 0; i < 130; ++i) many.insert(many.end(), {5, 6, 7});
    // 130 equal pixels split into a full 128-pixel repeat (0xFF) and a 2-pixel repeat (0x81).
    EXPECT_EQ(encode(many), (Bytes{0xFF, 5, 6, 7, 0x81, 5, 6, 7}));
    // What the encoder writes, the decoder reads back.
    Bytes mixed = {1, 2, 3, 4, 5, 6, 4, 5, 6, 9, 9, 9};
    const Bytes packets = encode(mixed);
    // Decoding with an unpacked size of 4 pixels gives the 12 bytes back unchanged.
    EXPECT_EQ(DecodeWith(encoder, packets, mixed.size(), 4).out, mixed);
}

TEST(PackbitsRLEDecoder, CopiesRepeatsAndSkipsTheNoOpHeader) {
    TPackbitsRLEDecoder decoder;
    // 0x80 is skipped, 0x02 copies three literal bytes and 0xFE repeats the next byte three times.
    const Decoded whole = DecodeWith(decoder, {0x80, 0x02, 1, 2, 3, 0xFE, 7}, 6);
    EXPECT_EQ(whole.out, (Bytes{1, 2, 3, 7, 7, 7}));
    EXPECT_EQ(whole.written, 6u);
    // Literal runs are cut by either end; dest tells how far the output came.
    const Decoded dataEnded = DecodeWith(decoder, {0x05, 1, 2}, 4);
    EXPECT_EQ(dataEnded.out, (Bytes{1, 2, 0xEE, 0xEE}));
    EXPECT_EQ(dataEnded.written, 2u);
    // 0x81 asks for 128 repeats; the unpacked size of 3 stops it before the buffer's fourth byte.
    EXPECT_EQ(DecodeWith(decoder, {0x81, 9}, 4, 3).out, (Bytes{9, 9, 9, 0xEE}));
}

TEST(PCXRLEDecoder, RepeatsRunsAndStopsAtTheEndOfTheData) {
    TPCXRLEDecoder decoder;
    // 0xC3 repeats the next byte 3 times; 0x05 has its top two bits clear and is copied as it is.
    EXPECT_EQ(DecodeWith(decoder, {0xC3, 0x07, 0x05}, 5).out, (Bytes{7, 7, 7, 5, 0xEE}));
    // A count of 0 in 0xC0 writes nothing but still consumes its value byte.
    EXPECT_EQ(DecodeWith(decoder, {0xC0, 0x01, 0xC2, 0x08}, 3).out, (Bytes{8, 8, 0xEE}));
    EXPECT_EQ(DecodeWith(decoder, {0xFF, 0x01}, 4).out, (Bytes{1, 1, 1, 1}));
}

TEST(SGIRLEDecoder, DecodesEightAndSixteenBitRuns) {
    TSGIRLEDecoder bytes(8);
    // 0x82 copies two bytes, 0x03 repeats 9 three times, and the 0x00 header ends the row before
    // 0x85 is read.
    EXPECT_EQ(DecodeWith(bytes, {0x82, 1, 2, 0x03, 9, 0x00, 0x85, 4}, 6).out, (Bytes{1, 2, 9, 9, 9, 0xEE}));
    TSGIRLEDecoder words(16);
    // A literal of three words copies six bytes; the next header follows them.
    const Bytes packed = {0x00, 0x83, 1, 2, 3, 4, 5, 6, 0x00, 0x02, 0xAB, 0xCD, 0x00, 0x00};
    // With 16-bit samples the headers are two bytes as well: 0x0083, 0x0002, then 0x0000 to end.
    EXPECT_EQ(DecodeWith(words, packed, 12).out, (Bytes{1, 2, 3, 4, 5, 6, 0xAB, 0xCD, 0xAB, 0xCD, 0xEE, 0xEE}));
    EXPECT_EQ(DecodeWith(bytes, {0x7F, 3}, 4).out, (Bytes{3, 3, 3, 3})) << "a run is cut at the output size";
}

TEST(CUTRLEDecoder, SkipsTheLineLengthAndStopsAfterTheEndMarker) {
    TCUTRLEDecoder decoder;
    // The first two bytes, 9 and 0, are skipped as the line length before 0x02 copies two bytes
    // and 0x83 repeats 5 three times.
    const Decoded row = DecodeWith(decoder, {9, 0, 0x02, 1, 2, 0x83, 5, 0x00, 0x42}, 6);
    EXPECT_EQ(row.out, (Bytes{1, 2, 5, 5, 5, 0xEE}));
    // Consumption stops just after the 0x00 end marker, leaving the last byte.
    EXPECT_EQ(row.consumed, 8u);
    EXPECT_EQ(DecodeWith(decoder, {9, 0, 0xFF, 5}, 3).out, (Bytes{5, 5, 5}));
    EXPECT_EQ(DecodeWith(decoder, {9, 0, 0x05, 1}, 3).consumed, 4u) << "the data ends inside a run";
}

TEST(PSPRLEDecoder, CopiesBelow128AndRepeatsAbove) {
    TPSPRLEDecoder decoder;
    // 0x83 minus 128 gives a repeat of 3.
    EXPECT_EQ(DecodeWith(decoder, {0x02, 1, 2, 0x83, 6}, 6).out, (Bytes{1, 2, 6, 6, 6, 0xEE}));
    EXPECT_EQ(DecodeWith(decoder, {0xFF, 6}, 4).out, (Bytes{6, 6, 6, 6}));
}

TEST(RLADecoder, CopiesNegativeAndRepeatsPositiveCounts) {
    TRLADecoder decoder;
    // 0xFE as a signed byte is -2, a copy of two bytes; 0x02 repeats the next byte count + 1 = 3
    // times.
    EXPECT_EQ(DecodeWith(decoder, {0xFE, 1, 2, 0x02, 6}, 6).out, (Bytes{1, 2, 6, 6, 6, 0xEE}));
    EXPECT_EQ(DecodeWith(decoder, {0x80, 1, 2}, 4).out, (Bytes{1, 2, 0xEE, 0xEE}));
}

}  // namespace
}  // namespace vantrel
