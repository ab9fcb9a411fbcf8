/*
 * Checks paletted output. The GIF, PCX and PNG writers must keep the exact colours of a picture
 * that fits the palette, GIF must still reduce a picture of more colours than allowed, and
 * TOutputColorMap must build an exact map and send other colours to the nearest entry.
 * ImageMagick's convert, run through RunFilter, decodes the written files as the reference.
 */
#include "conversion/codecs/output_color_map.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "conversion/codecs/codec_fixtures.h"
#include "conversion/codecs/gif_codec.h"
#include "conversion/codecs/output_picture.h"
#include "conversion/codecs/pcx_codec.h"
#include "conversion/codecs/png_codec.h"
#include "conversion/iparams.h"

namespace vantrel::testing {
namespace {

// Colour i of n, none of them on a 5-bit cell's corner: odd values in every channel.
TRgb OddColour(int i) { return {(17 * i + 3) | 1, (255 - 13 * i) | 1, (9 * i + 1) | 1}; }

// The red, green and blue samples of the file as ImageMagick decodes it.
std::vector<uint8_t> DecodedSamples(const std::string& format, const std::vector<uint8_t>& file) {
    // convert reads the named format from stdin and writes raw 8-bit red, green, blue. A failed
    // run returns an empty vector, so the callers' size checks fail instead of indexing.
    const auto samples = RunFilter("convert " + format + ":- -depth 8 rgb:-", file);
    EXPECT_TRUE(samples.has_value()) << format;
    return samples.value_or(std::vector<uint8_t>());
}

struct IndexedWriter {
    const char* format;
    std::function<bool(TStream&, TBitmap&, TIParams&)> write;
};

const IndexedWriter kIndexedWriters[] = {
    {"gif", [](TStream& s, TBitmap& b, TIParams& p) { return WriteGifStream(s, b, p); }},
    {"pcx", [](TStream& s, TBitmap& b, TIParams& p) { return WritePcxStream(s, b, p); }},
    {"png", [](TStream& s, TBitmap& b, TIParams& p) { return WritePngStream(s, b, p); }},
};

TEST(IndexedOutput, PicturesThatFitThePaletteKeepTheirExactColours) {
    // 14 distinct colours over 28 pixels, fewer than the 16 allowed, so every colour fits in the
    // palette.
    const auto colour = [](int x, int y) { return OddColour((x + 7 * y) % 14); };
    for (const IndexedWriter& writer : kIndexedWriters) {
        auto bitmap = TrueColourBitmap(7, 4, colour);
        TIParams params;
        params.GifColorCount = 16;
        // 3 is PNG's indexed colour type, so PNG is written through a palette like the other two
        // formats.
        params.PngColorType = 3;
        params.PngColorCount = 16;
        // Dither is at full strength, yet every pixel must come back exact.
        params.GifDither = params.PngDither = 100;
        TMemoryStream out;
        ASSERT_TRUE(writer.write(out, *bitmap, params)) << writer.format;
        const std::vector<uint8_t> samples = DecodedSamples(writer.format, out.Data());
        ASSERT_EQ(samples.size(), 7 * 4 * 3u) << writer.format;
        // i walks the 28 pixels in row order, which matches convert's raw output.
        for (int i = 0; i < 28; ++i) {
            const TRgb want = colour(i % 7, i / 7);
            EXPECT_EQ((std::vector<int>{samples[3 * i], samples[3 * i + 1], samples[3 * i + 2]}),
                      (std::vector<int>{want.red, want.green, want.blue}))
                << writer.format << " pixel " << i;
        }
    }
}

TEST(IndexedOutput, PicturesOfMoreColoursAreStillReduced) {
    // Twenty colours against a limit of 16 force a reduction.
    auto bitmap = TrueColourBitmap(20, 1, [](int x, int) { return OddColour(x); });
    TIParams params;
    params.GifColorCount = 16;
    TMemoryStream out;
    ASSERT_TRUE(WriteGifStream(out, *bitmap, params));
    const std::vector<uint8_t> samples = DecodedSamples("gif", out.Data());
    std::set<std::vector<uint8_t>> distinct;
    for (size_t i = 0; i + 2 < samples.size(); i += 3) distinct.insert({samples[i], samples[i + 1], samples[i + 2]});
    EXPECT_LE(distinct.size(), 16u);
    // The lower bound catches a reduction that collapses to far fewer colours than the limit
    // allows.
    EXPECT_GE(distinct.size(), 8u);
}

TEST(OutputColorMap, ColoursOutsideAnExactPaletteTakeTheNearestEntry) {
    auto bitmap = TrueColourBitmap(2, 1, [](int x, int) { return x == 0 ? TRgb{250, 10, 10} : TRgb{10, 10, 250}; });
    std::array<TRGBTriple, 256> map{};
    // count goes in as the map's capacity and comes back as the number of entries used.
    int32_t count = 256;
    const TOutputColorMap colours(PictureViewOf(*bitmap), map, count);
    // Two colours fit in 256 entries, so the map is exact and holds them in picture order.
    ASSERT_TRUE(colours.Exact());
    EXPECT_EQ(count, 2);
    EXPECT_EQ(colours.RGBIndex(0xFA0A0A), 0);
    EXPECT_EQ(colours.RGBIndex(0x0A0AFA), 1);
    EXPECT_EQ(colours.RGBIndex(0xC00000), 0);  // dark red
    // Pure blue is nearer to entry 1, (10, 10, 250), than to the red of entry 0.
    EXPECT_EQ(colours.RGBIndex(0x0000FF), 1);
}

}  // namespace
}  // namespace vantrel::testing
