/*
 * Tests engine::TIEQuantizer, a median cut that reads a picture through a TBgrPictureView of row
 * callbacks. It fills a palette map and, through its count argument, reports how many entries it
 * made. Picture keeps pixels top row first and hands out the view. Quantize runs the quantizer and
 * keeps only the entries it reports.
 */
#include "engine/quantize/ie_quantizer.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vantrel {
namespace {

// A picture kept as rows of pixels, top row first.
struct Picture {
    int32_t width;
    int32_t height;
    std::vector<TRGBTriple> pixels;

    Picture(int32_t w, int32_t h, TRGBTriple fill = {}) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    TRGBTriple& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    // The lambda captures this, so the view is usable only while this Picture object lives.
    TBgrPictureView View() const {
        return {width, height, [this](int32_t row) { return pixels.data() + static_cast<size_t>(row) * width; }};
    }
};

// TRGBTriple stores blue first, so the arguments are reversed into it.
TRGBTriple Rgb(uint8_t red, uint8_t green, uint8_t blue) { return TRGBTriple{blue, green, red}; }

std::vector<TRGBTriple> Quantize(const Picture& picture, int32_t wanted) {
    std::array<TRGBTriple, 256> map{};
    engine::TIEQuantizer quantizer(picture.View(), map, wanted);
    // The constructor takes wanted by reference and leaves in it the number of entries produced.
    // That number, not the requested count, bounds this slice.
    return {map.begin(), map.begin() + wanted};
}

// A picture with many colours: a red-green gradient with blue in bands.
Picture Gradient() {
    Picture picture(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) picture.At(x, y) = Rgb(static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 5), static_cast<uint8_t>((x / 16) * 80));
    return picture;
}

TEST(MedianCut, OneColourGivesOneEntryAtItsCellMean) {
    const auto palette = Quantize(Picture(5, 4, Rgb(100, 50, 201)), 256);
    ASSERT_EQ(palette.size(), 1u);
    // 100, 50 and 201 come back as 96, 48 and 200, each a multiple of 8.
    EXPECT_EQ(palette[0], Rgb(96, 48, 200));
}

TEST(MedianCut, WhiteBecomes248AndTwoColoursGiveTwoEntries) {
    Picture picture(4, 4, Rgb(255, 255, 255));
    picture.At(0, 0) = Rgb(0, 0, 0);
    const auto palette = Quantize(picture, 256);
    ASSERT_EQ(palette.size(), 2u);
    EXPECT_EQ(palette[0], Rgb(0, 0, 0));
    // 255 comes back as 248, again a multiple of 8.
    EXPECT_EQ(palette[1], Rgb(248, 248, 248));
}

TEST(MedianCut, EntriesAreSortedBySumOfChannelsAndRepeatable) {
    const Picture picture = Gradient();
    const auto palette = Quantize(picture, 16);
    ASSERT_EQ(palette.size(), 16u);
    for (size_t i = 1; i < palette.size(); ++i) {
        const auto sum = [](const TRGBTriple& e) { return e.rgbtRed + e.rgbtGreen + e.rgbtBlue; };
        EXPECT_LE(sum(palette[i - 1]), sum(palette[i]));
    }
    // A second run over the same picture must give the same palette.
    EXPECT_EQ(Quantize(picture, 16), palette);
}

TEST(MedianCut, ColourCountIsHeldToOneTo256) {
    const Picture picture = Gradient();
    // Counts of 1 or less still produce one entry.
    for (int32_t wanted : {-5, 0, 1}) EXPECT_EQ(Quantize(picture, wanted).size(), 1u) << wanted;
    int32_t wanted = 100000;
    std::vector<TRGBTriple> map(300);
    engine::TIEQuantizer quantizer(picture.View(), map, wanted);
    // Asked for 100000 with a 300-slot map, the quantizer reports a count above 16 and at most
    // 256.
    EXPECT_GT(wanted, 16);
    EXPECT_LE(wanted, 256);
}

TEST(MedianCut, IndexOfAColourFollowsItsBox) {
    // Two clusters: dark colours and bright colours; the boxes tighten around each.
    Picture picture(2, 2, Rgb(10, 10, 10));
    picture.At(1, 0) = Rgb(20, 20, 20);
    picture.At(0, 1) = Rgb(240, 240, 240);
    picture.At(1, 1) = Rgb(250, 250, 250);
    std::array<TRGBTriple, 256> map{};
    int32_t wanted = 2;
    engine::TIEQuantizer quantizer(picture.View(), map, wanted);
    // Two entries are made for the two clusters.
    ASSERT_EQ(wanted, 2);
    EXPECT_EQ(quantizer.RGBIndex(ToPixelColor(Rgb(250, 250, 250))), 1);
    EXPECT_EQ(quantizer.RGBIndex(ToPixelColor(Rgb(240, 250, 240))), 1);  // an empty cell inside the box
    EXPECT_EQ(quantizer.RGBIndex(ToPixelColor(Rgb(255, 0, 0)) | 0xFF000000u), 0);  // outside every box
}

TEST(MedianCut, EmptyPictureGivesOneBlackEntry) {
    const auto palette = Quantize(Picture(0, 0), 256);
    ASSERT_EQ(palette.size(), 1u);
    // With no pixels, a single black entry is still produced.
    EXPECT_EQ(palette[0], Rgb(0, 0, 0));
}

}  // namespace
}  // namespace vantrel
