/*
 * Checks TGIFGraphic against giflib on files ImageMagick makes from one pattern picture: several
 * colour counts, interlacing, a second frame and a local colour table. The test expects the first
 * image to match giflib pixel for pixel, and an interlaced file to decode like the plain one. A
 * separate test builds a GIF with no image, which the signature check accepts but loading refuses.
 */
#include "formats/readers/gif_graphic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/readers/bitmap_pixels.h"
#include "formats/readers/tool_oracles.h"
#include "platform/errors.h"
#include "platform/stream.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/giflib_oracle.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::PixelsOf;

// giflib's decoding of the first image, through its own or the global colour map.
std::vector<testing::TRgba> GiflibPixels(const std::filesystem::path& path) {
    const testing::GiflibFile gif = testing::SlurpWithGiflib(path);
    std::vector<testing::TRgba> pixels;
    // An unreadable file or one without images gives an empty list, which the test below treats as
    // a failure.
    if (gif != nullptr && gif->ImageCount > 0) {
        const SavedImage& image = gif->SavedImages[0];
        // A local colour table, when present, overrides the global one.
        const ColorMapObject* map = image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        const int count = image.ImageDesc.Width * image.ImageDesc.Height;
        for (int i = 0; i < count && map != nullptr; ++i) {
            // The modulo keeps an index beyond the table inside it.
            const GifColorType& c = map->Colors[image.RasterBits[i] % map->ColorCount];
            pixels.push_back(testing::TRgba{c.Red, c.Green, c.Blue, 255});
        }
    }
    return pixels;
}

TEST(GIFGraphic, DecodesAsGiflibDoes) {
    // Skips the test when the ImageMagick tool is absent.
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const testing::TempFolder folder;
    // The test expects the GIF results to match giflib no matter how ImageMagick quantizes this
    // picture.
    testing::WritePatternPnm(folder / "colour.ppm", 37, 21, true);
    struct TCase {
        const char* name;
        std::string command;
    };
    const TCase cases[] = {
        {"256 colours", "convert colour.ppm -colors 256 out.gif"},
        {"16 colours", "convert colour.ppm -colors 16 out.gif"},
        {"2 colours", "convert colour.ppm -colors 2 out.gif"},
        {"interlaced", "convert colour.ppm -colors 64 -interlace GIF out.gif"},
        {"first of two frames", "convert colour.ppm -colors 32 \\( colour.ppm -negate \\) out.gif"},
        {"local colour table", "convert colour.ppm -colors 8 \\( colour.ppm -negate -colors 8 \\) +map out.gif"},
    };
    for (const TCase& c : cases) {
        // Changing into the temporary folder lets the commands use bare file names.
        ASSERT_TRUE(testing::RunTool("cd " + folder.Path().string() + " && " + c.command)) << c.name;
        const auto expected = GiflibPixels(folder / "out.gif");
        ASSERT_FALSE(expected.empty()) << c.name;
        TGIFGraphic graphic;
        graphic.LoadFromFile(folder / "out.gif");
        EXPECT_EQ(PixelsOf(graphic), expected) << c.name;
    }
    // Interlaced and plain files of one picture decode alike.
    ASSERT_TRUE(testing::RunTool("cd " + folder.Path().string() +
                                 " && convert colour.ppm -colors 64 plain.gif && convert plain.gif -interlace GIF laced.gif"));
    TGIFGraphic plain, laced;
    plain.LoadFromFile(folder / "plain.gif");
    laced.LoadFromFile(folder / "laced.gif");
    // Checks that the second file really is interlaced, so the pixel comparison below tests
    // interlaced reading.
    EXPECT_TRUE(laced.ImageProperties().Interlaced);
    EXPECT_EQ(PixelsOf(plain), PixelsOf(laced));
}

TEST(GIFGraphic, AFileWithoutAnImageRaises) {
    // Screen 4 x 4 with a two-entry global table, a comment, then the trailer.
    const std::string noImage = std::string("GIF89a\x04\x00\x04\x00\x80\x00\x00", 13) + std::string(6, '\x7F') +
                                std::string("\x21\xFE\x03" "abc\x00\x3B", 8);
    TReadOnlyMemoryStream stream(noImage.data(), static_cast<int64_t>(noImage.size()));
    // Only the signature is checked here, so a file without an image still passes.
    EXPECT_TRUE(TGIFGraphic::AcceptsStream(stream));
    TGIFGraphic graphic;
    EXPECT_THROW(graphic.LoadFromStream(stream), EInvalidGraphic);
    // One changed signature byte makes both the check and loading refuse the data.
    const std::string notGif = "GIX89a" + std::string(30, '\0');
    TReadOnlyMemoryStream other(notGif.data(), static_cast<int64_t>(notGif.size()));
    EXPECT_FALSE(TGIFGraphic::AcceptsStream(other));
    EXPECT_THROW(graphic.LoadFromStream(other), EInvalidGraphic);
}

}  // namespace
}  // namespace vantrel
