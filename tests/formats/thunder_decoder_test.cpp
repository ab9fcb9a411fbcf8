#include "formats/decoders/thunder_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "decoder_test_support.h"

namespace vantrel {
namespace {

using testing::Bytes;

Bytes Decode(uint32_t width, const Bytes& packed, size_t outSize) {
    TThunderDecoder decoder(width);
    return testing::DecodeToBuffer(decoder, packed, outSize);
}

TEST(ThunderDecoder, DecodesRunsDeltasAndRawPixels) {
    // Raw 5 twice, then a run of 3 at an even position: the last run pixel leaves the low nibble
    // to the next pixel.
    EXPECT_EQ(Decode(3, {0xC5, 0xC5, 0x03}, 3), (Bytes{0x55, 0x55, 0x50}));
    EXPECT_EQ(Decode(3, {0xC5, 0xC5, 0x03, 0xC9}, 3), (Bytes{0x55, 0x55, 0x59}));
    // At an odd position the run first completes the pending byte.
    EXPECT_EQ(Decode(2, {0xC5, 0x03}, 2), (Bytes{0x55, 0x55}));
    // 2-bit deltas 0, (skip), -1 from 5; 3-bit deltas +3 and -2.
    EXPECT_EQ(Decode(3, {0xC5, 0x4B, 0x9E}, 3), (Bytes{0x55, 0x47, 0x50}));
}

TEST(ThunderDecoder, StartsEachRowAfresh) {
    // Row 1: raw 7 and a run of 5, cut at the row's 4 pixels; row 2 begins with its own codes.
    EXPECT_EQ(Decode(2, {0xC7, 0x05, 0xC1, 0x01}, 4), (Bytes{0x77, 0x77, 0x11, 0xEE}));
    EXPECT_EQ(Decode(0, {0xC7}, 2), (Bytes{0xEE, 0xEE}));
}

}  // namespace
}  // namespace vantrel
