/*
 * Loads hand-written byte streams through the raw pixel reader into a bitmap the fixture has
 * already sized and formatted. It checks how the header size, row alignment, channel order and
 * planar layout place the bytes. Parameters set on the shared reader carry over to later loads
 * within a test.
 */
#include "imaging/io/formats/ie_raw_pixels.h"

#include <gtest/gtest.h>

#include "imaging/io/formats/format_oracle.h"
#include "imaging/io/io_params_vals.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

class RawPixelsTest : public ::testing::Test {
protected:
    void Load(int width, int height, TIEPixelFormat format, const Bytes& data) {
        io_.IEBitmap()->Allocate(width, height, format);
        // Zeroing first makes any pixel the stream leaves unwritten read as black.
        io_.IEBitmap()->Fill(0);
        TReadOnlyMemoryStream stream(data.data(), static_cast<int64_t>(data.size()));
        io_.LoadRawPixelsFromStream(stream);
        ASSERT_FALSE(io_.Aborting);
    }
    TIOParamsVals& Params() { return io_.Params(); }
    TBGRPixel Pixel(int x, int y) { return io_.IEBitmap()->GetPixel24(x, y); }

    TZozozUdIO io_;
};

TEST_F(RawPixelsTest, InterleavedRowsWithAlignmentAndChannelOrder) {
    Params().RawRowAlign = 32;
    Params().RawHeaderSize = 2;
    // Two header bytes are skipped. A 9-byte row padded to a 32-bit boundary takes 12 bytes, so
    // row 1 starts at offset 14 and holds only one pixel.
    Load(3, 2, ie24RGB, {99, 99, 10, 20, 30, 1, 2, 3, 4, 5, 6, 0, 0, 0, 40, 50, 60});
    EXPECT_EQ(Pixel(0, 0), (TBGRPixel{30, 20, 10})) << "red first";
    EXPECT_EQ(Pixel(2, 0), (TBGRPixel{6, 5, 4}));
    EXPECT_EQ(Pixel(0, 1), (TBGRPixel{60, 50, 40})) << "rows of 12 bytes";
    EXPECT_EQ(Pixel(1, 1), (TBGRPixel{0, 0, 0})) << "missing data reads as zeros";

    Params().RawRowAlign = 8;
    Params().RawHeaderSize = 0;
    Params().RawChannelsBGR = true;
    Load(1, 1, ie24RGB, {10, 20, 30});
    EXPECT_EQ(Pixel(0, 0), (TBGRPixel{10, 20, 30}));
}

TEST_F(RawPixelsTest, PlanesFillTheirChannels) {
    Params().RawPlanar = true;
    // Each channel is a plane of width x height samples: reds 1, 2, then greens 3, 4, then blues
    // 5, 6.
    Load(2, 1, ie24RGB, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Pixel(0, 0), (TBGRPixel{5, 3, 1}));
    EXPECT_EQ(Pixel(1, 0), (TBGRPixel{6, 4, 2}));

    // RawPlanar is still set here, and 16-bit samples are read low byte first.
    Load(1, 1, ieRGB48, {0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A});
    EXPECT_EQ(io_.IEBitmap()->GetPixel48(0, 0), (TRGB48{0x1234, 0x5678, 0x9ABC}));

    Load(1, 1, ieCMYK, {1, 2, 3, 4});
    // The four bytes land in the packed value with the first byte lowest.
    EXPECT_EQ(io_.IEBitmap()->GetPixelCMYK(0, 0), 0x04030201u);
}

}  // namespace
}  // namespace vantrel
