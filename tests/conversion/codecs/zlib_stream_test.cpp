/*
 * Checks TCompressionStream, the writing zlib wrapper. It covers how its levels map to zlib's,
 * that its output inflates back at every level, and that an unused stream still finishes into a
 * complete empty stream. It also covers progress callbacks per output buffer, the seek and read
 * rules, writing at its own position in the destination, and raising when the destination fails.
 * Compress writes and finishes in one go, then returns the destination's bytes.
 */
#include "coding/zlib_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "conversion/codecs/codec_test_support.h"

namespace vantrel {
namespace {

using testing::InflateZlib;
using testing::NoiseBytes;

std::vector<uint8_t> Compress(const std::vector<uint8_t>& data, TCompressionLevel level) {
    TMemoryStream out;
    TCompressionStream z(level, out);
    z.Write(data.data(), static_cast<int64_t>(data.size()));
    // Finish completes the zlib stream in the destination before its bytes are taken.
    z.Finish();
    return out.Data();
}

TEST(ZlibStream, LevelsMapToZlibLevels) {
    EXPECT_EQ(ZlibLevelOf(TCompressionLevel::clNone), 0);
    EXPECT_EQ(ZlibLevelOf(TCompressionLevel::clFastest), 1);
    EXPECT_EQ(ZlibLevelOf(TCompressionLevel::clDefault), Z_DEFAULT_COMPRESSION);
    EXPECT_EQ(ZlibLevelOf(TCompressionLevel::clMax), 9);
}

TEST(ZlibStream, EveryLevelRoundTripsThroughInflate) {
    std::vector<uint8_t> data = NoiseBytes(70000);
    // Noise followed by a long run, so each level meets both incompressible and highly repetitive
    // input.
    data.insert(data.end(), 90000, 'a');
    for (auto level : {TCompressionLevel::clNone, TCompressionLevel::clFastest, TCompressionLevel::clDefault,
                       TCompressionLevel::clMax}) {
        const auto packed = Compress(data, level);
        EXPECT_EQ(InflateZlib(packed.data(), packed.size()), data) << static_cast<int>(level);
    }
}

TEST(ZlibStream, NothingWrittenGivesCompleteEmptyStream) {
    TMemoryStream out;
    { TCompressionStream z(TCompressionLevel::clDefault, out); }  // the destructor finishes
    const auto inflated = InflateZlib(out.Memory(), static_cast<size_t>(out.Size()));
    ASSERT_TRUE(inflated.has_value());
    EXPECT_TRUE(inflated->empty());
}

TEST(ZlibStream, ReportsProgressAfterEveryFullBuffer) {
    const auto data = NoiseBytes(5 * TCustomZlibStream::kBufferSize);
    TMemoryStream out;
    TCompressionStream z(TCompressionLevel::clNone, out);
    int calls = 0;
    z.OnProgress = [&](TCustomZlibStream& sender) {
        EXPECT_EQ(&sender, &z);
        ++calls;
        // Output reaches the destination a full buffer at a time, so after the n-th callback it
        // holds exactly n buffers.
        EXPECT_EQ(out.Size(), int64_t{calls} * TCustomZlibStream::kBufferSize);
    };
    z.Write(data.data(), static_cast<int64_t>(data.size()));
    // At clNone the five buffers of noise do not shrink, so at least four full buffers are flushed
    // before Finish.
    EXPECT_GE(calls, 4);
    z.Finish();
    EXPECT_EQ(InflateZlib(out.Memory(), static_cast<size_t>(out.Size())), data);
}

TEST(ZlibStream, SeekAnswersBytesTakenInAndRefusesEverythingElse) {
    TMemoryStream out;
    TCompressionStream z(TCompressionLevel::clDefault, out);
    const auto data = NoiseBytes(1000);
    z.Write(data.data(), 1000);
    // Seeking zero from the current position reports the uncompressed bytes taken in, here 1000;
    // any real move raises.
    EXPECT_EQ(z.Seek(0, SeekOrigin::Current), 1000);
    EXPECT_THROW(z.Seek(1, SeekOrigin::Current), ECompressionError);
    EXPECT_THROW(z.Seek(0, SeekOrigin::Beginning), ECompressionError);
    uint8_t byte;
    try {
        z.Read(&byte, 1);
        FAIL() << "read must raise";
    } catch (const ECompressionError& e) {
        EXPECT_STREQ(e.what(), "Invalid ZStream operation!");
    }
}

TEST(ZlibStream, WritesAtItsOwnPositionWhenTheDestinationWasMoved) {
    TMemoryStream out;
    out.WriteBuffer("head", 4);
    TCompressionStream z(TCompressionLevel::clDefault, out);
    const auto data = NoiseBytes(3000);
    z.Write(data.data(), 1500);
    // Moving the destination's position must not make the stream overwrite "head"; later output
    // still lands after the earlier output.
    out.SetPosition(0);
    z.Write(data.data() + 1500, 1500);
    z.Finish();
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(out.Memory()), 4), "head");
    EXPECT_EQ(InflateZlib(out.Memory() + 4, static_cast<size_t>(out.Size() - 4)), data);
}

TEST(ZlibStream, FailedDestinationWriteRaises) {
    testing::TLimitedStream out(100);
    TCompressionStream z(TCompressionLevel::clNone, out);
    const auto data = NoiseBytes(1000);
    z.Write(data.data(), 1000);
    // The 1000 bytes are expected to stay buffered through Write, so the limited destination
    // fails, and raises, only in Finish.
    EXPECT_THROW(z.Finish(), EWriteError);
}

}  // namespace
}  // namespace vantrel
