/*
 * Tests ReadPngStream on files built with the libpng oracle and on fixture files. Read keeps the
 * reader's return value, bitmap and params together for each case. The tests cover blue-green-red
 * pixel order, the pixel format chosen for each colour type, grey depth scaling, the transparent
 * colour, resolution from pHYs, info-only reads and damaged files.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "conversion/codecs/codec_fixtures.h"
#include "conversion/codecs/png_codec.h"
#include "support/oracles/libpng_oracle.h"

namespace vantrel {
namespace {

using testing::EncodePng;
using testing::TOraclePng;

// ok holds ReadPngStream's return value.
struct ReadResult {
    bool ok = false;
    TBitmap bitmap;
    TIParams params;
};

// With infoOnly set, the params are filled but the bitmap stays empty, as
// ResolutionFromPhysInMetres shows.
std::unique_ptr<ReadResult> Read(const std::vector<uint8_t>& bytes, bool infoOnly = false) {
    auto result = std::make_unique<ReadResult>();
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    result->ok = ReadPngStream(stream, result->bitmap, infoOnly, result->params);
    return result;
}

// Returns the first three bytes of a pixel; any format other than 32-bit is stepped as 3 bytes per
// pixel.
std::vector<uint8_t> Bgr(const TBitmap& bitmap, int x, int y) {
    const int bytes = bitmap.PixelFormat() == pf32bit ? 4 : 3;
    const uint8_t* p = bitmap.ScanLine(y) + x * bytes;
    return {p[0], p[1], p[2]};
}

// The first byte of each sample is (x * 40 + y * 7 + c * 90) mod 256: x = 2, y = 1, c = 1 gives
// 177. At 16 bits the second byte is 0x5A; PNG stores the high byte first.
TOraclePng RgbPicture(uint32_t width, uint32_t height, int depth = 8) {
    TOraclePng p;
    p.width = width;
    p.height = height;
    p.bitDepth = depth;
    const int sampleBytes = depth / 8;
    for (uint32_t y = 0; y < height; ++y) {
        std::vector<uint8_t> row;
        for (uint32_t x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const auto value = static_cast<uint8_t>(x * 40 + y * 7 + c * 90);
                for (int b = 0; b < sampleBytes; ++b) row.push_back(b == 0 ? value : 0x5A);
            }
        }
        p.rows.push_back(row);
    }
    return p;
}

TEST(PngReader, TrueColourPicturesReadAsBlueGreenRed) {
    for (bool interlaced : {false, true}) {
        for (int depth : {8, 16}) {
            TOraclePng picture = RgbPicture(11, 9, depth);
            picture.interlaced = interlaced;
            const auto r = Read(EncodePng(picture));
            ASSERT_TRUE(r->ok);
            EXPECT_EQ(r->bitmap.PixelFormat(), pf24bit);
            EXPECT_EQ(r->params.BitsPerSample, depth);
            EXPECT_EQ(r->params.SamplesPerPixel, 3);
            EXPECT_EQ(r->params.PngInterlaced, interlaced);
            for (int y = 0; y < 9; ++y) {
                for (int x = 0; x < 11; ++x) {
                    const auto& row = picture.rows[y];
                    // at is the pixel's first sample and step the sample size. The expected triple
                    // takes the first byte of blue, green and red, which at 16 bits is the high
                    // byte.
                    const size_t at = static_cast<size_t>(x) * 3 * (depth / 8);
                    const size_t step = depth / 8;
                    ASSERT_EQ(Bgr(r->bitmap, x, y), (std::vector<uint8_t>{row[at + 2 * step], row[at + step], row[at]}))
                        << x << "," << y << " depth " << depth << " interlaced " << interlaced;
                }
            }
        }
    }
}

TEST(PngReader, OneBitPaletteBecomesTrueColourAndOneBitGreyStaysOneBit) {
    TOraclePng picture;
    picture.width = 10;
    picture.height = 2;
    picture.bitDepth = 1;
    // Ten one-bit pixels per row, two bytes each. Row 0 starts 1, 0, so pixel 0 uses entry 1 (blue
    // 180) and pixel 1 uses entry 0 (red 200).
    picture.rows = {{0b10110000, 0b01000000}, {0b00000000, 0b11000000}};
    picture.colorType = PNG_COLOR_TYPE_PALETTE;
    picture.palette = {{200, 0, 0}, {0, 0, 180}};
    auto r = Read(EncodePng(picture));
    ASSERT_TRUE(r->ok);
    EXPECT_EQ(r->bitmap.PixelFormat(), pf24bit);
    EXPECT_EQ(Bgr(r->bitmap, 0, 0), (std::vector<uint8_t>{180, 0, 0}));
    EXPECT_EQ(Bgr(r->bitmap, 1, 0), (std::vector<uint8_t>{0, 0, 200}));
    ASSERT_EQ(r->params.PaletteCount, 2);
    // Palette entries keep blue first, so entry 1 is {180, 0, 0}.
    EXPECT_EQ(r->params.Palette[1], (TBgrTriple{180, 0, 0}));

    // The same rows as grey stay one bit with their original bits, and colour 1 is white.
    picture.colorType = PNG_COLOR_TYPE_GRAY;
    picture.palette.clear();
    r = Read(EncodePng(picture));
    ASSERT_TRUE(r->ok);
    ASSERT_EQ(r->bitmap.PixelFormat(), pf1bit);
    EXPECT_EQ(r->bitmap.ScanLine(0)[0], 0b10110000);
    EXPECT_EQ(r->bitmap.ScanLine(1)[1] & 0xC0, 0xC0);
    EXPECT_EQ(r->bitmap.Colors()[1].rgbRed, 255);
    EXPECT_EQ(r->params.PaletteCount, 0);
}

TEST(PngReader, GreyDepthsAreScaledToEightBits) {
    TOraclePng picture;
    picture.width = 2;
    picture.height = 1;
    picture.bitDepth = 4;
    picture.colorType = PNG_COLOR_TYPE_GRAY;
    // 0xF7 holds 15 and 7. Scaling by 255 / 15 = 17 gives 255 and 7 * 17 = 0x77.
    picture.rows = {{0xF7}};
    const auto r = Read(EncodePng(picture));
    ASSERT_TRUE(r->ok);
    EXPECT_EQ(Bgr(r->bitmap, 0, 0), (std::vector<uint8_t>{255, 255, 255}));
    EXPECT_EQ(Bgr(r->bitmap, 1, 0), (std::vector<uint8_t>{0x77, 0x77, 0x77}));
}

TEST(PngReader, FirstFullyTransparentPixelNamesTheTransparentColour) {
    TOraclePng picture;
    picture.width = 8;
    picture.height = 2;
    picture.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int y = 0; y < 2; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < 8; ++x) {
            // The first clear pixel in row order is (5, 0): red 15, green 20, blue 30, which reads
            // as TBgrTriple {30, 20, 15}.
            const bool clear = (y == 0 && x == 5) || (y == 1 && x == 1);
            row.insert(row.end(), {static_cast<uint8_t>(10 + x), 20, static_cast<uint8_t>(30 + y), clear ? uint8_t{0} : uint8_t{255}});
        }
        picture.rows.push_back(row);
    }
    const auto r = Read(EncodePng(picture));
    ASSERT_TRUE(r->ok);
    EXPECT_EQ(r->bitmap.PixelFormat(), pf32bit);
    EXPECT_EQ(r->params.SamplesPerPixel, 4);
    EXPECT_TRUE(r->params.PngTransparent);
    EXPECT_EQ(r->params.PngTransparentColor, (TBgrTriple{30, 20, 15}));
    // The fourth byte of pixel (1, 1) is its alpha, kept at 0.
    EXPECT_EQ(r->bitmap.ScanLine(1)[4 * 1 + 3], 0);
}

TEST(PngReader, ResolutionFromPhysInMetres) {
    TOraclePng picture = RgbPicture(2, 2);
    // Without a pHYs chunk, DpiX is 0.
    EXPECT_EQ(Read(EncodePng(picture))->params.DpiX, 0);
    // 2835 pixels per metre times 0.0254 metres per inch is about 72.009, which gives 72.
    picture.pixelsPerMetre = 2835;
    const auto r = Read(EncodePng(picture), true);
    ASSERT_TRUE(r->ok);
    EXPECT_EQ(r->params.DpiX, 72);
    EXPECT_EQ(r->params.DpiY, 72);
    EXPECT_EQ(r->params.Width, 2);
    EXPECT_TRUE(r->bitmap.Empty());  // info only
}

TEST(PngReader, ReadsFilesWrittenByNetpbm) {
    using namespace vantrel::testing;
    const auto colour = [](int x, int y) { return ColourFixturePixel(x, y); };
    const struct {
        const char* file;
        TPixelFormat format;
        int width, height;
        std::function<TRgb(int, int)> expected;
    } cases[] = {
        {"png/colour.png", pf24bit, 7, 5, colour},
        {"png/colour_interlaced.png", pf24bit, 7, 5, colour},
        {"png/sixteen.png", pf24bit, 8, 2, [](int x, int y) { return SixteenFixturePixel(x, y); }},
        {"png/grey.png", pf24bit, 7, 5, [](int x, int y) { return Grey(GreyFixtureValue(x, y)); }},
        {"png/bitmap.png", pf1bit, 11, 3, [](int x, int y) { return BlackOrWhite(BitmapFixtureBlack(x, y)); }},
    };
    for (const auto& c : cases) {
        const auto r = Read(FixtureBytes(c.file));
        ASSERT_TRUE(r->ok) << c.file;
        EXPECT_EQ(r->bitmap.PixelFormat(), c.format) << c.file;
        EXPECT_TRUE(PixelsMatch(r->bitmap, c.width, c.height, c.expected)) << c.file;
    }
}

TEST(PngReader, DamagedFilesAnswerFalse) {
    const auto good = EncodePng(RgbPicture(40, 30));
    auto badCrc = good;
    // IHDR has an 8-byte signature, a length, a type, 13 data bytes and then a CRC at bytes
    // 29..32. Flipping a bit at byte 30 therefore leaves the data and the stored CRC disagreeing.
    badCrc[30] ^= 0x01;  // inside IHDR
    std::vector<uint8_t> huge = EncodePng(RgbPicture(1, 1));
    // IHDR width and height (bytes 16..23) set to 100000 x 100000; the CRC patched to match.
    for (int i : {16, 20}) {
        // 0x000186A0 is 100000, stored big-endian.
        huge[i] = 0;
        huge[i + 1] = 0x01;
        huge[i + 2] = 0x86;
        huge[i + 3] = 0xA0;
    }
    // The CRC covers the type and the data, 17 bytes from offset 12, and is written big-endian at
    // byte 29.
    const uint32_t crc = static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), huge.data() + 12, 17));
    for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"bad CRC", badCrc},
        {"larger than the picture limit", huge},
    };
    // Each damaged case must read as false.
    for (const auto& c : cases) EXPECT_FALSE(Read(c.bytes)->ok) << c.name;
}

}  // namespace
}  // namespace vantrel
