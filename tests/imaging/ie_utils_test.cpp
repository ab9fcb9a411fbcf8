/*
 * Tests small utility functions: bit counting and reversal, byte swaps, row lengths, saturating
 * colour counts and powers. Also covered are geometric distances and snapping, folder creation and
 * page-aligned allocation, and number parsing that accepts either decimal separator. The last test
 * paints shadow bands on a canvas and checks their pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "imaging/model/ie_shadow.h"
#include "imaging/model/ie_text_number.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging/model/ie_utils_geometry.h"
#include "imaging/model/ie_utils_platform.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

TEST(IEUtilsBits, MasksCountsAndRowLengths) {
    // The mask bit count is the number of set bits: 0x00F8 and 0x7C00 each hold five.
    EXPECT_EQ(IEMaskBitCount(0x00F8), 5);
    EXPECT_EQ(IEMaskBitCount(0x7C00), 5);
    EXPECT_EQ(IEMaskBitCount(0xFFFFFFFF), 32);
    EXPECT_EQ(IEMaskBitCount(0), 0);
    // The result is the bit depth needed to index count colours, so 255 and 256 both need 8. A
    // count of 0 gives -1.
    EXPECT_EQ(IEBitDepthOfCount(256), 8);
    EXPECT_EQ(IEBitDepthOfCount(255), 8);
    EXPECT_EQ(IEBitDepthOfCount(0), -1);
    // Rows are padded to the alignment in bits. 3*24 = 72 bits becomes 96 bits, which is 12 bytes.
    // 10*1 = 10 bits becomes 16 bits, which is 2 bytes.
    EXPECT_EQ(IEComputeRowLen(3, 24, 32), 12);
    EXPECT_EQ(IEComputeRowLen(10, 1, 8), 2);
    EXPECT_EQ(IEComputeRowLen(1 << 30, 48, 32), int64_t{6} << 30);  // no 32-bit overflow
}

TEST(IEUtilsBits, SwapsReversalsAndPowers) {
    uint8_t byte = 0x01;
    IEReverseBitsOfByte(byte);
    EXPECT_EQ(byte, 0x80);
    uint32_t word = 0x00000001;
    IEReverseBits32(word);
    EXPECT_EQ(word, 0x80000000u);
    word = 0x12345678;
    IEReverseBits32(word);
    EXPECT_EQ(word, 0x1E6A2C48u);
    // IESwapWord swaps only the two low bytes and leaves the high half as it is.
    EXPECT_EQ(IESwapWord(0xAABB1122), 0xAABB2211u);
    EXPECT_EQ(IESwapDWord(0x11223344), 0x44332211u);
    EXPECT_EQ(IESwapDWordIf(0x11223344, false), 0x11223344u);
    EXPECT_EQ(IEBitsToColorCount(8, 3), 1 << 24);
    // 16 bits in each of 3 channels would give 2^48 colours, which does not fit, so the result is
    // capped.
    EXPECT_EQ(IEBitsToColorCount(16, 3), INT32_MAX);  // saturates
    EXPECT_DOUBLE_EQ(static_cast<double>(IEIntPower(2, -3)), 0.125);
    // A zero base gives 0 for a positive exponent, while IEPowerFast(0,0) gives 1.
    EXPECT_DOUBLE_EQ(static_cast<double>(IEPower(0, 2.5)), 0);
    EXPECT_NEAR(static_cast<double>(IEPower(2, 0.5)), std::sqrt(2.0), 1e-12);
    EXPECT_DOUBLE_EQ(static_cast<double>(IEPowerFast(0, 0)), 1);
    EXPECT_DOUBLE_EQ(static_cast<double>(IEPowerFast(3, -2)), 1.0 / 9);
    EXPECT_NEAR(static_cast<double>(IEPowerFast(8, 1.0 / 3)), 2, 1e-12);
}

TEST(IEUtilsGeometry, ConstrainToAxisOrDiagonal) {
    struct Case {
        int x, y, wantX, wantY;
    };
    // Each case snaps the point, relative to the origin, to an axis or a diagonal. The expected
    // end point for each quadrant is given in the table.
    for (const Case c : {Case{10, 100, 0, 100}, Case{100, 10, 100, 0}, Case{50, 40, 50, 50}, Case{-50, -40, -40, -40},
                         Case{-50, 40, -50, 50}, Case{40, -50, 50, -50}}) {
        int x = c.x, y = c.y;
        IEConstrainToAxisOrDiagonal(0, 0, x, y);
        EXPECT_EQ(x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.wantY) << c.x << "," << c.y;
    }
}

TEST(IEUtilsGeometry, Distances) {
    // A point this far away gives kFarDistance instead of a computed length.
    EXPECT_DOUBLE_EQ(IEPointSegmentDistance(50010, 0, 0, 0, 10, 0), kFarDistance);
    // The point (13,4) lies beyond the end of the segment, so the result is the distance to
    // (10,0): sqrt(9+16) = 5. The point (5,3) falls within the segment and gets its perpendicular
    // distance, 3.
    EXPECT_DOUBLE_EQ(IEPointSegmentDistance(13, 4, 0, 0, 10, 0), 5);
    EXPECT_DOUBLE_EQ(IEPointSegmentDistance(5, 3, 0, 0, 10, 0), 3);
    // A zero-length segment measures the distance to its single point.
    EXPECT_DOUBLE_EQ(IEPointSegmentDistance(3, 4, 0, 0, 0, 0), 5);
    const TPoint line[] = {{0, 0}, {10, 0}, {10, 10}};
    EXPECT_DOUBLE_EQ(IEPointPolylineDistance(12, 5, line, 0, 0, 0, 0, 1, 1), 2);
    EXPECT_DOUBLE_EQ(IEPointPolylineDistance(24, 5, line, 0, 0, 0, 0, 2, 1), 4);
    // A polyline of one point has no segment, so the far value is returned.
    EXPECT_DOUBLE_EQ(IEPointPolylineDistance(0, 0, std::span(line, 1), 0, 0, 0, 0, 1, 1), kFarDistance);
    EXPECT_EQ(IESafeArcCos(-1), 0);
    EXPECT_NEAR(IEAngleBetweenSegments(0, 0, 10, 0, 10, 10), M_PI / 2, 1e-12);
    // A zero-length first segment has no direction, and the angle is 0.
    EXPECT_EQ(IEAngleBetweenSegments(0, 0, 0, 0, 10, 10), 0);
    // The first rectangle is given with its corners swapped and still overlaps.
    EXPECT_TRUE(IERectsOverlap(5, 5, -5, -5, 0, 0, 10, 10));
    EXPECT_FALSE(IERectsOverlap(11, 0, 20, 5, 0, 0, 10, 10));
    int width = 0, height = 0;
    // 400x100 scaled to fit 100x100 gives 100 wide and 100*100/400 = 25 tall.
    IEFitSizeKeepAspect(400, 100, 100, 100, width, height);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 25);
    // 1000x1 in 10x10 would be 0.01 pixels tall, but the height stays at least 1.
    IEFitSizeKeepAspect(1000, 1, 10, 10, width, height);
    EXPECT_EQ(height, 1);
}

TEST(IEUtilsPlatform, CreatesFoldersWithTheirParents) {
    const testing::TempFolder root;
    // The trailing slash is accepted and every missing parent is created. An empty path throws
    // Error.
    IECreateDirectories((root / "a/b/c/").string());
    EXPECT_TRUE(IEDirectoryExists((root / "a/b/c").string()));
    EXPECT_THROW(IECreateDirectories(""), Error);
    void* block = IEVirtualAlloc(1 << 20);
    ASSERT_NE(block, nullptr);
    static_cast<uint8_t*>(block)[(1 << 20) - 1] = 1;
    // IEVirtualFree takes the pointer by reference and sets it to null.
    IEVirtualFree(block);
    EXPECT_EQ(block, nullptr);
}

TEST(IETextNumber, EitherSeparator) {
    // Either comma or dot is read as the decimal separator. Input that cannot be parsed, or empty
    // input, gives back the default.
    EXPECT_DOUBLE_EQ(IEStrToFloatAnySep("1,5", 9), 1.5);
    EXPECT_DOUBLE_EQ(IEStrToFloatAnySep("1.5", 9), 1.5);
    EXPECT_DOUBLE_EQ(IEStrToFloatAnySep("abc", 9), 9);
    EXPECT_DOUBLE_EQ(IEStrToFloatAnySep("", 7), 7);
}

TEST(IEShadow, StylesPaintTheirBand) {
    TBitmap target;
    target.SetPixelFormat(pf24bit);
    target.SetSize(40, 40);
    TCanvas& canvas = target.Canvas();
    // Style 1 paints with the brush colour. The rest of the new bitmap is expected to be black.
    canvas.Brush.Color = RGB(9, 9, 9);
    IEDrawHorizontalShadow(canvas, 0, 0, 5, 20, 1, 0);  // fills (0, 6)-(5, 21), right and bottom exclusive
    EXPECT_EQ(canvas.Pixel(4, 6), RGB(9, 9, 9));
    EXPECT_EQ(canvas.Pixel(4, 5), clBlack);
    EXPECT_EQ(canvas.Pixel(5, 6), clBlack);

    TBitmap faded;
    faded.SetPixelFormat(pf24bit);
    faded.SetSize(40, 40);
    // Style 2 fades the given colour step by step. The expected pixel below applies the factor of
    // the last step to each channel and truncates.
    IEDrawVerticalShadow(faded.Canvas(), 0, 0, 30, 5, 2, RGB(200, 100, 0));
    // Row 5 is the last step: h = -1 / 2, f = exp(-0.1 - 1/24).
    const double f = std::exp(-0.1 - 0.25 / 6);
    EXPECT_EQ(faded.Canvas().Pixel(6, 5), RGB(static_cast<uint8_t>(200 * f), static_cast<uint8_t>(100 * f), 0));

    TBitmap gradient;
    gradient.SetPixelFormat(pf24bit);
    gradient.SetSize(40, 40);
    // Style 3 draws a gradient, which is white at the top-right corner and moves right as the rows
    // go down.
    IEDrawHorizontalShadow(gradient.Canvas(), 0, 0, 4, 9, 3, 0);
    const PlatformColor corner = gradient.Canvas().Pixel(4, 0);  // exp(1) / e: white
    EXPECT_EQ(corner, clWhite);
    EXPECT_EQ(gradient.Canvas().Pixel(0, 10), clBlack);  // the last row starts further right
}

}  // namespace
}  // namespace vantrel
