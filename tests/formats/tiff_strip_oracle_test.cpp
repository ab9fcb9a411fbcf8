/*
 * Checks the TIFF strip decoders against libtiff: TiffcpStrip makes a strip from a generated
 * picture with tiffcp or with libtiff's own writer, DecodeStrip runs a decoder over the packed
 * bytes, and the output is compared with the picture and with libtiff's decoding. The lossless
 * coders must match exactly. The JPEG decoder is built from TImageProperties derived from the
 * strip's tags and compared within a per-case tolerance; it is also checked for the messages with
 * which it refuses mismatched properties, and for a strip cut in half. Each test first requires
 * tiffcp.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "formats/decoders/ccitt_decoders.h"
#include "formats/decoders/lz77_decoder.h"
#include "formats/decoders/lzw_decoders.h"
#include "formats/decoders/run_length_decoders.h"
#include "formats/decoders/tiff_jpeg_decoder.h"
#include "platform/errors.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/libtiff_oracle.h"

namespace vantrel {
namespace {

using testing::PatternPicture;
using testing::TiffcpStrip;
using testing::TOraclePicture;
using testing::TOracleStrip;

// Sizes the output like libtiff's decoded strip and fills it with 0xEE, so bytes the decoder
// leaves unwritten show as differences; DecodeInit comes before Decode and DecodeEnd after it.
std::vector<uint8_t> DecodeStrip(TDecoder& decoder, const TOracleStrip& strip) {
    std::vector<uint8_t> out(strip.decoded.size(), 0xEE);
    decoder.DecodeInit();
    const uint8_t* source = strip.packed.data();
    uint8_t* dest = out.data();
    decoder.Decode(source, dest, static_cast<int32_t>(strip.packed.size()), static_cast<int32_t>(out.size()));
    decoder.DecodeEnd();
    return out;
}

// One lossless case: tiffcp options, the compression libtiff first writes with, the picture, and a
// factory that builds its decoder from the picture, since the fax decoders need its width.
struct StripCase {
    const char* name;
    std::string options;
    uint16_t compression;
    TOraclePicture picture;
    std::function<std::unique_ptr<TDecoder>(const TOraclePicture&)> decoder;
};

TEST(TiffStripOracle, DecodersGiveBackThePicturesLibtiffCoded) {
    // The test body runs only when HasTool finds tiffcp.
    VANTREL_REQUIRE_ORACLE(testing::HasTool("tiffcp"), "tiffcp");
    const TOraclePicture grey = PatternPicture(97, 31, 1, 8, PHOTOMETRIC_MINISBLACK);
    const TOraclePicture colour = PatternPicture(61, 17, 3, 8, PHOTOMETRIC_RGB);
    // 203 one-bit pixels make rows of (203 + 7) / 8 = 26 bytes, the last with 5 unused bits that
    // PatternPicture clears.
    const TOraclePicture fax = PatternPicture(203, 40, 1, 1, PHOTOMETRIC_MINISWHITE);
    // Cases with options are written uncompressed and recoded by tiffcp; cases without options
    // keep the compression libtiff wrote. The fax decoders get 4 as first argument where tiffcp
    // adds fill, and true as second where it reverses the bit order.
    const StripCase cases[] = {
        {"PackBits", "-c packbits", COMPRESSION_NONE, grey, [](const auto&) { return std::make_unique<TPackbitsRLEDecoder>(); }},
        {"LZW grey", "-c lzw", COMPRESSION_NONE, grey, [](const auto&) { return std::make_unique<TTIFFLZWDecoder>(); }},
        {"LZW colour", "-c lzw", COMPRESSION_NONE, colour, [](const auto&) { return std::make_unique<TTIFFLZWDecoder>(); }},
        {"deflate", "-c zip", COMPRESSION_NONE, colour, [](const auto&) { return std::make_unique<TLZ77Decoder>(1, true); }},
        {"G3 1-D", "-c g3:1d", COMPRESSION_NONE, fax,
         [](const auto& p) { return std::make_unique<TCCITTFax3Decoder>(0, false, false, p.width); }},
        {"G3 1-D with fill", "-c g3:1d:fill", COMPRESSION_NONE, fax,
         [](const auto& p) { return std::make_unique<TCCITTFax3Decoder>(4, false, false, p.width); }},
        {"G3 reversed bits", "-c g3:1d -f lsb2msb", COMPRESSION_NONE, fax,
         [](const auto& p) { return std::make_unique<TCCITTFax3Decoder>(0, true, false, p.width); }},
        // tiffcp writes no modified Huffman strips: libtiff's own writer does.
        {"MH", "", COMPRESSION_CCITTRLE, fax,
         [](const auto& p) { return std::make_unique<TCCITTMHDecoder>(0, false, false, p.width); }},
        {"MH word-aligned", "", COMPRESSION_CCITTRLEW, fax,
         [](const auto& p) { return std::make_unique<TCCITTMHDecoder>(0, false, true, p.width); }},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TOracleStrip strip = TiffcpStrip(c.picture, c.options, c.compression);
        // An empty packed strip means a tool or libtiff failed; ASSERT stops the test there.
        ASSERT_FALSE(strip.packed.empty());
        // The decoded strip holds the whole picture because TiffcpStrip writes and copies with one
        // strip of all rows.
        ASSERT_EQ(strip.decoded.size(), c.picture.rows.size());
        std::unique_ptr<TDecoder> decoder = c.decoder(c.picture);
        // The strips are lossless: decoding gives back the picture tiffcp was given, as libtiff's
        // reading does (except for its word-aligned strips, whose row alignment it loses).
        const std::vector<uint8_t> rows = DecodeStrip(*decoder, strip);
        EXPECT_EQ(rows, c.picture.rows);
        if (c.compression != COMPRESSION_CCITTRLEW) {
            EXPECT_EQ(rows, strip.decoded);
        }
    }
}

// Reverses the samples of each three-byte pixel (blue, green, red to red, green, blue).
std::vector<uint8_t> SwapRedAndBlue(std::vector<uint8_t> pixels) {
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) std::swap(pixels[i], pixels[i + 2]);
    return pixels;
}

TImageProperties JpegStripProperties(const TOraclePicture& picture, const TOracleStrip& strip) {
    TImageProperties properties;
    properties.Width = picture.width;
    properties.Height = picture.height;
    properties.SamplesPerPixel = static_cast<uint8_t>(picture.samples);
    properties.BitsPerSample = 8;
    properties.PlanarConfiguration = 1;
    // A stored YCbCr photometric wins; otherwise three samples mean RGB and one means grey.
    properties.Scheme = strip.photometric == PHOTOMETRIC_YCBCR ? schYCbCr : picture.samples == 3 ? schRGB : schGray;
    properties.RowsPerStrip = {strip.rowsPerStrip};
    // Bytes per row of 8-bit samples: 40 pixels of 3 samples give 120.
    properties.BytesPerLine = picture.width * picture.samples;
    properties.JPEGTables = strip.jpegTables;
    // Subsampling is set only for YCbCr strips.
    if (strip.photometric == PHOTOMETRIC_YCBCR) {
        properties.YCbCrSubsampling = {static_cast<uint8_t>(strip.subsampling[0]), static_cast<uint8_t>(strip.subsampling[1])};
    }
    return properties;
}

int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // A size mismatch starts at 256, above any byte difference, so no tolerance accepts it.
    int largest = a.size() == b.size() ? 0 : 256;
    // a[i] - b[i] is computed in int after promotion, so it can be negative before abs.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

TEST(TIFFJPEGDecoder, GivesLibtiffsRowsInBitmapOrder) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("tiffcp"), "tiffcp");
    // Colour pictures written with plain -c jpeg come back as YCbCr strips, so that case allows up
    // to 3; grey and RGB must match exactly.
    const struct {
        const char* name;
        std::string options;
        TOraclePicture picture;
        int tolerance;  // libtiff and this decoder may upsample chroma differently
    } cases[] = {
        {"grey", "-c jpeg", PatternPicture(40, 24, 1, 8, PHOTOMETRIC_MINISBLACK), 0},
        {"RGB", "-c jpeg:r", PatternPicture(40, 24, 3, 8, PHOTOMETRIC_RGB), 0},
        {"YCbCr", "-c jpeg", PatternPicture(40, 24, 3, 8, PHOTOMETRIC_RGB), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TOracleStrip strip = TiffcpStrip(c.picture, c.options);
        ASSERT_FALSE(strip.packed.empty());
        const TImageProperties properties = JpegStripProperties(c.picture, strip);
        TTIFFJPEGDecoder decoder(properties);
        std::vector<uint8_t> rows = DecodeStrip(decoder, strip);
        // The decoder's three-sample output is reversed to libtiff's red, green, blue before
        // comparing.
        if (c.picture.samples == 3) rows = SwapRedAndBlue(rows);
        EXPECT_LE(LargestDifference(rows, strip.decoded), c.tolerance);
    }
}

TEST(TIFFJPEGDecoder, RefusesStripsThatDoNotMatchTheImage) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("tiffcp"), "tiffcp");
    const TOraclePicture picture = PatternPicture(40, 24, 1, 8, PHOTOMETRIC_MINISBLACK);
    const TOracleStrip strip = TiffcpStrip(picture, "-c jpeg");
    ASSERT_FALSE(strip.packed.empty());
    // Answers the message of the first Error thrown, or an empty string when both decodes of the
    // strip succeed.
    auto errorOf = [&](const TImageProperties& properties, int32_t unpackedSize) -> std::string {
        TTIFFJPEGDecoder decoder(properties);
        // A negative size gets an empty buffer.
        std::vector<uint8_t> out(static_cast<size_t>(std::max(unpackedSize, 0)));
        const uint8_t* source = strip.packed.data();
        uint8_t* dest = out.data();
        try {
            decoder.DecodeInit();
            decoder.Decode(source, dest, static_cast<int32_t>(strip.packed.size()), unpackedSize);
            // A strip decoded after a refused one works again.
            decoder.Decode(source, dest, static_cast<int32_t>(strip.packed.size()), unpackedSize);
        } catch (const Error& error) {
            return error.what();
        }
        return "";
    };
    // Each wrong property below is changed alone, starting from properties that decode the strip
    // without error.
    const TImageProperties good = JpegStripProperties(picture, strip);
    // One 8-bit sample per pixel: 40 × 24 = 960 bytes.
    const int32_t size = 40 * 24;
    EXPECT_EQ(errorOf(good, size), "");
    TImageProperties wrongHeight = good;
    // The strip still holds 24 rows, so properties one row short must be refused.
    wrongHeight.Height = 23;
    EXPECT_EQ(errorOf(wrongHeight, size), "Improper JPEG strip/tile size.");
    TImageProperties wrongSamples = good;
    wrongSamples.SamplesPerPixel = 3;
    EXPECT_EQ(errorOf(wrongSamples, size), "Improper JPEG component count.");
    TImageProperties wrongBits = good;
    wrongBits.BitsPerSample = 12;
    EXPECT_EQ(errorOf(wrongBits, size), "Improper JPEG data precision.");
    // 959 bytes is not a whole number of 40-byte rows.
    EXPECT_EQ(errorOf(good, size - 1), "Fractional JPEG scanline unsupported.");
    TImageProperties bogusTables = good;
    // A complete JPEG image in place of the tables is refused with its own message.
    bogusTables.JPEGTables = strip.packed;  // a whole image, not tables
    EXPECT_EQ(errorOf(bogusTables, size), "Bogus JPEG tables field.");
    TImageProperties brokenTables = good;
    brokenTables.JPEGTables = {0x00, 0x01};
    // rfind from position 0 answers 0 only when the message begins with the prefix.
    EXPECT_EQ(errorOf(brokenTables, size).rfind("JPEG error #", 0), 0u);
}

TEST(TIFFJPEGDecoder, ATruncatedStripDecodesAsFarAsItGoes) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("tiffcp"), "tiffcp");
    const TOraclePicture picture = PatternPicture(40, 24, 1, 8, PHOTOMETRIC_MINISBLACK);
    TOracleStrip strip = TiffcpStrip(picture, "-c jpeg");
    ASSERT_FALSE(strip.packed.empty());
    // Keeps the first half of the packed bytes.
    strip.packed.resize(strip.packed.size() / 2);
    const TImageProperties properties = JpegStripProperties(picture, strip);
    TTIFFJPEGDecoder decoder(properties);
    const std::vector<uint8_t> rows = DecodeStrip(decoder, strip);
    // Only the first 40 bytes, the top row, are compared, and they must match libtiff's decoding
    // exactly.
    EXPECT_LE(LargestDifference(std::vector<uint8_t>(rows.begin(), rows.begin() + 40),
                                std::vector<uint8_t>(strip.decoded.begin(), strip.decoded.begin() + 40)), 0);
}

}  // namespace
}  // namespace vantrel
