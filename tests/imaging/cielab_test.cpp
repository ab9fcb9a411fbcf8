#include "imaging/model/cielab.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vantrel {
namespace {

TEST(CIELab, BlackAndWhiteRoundTrip) {
    EXPECT_EQ(IERGBToCIELab(0x000000), (TIECIELab{0, 0, 0}));
    const TIECIELab white = IERGBToCIELab(0xFFFFFF);
    EXPECT_EQ(white.L, 255);
    EXPECT_LE(std::abs(white.a), 1);
    EXPECT_LE(std::abs(white.b), 1);
    EXPECT_EQ(IECIELabToRGB(white), (TBGRPixel{255, 255, 255}));
    EXPECT_EQ(IECIELabToRGB(TIECIELab{0, 0, 0}), (TBGRPixel{0, 0, 0}));
}

TEST(CIELab, KnownColoursComeBackClose) {
    // Reference L*a*b* of sRGB red and blue (D65): (53.2, 80.1, 67.2) and (32.3, 79.2, -107.9).
    const TIECIELab red = IERGBToCIELab(0xFF0000);
    EXPECT_NEAR(red.L, 53.24 * 2.55, 1);
    EXPECT_NEAR(red.a, 80, 1);
    EXPECT_NEAR(red.b, 67, 1);
    const TIECIELab blue = IERGBToCIELab(0x0000FF);
    EXPECT_NEAR(blue.b, -107, 1);
    for (uint32_t color : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0x808080u, 0x336699u}) {
        const TBGRPixel back = IECIELabToRGB(IERGBToCIELab(color));
        const TBGRPixel want = TBGRPixel::FromPacked(color);
        // a and b are whole numbers: at the gamut's edge that moves a channel by a few steps.
        EXPECT_NEAR(back.r, want.r, 16) << std::hex << color;
        EXPECT_NEAR(back.g, want.g, 16) << std::hex << color;
        EXPECT_NEAR(back.b, want.b, 16) << std::hex << color;
    }
}

}  // namespace
}  // namespace vantrel
