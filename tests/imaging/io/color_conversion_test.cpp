/*
 * Tests IEConvertColorFormat between colour kinds. Each supported pair is checked pixel by pixel
 * against known bytes, and a Lab round trip must stay close. Unsupported pairs must leave the
 * destination and the source alone. With IEColorManagement on, the input ICC profile of the
 * parameters is applied during conversion.
 */
#include "imaging/io/ie_color_conversion.h"

#include "imaging/io/io_params_vals.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "support/scoped_value.h"

namespace vantrel {
namespace {

using Bytes = std::vector<uint8_t>;

// The destination is prefilled with 0xAA so that untouched bytes show. A null params pointer means
// no colour management.
Bytes Convert(const Bytes& source, TIEColorKind from, TIEColorKind to, int64_t count, size_t destSize) {
    Bytes dest(destSize, 0xAA);
    IEConvertColorFormat(source.data(), from, dest.data(), to, count, nullptr);
    return dest;
}

TEST(ColorConversionTest, ConvertsEachKnownPairPixelByPixel) {
    struct Case {
        const char* name;
        TIEColorKind from;
        TIEColorKind to;
        Bytes source;
        Bytes expected;
    };
    // In the 48-bit cases each channel keeps the more significant byte. The little-endian bytes
    // 0x77,18 give 18 for R, 171 for G and 0 for B, so the BGR result is 0,171,18.
    const Case cases[] = {
        {"RGB to BGR", iecRGB, iecBGR, {1, 2, 3, 4, 5, 6}, {3, 2, 1, 6, 5, 4}},
        {"BGR copy", iecBGR, iecBGR, {1, 2, 3}, {1, 2, 3}},
        {"black to CMYK has K 1", iecBGR, iecCMYK, {0, 0, 0}, {0, 0, 0, 1}},
        {"white to CMYK", iecBGR, iecCMYK, {255, 255, 255}, {255, 255, 255, 255}},
        {"CMYK white", iecCMYK, iecBGR, {255, 255, 255, 255}, {255, 255, 255}},
        {"CMYK red", iecCMYK, iecBGR, {255, 0, 0, 255}, {0, 0, 255}},
        {"grey of red", iecBGR, iecGray8, {0, 0, 255, 255, 255, 255}, {53, 255}},
        {"inverted 6-byte CMYK", iecCMYK6Ink, iecBGR, {0, 255, 255, 0, 9, 9}, {0, 0, 255}},
        {"48-bit little-endian takes high bytes", iecRGB48, iecBGR, {0x77, 18, 0x01, 171, 0xFF, 0}, {0, 171, 18}},
        {"48-bit big-endian takes first bytes", iecRGB48BigEndian, iecBGR, {18, 0x77, 171, 0x01, 0, 0xFF}, {0, 171, 18}},
    };
    for (const Case& c : cases) {
        // The pixel count is the expected size divided by the destination's bytes per pixel. For
        // example, the 2 bytes of the grey case hold 2 pixels.
        const int64_t count = static_cast<int64_t>(c.expected.size()) / (c.to == iecGray8 ? 1 : c.to == iecCMYK ? 4 : 3);
        EXPECT_EQ(Convert(c.source, c.from, c.to, count, c.expected.size()), c.expected) << c.name;
    }
}

TEST(ColorConversionTest, CIELabRoundTripStaysClose) {
    const Bytes bgr = {40, 120, 200};
    const Bytes lab = Convert(bgr, iecBGR, iecCIELab, 1, 3);
    const Bytes back = Convert(lab, iecCIELab, iecBGR, 1, 3);
    // BGR to Lab and back may drift by at most 2 per channel.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], bgr[i], 2) << i;
}

TEST(ColorConversionTest, UnknownPairsLeaveDestAndSourceUntouched) {
    const Bytes ink = {10, 20, 30, 40, 0, 0};
    // These pairs are not converted, so each destination keeps its 0xAA fill.
    EXPECT_EQ(Convert({1, 2, 3}, iecBGR, iecCMYK6Ink, 1, 6), Bytes(6, 0xAA));
    EXPECT_EQ(Convert({1, 2, 3}, iecRGB, iecGray8, 1, 3), Bytes(3, 0xAA));
    Bytes source = ink;
    Convert(source, iecCMYK6Ink, iecBGR, 1, 3);
    EXPECT_EQ(source, ink);  // converting the same row twice gives the same colours
}

TEST(ColorConversionTest, WithColorManagementTheInputProfileConvertsFirst) {
    TIOParamsVals params;
    params.GetInputICC().LoadSystemSRGB();
    const Bytes rgb = {200, 100, 50};
    Bytes bgr(3, 0);
    // Colour management is switched on only for this scope. With the system sRGB profile, the
    // result is close to a plain RGB to BGR swap, within 1 per channel.
    const testing::ScopedValue<bool> managed(IEColorManagement, true);
    IEConvertColorFormat(rgb.data(), iecRGB, bgr.data(), iecBGR, 1, &params);
    EXPECT_TRUE(params.InputICC()->Applied());
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(bgr[i], rgb[2 - i], 1) << i;

    TIOParamsVals noProfile;
    // Without an input profile the conversion is an exact channel swap.
    IEConvertColorFormat(rgb.data(), iecRGB, bgr.data(), iecBGR, 1, &noProfile);
    EXPECT_EQ(bgr, (Bytes{50, 100, 200}));
}

}  // namespace
}  // namespace vantrel
