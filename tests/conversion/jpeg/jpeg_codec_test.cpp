/*
 * Checks the JPEG codec by encoding bitmaps with EncodedJpeg, reading them back through
 * ReadJpegStream from a memory stream, and comparing pixels and the TIParams it fills. Tests
 * guarded by VANTREL_REQUIRE_ORACLE also use ImageMagick's convert and identify, as an independent
 * reader or writer. The cases cover colour spaces, CMYK pixel conversion, quality and progressive
 * and Huffman settings, scale choice on read, resolution taken from JFIF or Exif, markers carried
 * from a read to a write, failing writes and the plain reader without metadata.
 */
#include "conversion/codecs/jpeg_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "conversion/codecs/codec_test_support.h"
#include "conversion/codecs/exif_block.h"
#include "conversion/jpeg/jpeg_test_support.h"
#include "support/oracles/command_line_tools.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;
using Bytes = std::vector<uint8_t>;

// kWidth / 3 gives the 16-pixel band width used by BandsAwayFromEdges.
constexpr int kWidth = 48;
constexpr int kHeight = 32;

std::unique_ptr<TBitmap> Bands() {
    return Picture24(kWidth, kHeight, [](int x, int y) { return BandsPixel(x, y, kWidth); });
}

// The bands away from their edges, where subsampled colour blends with the neighbour band.
auto BandsAwayFromEdges(const TBitmap& read, TRgb (*colour)(int, int)) {
    // The lambda keeps a reference to read, so it must not outlive that bitmap.
    return [&read, colour](int x, int y) {
        // Distance to the nearest multiple of 16: x = 17 gives min(1, 15) = 1, so the pixel counts
        // as an edge, while x = 8 gives 8. Edge pixels are compared with themselves, so they
        // always match.
        const int edgeDistance = std::min(std::abs(x % (kWidth / 3)), std::abs(kWidth / 3 - x % (kWidth / 3)));
        return edgeDistance < 3 ? PixelOf(read, x, y) : colour(x, y);
    };
}

TRgb Banded(int x, int y) { return BandsPixel(x, y, kWidth); }

bool Read(const Bytes& jpeg, TBitmap& bitmap, TIParams& params, bool infoOnly = false) {
    // Wraps the bytes without copying them; infoOnly is passed straight to the codec.
    TReadOnlyMemoryStream stream(jpeg.data(), static_cast<int64_t>(jpeg.size()));
    return ReadJpegStream(stream, bitmap, params, infoOnly);
}

std::string Identify(const Bytes& jpeg, const std::string& format) {
    // identify reads the JPEG from standard input and prints the format; a failed run gives an
    // empty string, so the comparison fails.
    const auto out = RunFilter("identify -format '" + format + "' jpg:-", jpeg);
    return out ? AsText(*out) : "";
}

// Colours in the right channels both for our reader and for an independent one.
TEST(JpegCodec, ColoursSurviveWritingAndReadingInEveryColourSpace) {
    const auto picture = Bands();
    for (const uint8_t space : {0, 1, 2, 3, 4}) {
        TIParams params;
        params.JpegColorSpace = space;
        params.JpegQuality = 95;
        const Bytes jpeg = EncodedJpeg(*picture, params);
        TBitmap read;
        TIParams readParams;
        ASSERT_TRUE(Read(jpeg, read, readParams)) << int(space);
        EXPECT_EQ(readParams.JpegColorSpace, space);
        const auto greyBanded = [](int x, int y) {
            const TRgb c = Banded(x, y);
            // Rec. 601 luma weights scaled by 1000, with 500 added so that the division rounds to
            // nearest.
            return Grey((299 * c.red + 587 * c.green + 114 * c.blue + 500) / 1000);
        };
        // Unary plus turns the captureless lambda into a function pointer, so both arms of the
        // conditional have the type TRgb (*)(int, int).
        const auto expected = BandsAwayFromEdges(read, space == 1 ? +greyBanded : Banded);
        EXPECT_TRUE(PixelsMatch(read, kWidth, kHeight, expected, 12)) << int(space);
    }

    VANTREL_REQUIRE_ORACLE(HasTool("convert"), "ImageMagick");
    TIParams params;
    // Raw RGB output: 3 bytes per pixel, row by row, with no header, hence the size check.
    const auto ppm = RunFilter("convert jpg:- -depth 8 rgb:-", EncodedJpeg(*picture, params));
    ASSERT_TRUE(ppm);
    ASSERT_EQ(ppm->size(), size_t{kWidth} * kHeight * 3);
    // Pixels at x = 4 and x = 44 of the first row, well inside the outer bands; the checks fail if
    // red and blue were swapped.
    const uint8_t* redArea = ppm->data() + 3 * 4;
    const uint8_t* blueArea = ppm->data() + 3 * (kWidth - 4);
    EXPECT_GT(redArea[0], 200);
    EXPECT_LT(redArea[2], 60);
    EXPECT_GT(blueArea[2], 200);
    EXPECT_LT(blueArea[0], 60);
}

TEST(JpegCodec, ReadsCmykFromAnIndependentWriter) {
    VANTREL_REQUIRE_ORACLE(HasTool("convert"), "ImageMagick");
    // 2 x 1 CMYK: pure cyan ink, then half black ink.
    const auto jpeg = RunFilter("convert -size 2x1 -depth 8 cmyk:- -quality 100 jpg:-",
                                Bytes{255, 0, 0, 0, 0, 0, 0, 128});
    ASSERT_TRUE(jpeg);
    TBitmap read;
    TIParams params;
    ASSERT_TRUE(Read(*jpeg, read, params));
    EXPECT_TRUE(params.JpegColorSpace == 3 || params.JpegColorSpace == 4);
    EXPECT_TRUE(PixelsMatch(read, 2, 1, [](int x, int) { return x == 0 ? TRgb{0, 255, 255} : Grey(127); }, 3));
}

TEST(JpegCodec, CmykPixelConversions) {
    struct Case {
        uint8_t cmyk[4];
        uint8_t bgr[3];
    };
    // Each of B, G, R is Y, M, C times K over 255, so 200, 100, 50 with K = 128 gives 100, 50, 25
    // stored as B = 25, G = 50, R = 100; all 255 gives white.
    for (const Case c : {Case{{255, 255, 255, 255}, {255, 255, 255}}, Case{{255, 0, 128, 255}, {128, 0, 255}},
                         Case{{200, 100, 50, 128}, {25, 50, 100}}, Case{{0, 0, 0, 0}, {0, 0, 0}}}) {
        uint8_t bgr[3];
        CmykToBgr(c.cmyk, bgr);
        EXPECT_EQ(Bytes(bgr, bgr + 3), Bytes(c.bgr, c.bgr + 3));
    }
    struct Back {
        uint8_t bgr[3];
        uint8_t cmyk[4];
    };
    // The inverse uses K = the largest channel: for B, G, R = 50, 100, 200, K = 200 and C = 200 x
    // 255 / 200 = 255, M = 127.5 to 127, Y = 63.75 to 63. Black gives K = 1, not 0.
    for (const Back c : {Back{{0, 0, 0}, {0, 0, 0, 1}}, Back{{50, 100, 200}, {255, 127, 63, 200}},
                         Back{{255, 255, 255}, {255, 255, 255, 255}}}) {
        uint8_t cmyk[4];
        BgrToCmyk(c.bgr, cmyk);
        EXPECT_EQ(Bytes(cmyk, cmyk + 4), Bytes(c.cmyk, c.cmyk + 4));
    }
}

TEST(JpegCodec, QualityProgressiveAndOptimisedTablesShowInTheFile) {
    VANTREL_REQUIRE_ORACLE(HasTool("identify"), "ImageMagick");
    const auto picture = Picture24(96, 64, [](int x, int y) { return TRgb{x * 2, y * 3, (x * y) % 256}; });
    for (const int quality : {10, 65, 95}) {
        TIParams params;
        params.JpegQuality = quality;
        // identify's %Q reports the quality that the file's tables imply, which must equal the
        // setting.
        EXPECT_EQ(Identify(EncodedJpeg(*picture, params), "%Q"), std::to_string(quality));
    }
    TIParams plain, progressive, optimised;
    progressive.JpegProgressive = true;
    optimised.JpegOptimalHuffman = true;
    const Bytes plainJpeg = EncodedJpeg(*picture, plain);
    const Bytes progressiveJpeg = EncodedJpeg(*picture, progressive);
    const Bytes optimisedJpeg = EncodedJpeg(*picture, optimised);
    EXPECT_EQ(Identify(plainJpeg, "%[interlace]"), "None");
    EXPECT_EQ(Identify(progressiveJpeg, "%[interlace]"), "JPEG");
    // Optimised Huffman tables must make the same picture smaller than the standard tables.
    EXPECT_LT(optimisedJpeg.size(), plainJpeg.size());

    TBitmap a, b;
    TIParams readA, readB;
    ASSERT_TRUE(Read(plainJpeg, a, readA));
    ASSERT_TRUE(Read(progressiveJpeg, b, readB));
    EXPECT_FALSE(readA.JpegProgressive);
    EXPECT_TRUE(readB.JpegProgressive);
}

TEST(JpegCodec, ScaleIsChosenFromTheSettingOrTheRequestedSize) {
    const auto big = Plain24(1600, 1200, TRgb{10, 20, 30});
    TIParams writeParams;
    const Bytes jpeg = EncodedJpeg(*big, writeParams);
    struct Case {
        uint8_t scale;
        int requestedWidth, requestedHeight;
        int width, height;
    };
    // A nonzero scale overrides the requested size: 1 keeps full size, 3 and 4 give 1/4 and 1/8,
    // and 9 falls back to full size. With scale 0 the request picks the size: 400 x 300 is an
    // exact quarter, and 1000 x 700 gives 800 x 600, not full size.
    for (const Case c : {Case{0, 400, 300, 400, 300}, Case{0, 0, 0, 1600, 1200}, Case{0, 1000, 700, 800, 600},
                         Case{1, 10, 10, 1600, 1200}, Case{3, 0, 0, 400, 300}, Case{4, 0, 0, 200, 150},
                         Case{9, 0, 0, 1600, 1200}}) {
        TIParams params;
        params.JpegScale = c.scale;
        params.Width = c.requestedWidth;
        params.Height = c.requestedHeight;
        TBitmap unused;
        // An information-only read answers false but still fills Width and Height, and leaves the
        // bitmap empty.
        EXPECT_FALSE(Read(jpeg, unused, params, true)) << "information only";
        EXPECT_EQ(params.Width, c.width) << int(c.scale) << " " << c.requestedWidth;
        EXPECT_EQ(params.Height, c.height);
        EXPECT_EQ(unused.Width(), 0);
    }
}

TEST(JpegCodec, ResolutionComesFromTheJfifHeaderOrTheExifBlock) {
    struct Case {
        uint8_t unit;
        uint16_t x, y;
        double exifResolution;
        int exifUnit;
        int dpiX, dpiY;
    };
    // In JFIF, unit 1 is dots per inch and unit 2 dots per centimetre, so 100 per cm gives 254.
    // The Exif values are used only when the unit is 0 with density 1:1, and 28 per cm then
    // becomes 71. A unit of 0 with 3:2 keeps 3 and 2.
    for (const Case c : {Case{2, 100, 100, 0, 0, 254, 254}, Case{1, 300, 200, 96, 2, 300, 200},
                         Case{0, 1, 1, 72, 2, 72, 72}, Case{0, 1, 1, 28, 3, 71, 71}, Case{0, 1, 1, 0, 0, 1, 1},
                         Case{0, 3, 2, 72, 2, 3, 2}}) {
        const auto picture = Plain24(8, 8, Grey(90));
        TIParams params;
        Bytes jpeg = EncodedJpeg(*picture, params);
        // Offset 6 follows the start of image, the APP0 marker and its length, so 'J' shows that
        // the writer's first segment is JFIF.
        ASSERT_EQ(jpeg[6], 'J');
        jpeg[13] = c.unit;  // the JFIF header's density fields
        jpeg[14] = static_cast<uint8_t>(c.x >> 8);
        jpeg[15] = static_cast<uint8_t>(c.x);
        jpeg[16] = static_cast<uint8_t>(c.y >> 8);
        jpeg[17] = static_cast<uint8_t>(c.y);
        if (c.exifResolution > 0) {
            TIParams exif;
            exif.ExifXResolution = exif.ExifYResolution = c.exifResolution;
            exif.ExifResolutionUnit = c.exifUnit;
            jpeg = WithSegment(jpeg, 0xE1, BuildExifApp1(exif));
        }
        TBitmap read;
        TIParams readParams;
        ASSERT_TRUE(Read(jpeg, read, readParams));
        EXPECT_EQ(readParams.DpiX, c.dpiX) << int(c.unit) << " " << c.x;
        EXPECT_EQ(readParams.DpiY, c.dpiY);
    }
}

Bytes MarkerTypes(const TIParams& params) {
    Bytes types;
    // Marker types in the order they were kept, for comparison with an expected list.
    for (int i = 0; i < params.Markers.GetCount(); ++i) types.push_back(params.Markers.GetMarkerType(i));
    return types;
}

Bytes Text(const std::string& text) { return {text.begin(), text.end()}; }

// IPTC caption "Hi" (record 2, data set 120).
const Bytes kIptc{0x1C, 2, 120, 0, 2, 'H', 'i'};

TEST(JpegCodec, MarkersTravelFromReaderToWriter) {
    const auto picture = Bands();
    TIParams plain;
    Bytes jpeg = EncodedJpeg(*picture, plain);
    // Segments go in right after the start of image, so they are inserted last to first, all
    // before the Exif block of the first write; the writer's JFIF header gives way to a new one.
    jpeg.erase(jpeg.begin() + 2, jpeg.begin() + 20);
    jpeg = WithSegment(jpeg, 0xE2, Text("ICC_PROFILE-ish"));
    jpeg = WithSegment(jpeg, 0xED, kIptc);
    jpeg = WithSegment(jpeg, 0xFE, Text("a comment"));
    jpeg = WithSegment(jpeg, 0xE0, Text("AVI1 other APP0"));
    // This JFIF header states unit 1 (dots per inch) with 72 by 72.
    jpeg = WithSegment(jpeg, 0xE0, Bytes{'J', 'F', 'I', 'F', 0, 1, 1, 1, 0, 72, 0, 72, 0, 0});

    TBitmap read;
    TIParams params;
    ASSERT_TRUE(Read(jpeg, read, params));
    const Bytes expectedTypes{0xE0, 0xFE, 0xED, 0xE2, 0xE1};  // the JFIF header left out
    EXPECT_EQ(MarkerTypes(params), expectedTypes);
    ASSERT_EQ(params.IptcInfo.GetCount(), 1);
    EXPECT_EQ(params.IptcInfo.GetItem(0).Data, Text("Hi"));
    EXPECT_TRUE(params.HasExif);
    // The Exif block is the one the first EncodedJpeg call wrote, which stamped the software name.
    EXPECT_EQ(params.ExifSoftware, "Vantrel 5");

    params.ExifMake = "Carried";
    TMemoryStream out;
    ASSERT_TRUE(WriteJpegStream(out, read, params));
    // Writing changes params: the markers are emptied and HasExif is cleared.
    EXPECT_EQ(params.Markers.GetCount(), 0) << "the write consumes the markers";
    EXPECT_FALSE(params.HasExif);

    TBitmap again;
    TIParams againParams;
    ASSERT_TRUE(Read(out.Data(), again, againParams));
    EXPECT_EQ(MarkerTypes(againParams), expectedTypes) << "Exif replaced in place";
    // Marker 1 is the comment, whose body "a comment" is 9 bytes.
    EXPECT_EQ(againParams.Markers.GetMarkerLength(1), 9);
    EXPECT_EQ(againParams.ExifMake, "Carried");
    // The rewritten Exif block takes the bitmap's width, not any earlier value.
    EXPECT_EQ(againParams.ExifPixelXDimension, kWidth);
    EXPECT_EQ(againParams.IptcInfo.GetCount(), 1);
}

TEST(JpegCodec, AFileWithoutExifGetsOneAfterItsOtherMarkers) {
    const auto picture = Plain24(8, 8, Grey(10));
    TIParams params;
    params.Markers.AddMarker(0xFE, reinterpret_cast<const uint8_t*>("note"), 4);
    const Bytes jpeg = EncodedJpeg(*picture, params);
    TBitmap read;
    TIParams readParams;
    ASSERT_TRUE(Read(jpeg, read, readParams));
    // The Exif block the writer adds comes after the comment marker that was given to it.
    EXPECT_EQ(MarkerTypes(readParams), (Bytes{0xFE, 0xE1}));
    EXPECT_EQ(readParams.ExifOrientation, 1);
    EXPECT_EQ(readParams.ExifVersion, "0220");
}

TEST(JpegCodec, OneBitAndPalettePicturesAreWrittenAs24Bits) {
    TBitmap oneBit;
    oneBit.SetPixelFormat(pf1bit);
    oneBit.SetSize(19, 7);
    const RGBQUAD blackAndWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    oneBit.SetColors(blackAndWhite);
    // 0xF0 sets the first four bits of each row, which select palette entry 1, white.
    for (int y = 0; y < 7; ++y) oneBit.ScanLine(y)[0] = 0xF0;  // first four columns white
    TIParams params;
    params.JpegQuality = 100;
    TBitmap read;
    TIParams readParams;
    ASSERT_TRUE(Read(EncodedJpeg(oneBit, params), read, readParams));
    EXPECT_EQ(read.PixelFormat(), pf24bit);
    EXPECT_TRUE(PixelsMatch(read, 19, 7, [](int x, int) { return x < 4 ? Grey(255) : Grey(0); }, 40));

    TBitmap paletted;
    paletted.SetPixelFormat(pf8bit);
    paletted.SetSize(5, 5);
    ASSERT_TRUE(Read(EncodedJpeg(paletted, params), read, readParams));
    EXPECT_EQ(read.Width(), 5);
}

TEST(JpegCodec, FailedWritesAnswerFalse) {
    const auto picture = Bands();
    TIParams sizing;
    const int64_t fullSize = static_cast<int64_t>(EncodedJpeg(*picture, sizing).size());
    // Each capacity is at least one byte short of the full file. Even so, the markers are
    // consumed, as in a successful write.
    for (const int64_t capacity : {int64_t{0}, int64_t{10}, int64_t{300}, fullSize - 1}) {
        TLimitedStream stream(capacity);
        TIParams params;
        params.Markers.AddMarker(0xFE, reinterpret_cast<const uint8_t*>("x"), 1);
        EXPECT_FALSE(WriteJpegStream(stream, *picture, params)) << capacity;
        EXPECT_EQ(params.Markers.GetCount(), 0);
    }
    TMemoryStream stream;
    TIParams params;
    EXPECT_FALSE(WriteJpegStream(stream, TBitmap{}, params)) << "empty picture";
}

TEST(JpegCodec, OtherStreamsAreNotJpeg) {
    const Bytes png{0x89, 'P', 'N', 'G', 0x0D, 0x0A};
    TReadOnlyMemoryStream stream(png.data(), 6);
    // The stream starts at 1, so IsJpegStream must restore that position and not rewind to 0.
    stream.SetPosition(1);
    EXPECT_FALSE(IsJpegStream(stream));
    EXPECT_EQ(stream.Position(), 1);
    TBitmap bitmap;
    TIParams params;
    params.DpiX = 33;
    EXPECT_FALSE(ReadJpegStream(stream, bitmap, params, false));
    EXPECT_FALSE(ReadJpegStreamPlain(stream, bitmap, false));
    // A failed read must leave DpiX as it was.
    EXPECT_EQ(params.DpiX, 33);
}

TEST(JpegCodec, PlainReaderDecodesWithoutMetadata) {
    const auto picture = Bands();
    TIParams params;
    params.Markers.AddMarker(0xFE, reinterpret_cast<const uint8_t*>("note"), 4);
    const Bytes jpeg = EncodedJpeg(*picture, params);
    TReadOnlyMemoryStream stream(jpeg.data(), static_cast<int64_t>(jpeg.size()));
    TBitmap read;
    ASSERT_TRUE(ReadJpegStreamPlain(stream, read, false));
    EXPECT_TRUE(PixelsMatch(read, kWidth, kHeight, BandsAwayFromEdges(read, Banded), 12));
    stream.SetPosition(0);
    // In information-only mode the plain reader answers false, like the full reader.
    EXPECT_FALSE(ReadJpegStreamPlain(stream, read, true));
}

}  // namespace
}  // namespace vantrel
