/*
 * Checks TLZ77Decoder against data packed by the zlib oracle. Decode moves the caller's source and
 * dest pointers past what it consumed and produced, so the tests read progress from where the
 * pointers end. DecodeInit comes before decoding and DecodeEnd after it. The second constructor
 * argument makes each Decode call begin a new stream. The tests cover decoding in pieces, calls
 * after the stream's end, truncated input and a bad zlib header.
 */
#include "formats/decoders/lz77_decoder.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "support/oracles/zlib_oracle.h"

namespace vantrel {
namespace {

using Bytes = std::vector<uint8_t>;

using testing::DeflateZlib;

// Bytes of i*7/5 truncated to 8 bits give a slow ramp with repeats: i = 0..4 give 0, 1, 2, 4, 5.
// The data compresses, yet no single value is repeated throughout.
Bytes Counting(size_t size) {
    Bytes data(size);
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 7 / 5);
    return data;
}

TEST(LZ77Decoder, InflatesInPiecesAndDoesNothingAfterTheEnd) {
    const Bytes data = Counting(3000);
    const Bytes packed = DeflateZlib(data);
    TLZ77Decoder decoder(1, false);
    decoder.DecodeInit();
    // Ten spare bytes of 0xEE let the second call ask for 2010 bytes without going past the
    // buffer.
    Bytes out(data.size() + 10, 0xEE);
    const uint8_t* source = packed.data();
    uint8_t* dest = out.data();
    // Output is capped at 1000 bytes, so decoding stops with input left over.
    decoder.Decode(source, dest, static_cast<int32_t>(packed.size()), 1000);
    EXPECT_EQ(dest, out.data() + 1000);
    // Only the unconsumed input is passed. 2010 asks for more than the 2000 bytes left, so dest
    // stops at 3000 and the whole input is consumed.
    decoder.Decode(source, dest, static_cast<int32_t>(packed.data() + packed.size() - source), 2010);
    EXPECT_EQ(dest, out.data() + 3000);
    EXPECT_EQ(source, packed.data() + packed.size());
    const uint8_t* sourceAtEnd = source;
    // Past the end of the zlib stream, a call reads nothing and writes nothing.
    decoder.Decode(source, dest, 5, 10);
    EXPECT_EQ(source, sourceAtEnd);
    EXPECT_EQ(dest, out.data() + 3000);
    decoder.DecodeEnd();
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 3000), data);
}

TEST(LZ77Decoder, AutoResetStartsEachCallOnANewStream) {
    const Bytes packed = DeflateZlib(Counting(100));
    // With auto-reset on, each Decode restarts, so the same packed bytes decode in full on every
    // pass.
    TLZ77Decoder decoder(1, true);
    decoder.DecodeInit();
    for (int strip = 0; strip < 2; ++strip) {
        Bytes out(100);
        const uint8_t* source = packed.data();
        uint8_t* dest = out.data();
        decoder.Decode(source, dest, static_cast<int32_t>(packed.size()), 100);
        EXPECT_EQ(out, Counting(100));
    }
    decoder.DecodeEnd();
}

TEST(LZ77Decoder, CorruptDataRaisesAndTruncatedDataKeepsWhatItHas) {
    const Bytes data = Counting(2000);
    Bytes packed = DeflateZlib(data);
    Bytes out(data.size());
    TLZ77Decoder truncated(1, false);
    const uint8_t* source = packed.data();
    uint8_t* dest = out.data();
    truncated.DecodeInit();
    // Half the input ends inside the stream. The call returns without raising, and what it wrote
    // is a correct prefix of the data.
    truncated.Decode(source, dest, static_cast<int32_t>(packed.size() / 2), static_cast<int32_t>(out.size()));
    EXPECT_GT(dest, out.data());
    EXPECT_TRUE(std::equal(out.data(), dest, data.data()));

    packed[0] = 0x00;  // not a zlib header
    TLZ77Decoder corrupt(1, false);
    source = packed.data();
    dest = out.data();
    corrupt.DecodeInit();
    try {
        corrupt.Decode(source, dest, static_cast<int32_t>(packed.size()), static_cast<int32_t>(out.size()));
        ADD_FAILURE() << "no exception";
    } catch (const EGraphicCompression& error) {
        EXPECT_STREQ(error.what(), "LZ77 decompression error.");
    }
}

}  // namespace
}  // namespace vantrel
