/*
 * Checks that CompressStreamBlock replaces a stream's contents with a 4-byte length followed by a
 * zlib stream, and leaves the position at the end. It covers empty, one-byte and 200000
 * incompressible bytes at three levels.
 */
#include "conversion/codecs/block_packer.h"

#include <gtest/gtest.h>

#include "conversion/codecs/codec_test_support.h"

namespace vantrel {
namespace {

int32_t StoredLength(const TMemoryStream& block) {
    const uint8_t* p = block.Memory();
    // Reads the first four bytes little-endian. The top byte is widened to uint32_t before the
    // shift by 24 so it never shifts into an int's sign bit.
    return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24);
}

TEST(BlockPacker, BlockHoldsLengthThenZlibStreamOfTheContents) {
    const std::vector<std::vector<uint8_t>> contents = {{}, {42}, testing::NoiseBytes(200000)};
    for (const auto& original : contents) {
        for (auto level : {TCompressionLevel::clNone, TCompressionLevel::clDefault, TCompressionLevel::clMax}) {
            TMemoryStream stream;
            stream.WriteBuffer(original.data(), static_cast<int64_t>(original.size()));
            stream.SetPosition(0);
            CompressStreamBlock(stream, level);
            EXPECT_EQ(stream.Position(), stream.Size());
            // Even empty contents give the 4-byte prefix plus at least a zlib header and its
            // Adler-32 trailer.
            ASSERT_GE(stream.Size(), 4 + 8);
            EXPECT_EQ(StoredLength(stream), static_cast<int32_t>(original.size()));
            EXPECT_EQ(testing::InflateZlib(stream.Memory() + 4, static_cast<size_t>(stream.Size() - 4)), original)
                << original.size() << " bytes at level " << static_cast<int>(level);
        }
    }
}

}  // namespace
}  // namespace vantrel
