#include <gtest/gtest.h>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging/proc/ie_helpers.h"

namespace vantrel {
namespace {

TEST(IEHelpers, RoundingAndClamping) {
    EXPECT_EQ(IECeil(2.0), 2);
    EXPECT_EQ(IECeil(2.1), 3);
    EXPECT_EQ(IECeil(-2.5), -2);
    EXPECT_EQ(IEFloor(-2.5), -3);
    EXPECT_EQ(IEFloor(2.9), 2);
    EXPECT_EQ(IEClampByte(-1), 0);
    EXPECT_EQ(IEClampByte(256), 255);
    EXPECT_EQ(IEClampInt(5, 10, 3), 10);
    EXPECT_EQ(IEClampInt(11, 10, 3), 3);
}

TEST(IEHelpers, HslRoundTripsPrimaryAndMixedColours) {
    for (const uint32_t color : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0x336699u, 0x808080u, 0xFFFFFFu}) {
        double h, s, l;
        IERGBToHSL(h, s, l, color);
        EXPECT_EQ(IEHSLToRGB(h, s, l), TBGRPixel::FromPacked(color)) << std::hex << color;
    }
}

// A picture of the colours of the rows, pixel for pixel.
std::unique_ptr<TIEBitmap> Picture(const std::vector<std::vector<uint32_t>>& rows) {
    auto bitmap = std::make_unique<TIEBitmap>(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), ie24RGB);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) bitmap->SetPixel24(static_cast<int>(x), static_cast<int>(y), rows[y][x]);
    return bitmap;
}

TEST(IEHelpers, TwoColourTestOrdersByGrey) {
    TBGRPixel c0, c1;
    auto darkFirst = Picture({{0x000010, 0xFFFFFF, 0x000010}});
    auto bits = IEConvertToTwoColorBitmap(*darkFirst, c0, c1);
    ASSERT_TRUE(bits);
    EXPECT_EQ(c0, TBGRPixel::FromPacked(0x000010));
    EXPECT_FALSE(IEGetBit(bits->GetScanLine(0), 0));
    EXPECT_TRUE(IEGetBit(bits->GetScanLine(0), 1));

    auto lightFirst = Picture({{0xFFFFFF, 0x000000}});
    bits = IEConvertToTwoColorBitmap(*lightFirst, c0, c1);
    ASSERT_TRUE(bits);
    EXPECT_EQ(c0, TBGRPixel{});
    EXPECT_TRUE(IEGetBit(bits->GetScanLine(0), 0));

    auto three = Picture({{1, 2}, {1, 3}});
    EXPECT_FALSE(IEConvertToTwoColorBitmap(*three, c0, c1));
    auto one = Picture({{5, 5}});
    EXPECT_FALSE(IEConvertToTwoColorBitmap(*one, c0, c1));
}

}  // namespace
}  // namespace vantrel
