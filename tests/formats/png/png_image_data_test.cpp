/*
 * Checks TPNGImage's row filters against libpng in both directions. For loading, libpng encodes
 * seeded pseudo-random samples with one filter type forced, interlaced or not, and the decoded RGB
 * must match exactly. 16-bit grey and interlaced 1, 2 and 4-bit images cover the filter byte
 * offset and packed columns. For saving, TRowFilter's choice is checked on small rows, and images
 * written under several filter sets must decode in libpng to the same RGB.
 */
#include <gtest/gtest.h>

#include "formats/png/png_file_builder.h"
#include "formats/png/png_filters.h"
#include "formats/png/png_image.h"
#include "support/oracles/libpng_oracle.h"
#include "formats/png/png_test_support.h"

namespace vantrel {
namespace {

using namespace png_test;
using testing::DecodeWithLibpng;
using testing::EncodeWithLibpng;
using testing::PngEncodeRequest;

// A linear congruential generator. Bits 16 to 23 of each state become a sample, so a seed always
// gives the same bytes.
std::vector<uint8_t> Samples(size_t count, uint32_t seed) {
    std::vector<uint8_t> samples(count);
    for (uint8_t& sample : samples) {
        seed = seed * 1103515245u + 12345u;
        sample = static_cast<uint8_t>(seed >> 16);
    }
    return samples;
}

// libpng writes each filter type on its own; the class must undo it on every width, and on the
// first row of every interlace pass, where the row above is all zeros.
TEST(PNGImageData, DecodesEveryFilterTypeOnEveryWidthAndPass) {
    for (const bool interlaced : {false, true}) {
        for (int filter = 0; filter <= 4; ++filter) {
            for (int width = 1; width <= 9; ++width) {
                PngEncodeRequest request;
                request.Width = width;
                request.Height = interlaced ? 9 : 3;
                request.ColorType = 2;
                request.Interlaced = interlaced;
                request.FilterType = filter;
                // Colour type 2 is RGB at three bytes per pixel, hence width*3*Height samples; the
                // seed differs for each width and filter.
                request.Samples = Samples(static_cast<size_t>(width) * 3 * request.Height, width * 7 + filter);
                TPNGImage image;
                LoadBytes(image, EncodeWithLibpng(request));
                EXPECT_EQ(RgbOf(image), request.Samples) << "filter " << filter << " width " << width
                                                         << (interlaced ? " interlaced" : "");
            }
        }
    }
}

TEST(PNGImageData, SixteenBitGreyUsesATwoByteFilterOffset) {
    // Width 5, height 2, grey, 16 bits and filter type 1 (Sub). The 20 bytes are ten big-endian
    // samples, and Sub must use the sample two bytes back, not one.
    PngEncodeRequest request{5, 2, 0, 16, false, 1, Samples(20, 3), {}};
    TPNGImage image;
    LoadBytes(image, EncodeWithLibpng(request));
    ASSERT_EQ(image.PixelFormat(), pf8bit);
    for (int y = 0; y < 2; ++y) {
        // Loaded at 8 bits, each pixel keeps the high byte of its sample, the first byte of each
        // pair.
        for (int x = 0; x < 5; ++x) EXPECT_EQ(image.ScanLine(y)[x], request.Samples[(y * 5 + x) * 2]) << x << "," << y;
    }
}

TEST(PNGImageData, InterlacedLowDepthsFillTheirColumns) {
    for (const int depth : {1, 2, 4}) {
        for (const int colorType : {0, 3}) {
            const int width = 11;
            // Bytes per packed row, rounded up: 11 pixels at 1 bit need 2 bytes, and at 4 bits 6.
            const size_t rowBytes = (width * depth + 7) / 8;
            PngEncodeRequest request{width, 9, colorType, depth, true, 2, Samples(rowBytes * 9, depth), {}};
            // A palette of 2^depth entries, one for each index the depth can hold.
            for (int i = 0; i < (1 << depth); ++i) request.Palette.insert(request.Palette.end(), {uint8_t(i * 50), 7, uint8_t(255 - i * 9)});
            const std::vector<uint8_t> file = EncodeWithLibpng(request);
            TPNGImage image;
            LoadBytes(image, file);
            // libpng's own decoding is the reference here rather than the raw samples.
            EXPECT_EQ(RgbOf(image), DecodeWithLibpng(file)->Rgb) << "depth " << depth << " type " << colorType;
        }
    }
}

TEST(PNGImageData, ChooseFilterKeepsNoneOnTiesAndPicksTheLongestRuns) {
    TRowFilter filters(31, 16, 1);
    const std::vector<uint8_t> flat(16, 7);
    EXPECT_EQ(filters.ChooseFilter(flat.data()), ftNone);  // None scores 12, Up ties, Sub scores 11
    std::vector<uint8_t> ramp(16);
    for (int i = 0; i < 16; ++i) ramp[i] = static_cast<uint8_t>(i * 3);
    TRowFilter fresh(31, 16, 1);
    EXPECT_EQ(fresh.ChooseFilter(ramp.data()), ftSub);
    // With a 1-byte offset, Sub keeps byte 0 as it is and turns each later byte of the ramp into
    // 3i - 3(i-1) = 3.
    EXPECT_EQ(std::vector<uint8_t>(fresh.Filtered(ftSub) + 1, fresh.Filtered(ftSub) + 16), std::vector<uint8_t>(15, 3));
    TRowFilter noneOnly(0, 16, 1);
    // With 0 as the first argument, the choice stays None even on the ramp that Sub wins above.
    EXPECT_EQ(noneOnly.ChooseFilter(ramp.data()), ftNone);
}

TEST(PNGImageData, WrittenFilteredRowsDecodeWithLibpng) {
    TPNGImage image;
    image.SetPixelFormat(pf24bit);
    image.SetSize(40, 6);
    for (int y = 0; y < 6; ++y) {
        // Red follows the column, green alternates 0 and 200 in a checkerboard and blue follows
        // the row, so every filter type has differences to encode.
        for (int x = 0; x < 40; ++x) image.Canvas().SetPixel(x, y, RGB(x * 6, (x + y) % 2 * 200, y * 40));
    }
    // Whatever filter set is chosen, the written rows must decode in libpng to the image's own
    // RGB.
    for (const TFilters filters : {TFilters{1}, TFilters{3}, TFilters{5}, TFilters{9}, TFilters{17}, TFilters{31}}) {
        image.SetFilters(filters);
        EXPECT_EQ(DecodeWithLibpng(SaveBytes(image))->Rgb, RgbOf(image)) << int(filters);
    }
}

}  // namespace
}  // namespace vantrel
