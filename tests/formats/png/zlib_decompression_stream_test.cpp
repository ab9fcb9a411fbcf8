/*
 * Tests the zlib streams: an empty compression stream still produces a valid stream, and the
 * decompression stream reads, seeks forward by decompressing, restarts from zero and raises its
 * own error on moves back, moves from the end and writes. Input is built with png_test::Deflated.
 */
#include <gtest/gtest.h>

#include "coding/zlib_stream.h"
#include "formats/png/png_file_builder.h"

namespace vantrel {
namespace {

std::vector<uint8_t> Text(size_t count) {
    std::vector<uint8_t> text(count);
    // Repeats the 13-character phrase, so the data compresses well yet each offset is checkable.
    for (size_t i = 0; i < count; ++i) text[i] = static_cast<uint8_t>("vantrel zlib "[i % 13]);
    return text;
}

TEST(ZlibStreams, EmptyCompressionStreamInflatesToNothing) {
    TMemoryStream packed;
    { TCompressionStream compressor(TCompressionLevel::clDefault, packed); }
    ASSERT_GT(packed.Size(), 0);
    EXPECT_EQ(testing::InflateZlib(packed.Memory(), static_cast<size_t>(packed.Size())), std::vector<uint8_t>{});
}

TEST(ZlibStreams, DecompressionReadsSeeksForwardAndRestarts) {
    const std::vector<uint8_t> text = Text(200000);
    const std::vector<uint8_t> packed = png_test::Deflated(text);
    TReadOnlyMemoryStream source(packed.data(), static_cast<int64_t>(packed.size()));
    TZDecompressionStream stream(source);
    std::vector<uint8_t> head(100);
    EXPECT_EQ(stream.Read(head.data(), 100), 100);
    // Seeking forward decodes and drops bytes; the new position is 100 + 70000 = 70100.
    EXPECT_EQ(stream.Seek(70000, SeekOrigin::Current), 70100);
    EXPECT_EQ(stream.Read(head.data(), 100), 100);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), text.begin() + 70100));
    // Seeking to the start restarts decompression, which is allowed where other backward moves are
    // not.
    EXPECT_EQ(stream.Seek(0, SeekOrigin::Beginning), 0);
    std::vector<uint8_t> all(300000);
    EXPECT_EQ(stream.Read(all.data(), 300000), 200000);  // past the end: fewer bytes, no error
    all.resize(200000);
    EXPECT_EQ(all, text);
}

TEST(ZlibStreams, DecompressionRefusesWhatItCannotDo) {
    const std::vector<uint8_t> packed = png_test::Deflated(Text(1000));
    TReadOnlyMemoryStream source(packed.data(), static_cast<int64_t>(packed.size()));
    TZDecompressionStream stream(source);
    // Moving forward to 500 succeeds and sets up the backward move below.
    stream.Seek(500, SeekOrigin::Beginning);
    try {
        stream.Seek(100, SeekOrigin::Beginning);
        ADD_FAILURE() << "moved back";
    } catch (const EZDecompressionError& error) {
        EXPECT_STREQ(error.what(), "Invalid ZStream operation!");
    }
    EXPECT_THROW(stream.Seek(-1, SeekOrigin::Current), EZDecompressionError);
    EXPECT_THROW(stream.Seek(0, SeekOrigin::End), EZDecompressionError);
    EXPECT_THROW(stream.Write("x", 1), EZDecompressionError);
    // 500 + 5000 runs past the 1000 bytes of text, which fails as a read error rather than an
    // invalid operation.
    EXPECT_THROW(stream.Seek(5000, SeekOrigin::Current), EReadError);
}

TEST(ZlibStreams, EmptySourceReadsNothing) {
    TMemoryStream empty;
    TZDecompressionStream stream(empty);
    uint8_t buffer[16];
    // An empty source reads as zero bytes rather than raising.
    EXPECT_EQ(stream.Read(buffer, 16), 0);
}

}  // namespace
}  // namespace vantrel
