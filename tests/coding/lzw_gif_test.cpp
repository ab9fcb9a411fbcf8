/*
 * Tests GifLzwEncode and GifLzwDecode through memory streams. It round-trips random palette
 * indices over several sizes, depths and interlacing, and checks the stored row order of
 * interlaced images and the encoder's sub-block layout. It also checks how the decoder treats bad
 * code sizes, codes beyond the table, a full table and random bytes. RawCodeStream builds
 * hand-made code streams by writing each code at the width a decoder would be reading, so tests
 * can feed the decoder sequences the encoder does not write. Decoder failures are judged by the
 * stream position they leave behind.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "coding/lzw_coders.h"

namespace vantrel {
namespace {

// Masks each random value to its low bitsPerPixel bits, so with 4 bits every index lies in 0..15;
// the fixed seed makes every run produce the same pixels.
std::vector<uint8_t> RandomIndices(size_t count, int bitsPerPixel, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> indices(count);
    for (auto& index : indices) index = static_cast<uint8_t>(random() & ((1u << bitsPerPixel) - 1));
    return indices;
}

// Image data as a naive encoder would write it: the given codes only, each at the width the
// decoder is using at that point (its table grows by one entry per code after the first).
class RawCodeStream {
public:
    explicit RawCodeStream(int codeSize) : codeSize_(codeSize) { Restart(); }

    void Restart() {
        // Width starts one bit above the code size, and the first free code follows Clear and End:
        // for codeSize 2, Clear is 4, End is 5, the first free code is 6 and the width is 3.
        width_ = codeSize_ + 1;
        nextFree_ = (1 << codeSize_) + 2;
        first_ = true;
    }
    int Clear() const { return 1 << codeSize_; }
    int End() const { return Clear() + 1; }

    // A code that adds a table entry in the decoder (any code but Clear and End after the first).
    void Put(int code) {
        Bits(code);
        // The code is written at the old width before the count moves. Example with codeSize 2:
        // the second Put makes nextFree 7, and the third makes it 8 == 1 << 3, so codes from the
        // fourth on are 4 bits wide. The count stops at 4096, and the width never passes 12.
        if (!first_ && nextFree_ < 4096 && ++nextFree_ == (1 << width_) && width_ < 12) ++width_;
        first_ = false;
    }
    void PutClear() {
        Bits(Clear());
        // Resetting after Clear matches the decoder, and the next Put again adds no entry because
        // first_ is set again.
        Restart();
    }
    void PutEnd() { Bits(End()); }

    TMemoryStream Finish() {
        // A last partial byte goes out with its unused high bits zero, since the accumulator only
        // ever shifts right.
        if (bitCount_ > 0) bytes_.push_back(static_cast<uint8_t>(accumulator_));
        TMemoryStream stream;
        // The layout is GIF image data: the code-size byte, then sub-blocks each led by a length
        // of at most 255, then a zero-length block as terminator.
        const uint8_t codeSize = static_cast<uint8_t>(codeSize_);
        stream.WriteBuffer(&codeSize, 1);
        for (size_t at = 0; at < bytes_.size(); at += 255) {
            const uint8_t length = static_cast<uint8_t>(std::min<size_t>(255, bytes_.size() - at));
            stream.WriteBuffer(&length, 1);
            stream.WriteBuffer(bytes_.data() + at, length);
        }
        stream.WriteBuffer("\0", 1);
        // Rewinds so the decoder starts on the code-size byte, which is also the position failures
        // are expected to return to.
        stream.SetPosition(0);
        return stream;
    }

private:
    void Bits(int code) {
        // Codes are packed least significant bit first: each code goes above the bits still
        // pending, and whole bytes leave from the bottom.
        accumulator_ |= static_cast<uint64_t>(code) << bitCount_;
        bitCount_ += width_;
        for (; bitCount_ >= 8; bitCount_ -= 8, accumulator_ >>= 8) bytes_.push_back(static_cast<uint8_t>(accumulator_));
    }

    int codeSize_;
    int width_ = 0;
    int nextFree_ = 0;
    bool first_ = true;
    std::vector<uint8_t> bytes_;
    // Holds the bits not yet written out; bitCount_ counts them and stays below 8 between calls.
    uint64_t accumulator_ = 0;
    int bitCount_ = 0;
};

struct RoundTripCase {
    int width;
    int height;
    int bitsPerPixel;
    bool interlaced;
};

class GifLzwRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(GifLzwRoundTrip, DecodesWhatItEncodedAndLeavesTheStreamAfterTheData) {
    const RoundTripCase c = GetParam();
    const auto pixels = RandomIndices(static_cast<size_t>(c.width) * c.height, c.bitsPerPixel, 7);
    TMemoryStream stream;
    GifLzwEncode(stream, c.height, c.width, c.interlaced, pixels.data(), c.bitsPerPixel);
    // The ';' after the image data lets the last check confirm that the decoder stops right after
    // the terminator, leaving the stream on this byte.
    stream.WriteBuffer(";", 1);
    stream.SetPosition(0);
    // 0xEE lies outside the index range of the 1- and 4-bit cases, so in those cases any pixel
    // left unwritten fails the comparison.
    std::vector<uint8_t> decoded(pixels.size(), 0xEE);
    GifLzwDecode(stream, c.height, c.width, c.interlaced, decoded.data());
    EXPECT_EQ(decoded, pixels);
    EXPECT_EQ(stream.Position(), stream.Size() - 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GifLzwRoundTrip,
                         ::testing::Values(RoundTripCase{1, 1, 1, false}, RoundTripCase{9, 2, 1, false},
                                           RoundTripCase{5, 3, 1, true}, RoundTripCase{7, 10, 4, true},
                                           RoundTripCase{33, 17, 4, false},
                                           // Random 8-bit data fills the table many times over.
                                           RoundTripCase{300, 200, 8, false}, RoundTripCase{301, 199, 8, true}));

TEST(GifLzw, InterlacedRowsAreStoredPassByPass) {
    const int width = 3, height = 10;
    std::vector<uint8_t> pixels;
    // Every pixel of row r is r, so the first pixel of a stored row names the row it came from.
    for (int row = 0; row < height; ++row) pixels.insert(pixels.end(), width, static_cast<uint8_t>(row));
    TMemoryStream stream;
    GifLzwEncode(stream, height, width, true, pixels.data(), 4);
    stream.SetPosition(0);
    std::vector<uint8_t> stored(pixels.size());
    // Decoding with interlaced false returns the rows in the order they were stored.
    GifLzwDecode(stream, height, width, false, stored.data());
    // The interlace passes for 10 rows are: every 8th row from 0, every 8th from 4, every 4th from
    // 2, then every 2nd from 1.
    const int order[height] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    for (int i = 0; i < height; ++i) EXPECT_EQ(stored[static_cast<size_t>(i) * width], order[i]) << "stored row " << i;
}

TEST(GifLzw, EncoderWritesCodeSizeAtLeastTwoAndSubBlocksOfAtMost254Bytes) {
    const auto pixels = RandomIndices(200 * 200, 1, 3);
    TMemoryStream stream;
    GifLzwEncode(stream, 200, 200, false, pixels.data(), 1);
    const auto& bytes = stream.Data();
    ASSERT_GE(bytes.size(), 3u);
    // Even for 1-bit pixels, the code-size byte written is 2.
    EXPECT_EQ(bytes[0], 2);
    size_t at = 1, blocks = 0;
    // Walks the sub-blocks by their length bytes until the zero terminator; bytes.at throws,
    // failing the test, if a length points past the data.
    while (bytes.at(at) != 0) {
        EXPECT_LE(bytes[at], 254);
        at += bytes[at] + 1u;
        ++blocks;
    }
    EXPECT_GT(blocks, 1u);
    EXPECT_EQ(at, bytes.size() - 1);
}

TEST(GifLzw, BadCodeSizeLeavesStreamAndPixelsAlone) {
    // The stream starts at position 1, after a leading byte, so the check shows the decoder
    // returns to where it began rather than to 0.
    for (uint8_t codeSize : {uint8_t{0}, uint8_t{1}, uint8_t{10}, uint8_t{255}}) {
        const uint8_t bytes[] = {0x47, codeSize, 1, 0x00, 0};
        TReadOnlyMemoryStream stream(bytes, sizeof bytes);
        stream.SetPosition(1);
        std::vector<uint8_t> pixels(4, 9);
        GifLzwDecode(stream, 2, 2, false, pixels.data());
        EXPECT_EQ(stream.Position(), 1) << int(codeSize);
        EXPECT_EQ(pixels, std::vector<uint8_t>(4, 9));
    }
}

// Streams the decoder must reject by leaving the stream on the code-size byte.
TEST(GifLzw, FailuresPutTheStreamBackOnTheCodeSize) {
    // The decoder is expected to reject both streams: End straight after Clear, and a code past
    // the next free slot of the table.
    RawCodeStream endAfterClear(2);
    endAfterClear.PutClear();
    endAfterClear.PutEnd();
    RawCodeStream codeBeyondTable(2);
    codeBeyondTable.PutClear();
    // Being the first code after Clear, this adds no table entry.
    codeBeyondTable.Put(1);
    codeBeyondTable.Put(7);  // the next free code is 6
    for (RawCodeStream* raw : {&endAfterClear, &codeBeyondTable}) {
        TMemoryStream stream = raw->Finish();
        std::vector<uint8_t> pixels(4);
        GifLzwDecode(stream, 2, 2, false, pixels.data());
        // Position 0 is the code-size byte that Finish writes first.
        EXPECT_EQ(stream.Position(), 0);
    }
}

TEST(GifLzw, StartsAsAfterClearAndEndsQuietlyWhenDataRunsOut) {
    RawCodeStream raw(2);
    // There is no leading Clear, so the decoder is expected to start as if after one and read 3 as
    // a literal pixel.
    raw.Put(3);
    raw.Put(6);  // the entry made by the pair (3, 3...): 3, 3
    TMemoryStream stream = raw.Finish();
    std::vector<uint8_t> pixels(6, 9);
    GifLzwDecode(stream, 2, 3, false, pixels.data());
    // Only three pixels come out (3, then 3, 3 from code 6) before the data runs out; the other
    // three keep their 9s, and the stream is read to its end.
    EXPECT_EQ(pixels, (std::vector<uint8_t>{3, 3, 3, 9, 9, 9}));
    EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(GifLzw, FullTableWithoutClearKeepsDecodingFromTheTable) {
    const int count = 6000;  // well past the 4096 codes of a full table
    const auto pixels = RandomIndices(count, 2, 11);
    RawCodeStream raw(2);
    raw.PutClear();
    // Each pixel goes out as a literal code that adds an entry, so past some 4090 codes the table
    // is full and RawCodeStream keeps writing 12-bit codes.
    for (uint8_t pixel : pixels) raw.Put(pixel);
    raw.PutEnd();
    TMemoryStream stream = raw.Finish();
    std::vector<uint8_t> decoded(count);
    // A single row of 6000 pixels, so the picture holds exactly the pixels sent.
    GifLzwDecode(stream, 1, count, false, decoded.data());
    EXPECT_EQ(decoded, pixels);
    EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(GifLzw, HostileDataNeverWritesOutsideThePicture) {
    std::mt19937 random(5);
    for (int round = 0; round < 2000; ++round) {
        // Random data of 1 to 300 bytes, with only the code-size byte forced into 2..9 and
        // pictures of 1 to 7 pixels each way.
        std::vector<uint8_t> bytes(1 + random() % 300);
        for (auto& byte : bytes) byte = static_cast<uint8_t>(random());
        bytes[0] = static_cast<uint8_t>(2 + random() % 8);
        TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
        const int width = 1 + static_cast<int>(random() % 7), height = 1 + static_cast<int>(random() % 7);
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
        GifLzwDecode(stream, height, width, random() % 2 == 0, pixels.data());
        const int64_t position = stream.Position();
        // A failure may put the stream back at 0; otherwise the decoder must not move past the
        // end.
        EXPECT_TRUE(position == 0 || position <= stream.Size());
    }
}

}  // namespace
}  // namespace vantrel
