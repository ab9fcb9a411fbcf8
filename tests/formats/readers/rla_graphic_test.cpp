#include "formats/readers/rla_graphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/readers/bitmap_pixels.h"
#include "platform/errors.h"
#include "platform/stream.h"

namespace vantrel {
namespace {

void PutBE16(std::string& bytes, size_t at, uint16_t value) {
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value & 0xFF);
}

// A 3 x 2 RLA file, rows stored bottom first, channel c of pixel (x, y) = 40 c + 10 x + y + base,
// each channel row one copy packet.
std::string RlaFile(const std::string& gamma, uint16_t matte, const std::string& space = "rgb", int base = 1) {
    std::string file(740, '\0');
    PutBE16(file, 10, 2);  // right
    PutBE16(file, 14, 1);  // top above bottom 0
    PutBE16(file, 20, 3);
    PutBE16(file, 22, matte);
    PutBE16(file, 26, 0xFFFE);
    std::copy(gamma.begin(), gamma.end(), file.begin() + 28);
    std::copy(space.begin(), space.end(), file.begin() + 580);
    PutBE16(file, 658, 8);
    const int channels = 3 + matte;
    const size_t rowSize = size_t(channels) * (2 + 1 + 3);
    for (int i = 0; i < 2; ++i) {
        const uint32_t offset = uint32_t(740 + 8 + i * rowSize);
        for (int shift = 24; shift >= 0; shift -= 8) file.push_back(char(offset >> shift));
    }
    for (int stored = 0; stored < 2; ++stored) {
        const int y = 1 - stored;
        for (int c = 0; c < channels; ++c) {
            for (const char byte : {'\x00', '\x04', '\xFD'}) file.push_back(byte);
            for (int x = 0; x < 3; ++x) file.push_back(char(40 * c + 10 * x + y + base));
        }
    }
    return file;
}

std::vector<testing::TRgba> LoadRla(const std::string& file, bool alpha = false) {
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    TRLAGraphic graphic;
    graphic.LoadFromStream(stream);
    return testing::PixelsOf(graphic, alpha);
}

TEST(RLAGraphic, BottomRowFirstWithMatteAndDisplayGamma) {
    const std::string file = RlaFile("2.2", 0);
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    EXPECT_TRUE(TRLAGraphic::AcceptsStream(stream));
    // Made for a 2.2 display: shown as stored, the top row being stored last.
    const auto pixels = LoadRla(file);
    ASSERT_EQ(pixels.size(), 6u);
    EXPECT_EQ(pixels[0], (testing::TRgba{1, 41, 81, 255}));
    EXPECT_EQ(pixels[5], (testing::TRgba{22, 62, 102, 255}));
    EXPECT_EQ(LoadRla(RlaFile("", 0)), pixels) << "no gamma text: no correction";
    EXPECT_EQ(LoadRla(RlaFile("2.2", 1), true)[5], (testing::TRgba{22, 62, 102, 142}));
    // Made for a linear display: brightened for the 2.2 one.
    EXPECT_GT(LoadRla(RlaFile("1.5", 0))[5].r, 22);
    EXPECT_THROW(LoadRla(RlaFile("2.2", 0, "xyz")), EInvalidGraphic);
    EXPECT_THROW(LoadRla(file.substr(0, file.size() - 5)), Error);
}

TEST(RLAGraphic, SamplesMadeForAnotherGammaAreCorrectedForTheDisplay) {
    struct Case {
        const char* gamma;
        int stored;
        int shown;
    };
    const Case cases[] = {
        {"1.8", 64, 82}, {"1.8", 128, 145}, {"2.4", 64, 56},
        {"2.2", 64, 64}, {"1.0", 64, 64},   {"", 64, 64},    {"bright", 64, 64},
    };
    for (const Case& c : cases) {
        // The green sample of the last pixel (x 2, y 1) is 61 + base.
        const auto pixels = LoadRla(RlaFile(c.gamma, 0, "rgb", c.stored - 61));
        EXPECT_EQ(pixels[5].g, c.shown) << "gamma '" << c.gamma << "', stored " << c.stored;
    }
}

}  // namespace
}  // namespace vantrel
