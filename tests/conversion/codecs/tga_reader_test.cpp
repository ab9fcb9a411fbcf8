/*
 * Tests the TGA reader on fixture files and on files built by hand, with an 18-byte header
 * followed by chosen data bytes. The builder's defaults describe a 24-bit uncompressed true-colour
 * file with no colour map, and each test overrides only the fields it needs. The checks cover row
 * and column order, run-length packets that cross rows, 1-, 4- and 16-bit pixels, 5-bit channel
 * widening against a netpbm oracle, colour maps that are skipped, and refused or short input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "conversion/codecs/codec_fixtures.h"
#include "conversion/codecs/tga_codec.h"
#include "support/oracles/netpbm_oracle.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

// Wraps the bytes in a read-only memory stream; infoOnly asks for the header alone.
bool ReadTga(const std::vector<uint8_t>& bytes, TBitmap& bitmap, bool infoOnly = false) {
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    return ReadTgaStream(stream, bitmap, infoOnly);
}

// Header fields a test may set by designated initialisers. Image type 2 with depth 24 and
// descriptor 0 is an uncompressed, bottom-up true-colour picture.
struct TgaHeaderFields {
    uint8_t mapType = 0;
    uint8_t imageType = 2;
    uint16_t mapLength = 0;
    uint8_t mapEntrySize = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t depth = 24;
    uint8_t descriptor = 0;
};

// The header layout is: ID length 0, map type, image type, a zero first map index, the map length
// little-endian, the entry size, a zero x/y origin, width and height little-endian, depth and
// descriptor. That makes 18 bytes.
std::vector<uint8_t> Tga(const TgaHeaderFields& f, std::vector<uint8_t> rest) {
    std::vector<uint8_t> bytes = {0,
                                  f.mapType,
                                  f.imageType,
                                  0,
                                  0,
                                  static_cast<uint8_t>(f.mapLength),
                                  static_cast<uint8_t>(f.mapLength >> 8),
                                  f.mapEntrySize,
                                  0,
                                  0,
                                  0,
                                  0,
                                  static_cast<uint8_t>(f.width),
                                  static_cast<uint8_t>(f.width >> 8),
                                  static_cast<uint8_t>(f.height),
                                  static_cast<uint8_t>(f.height >> 8),
                                  f.depth,
                                  f.descriptor};
    // The data follows the header directly, because byte 0 gives an image ID of zero length.
    std::copy(rest.begin(), rest.end(), std::back_inserter(bytes));
    return bytes;
}

// Every fixture is expected as 24-bit, grey ones included. The 16-bit colour map holds 5 bits a
// channel, hence its tolerance of 10.
TEST(TgaReader, ReadsFilesWrittenByNetpbm) {
    const auto colour = [](int x, int y) { return ColourFixturePixel(x, y); };
    const auto grey = [](int x, int y) { return Grey(GreyFixtureValue(x, y)); };
    const struct {
        const char* file;
        std::function<TRgb(int, int)> expected;
        int tolerance;
    } cases[] = {
        {"tga/colour_raw.tga", colour, 0},       {"tga/colour_rle.tga", colour, 0},
        {"tga/colour_cmap.tga", colour, 0},      {"tga/colour_cmap_rle.tga", colour, 0},
        {"tga/colour_cmap16.tga", colour, 10},    {"tga/grey_raw.tga", grey, 0},
        {"tga/grey_rle.tga", grey, 0},
    };
    for (const auto& c : cases) {
        TBitmap bitmap;
        ASSERT_TRUE(ReadTga(FixtureBytes(c.file), bitmap)) << c.file;
        EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
        EXPECT_TRUE(PixelsMatch(bitmap, 7, 5, c.expected, c.tolerance)) << c.file;
    }
}

TEST(TgaReader, RowOrderAndDirectionFollowTheDescriptor) {
    // Two rows of two pixels stored in file order: (1, 2) then (3, 4), as grey 8-bit values.
    const std::vector<uint8_t> pixels = {1, 2, 3, 4};
    const struct {
        uint8_t descriptor;
        int topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {{0x00, 3, 4, 1, 2}, {0x20, 1, 2, 3, 4}, {0x10, 4, 3, 2, 1}, {0x30, 2, 1, 4, 3}};
    for (const auto& c : cases) {
        TBitmap bitmap;
        ASSERT_TRUE(ReadTga(Tga({.imageType = 3, .width = 2, .height = 2, .depth = 8, .descriptor = c.descriptor}, pixels),
                         bitmap));
        EXPECT_TRUE(PixelsMatch(bitmap, 2, 2, [&](int x, int y) {
            return Grey(y == 0 ? (x == 0 ? c.topLeft : c.topRight) : (x == 0 ? c.bottomLeft : c.bottomRight));
        })) << int{c.descriptor};
    }
}

TEST(TgaReader, RunPacketsRepeatAndContinueOnTheNextRow) {
    // 3 x 2 top-down, 24-bit: a run of four blue pixels crosses into row 2, then two raw pixels.
    const std::vector<uint8_t> data = {0x83, 255, 0, 0, 0x01, 0, 255, 0, 0, 0, 255};
    TBitmap bitmap;
    ASSERT_TRUE(ReadTga(Tga({.imageType = 10, .width = 3, .height = 2, .descriptor = 0x20}, data), bitmap));
    // Pixels are blue, green, red. Header 0x83 is a run of 3 + 1 copies of (255, 0, 0), which is
    // blue. Header 0x01 is a raw packet of two pixels: green, then red.
    const TRgb expected[2][3] = {{{0, 0, 255}, {0, 0, 255}, {0, 0, 255}}, {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}}};
    EXPECT_TRUE(PixelsMatch(bitmap, 3, 2, [&](int x, int y) { return expected[y][x]; }));
}

TEST(TgaReader, OneAndFourBitRowsAreDecoded) {
    TBitmap bitmap;
    // Width 10 takes 10 bits of the two bytes, most significant bit first.
    ASSERT_TRUE(ReadTga(Tga({.imageType = 3, .width = 10, .height = 1, .depth = 1, .descriptor = 0x20}, {0xA5, 0xC0}),
                     bitmap));
    EXPECT_EQ(bitmap.PixelFormat(), pf1bit);
    // A set bit is white and a clear bit is black.
    EXPECT_TRUE(PixelsMatch(bitmap, 10, 1, [](int x, int) { return BlackOrWhite(!((0xA5C0 >> (15 - x)) & 1)); }));

    // 4-bit indices into a 16-entry map of greys 0, 17, 34, ...
    std::vector<uint8_t> rest;
    for (int i = 0; i < 16; ++i) rest.insert(rest.end(), 3, static_cast<uint8_t>(17 * i));
    // Each byte holds two 4-bit indices, high nibble first. So 0x1F and 0x70 give indices 1, 15
    // and 7, which are greys 17, 255 and 119.
    rest.insert(rest.end(), {0x1F, 0x70});
    // Type 1 is uncompressed colour-mapped; the 16 map entries of 24 bits come before the pixels.
    ASSERT_TRUE(ReadTga(Tga({.mapType = 1, .imageType = 1, .mapLength = 16, .mapEntrySize = 24, .width = 3, .height = 1,
                          .depth = 4},
                         rest),
                     bitmap));
    EXPECT_TRUE(PixelsMatch(bitmap, 3, 1, [](int x, int) { return Grey(17 * (x == 0 ? 1 : x == 1 ? 15 : 7)); }));
}

// 16-bit grey pictures hold a grey and an alpha byte a pixel: the picture is the grey, in raw
// and run-length data stored from either end. The greys are those of the netpbm grey fixture.
TEST(TgaReader, SixteenBitGreyReadsTheGreyByte) {
    for (const uint8_t imageType : {uint8_t{3}, uint8_t{11}}) {
        // Descriptor 0x08 declares 8 alpha bits a pixel; 0x28 also makes the rows run top to
        // bottom.
        for (const uint8_t descriptor : {uint8_t{0x08}, uint8_t{0x28}}) {
            SCOPED_TRACE(std::to_string(imageType) + " " + std::to_string(descriptor));
            std::vector<uint8_t> data;
            for (int row = 0; row < 5; ++row) {
                // Bottom-up files store row 4 first.
                const int y = (descriptor & 0x20) != 0 ? row : 4 - row;
                // Each run-length row starts with a run packet 0x80 of one pixel (grey, alpha 9).
                // Header 5 then opens a raw packet of the remaining 5 + 1 = 6 pixels.
                if (imageType == 11) data.insert(data.end(), {0x80, static_cast<uint8_t>(GreyFixtureValue(0, y)), 9, 5});
                for (int x = imageType == 11 ? 1 : 0; x < 7; ++x) {
                    // Each pixel is the grey byte followed by an alpha byte of 40 x, which must
                    // not reach the picture.
                    data.insert(data.end(), {static_cast<uint8_t>(GreyFixtureValue(x, y)), static_cast<uint8_t>(40 * x)});
                }
            }
            TBitmap bitmap;
            ASSERT_TRUE(ReadTga(
                Tga({.imageType = imageType, .width = 7, .height = 5, .depth = 16, .descriptor = descriptor}, data),
                bitmap));
            EXPECT_TRUE(PixelsMatch(bitmap, 7, 5, [](int x, int y) { return Grey(GreyFixtureValue(x, y)); }));
        }
    }
}

// 5-bit channels widen to the full 8-bit range as netpbm scales them (v x 255 / 31, rounded),
// so that white reads 255.
TEST(TgaReader, FiveBitChannelsWidenToTheFullRange) {
    // The test needs tgatoppm and pamdepth, since their output is the expectation.
    VANTREL_REQUIRE_ORACLE(HasTool("tgatoppm") && HasTool("pamdepth"), "netpbm");
    std::vector<uint8_t> data;
    for (int v = 0; v < 32; ++v) {
        // Red is v in bits 10-14, green is 31 - v in bits 5-9, and blue is 7 v mod 32 in bits 0-4.
        // This covers all 32 levels in each channel.
        const int value = v << 10 | (31 - v) << 5 | (v * 7) % 32;
        data.insert(data.end(), {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)});
    }
    const std::vector<uint8_t> bytes = Tga({.width = 32, .height = 1, .depth = 16, .descriptor = 0x20}, data);
    // tgatoppm may write a maximum other than 255, so pamdepth brings it to 8-bit samples before
    // parsing.
    const auto decoded = RunFilter("tgatoppm | pamdepth 255", bytes);
    ASSERT_TRUE(decoded);
    const NetpbmPicture expected = ParseNetpbm({reinterpret_cast<const char*>(decoded->data()), decoded->size()});
    ASSERT_EQ(expected.width, 32);
    TBitmap bitmap;
    ASSERT_TRUE(ReadTga(bytes, bitmap));
    EXPECT_TRUE(PixelsMatch(bitmap, 32, 1, [&](int x, int) {
        const uint8_t* rgb = &expected.rgb[3 * static_cast<size_t>(x)];
        return TRgb{rgb[0], rgb[1], rgb[2]};
    }));
    // At v = 31, red is 31 x 255 / 31 = 255, which confirms the top of the range.
    EXPECT_EQ(PixelOf(bitmap, 31, 0).red, 255);
}

TEST(TgaReader, ColourMapOfUnusualEntrySizeIsSkippedByItsLength) {
    // Two 8-bit map entries (2 bytes) come before the pixels; the default palette is used.
    TBitmap bitmap;
    ASSERT_TRUE(ReadTga(Tga({.mapType = 1, .imageType = 1, .mapLength = 2, .mapEntrySize = 8, .width = 1, .height = 1,
                          .depth = 8},
                         {0xEE, 0xEE, 0}),
                     bitmap));
    // The one pixel is index 0, read through the default palette because the 8-bit entries are
    // skipped.
    EXPECT_TRUE(PixelsMatch(bitmap, 1, 1, [](int, int) { return TRgb{28, 28, 60}; }));
}

// The refused cases are: no bytes, 10 bytes (short of the 18-byte header), unsupported image type
// 4, depth 15, zero width, and a 65535 x 65535 run-length picture.
TEST(TgaReader, RefusedHeadersAndShortData) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } refused[] = {
        {"empty", {}},
        {"cut inside the header", std::vector<uint8_t>(10, 0)},
        {"image type 4", Tga({.imageType = 4, .width = 1, .height = 1}, {0, 0, 0})},
        {"depth 15", Tga({.width = 1, .height = 1, .depth = 15}, {0, 0})},
        {"width 0", Tga({.width = 0, .height = 1}, {})},
        {"beyond the picture limit", Tga({.imageType = 10, .width = 65535, .height = 65535}, {0xFF, 1, 2, 3})},
    };
    for (const auto& c : refused) {
        TBitmap bitmap;
        EXPECT_FALSE(ReadTga(c.bytes, bitmap)) << c.name;
    }
    TBitmap bitmap;
    // An info-only read needs no pixel data.
    EXPECT_TRUE(ReadTga(Tga({.width = 5, .height = 5}, {}), bitmap, true));
    // Three bytes fill only the first pixel of a bottom... of a top-down 2 x 2 picture. The read
    // still succeeds, and the pixels with no data read as black.
    ASSERT_TRUE(ReadTga(Tga({.width = 2, .height = 2, .descriptor = 0x20}, {9, 9, 9}), bitmap));
    EXPECT_TRUE(PixelsMatch(bitmap, 2, 2, [](int x, int y) { return Grey(x == 0 && y == 0 ? 9 : 0); }));
}

}  // namespace
}  // namespace vantrel
