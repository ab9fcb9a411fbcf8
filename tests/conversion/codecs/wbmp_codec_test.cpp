/*
 * Checks the WBMP codec: its variable-length integer coding, reading a fixture made by netpbm, and
 * writing files that wbmptopbm reads back. It also checks how the colours of 1-bit bitmaps map to
 * bits, that malformed headers are refused and that short writes are reported. ReadWbmp reads from
 * memory and WriteWbmp writes to memory, expecting success.
 */
#include "conversion/codecs/wbmp_codec.h"

#include <gtest/gtest.h>

#include "conversion/codecs/codec_fixtures.h"
#include "conversion/codecs/codec_test_support.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

bool ReadWbmp(const std::vector<uint8_t>& bytes, TBitmap& bitmap) {
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    return ReadWbmpStream(stream, bitmap);
}

std::vector<uint8_t> WriteWbmp(TBitmap& bitmap) {
    TMemoryStream out;
    EXPECT_TRUE(WriteWbmpStream(out, bitmap));
    return out.Data();
}

TEST(WbmpCodec, IntegersUseSevenBitGroups) {
    // Integers are coded as big-endian groups of 7 bits, with the high bit set on every group but
    // the last. 200 = 1 * 128 + 72 gives 0x81, then 0x48.
    EXPECT_EQ(EncodeWbmpInteger(200), (std::vector<uint8_t>{0x81, 0x48}));
    EXPECT_EQ(EncodeWbmpInteger(128), (std::vector<uint8_t>{0x81, 0x00}));
    EXPECT_EQ(EncodeWbmpInteger(127), (std::vector<uint8_t>{0x7F}));
    // 32 bits need five 7-bit groups.
    EXPECT_EQ(EncodeWbmpInteger(0xFFFFFFFF).size(), 5u);
}

TEST(WbmpCodec, ReadsTheNetpbmFixture) {
    TBitmap bitmap;
    ASSERT_TRUE(ReadWbmp(FixtureBytes("wbmp/bitmap.wbmp"), bitmap));
    EXPECT_EQ(bitmap.PixelFormat(), pf1bit);
    EXPECT_TRUE(PixelsMatch(bitmap, 11, 3, [](int x, int y) { return BlackOrWhite(BitmapFixtureBlack(x, y)); }));
}

TEST(WbmpCodec, WrittenFilesReadBackInNetpbm) {
    // A 24-bit picture, reduced to black and white in place: dark left half, light right half.
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(9, 1000);
    for (int y = 0; y < 1000; ++y) {
        // Three equal bytes per pixel: grey 20 for x below 4, grey 230 from x = 4.
        for (int x = 0; x < 9; ++x) std::fill_n(bitmap.ScanLine(y) + 3 * x, 3, x < 4 ? 20 : 230);
    }
    const auto file = WriteWbmp(bitmap);
    // Writing reduces the bitmap itself to 1 bit.
    EXPECT_EQ(bitmap.PixelFormat(), pf1bit);
    // Height 1000 = 7 * 128 + 104 needs two 7-bit groups, and 9 pixels need two bytes per row.
    EXPECT_EQ(file.size(), 5 + 2 * 1000u);  // 0, 0, 9, 1000 in two bytes, then 2 bytes a row
    const auto plain = RunFilter("wbmptopbm | pnmtoplainpnm", file);
    ASSERT_TRUE(plain.has_value());
    std::string expected = "P1\n9 1000\n";
    // In plain PBM 1 is black, so the four dark pixels read as 1.
    for (int y = 0; y < 1000; ++y) expected += "111100000\n";
    EXPECT_EQ(AsText(*plain), expected);
    TBitmap back;
    ASSERT_TRUE(ReadWbmp(file, back));
    EXPECT_TRUE(PixelsMatch(back, 9, 1000, [](int x, int) { return BlackOrWhite(x < 4); }));
}

TEST(WbmpCodec, OneBitBitmapWithWhiteFirstKeepsItsColours) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf1bit);
    bitmap.SetSize(8, 1);
    const RGBQUAD whiteThenBlack[2] = {{255, 255, 255, 0}, {0, 0, 0, 0}};
    bitmap.SetColors(whiteThenBlack);
    bitmap.ScanLine(0)[0] = 0x0F;  // left half white
    const auto file = WriteWbmp(bitmap);
    // The writer codes by colour, not by palette index. The white pixels on the left become set
    // bits even though white is index 0, giving 0xF0.
    EXPECT_EQ(file.back(), 0xF0);
}

TEST(WbmpCodec, HostileFilesFailOrDecodeWhatIsThere) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } refused[] = {
        {"empty", {}},
        {"type 1", {0x01, 0x00, 0x08, 0x01, 0xFF}},
        {"width 0", {0x00, 0x00, 0x00, 0x01}},
        {"height 0", {0x00, 0x00, 0x08, 0x00}},
        {"header cut short", {0x00, 0x00, 0x88}},
        {"beyond the size limit", {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F}},
    };
    // Refused: a type other than 0, a zero dimension, and a header that ends inside a multi-byte
    // integer (0x88 asks for another group). Also refused are dimensions of four all-ones 7-bit
    // groups, 2^28 - 1 each.
    for (const auto& c : refused) {
        TBitmap bitmap;
        EXPECT_FALSE(ReadWbmp(c.bytes, bitmap)) << c.name;
    }
    TBitmap bitmap;
    // The header gives width 8 and height 3 but only one data byte follows. That row is all set
    // and so white, and the rows not present are expected to read as black.
    ASSERT_TRUE(ReadWbmp({0x00, 0x00, 0x08, 0x03, 0xFF}, bitmap));  // one row of three
    EXPECT_TRUE(PixelsMatch(bitmap, 8, 3, [](int, int y) { return BlackOrWhite(y > 0); }));
}

TEST(WbmpCodec, ShortWriteIsReported) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf1bit);
    bitmap.SetSize(64, 64);
    TLimitedStream out(100);
    // 100 bytes cannot hold the 512 data bytes of a 64 by 64 1-bit picture, so the writer must
    // report false.
    EXPECT_FALSE(WriteWbmpStream(out, bitmap));
}

}  // namespace
}  // namespace vantrel
