/*
 * Checks the PNG reader against libpng's decoding, then against single-chunk edits of one plain
 * file. ImageMagick writes the files for every colour type, bit depth, filter and interlace case.
 * TPngBytes locates a chunk by its type and inserts new chunks with valid CRCs. LoadError turns a
 * load into its error text, which is empty on success. With these, each edit checks one message: a
 * CRC error, a bad palette, a skipped ancillary chunk, extra compressed data or an unknown
 * critical chunk. Short and truncated image data are checked by their pixels or by the exception
 * type.
 */
#include "formats/readers/png_graphic.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "formats/reader_messages.h"
#include "formats/readers/bitmap_pixels.h"
#include "formats/readers/tool_oracles.h"
#include "platform/errors.h"
#include "platform/stream.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::LibpngPixels;
using testing::PixelsOf;

TEST(PNGGraphic, DecodesAsLibpngDoes) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const testing::TempFolder folder;
    testing::WritePatternPnm(folder / "colour.ppm", 23, 13, true);
    testing::WritePatternPnm(folder / "grey.pgm", 23, 13, false);
    struct TCase {
        std::string options;
        // Only the colour-and-alpha cases set this; every other case is compared as opaque.
        bool alpha = false;
    };
    std::vector<TCase> cases = {
        {"grey.pgm -define png:color-type=0 -define png:bit-depth=1"},
        {"grey.pgm -define png:color-type=0 -define png:bit-depth=2"},
        {"grey.pgm -define png:color-type=0 -define png:bit-depth=4"},
        {"grey.pgm -define png:color-type=0 -define png:bit-depth=8"},
        {"grey.pgm -define png:color-type=0 -define png:bit-depth=16"},
        {"colour.ppm -define png:color-type=2 -define png:bit-depth=8"},
        {"colour.ppm -define png:color-type=2 -define png:bit-depth=16"},
        {"colour.ppm -colors 2 -define png:color-type=3 -define png:bit-depth=1"},
        {"colour.ppm -colors 4 -define png:color-type=3 -define png:bit-depth=2"},
        {"colour.ppm -colors 16 -define png:color-type=3 -define png:bit-depth=4"},
        {"colour.ppm -colors 200 -define png:color-type=3 -define png:bit-depth=8"},
        // Grey with alpha shows its grey levels only.
        {"colour.ppm grey.pgm -compose CopyOpacity -composite -colorspace Gray -define png:color-type=4 "
         "-define png:bit-depth=8"},
        {"colour.ppm grey.pgm -compose CopyOpacity -composite -define png:color-type=6 -define png:bit-depth=8", true},
        {"colour.ppm grey.pgm -compose CopyOpacity -composite -define png:color-type=6 -define png:bit-depth=16", true},
    };
    // Every filter type, plain and interlaced.
    for (const char* filter : {"0", "1", "2", "3", "4", "5"}) {
        // ImageMagick reads the tens digit of a PNG quality as the zlib level and the units digit
        // as the filter, so 93 is level 9 with the Average filter and 95 is adaptive.
        cases.push_back({std::string("colour.ppm -quality 9") + filter + " -define png:color-type=2"});
        cases.push_back({std::string("colour.ppm -quality 9") + filter + " -interlace PNG -define png:color-type=2"});
    }
    // Interlaced sub-byte depths, where each Adam7 pass packs its own short rows into whole bytes.
    cases.push_back({"grey.pgm -interlace PNG -define png:color-type=0 -define png:bit-depth=2"});
    cases.push_back({"colour.ppm -colors 16 -interlace PNG -define png:color-type=3 -define png:bit-depth=4"});
    for (const TCase& c : cases) {
        ASSERT_TRUE(testing::RunTool("cd " + folder.Path().string() + " && convert " + c.options + " out.png")) << c.options;
        auto expected = LibpngPixels(folder / "out.png");
        ASSERT_FALSE(expected.empty()) << c.options;
        if (!c.alpha) expected = testing::Opaque(expected);
        TPNGGraphic graphic;
        graphic.LoadFromFile(folder / "out.png");
        // A result of -1 means every pixel matches; otherwise it is the index of the first
        // mismatch, which the message reports.
        const int at = testing::FirstDifference(PixelsOf(graphic, c.alpha), expected);
        EXPECT_EQ(at, -1) << c.options << " differs at pixel " << at;
    }
}

// The chunks of a PNG file, by their offsets, to change one in place.
struct TPngBytes {
    // The whole file, signature included. Insert shifts every later byte, so an offset from Find
    // is valid only until the next insert in front of it.
    std::string bytes;

    // The offset of the first chunk of the type (of its length field), npos when none.
    size_t Find(const std::string& type) const { return bytes.find(type) == std::string::npos ? std::string::npos : bytes.find(type) - 4; }

    // Inserts a chunk with a correct CRC before the chunk at offset.
    void Insert(size_t offset, const std::string& type, const std::string& data) {
        // The big-endian length field gets only its low byte set, so inserted data must stay under
        // 256 bytes.
        std::string chunk(4, '\0');
        chunk[3] = char(data.size());
        chunk += type + data;
        // The CRC covers the type and data but not the length, hence the skip of 4; crc32(0,
        // nullptr, 0) yields zlib's starting value.
        const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(chunk.data() + 4), uInt(chunk.size() - 4));
        // The CRC is appended big-endian, high byte first, like the length.
        for (int shift = 24; shift >= 0; shift -= 8) chunk += char(crc >> shift);
        bytes.insert(offset, chunk);
    }
};

// Returns the text of any Error the load throws, or an empty string when the file loads; other
// exception types pass through.
std::string LoadError(const std::string& file) {
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    TPNGGraphic graphic;
    try {
        graphic.LoadFromStream(stream);
    } catch (const Error& error) {
        return error.what();
    }
    return "";
}

TEST(PNGGraphic, ChecksCrcsPalettesAndCriticalChunks) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const testing::TempFolder folder;
    testing::WritePatternPnm(folder / "colour.ppm", 23, 13, true);
    // Excluding all ancillary chunks leaves a minimal file, so the edits below meet no other
    // optional chunk.
    ASSERT_TRUE(testing::RunTool("cd " + folder.Path().string() +
                                 " && convert colour.ppm -define png:color-type=2 -define png:exclude-chunks=all out.png"));
    const TPngBytes plain{testing::ReadFileBytes(folder / "out.png")};
    ASSERT_EQ(LoadError(plain.bytes), "");

    TPngBytes flipped = plain;
    // Find points at the length field, so +20 lands 12 bytes into the IDAT data; the stored CRC no
    // longer matches.
    flipped.bytes[flipped.Find("IDAT") + 20] ^= 0x10;
    EXPECT_EQ(LoadError(flipped.bytes), "Cannot load image. CRC error found in PNG file.");

    TPngBytes palette = plain;
    // Ten bytes cannot form whole three-byte palette entries.
    palette.Insert(palette.Find("IDAT"), "PLTE", std::string(10, '\x40'));
    EXPECT_EQ(LoadError(palette.bytes), "Cannot load image. Palette in PNG file is invalid.");

    TPngBytes ancillary = plain;
    // A lower-case first letter marks the chunk ancillary, so an unknown one is passed over.
    ancillary.Insert(ancillary.Find("IDAT"), "vaNt", "skip me");
    EXPECT_EQ(LoadError(ancillary.bytes), "");

    // Bytes after the end of the compressed image data, in a further IDAT chunk.
    TPngBytes extra = plain;
    // Placed after the real IDAT, whose zlib stream has already ended, so these four bytes are
    // surplus.
    extra.Insert(extra.Find("IEND"), "IDAT", "more");
    EXPECT_EQ(LoadError(extra.bytes), "Cannot load image. Extra compressed data found in PNG file.");

    TPngBytes critical = plain;
    // An upper-case first letter marks the chunk critical, and an unknown critical chunk stops the
    // load.
    critical.Insert(critical.Find("IDAT"), "VANT", "stop");
    EXPECT_EQ(LoadError(critical.bytes), std::string(kUnknownCriticalChunk));

    // Image data that ends early stops the decoding; the rows it does not reach keep the
    // background (white without a bKGD chunk).
    TPngBytes shortData = plain;
    const size_t at = shortData.Find("IDAT");
    const auto* lengthBytes = reinterpret_cast<const uint8_t*>(shortData.bytes.data() + at);
    // Reads the IDAT data length as a big-endian 32-bit value.
    const uint32_t length = uint32_t{lengthBytes[0]} << 24 | lengthBytes[1] << 16 | lengthBytes[2] << 8 | lengthBytes[3];
    const std::string firstBytes = shortData.bytes.substr(at + 8, 12);
    // Removes the whole chunk: 12 bytes of length, type and CRC, plus its data. A new IDAT holding
    // only its first 12 data bytes then takes its place.
    shortData.bytes.erase(at, 12 + length);
    shortData.Insert(at, "IDAT", firstBytes);
    TReadOnlyMemoryStream shortStream(shortData.bytes.data(), static_cast<int64_t>(shortData.bytes.size()));
    TPNGGraphic shortGraphic;
    shortGraphic.LoadFromStream(shortStream);
    ASSERT_EQ(shortGraphic.Height(), 13);
    // Pixel (22, 12) is the last one of the 23 by 13 picture, beyond anything 12 bytes of
    // compressed data can reach.
    EXPECT_EQ(testing::PixelOf(shortGraphic, 22, 12), (testing::TRgba{255, 255, 255, 255}));

    TPngBytes cut = plain;
    const size_t idat = cut.Find("IDAT");
    // Keeps the length and type plus 40 data bytes, so the declared length runs past the end of
    // the buffer.
    cut.bytes = cut.bytes.substr(0, idat + 8 + 40);
    TReadOnlyMemoryStream stream(cut.bytes.data(), static_cast<int64_t>(cut.bytes.size()));
    TPNGGraphic graphic;
    EXPECT_THROW(graphic.LoadFromStream(stream), EInvalidGraphic) << "the IDAT chunk is longer than the file";
}

TEST(PNGGraphic, AdamSevenAndPlainDecodeAlike) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const testing::TempFolder folder;
    // A 9 by 11 picture is not a multiple of 8 either way, so the Adam7 passes have uneven sizes.
    testing::WritePatternPnm(folder / "colour.ppm", 9, 11, true);
    ASSERT_TRUE(testing::RunTool("cd " + folder.Path().string() +
                                 " && convert colour.ppm plain.png && convert colour.ppm -interlace PNG laced.png"));
    TPNGGraphic plain, laced;
    plain.LoadFromFile(folder / "plain.png");
    laced.LoadFromFile(folder / "laced.png");
    // Confirms the second file really is interlaced, so the equality below compares two different
    // decoding paths.
    EXPECT_TRUE(laced.ImageProperties().Interlaced);
    EXPECT_EQ(PixelsOf(plain), PixelsOf(laced));
}

}  // namespace
}  // namespace vantrel
