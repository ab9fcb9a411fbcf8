/*
 * Tests the PNM reader by wrapping literal or fixture bytes in a read-only memory stream and
 * passing them to ReadPnmStream. Each test then checks the resulting bitmap's format and pixels,
 * or its refusal. The cases cover scaling by the file's maximum, comments inside the header, data
 * cut short, headers that claim far more than their data holds, and header-only reads. The last
 * test checks that the content test and the token reader leave the stream usable.
 */
#include "conversion/codecs/pnm_reader.h"

#include <gtest/gtest.h>

#include "conversion/codecs/codec_fixtures.h"
#include "platform/read_warnings.h"
#include "support/cut_pnm_files.h"
#include "support/work_cost.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

// Returns the reader's own result; infoOnly is passed through, so a caller can ask for the header
// alone.
bool ReadBytes(const std::vector<uint8_t>& bytes, TBitmap& bitmap, bool infoOnly = false) {
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    return ReadPnmStream(stream, bitmap, infoOnly);
}

// Copies the characters byte for byte, so hex escapes in a literal become raw sample bytes of a
// binary body.
std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

// Grey and colour files both come out 24-bit, and only the PBM files give 1-bit bitmaps. The
// tolerances allow for rounding: at maximum 15 one level step is 255 / 15 = 17.
TEST(PnmReader, ReadsTheSixVariantsWrittenByNetpbm) {
    const auto colour = [](int x, int y) { return ColourFixturePixel(x, y); };
    const auto grey = [](int x, int y) { return Grey(GreyFixtureValue(x, y)); };
    const auto bitmap = [](int x, int y) { return BlackOrWhite(BitmapFixtureBlack(x, y)); };
    const struct {
        const char* file;
        TPixelFormat format;
        int width, height;
        std::function<TRgb(int, int)> expected;
        int tolerance;
    } cases[] = {
        {"pnm/colour_p3.ppm", pf24bit, 7, 5, colour, 0},
        {"pnm/colour_p6.ppm", pf24bit, 7, 5, colour, 0},
        {"pnm/colour_p6_16bit.ppm", pf24bit, 7, 5, colour, 0},
        {"pnm/colour_p6_max100.ppm", pf24bit, 7, 5, colour, 3},
        {"pnm/grey_p2.pgm", pf24bit, 7, 5, grey, 0},
        {"pnm/grey_p5.pgm", pf24bit, 7, 5, grey, 0},
        {"pnm/grey_p5_max15.pgm", pf24bit, 7, 5, grey, 17},
        {"pnm/bitmap_p1.pbm", pf1bit, 11, 3, bitmap, 0},
        {"pnm/bitmap_p4.pbm", pf1bit, 11, 3, bitmap, 0},
    };
    // Each failure message carries the fixture name, because all nine files run in one test.
    for (const auto& c : cases) {
        TBitmap picture;
        ASSERT_TRUE(ReadBytes(FixtureBytes(c.file), picture)) << c.file;
        EXPECT_EQ(picture.PixelFormat(), c.format) << c.file;
        EXPECT_TRUE(PixelsMatch(picture, c.width, c.height, c.expected, c.tolerance)) << c.file;
    }
}

TEST(PnmReader, ScalesByTheMaximumAndHoldsSamplesToIt) {
    // Maximum 15: 15 -> 255, 7 -> 119; 40 lies above the maximum and counts as 15.
    TBitmap picture;
    // The comment line sits between the height and the maximum. Scaling 7 at maximum 15 gives 7 x
    // 255 / 15 = 119.
    ASSERT_TRUE(ReadBytes(Text("P2\n3 1\n# a comment\n15\n15 7 40\n"), picture));
    EXPECT_TRUE(PixelsMatch(picture, 3, 1, [](int x, int) { return Grey(x == 1 ? 119 : 255); }));
    // Binary grey and colour maps scale alike.
    ASSERT_TRUE(ReadBytes(Text("P6 1 1 100 d\x32\x0a"), picture));
    // After "100" a single space ends the header, so 'd' (100) is the red sample. The expected
    // colour is 100 -> 255, 0x32 (50) -> 127 and 0x0a (10) -> 25.
    EXPECT_TRUE(PixelsMatch(picture, 1, 1, [](int, int) { return TRgb{255, 127, 25}; }));
}

TEST(PnmReader, CommentsBetweenHeaderValuesAreSkipped) {
    // The first row uses spaced digits and the second uses packed digits. A 1 is black, so (0, 0)
    // is black and (0, 1) is white.
    std::string text = "P1\n# width next\n4 # height next\n2\n1 0 1 0\n0101";
    TBitmap picture;
    ASSERT_TRUE(ReadBytes(Text(text), picture));
    EXPECT_TRUE(PixelsMatch(picture, 4, 2, [](int x, int y) { return BlackOrWhite((x + y) % 2 == 0); }));
}

TEST(PnmReader, ShortBinaryDataKeepsTheRowsItHas) {
    TBitmap picture;
    // The three bytes fill row 0 with 16 and 32. The expectation reads the lone third byte as 0
    // along with the missing rows, so only whole rows are kept.
    ASSERT_TRUE(ReadBytes(Text("P5 2 3 255\n\x10\x20\x30"), picture));
    EXPECT_TRUE(PixelsMatch(picture, 2, 3, [](int x, int y) { return Grey(y == 0 ? 16 * (x + 1) : 0); }));
}

// A header claiming far more than its data can hold is refused before the picture is made, with
// the byte counts as the reason; a file cut short but near its size still gives what it holds.
TEST(PnmReader, DataFarShortOfItsSizeIsRefusedUnallocated) {
    // Each header claims 16000 x 16000 pixels, which is 768,000,000 bytes at 24 bits, against a
    // few bytes of data.
    for (const char* text : {"P3\n16000 16000\n255\n1 2 3\n", "P6\n16000 16000\n255\n\x01\x02\x03", "P1\n16000 16000\n0101",
                             "P4\n16000 16000\n\xFF"}) {
        TBitmap picture;
        TReadWarnings warnings;
        const TWorkCost cost = MeasureWork([&] {
            const TReadWarningsScope collect(warnings);
            EXPECT_FALSE(ReadBytes(Text(text), picture)) << text;
        });
        // The limit is 16 << 20 = 16,777,216 bytes. A reader that allocated the claimed picture
        // before checking its data would far exceed this.
        EXPECT_LT(cost.PeakGrowthBytes, int64_t{16} << 20) << text;
        EXPECT_NE(warnings.Refusal.find("far from the"), std::string::npos) << text << ": " << warnings.Refusal;
    }
    // The body is 524,288 samples, half of the 1,048,576 a 1024 x 1024 grey picture needs. That is
    // above the refusal point, so the read is expected to succeed.
    std::string half = "P5 1024 1024 255\n" + std::string(512 * 1024, '\x40');
    TBitmap picture;
    TReadWarnings warnings;
    {
        // The scope is closed before the checks, so the warnings are read after the reader is done
        // with them.
        const TReadWarningsScope collect(warnings);
        ASSERT_TRUE(ReadBytes(Text(half), picture));
    }
    EXPECT_TRUE(warnings.CutShort);
    EXPECT_EQ(picture.Height(), 1024);
}

// A large picture cut short keeps the rows its data holds unless the data could not fill a
// sixteenth of what the file's own samples need; each kind is measured by its own encoding.
TEST(PnmReader, ACutPictureIsRefusedOnlyBelowASixteenthOfItsSamples) {
    // Each kind is cut at every refused and every kept percentage. The two lists bracket the
    // one-sixteenth point.
    for (const PnmKind& kind : kLargePnmKinds) {
        const CutPnmFile file(kind);
        const auto read = [&](int percent, TBitmap& picture, TReadWarnings& warnings) {
            const TReadWarningsScope scope(warnings);
            return ReadBytes(Text(file.CutAt(percent)), picture);
        };
        for (const int percent : kPercentsRefused) {
            SCOPED_TRACE(std::string(kind.Name) + " at " + std::to_string(percent) + " %");
            TBitmap picture;
            TReadWarnings warnings;
            EXPECT_FALSE(read(percent, picture, warnings));
            EXPECT_NE(warnings.Refusal.find("far from the"), std::string::npos) << warnings.Refusal;
        }
        for (const int percent : kPercentsKept) {
            SCOPED_TRACE(std::string(kind.Name) + " at " + std::to_string(percent) + " %");
            TBitmap picture;
            TReadWarnings warnings;
            ASSERT_TRUE(read(percent, picture, warnings)) << warnings.Refusal;
            EXPECT_TRUE(warnings.CutShort);
            ASSERT_EQ(picture.Width(), kind.Side);
            ASSERT_EQ(picture.Height(), kind.Side);
            // The samples are white or greys at their maximum; the rows past the data are black.
            EXPECT_EQ(PixelOf(picture, kind.Side - 1, 0).green, 255);
            EXPECT_EQ(PixelOf(picture, 0, kind.Side - 1).green, 0);
        }
    }
}

// An info-only read of a valid header succeeds without filling the picture.
TEST(PnmReader, HeaderOnlyAndRefusedFiles) {
    TBitmap picture;
    EXPECT_TRUE(ReadBytes(Text("P6 3 2 255\n"), picture, true));
    EXPECT_TRUE(picture.Empty());
    const char* refused[] = {
        "",
        "P7 3 2 255\n",
        "P6 3\n",
        "P6 0 2 255\n",
        "P6 3 2\n",
        "P5 3 2 0\n\x01\x02\x03\x04\x05\x06",
        "P5 3 2 70000\n",
        "P5 100000 100000 255\n",
        "P3 99999999999 2 255\n",
    };
    // The same picture is reused across reads, and each read must return false. The refused cases
    // are: empty input, an unknown magic P7, a missing height, a zero width, a missing maximum, a
    // maximum of 0, a maximum of 70000 (above 65535), a 10^10-pixel size, and a width beyond 32
    // bits.
    for (const char* text : refused) EXPECT_FALSE(ReadBytes(Text(text), picture)) << text;
}

TEST(PnmReader, TokenAndContentTestLeaveTheStreamUsable) {
    // A comment line ended by "\r\n" comes before the magic.
    const auto bytes = Text("#c1 \r\nP4 10 2\n");
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    // The content test accepts the stream despite the leading comment and must rewind to position
    // 0 afterwards.
    EXPECT_TRUE(IsPnmStream(stream));
    EXPECT_EQ(stream.Position(), 0);
    std::string token;
    // The expectations have the token reader return the comment as a token, with "\r\n" as the
    // separator before "P4".
    ReadPnmToken(stream, token);
    EXPECT_EQ(token, "#c1");
    ReadPnmToken(stream, token);
    EXPECT_EQ(token, "P4");
    ReadPnmToken(stream, token);
    EXPECT_EQ(token, "10");
}

}  // namespace
}  // namespace vantrel
