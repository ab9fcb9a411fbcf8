/*
 * Checks the row converters returned by DirectRowConverter against converting one pixel at a time
 * with DibPixels Get and Set, and checks which formats get no converter. Picture pairs a header
 * with a buffer sized from DibStride. Both targets start from identical random bytes, so the
 * comparison also catches bytes that one path writes and the other leaves alone.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/gdi/dib_row_converter.h"

namespace vantrel {
namespace {

struct Picture {
    BITMAPINFO info{};
    std::vector<uint8_t> bits;

    Picture(int width, int rows, int bitCount) {
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = rows;
        info.bmiHeader.biBitCount = static_cast<uint16_t>(bitCount);
        // The buffer holds exactly `rows` padded rows, so header and buffer always agree.
        bits.resize(static_cast<size_t>(DibStride(width, bitCount) * rows));
    }
    // Dereferences the result of DibPixels::Of without a check, which relies on the buffer being
    // large enough for the header.
    DibPixels Pixels() { return *DibPixels::Of(info, bits); }
};

// The direct converters must write exactly what converting through colours writes, at every
// source depth they take (with an odd width, so partly used bytes occur), into both targets.
TEST(DibRowConverter, WritesWhatThePixelByPixelConversionWrites) {
    // A fixed seed makes every run, and any failure, repeatable.
    std::mt19937 random(7);
    const auto randomByte = [&random] { return static_cast<uint8_t>(random()); };
    for (const int sourceBits : {1, 4, 8, 24, 32}) {
        for (const int targetBits : {24, 32}) {
            Picture source(13, 3, sourceBits);
            for (uint8_t& byte : source.bits) byte = randomByte();
            // Every table entry gets a random colour. Only the 1-, 4- and 8-bit sources read the
            // table.
            for (RGBQUAD& entry : source.info.bmiColors) entry = {randomByte(), randomByte(), randomByte(), 0};
            Picture direct(13, 3, targetBits), expected(13, 3, targetBits);
            // Identical starting bytes mean any byte left untouched, such as row padding, must
            // match between the two paths.
            for (size_t i = 0; i < direct.bits.size(); ++i) direct.bits[i] = expected.bits[i] = randomByte();
            const DibPixels in = source.Pixels(), out = direct.Pixels(), reference = expected.Pixels();
            const DibRowConverter convert = DirectRowConverter(in, out);
            ASSERT_NE(convert, nullptr) << sourceBits << " -> " << targetBits;
            for (int y = 0; y < 3; ++y) {
                convert(in, y, out, y);
                for (int x = 0; x < 13; ++x) reference.Set(x, y, in.Get(x, y));
            }
            EXPECT_EQ(direct.bits, expected.bits) << sourceBits << " -> " << targetBits;
        }
    }
}

// 8-bit targets and 16-bit bit-field pixels on either side get no direct converter, and null is
// returned.
TEST(DibRowConverter, LeavesPaletteAndMaskedTargetsToThePixelPath) {
    Picture source(4, 1, 24), palette(4, 1, 8), masked(4, 1, 16);
    EXPECT_EQ(DirectRowConverter(source.Pixels(), palette.Pixels()), nullptr);
    EXPECT_EQ(DirectRowConverter(source.Pixels(), masked.Pixels()), nullptr);
    EXPECT_EQ(DirectRowConverter(masked.Pixels(), source.Pixels()), nullptr);
}

}  // namespace
}  // namespace vantrel
