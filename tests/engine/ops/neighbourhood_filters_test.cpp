/*
 * Checks the neighbourhood filters on small fixture pictures: split and Gaussian blur, sharpening,
 * emboss, mosaic and spray. Exact values are checked where they can be traced by hand. The tests
 * also check that zero amounts and flat pictures leave bytes unchanged, that a huge Gaussian
 * amount matches a run of split passes, and that byte layout holds at 16 and 32 bits. Spray reads
 * a source picture and writes a separate destination, taking offsets from the random sequence
 * passed in.
 */
#include "engine/ops/neighbourhood_filters.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/ops/dib_fixtures.h"
#include "engine/ops/random_generator.h"

namespace vantrel {
namespace {

using fixtures::Grey;
using fixtures::PixelAt;

TEST(NeighbourhoodFilters, SplitBlurReadsPixelsItHasAlreadyWritten) {
    TQxDIB dib;
    fixtures::Paint(dib, 3, 1, [](int32_t, int32_t col) { return Grey(col * 40); });
    SplitBlur(dib, 1);
    // (0 + 40 + 0 + 40) / 4 = 20; then (20 + 80 + 20 + 80) / 4 = 50; then (50 + 80 + 50 + 80) / 4 = 65.
    EXPECT_EQ(PixelAt(dib, 0, 0), Grey(20));
    // If the pass read only original values, pixel 1 would be (0 + 80 + 0 + 80) / 4 = 40. Getting
    // 50 shows it used the 20 already written to pixel 0.
    EXPECT_EQ(PixelAt(dib, 0, 1), Grey(50));
    EXPECT_EQ(PixelAt(dib, 0, 2), Grey(65));
}

TEST(NeighbourhoodFilters, FlatPicturesStayFlatAndZeroAmountsChangeNothing) {
    TQxDIB picture, original;
    fixtures::Paint(original, 5, 4, fixtures::Position);
    fixtures::Paint(picture, 5, 4, fixtures::Position);
    // Amount 0 for both blurs and a negative Gaussian amount must all leave the picture unchanged.
    SplitBlur(picture, 0);
    GaussianBlur(picture, 0);
    GaussianBlur(picture, -3);
    EXPECT_TRUE(fixtures::SamePixels(picture, original));

    for (int bpp : {8, 16, 24, 32}) {
        TQxDIB flat;
        flat.SetSize(4, 3, bpp);
        // The memset covers the whole buffer, including any row padding. SamePixels compares only
        // Stride - Gap bytes per row, so padding never affects the result.
        std::memset(flat.Bits, 0x42, flat.Info.bmiHeader.biSizeImage);
        TQxDIB before;
        // Snapshot taken before filtering, so the three filters are checked together against the
        // untouched bytes.
        before.MakeCopy(flat, true);
        GaussianBlur(flat, 3);
        SharpenImage(flat, 1);
        SharpenImageMore(flat, 2);
        EXPECT_TRUE(fixtures::SamePixels(flat, before)) << bpp;
    }
}

TEST(NeighbourhoodFilters, HugeBlurAmountsEqualTheirPassesWithoutHanging) {
    // On a 3 x 2 picture every pass from 2 up reads the same corners.
    TQxDIB stepwise, huge;
    fixtures::Paint(stepwise, 3, 2, fixtures::Position);
    fixtures::Paint(huge, 3, 2, fixtures::Position);
    // Split passes run from 40 down to 1. GaussianBlur(40) must equal this sequence byte for byte.
    for (int32_t k = 40; k >= 1; --k) SplitBlur(stepwise, k);
    GaussianBlur(huge, 40);
    EXPECT_TRUE(fixtures::SamePixels(stepwise, huge));
    // INT32_MAX must return at all. Finishing this call is the check that the blur does not loop
    // once per amount.
    GaussianBlur(huge, INT32_MAX);
    TQxDIB single;
    fixtures::Fill(single, 1, 1, 0x123456);
    GaussianBlur(single, INT32_MAX);
    EXPECT_EQ(PixelAt(single, 0, 0), 0x123456u);
}

TEST(NeighbourhoodFilters, SharpenKeepsASinglePointAndClampsItsCorners) {
    TQxDIB dib;
    fixtures::Paint(dib, 5, 5, [](int32_t row, int32_t col) { return row == 2 && col == 2 ? Grey(255) : Grey(0); });
    SharpenImage(dib, 1);
    // The lone white point stays 255, while its diagonal neighbours clamp at 0 instead of going
    // negative.
    EXPECT_EQ(PixelAt(dib, 2, 2), Grey(255));
    EXPECT_EQ(PixelAt(dib, 3, 3), Grey(0));
    EXPECT_EQ(PixelAt(dib, 1, 1), Grey(0));
}

TEST(NeighbourhoodFilters, EmbossFlatGivesMiddleGrey) {
    TQxDIB dib;
    fixtures::Fill(dib, 4, 2, 0x123456);
    EmbossImage(dib);
    // A flat picture of any colour embosses to grey 127. Row 1 is the upper of the two memory
    // rows.
    for (int col = 0; col < 4; ++col) EXPECT_EQ(PixelAt(dib, 1, col), Grey(127)) << col;
}

TEST(NeighbourhoodFilters, MosaicFillsBlocksWithTheirSample) {
    struct Case {
        int32_t block;
        int32_t row, col;          // a pixel of the result
        int32_t fromRow, fromCol;  // the original pixel it shows
    };
    // With block 2, the first block samples (1, 1). With block 3, the last block covers rows and
    // columns 3..5 of a 5-pixel picture, so its sample clamps to (4, 4). Block 0 leaves the
    // checked pixel showing itself.
    const Case cases[] = {
        {1, 0, 0, 0, 0},  {1, 4, 3, 4, 3},  // size 1 leaves the picture as it is
        {2, 0, 0, 1, 1},  {2, 3, 2, 3, 3},  // the sample is past the middle
        {3, 0, 0, 2, 2},  {3, 4, 4, 4, 4},  // the last, shorter block clamps its sample
        {-2, 1, 0, 1, 1},                   // negative sizes count as their size
        {9, 4, 3, 4, 4},                    // larger than the picture
        {0, 2, 2, 2, 2},
    };
    for (const Case& c : cases) {
        TQxDIB dib;
        fixtures::Paint(dib, 5, 5, fixtures::Position);
        MosaicImage(dib, c.block, c.block);
        EXPECT_EQ(PixelAt(dib, c.row, c.col), fixtures::Position(c.fromRow, c.fromCol)) << "block " << c.block;
    }
}

TEST(NeighbourhoodFilters, MosaicKeepsByteThreeAt32BitsAndRepacksWordsAt16Bits) {
    TQxDIB wide;
    wide.SetSize(2, 1, 32);
    const uint8_t pixels[8] = {1, 2, 3, 40, 5, 6, 7, 80};
    std::memcpy(wide.Scanlines[0], pixels, sizeof pixels);
    MosaicImage(wide, 2, 2);
    // Both pixels take the sample's three channel bytes, but each keeps its own byte 3 (40 and
    // 80).
    const uint8_t expected32[8] = {5, 6, 7, 40, 5, 6, 7, 80};  // channels of the sample, own byte 3
    EXPECT_EQ(std::memcmp(wide.Scanlines[0], expected32, sizeof expected32), 0);

    TQxDIB words;
    words.SetSize(2, 1, 16);  // 5-5-5: bit 15 is no channel's
    words.Pixels16(0)[0] = 0x0000;
    words.Pixels16(0)[1] = 0x8000 | 0x7C1F;
    MosaicImage(words, 2, 2);
    // The sample 0x7C1F is written back without bit 15. Both words get the channel bits only.
    EXPECT_EQ(words.Pixels16(0)[0], 0x7C1F);
    EXPECT_EQ(words.Pixels16(0)[1], 0x7C1F);
}

TEST(NeighbourhoodFilters, SprayPicksNearbyPixelsAndAmountsBelowTwoCopy) {
    TQxDIB source, dest;
    fixtures::Paint(source, 6, 6, fixtures::Position);
    // Amounts -7, 0 and 1 all produce an exact copy of the source.
    for (int amount : {-7, 0, 1}) {
        fixtures::Fill(dest, 6, 6, 0);
        TRandomSequence random;
        SprayImage(source, dest, amount, random);
        EXPECT_TRUE(fixtures::SamePixels(source, dest)) << amount;
    }
    fixtures::Fill(dest, 6, 6, 0);
    TRandomSequence random;
    SprayImage(source, dest, 3, random);
    bool moved = false;
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            const PixelColor p = PixelAt(dest, y, x);
            const int32_t fromCol = static_cast<int32_t>(p & 0xFF), fromRow = static_cast<int32_t>((p >> 8) & 0xFF);
            // With amount 3, each destination pixel's blue (source column) and green (source row)
            // lie within 2 of its own position.
            EXPECT_LE(std::abs(fromCol - x), 2);
            EXPECT_LE(std::abs(fromRow - y), 2);
            moved = moved || p != fixtures::Position(y, x);
        }
    }
    // At least one pixel must differ from its own position, so a plain copy fails the test.
    EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace vantrel
