#include <gtest/gtest.h>

#include <vector>

#include "coding/tga_run_length.h"

namespace vantrel {
namespace {

using Bytes = std::vector<uint8_t>;

// The pixels of two rows read one row at a time, bytes past the data as 0.
Bytes TwoRows(const Bytes& data, int pixelBytes, bool runLength, size_t rowPixels) {
    TTgaPixelReader reader(data, pixelBytes, runLength);
    Bytes rows(2 * rowPixels * static_cast<size_t>(pixelBytes), 0xEE);
    reader.ReadOrZero(rows.data(), rowPixels);
    reader.ReadOrZero(rows.data() + rows.size() / 2, rowPixels);
    return rows;
}

// The three reader stacks decode Targa pixels with this one reader, so its handling of packets
// across rows and of data cut short is theirs.
TEST(TgaPixelReader, PacketsRunOnAcrossRowsAndCutPixelsKeepTheirBytes) {
    EXPECT_EQ(TwoRows({0x82, 7, 8, 0x00, 9, 10}, 2, true, 2), (Bytes{7, 8, 7, 8, 7, 8, 9, 10}));
    // A raw pixel cut by the end keeps its byte; the rest of the row is 0.
    EXPECT_EQ(TwoRows({0x02, 1, 2, 3}, 2, true, 2), (Bytes{1, 2, 3, 0, 0, 0, 0, 0}));
    // A repeated pixel cut by the end is completed by 0 and still repeated.
    EXPECT_EQ(TwoRows({0x83, 5}, 2, true, 2), (Bytes{5, 0, 5, 0, 5, 0, 5, 0}));
    EXPECT_EQ(TwoRows({1, 2, 3}, 1, false, 2), (Bytes{1, 2, 3, 0}));

    const Bytes onePixel = {0x00, 1, 2};
    TTgaPixelReader reader(onePixel, 2, true);
    Bytes pixel(4, 0xEE);
    EXPECT_EQ(reader.Read(pixel.data(), 2), 2u) << "the data holds one pixel";
    EXPECT_EQ(pixel, (Bytes{1, 2, 0xEE, 0xEE}));
    EXPECT_TRUE(reader.Exhausted());
    EXPECT_FALSE(reader.ReadPastEnd());
    reader.ReadOrZero(pixel.data(), 1);
    EXPECT_TRUE(reader.ReadPastEnd());
}

}  // namespace
}  // namespace vantrel
