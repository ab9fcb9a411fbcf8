/*
 * Checks the PCX writer by writing bitmaps to memory streams and comparing the file bytes with
 * ImageMagick's decoding and with the program's own reader. It also checks EncodePcxRow's
 * run-length output directly, and that a stream which stops taking bytes makes WritePcxStream
 * return false.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "conversion/codecs/codec_fixtures.h"
#include "conversion/codecs/codec_test_support.h"
#include "coding/little_endian.h"
#include "conversion/codecs/pcx_codec.h"
#include "coding/pcx_run_length.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

// An 8 x 2 true-colour bitmap holding the sixteen fixture colours.
std::unique_ptr<TBitmap> SixteenBitmap() { return TrueColourBitmap(8, 2, SixteenFixturePixel); }

// The plain pixmap ImageMagick makes of a PCX file, as a table of red, green, blue values.
std::vector<int> ImageMagickPixels(const std::vector<uint8_t>& file) {
    // Pipes the file through convert and pnmtoplainpnm to get a text pixmap. If the filter gives
    // nothing, the expectation fails and the text is empty, so no values come back.
    const auto plain = RunFilter("convert pcx:- ppm:- | pnmtoplainpnm", file);
    EXPECT_TRUE(plain.has_value());
    std::vector<int> values;
    std::istringstream text(plain ? AsText(*plain) : "");
    std::string magic;
    // Skips the magic word; everything after it parses as integers.
    text >> magic;
    for (int v; text >> v;) values.push_back(v);
    return values;  // width, height, maximum, then the samples
}

TEST(PcxWriter, FilesReadInImageMagickWithTheSamePixels) {
    for (bool runLength : {false, true}) {
        auto bitmap = SixteenBitmap();
        TIParams params;
        // Runs once uncoded and once run-length coded; header byte 2 must then be 0 or 1.
        params.PcxCompression = runLength;
        TMemoryStream out;
        ASSERT_TRUE(WritePcxStream(out, *bitmap, params));
        const auto file = out.Data();
        EXPECT_EQ(file[2], runLength ? 1 : 0);
        // The file must hold the 128-byte header and a 769-byte palette block, whose first byte,
        // 769 from the end, is 12.
        ASSERT_GE(file.size(), 128 + 769u);
        EXPECT_EQ(file[file.size() - 769], 12);
        const auto values = ImageMagickPixels(file);
        // Width, height and maximum, then 16 pixels of three samples each.
        ASSERT_EQ(values.size(), 3 + 16 * 3u);
        for (int i = 0; i < 16; ++i) {
            const TRgb c = SixteenFixturePixel(i % 8, i / 8);
            // Each channel may differ by up to 7, the same tolerance as the read-back below.
            EXPECT_NEAR(values[3 + 3 * i], c.red, 7) << i;
            EXPECT_NEAR(values[4 + 3 * i], c.green, 7) << i;
            EXPECT_NEAR(values[5 + 3 * i], c.blue, 7) << i;
        }
        TBitmap back;
        TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
        ASSERT_TRUE(ReadPcxStream(stream, back, static_cast<int64_t>(file.size()), false));
        EXPECT_TRUE(PixelsMatch(back, 8, 2, [](int x, int y) { return SixteenFixturePixel(x, y); }, 7));
    }
}

TEST(PcxWriter, OddWidthsArePaddedAndOneBitPicturesExpanded) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf1bit);
    bitmap.SetSize(5, 1);
    const RGBQUAD blackAndWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    bitmap.SetColors(blackAndWhite);
    bitmap.ScanLine(0)[0] = 0xA8;  // white, black, white, black, white
    TIParams params;
    TMemoryStream out;
    ASSERT_TRUE(WritePcxStream(out, bitmap, params));
    const auto file = out.Data();
    // Each one-bit pixel is written as an index byte, so 5 pixels give 5 bytes, padded to the 6
    // bytes per line shown here; X max is width - 1 = 4.
    EXPECT_EQ(GetLE16(&file[66]), 6);
    EXPECT_EQ(GetLE16(&file[8]), 4);
    // One coded row of five single indices and the literal pad byte, then the palette.
    ASSERT_EQ(file.size(), 128 + 6 + 769u);
    // The pad byte is zero. Indices 0 and 1 stay below 0xC0, so each is written as a single
    // literal byte.
    EXPECT_EQ(file[128 + 5], 0);
    const auto values = ImageMagickPixels(file);
    // The picture's own colours, exactly.
    EXPECT_EQ(values, (std::vector<int>{5, 1, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255}));
}

TEST(PcxWriter, RunLengthCoding) {
    const std::vector<uint8_t> row = {0x55, 0x55, 0x55, 0xC5, 0x01};
    std::vector<uint8_t> coded;
    // Five bytes code as 0xC3 0x55 (three 0x55), 0xC1 0xC5 (one 0xC5, because its top bits are
    // set) and 0x01, followed by a zero byte; that makes the six bytes returned.
    EXPECT_EQ(EncodePcxRow(coded, row.data(), 5, 1, 0), 6);
    EXPECT_EQ(coded, (std::vector<uint8_t>{0xC3, 0x55, 0xC1, 0xC5, 0x01, 0x00}));
    const std::vector<uint8_t> long_run(100, 9);
    coded.clear();
    // 50 is 0x32, and 0xC0 | 0x32 = 0xF2, one run.
    EncodePcxRow(coded, long_run.data(), 50, 2, 1);  // every second byte from the second on
    EXPECT_EQ(coded, (std::vector<uint8_t>{0xF2, 9}));
    coded.clear();
    // A count holds at most 63, so 70 splits into 63 (0xFF) and 7 (0xC7).
    EncodePcxRow(coded, long_run.data(), 70, 1, 0);
    EXPECT_EQ(coded, (std::vector<uint8_t>{0xFF, 9, 0xC7, 9}));
}

TEST(PcxWriter, ShortWriteIsReported) {
    auto bitmap = SixteenBitmap();
    TIParams params;
    // The stream takes only 150 bytes, fewer than the header plus the palette block, so the write
    // must report failure.
    TLimitedStream out(150);
    EXPECT_FALSE(WritePcxStream(out, *bitmap, params));
}

}  // namespace
}  // namespace vantrel
