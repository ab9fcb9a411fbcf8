/*
 * Tests the PNG writer: paletted writes from a supplied colour map and alpha table, true-colour
 * writes across interlace and filter settings, palette reduction, one-bit pictures, the predicted
 * encoded size, and short writes. DecodePng from the libpng oracle reads the output in the file's
 * own layout, so indices and samples compare directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "conversion/codecs/codec_fixtures.h"
#include "conversion/codecs/codec_test_support.h"
#include "conversion/codecs/png_codec.h"
#include "support/oracles/libpng_oracle.h"

namespace vantrel {
namespace {

using testing::DecodePng;

// A 24-bit bitmap whose pixel (x, y) is blue x * 20, green y * 30, red 100.
std::unique_ptr<TBitmap> GradientBitmap(int width, int height) {
    // The masks keep samples in byte range: x = 13 gives 260 & 255 = 4.
    return testing::TrueColourBitmap(width, height, [](int x, int y) {
        return testing::TRgb{100, (30 * y) & 255, (20 * x) & 255};
    });
}

std::vector<uint8_t> Bytes(const TMemoryStream& stream) { return stream.Data(); }

// Entry i is blue i, green 255 - i, red 100, and alpha i.
struct ColorMapFixture {
    TPngColorMap colorMap{};
    TPngAlphaTable alpha{};
    ColorMapFixture() {
        for (int i = 0; i < 256; ++i) {
            colorMap[i] = TBgrTriple{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 100};
            alpha[i] = static_cast<uint8_t>(i);
        }
    }
};

TEST(PngWriter, ColourMapPictureHasNearestIndicesPaletteAndTextChunk) {
    ColorMapFixture map;
    auto bitmap = GradientBitmap(7, 3);
    // Pixel i sits at row i / 7, column i % 7 and takes entry i % 16, so pixels 16..20 wrap to
    // entries 0..4.
    for (int i = 0; i < 21; ++i) {
        const TBgrTriple c = map.colorMap[i % 16];
        uint8_t* p = bitmap->ScanLine(i / 7) + (i % 7) * 3;
        p[0] = c.Blue;
        p[1] = c.Green;
        p[2] = c.Red;
    }
    bitmap->ScanLine(2)[6 * 3] = 5;  // blue 5, green 249: as near to entry 5 as to 6; the first wins
    bitmap->ScanLine(2)[6 * 3 + 1] = 249;
    TIParams params;
    // Only the first 16 entries of the map appear, as both the palette and the tRNS table.
    params.PngColorCount = 16;
    params.PngTransparent = true;
    params.DpiX = 300;
    params.DpiY = 300;
    TMemoryStream out;
    ASSERT_TRUE(WritePngStreamPaletted(out, *bitmap, params, map.colorMap, map.alpha));
    const auto png = DecodePng(Bytes(out));
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->colorType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(png->bitDepth, 8);
    ASSERT_EQ(png->palette.size(), 16u);
    EXPECT_EQ(png->palette[3].red, 100);
    EXPECT_EQ(png->palette[3].green, 252);
    EXPECT_EQ(png->palette[3].blue, 3);
    EXPECT_EQ(png->trns.size(), 16u);
    // 300 dpi divided by 0.0254 metres per inch is 11811 per metre.
    EXPECT_EQ(png->pixelsPerMetre, 11811u);
    EXPECT_EQ(png->texts, (std::vector<std::pair<std::string, std::string>>{{"Software", "Dornwick Vantrel"}}));
    // Every pixel of the picture is an entry of the map, except the last, which is nearest to 5.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 7; ++x) {
            const int expected = y == 2 && x == 6 ? 5 : (x + y * 7) % 16;
            EXPECT_EQ(png->rows[y][x], expected) << x << "," << y;
        }
    }
}

TEST(PngWriter, EncodedSizeEqualsTheFileWritten) {
    ColorMapFixture map;
    auto bitmap = GradientBitmap(50, 40);
    TIParams params;
    params.PngInterlaced = true;
    const testing::TempFolder folder;
    const auto path = folder / "size.png";
    ASSERT_TRUE(WritePngToFile(path, *bitmap, params, map.colorMap, map.alpha));
    // The predicted size must equal the bytes actually written, and pngcheck must accept the file.
    EXPECT_EQ(GetPngEncodedSize(*bitmap, params, map.colorMap, map.alpha),
              static_cast<int64_t>(std::filesystem::file_size(path)));
    EXPECT_EQ(std::system(("pngcheck -q " + path.string() + " >/dev/null").c_str()), 0);
}

TEST(PngWriter, TrueColourPicturesKeepTheirPixels) {
    for (bool interlaced : {false, true}) {
        for (int filter : {0, 1, 2, 5}) {
            auto bitmap = GradientBitmap(9, 6);
            TIParams params;
            params.PngInterlaced = interlaced;
            params.PngFilter = static_cast<uint8_t>(filter);
            TMemoryStream out;
            ASSERT_TRUE(WritePngStream(out, *bitmap, params));
            const auto png = DecodePng(Bytes(out));
            ASSERT_TRUE(png.has_value());
            EXPECT_EQ(png->colorType, PNG_COLOR_TYPE_RGB);
            EXPECT_EQ(png->interlaced, interlaced);
            EXPECT_EQ(png->pixelsPerMetre, 2835u);  // no resolution: 72 dpi
            for (int y = 0; y < 6; ++y) {
                for (int x = 0; x < 9; ++x) {
                    const uint8_t* p = png->rows[y].data() + 3 * x;
                    // The file stores red, green, blue: red 100, green 30 * y, blue (20 * x) &
                    // 255.
                    ASSERT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{100, 30 * y, (20 * x) & 255}));
                }
            }
        }
    }
}

TEST(PngWriter, PaletteOfTheConfiguredSize) {
    auto bitmap = GradientBitmap(40, 8);
    TIParams params;
    // Colour type 3 asks for a palette, reduced here to 16 colours.
    params.PngColorType = 3;
    params.PngColorCount = 16;
    TMemoryStream out;
    ASSERT_TRUE(WritePngStream(out, *bitmap, params));
    const auto png = DecodePng(Bytes(out));
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->colorType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(png->bitDepth, 8);
    ASSERT_EQ(png->palette.size(), 16u);
    // Every pixel is near its palette colour.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 40; ++x) {
            const png_color c = png->palette[png->rows[y][x]];
            const uint8_t* p = bitmap->ScanLine(y) + 3 * x;
            // The summed absolute difference of the three channels stays within 120.
            EXPECT_LE(std::abs(c.blue - p[0]) + std::abs(c.green - p[1]) + std::abs(c.red - p[2]), 120) << x << "," << y;
        }
    }
}

TEST(PngWriter, OneBitPicturesWhateverTheColourType) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf1bit);
    bitmap.SetSize(10, 2);
    const RGBQUAD colours[2] = {{0, 0, 200, 0}, {255, 255, 255, 0}};
    bitmap.SetColors(colours);
    bitmap.ScanLine(0)[0] = 0xF0;
    const struct {
        int colorType;
        int expected;
    } cases[] = {{0, PNG_COLOR_TYPE_GRAY}, {2, PNG_COLOR_TYPE_PALETTE}, {3, PNG_COLOR_TYPE_PALETTE}, {6, PNG_COLOR_TYPE_PALETTE}};
    for (const auto& c : cases) {
        TIParams params;
        params.BitsPerSample = 1;
        params.PngColorType = c.colorType;
        TMemoryStream out;
        ASSERT_TRUE(WritePngStream(out, bitmap, params)) << c.colorType;
        const auto png = DecodePng(Bytes(out));
        ASSERT_TRUE(png.has_value()) << c.colorType;
        EXPECT_EQ(png->colorType, c.expected);
        EXPECT_EQ(png->bitDepth, 1);
        EXPECT_EQ(png->rows[0][0], 0xF0);
        if (c.expected == PNG_COLOR_TYPE_PALETTE) {
            ASSERT_EQ(png->palette.size(), 2u);
            // colours[0] is in blue, green, red order, so entry 0 has red 200.
            EXPECT_EQ(png->palette[0].red, 200);
        }
    }
    // A 24-bit picture asked for at 1 bit is reduced: two colours keep their order by brightness.
    auto twoColours = GradientBitmap(4, 1);
    // The first two pixels are 10 and the last two 240. The expected 0x30 (bits 0011) puts the
    // darker colour at index 0.
    for (int x = 0; x < 4; ++x) std::fill_n(twoColours->ScanLine(0) + 3 * x, 3, x < 2 ? 10 : 240);
    TIParams params;
    params.BitsPerSample = 1;
    params.PngColorType = 0;
    TMemoryStream out;
    ASSERT_TRUE(WritePngStream(out, *twoColours, params));
    const auto png = DecodePng(Bytes(out));
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->rows[0][0] & 0xF0, 0x30);
}

TEST(PngWriter, ShortWriteIsReported) {
    ColorMapFixture map;
    auto bitmap = GradientBitmap(300, 300);
    TIParams params;
    // With compression 0, the 300 x 300 picture is far larger than the 1000 bytes the stream
    // accepts.
    params.PngCompression = 0;
    testing::TLimitedStream out(1000);
    EXPECT_FALSE(WritePngStreamPaletted(out, *bitmap, params, map.colorMap, map.alpha));
    testing::TLimitedStream full(1000);
    EXPECT_FALSE(WritePngStream(full, *bitmap, params));
}

}  // namespace
}  // namespace vantrel
