/*
 * Tests the JPEG reader on files made by ImageMagick and exiftool, decoding from memory into a
 * shared bitmap and parameter set. MakeJpeg runs convert into made.jpg in the temporary folder and
 * returns its bytes, which later steps may edit with exiftool before reading the file again. Read
 * wraps the bytes in a stream and calls IEReadJPEGStream with the fixture's params_, so settings
 * made before a call steer it and the values it fills are checked afterwards. aborting_ is the
 * only failure signal and is never cleared between reads.
 */
#include "imaging/io/ie_jpeg_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/ppm_exchange.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

class JpegReader : public ::testing::Test {
protected:
    // A JPEG file made by ImageMagick from the arguments (the output name is appended).
    std::vector<uint8_t> MakeJpeg(const std::string& arguments) {
        const std::string path = (folder_.Path() / "made.jpg").string();
        // The output path is wrapped in single quotes for the shell, and the arguments follow
        // convert unchanged.
        EXPECT_TRUE(testing::RunTool("convert " + arguments + " '" + path + "'")) << arguments;
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void Read(const std::vector<uint8_t>& bytes, const TIEJpegReadSwitches& switches = {}) {
        TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
        TIECodecProgress progress;
        progress.Aborting = &aborting_;
        // Results land in bitmap_ and params_, which persist across calls within one test.
        IEReadJPEGStream(stream, nullptr, bitmap_, params_, progress, switches);
    }

    testing::TempFolder folder_;
    TIEBitmap bitmap_;
    TIOParamsVals params_;
    bool aborting_ = false;
};

TEST_F(JpegReader, DecodesAsImageMagickDoes) {
    const std::string source = (folder_.Path() / "scene.ppm").string();
    testing::WritePpm(*testing::TestScene(61, 37), source);
    const std::vector<uint8_t> jpeg = MakeJpeg("'" + source + "' -quality 90");
    Read(jpeg);
    ASSERT_FALSE(aborting_);
    const std::string decoded = (folder_.Path() / "decoded.ppm").string();
    // ImageMagick decodes the same file so both decoders start from identical bytes.
    ASSERT_TRUE(testing::RunTool("convert '" + (folder_.Path() / "made.jpg").string() + "' '" + decoded + "'"));
    const auto expected = testing::ReadPpm(decoded);
    ASSERT_EQ(bitmap_.GetWidth(), 61);
    int worst = 0;
    for (int y = 0; y < 37; ++y) {
        for (int x = 0; x < 61; ++x) {
            const TBGRPixel a = bitmap_.GetPixel24(x, y), b = expected->GetPixel24(x, y);
            // Keeps the largest per-channel difference; a limit of 2 allows for decoders rounding
            // differently.
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    }
    EXPECT_LE(worst, 2);
    EXPECT_EQ(params_.JPEGColorSpace, ioJPEG_YCbCr);
    EXPECT_EQ(params_.SamplesPerPixel, 3);
}

TEST_F(JpegReader, DotsPerCentimetreBecomeDotsPerInch) {
    Read(MakeJpeg("-size 8x8 xc:red -units PixelsPerCentimeter -density 118"));
    // 118 dots per centimetre times 2.54 is 299.72, which the reader stores as 299.
    EXPECT_EQ(params_.DpiX, 299);
    EXPECT_EQ(params_.DpiY, 299);
}

TEST_F(JpegReader, AutomaticScaleCoversTheWantedSize) {
    struct Case {
        const char* size;
        int32_t denominator;
    };
    // At 1/8, 3200 by 2400 is exactly 400 by 300; 3000 by 2400 gives 375 by 300, too narrow, so
    // 1/4 (750 by 600) is the smallest scale that covers.
    for (const Case& c : {Case{"3200x2400", 8}, Case{"3000x2400", 4}}) {
        // JPEGScale 0 asks for automatic choice, and Width and Height give the wanted size; both
        // are reset each pass because the read rewrites params_.
        params_.JPEGScale = 0;
        params_.Width = 400;
        params_.Height = 300;
        TIEJpegReadSwitches preview;
        // Preview only fills the parameters, so the bitmap stays empty.
        preview.Preview = true;
        Read(MakeJpeg(std::string("-size ") + c.size + " xc:white"), preview);
        EXPECT_EQ(params_.JPEGScaleUsed, c.denominator) << c.size;
        EXPECT_TRUE(bitmap_.IsEmpty());
    }
}

TEST_F(JpegReader, GreyIsEightBitOnlyInTheNativeFormat) {
    const std::vector<uint8_t> grey = MakeJpeg("-size 8x4 gradient: -colorspace Gray");
    Read(grey);
    // By default grey is widened to 24-bit with three equal channels.
    EXPECT_EQ(bitmap_.GetPixelFormat(), ie24RGB);
    const TBGRPixel pixel = bitmap_.GetPixel24(3, 2);
    EXPECT_TRUE(pixel.r == pixel.g && pixel.g == pixel.b);
    params_.NativePixelFormat = true;
    Read(grey);
    // With NativePixelFormat the same data stays 8-bit grey with the same value.
    EXPECT_EQ(bitmap_.GetPixelFormat(), ie8g);
    EXPECT_EQ(bitmap_.GetPixel8(3, 2), pixel.r);
}

// The bytes with segments inserted right after the first one (the JFIF APP0).
std::vector<uint8_t> WithSegmentsAfterApp0(std::vector<uint8_t> jpeg, const std::vector<uint8_t>& segments) {
    // Bytes 0 and 1 are the start marker and 2 and 3 the APP0 marker; bytes 4 and 5 give a
    // big-endian length that counts itself, so a length of 16 puts the end at byte 20.
    const size_t app0End = 4 + (size_t{jpeg[4]} << 8 | jpeg[5]);
    jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(app0End), segments.begin(), segments.end());
    return jpeg;
}

TEST_F(JpegReader, KeepsEveryMarkerButTheFirstApp0) {
    const std::vector<uint8_t> jpeg = WithSegmentsAfterApp0(
        MakeJpeg("-size 8x8 xc:blue"), {0xFF, 0xE0, 0x00, 0x04, 'x', 'y', 0xFF, 0xFE, 0x00, 0x05, 'a', 'b', 'c'});
    Read(jpeg);
    // Only the inserted markers are kept, and a stored length counts just the payload, 4 - 2 = 2
    // for the second APP0.
    ASSERT_EQ(params_.JPEGMarkerList.GetCount(), 2);
    EXPECT_EQ(params_.JPEGMarkerList.GetMarkerType(0), 0xE0);
    EXPECT_EQ(params_.JPEGMarkerList.GetMarkerLength(0), 2);
    EXPECT_EQ(params_.JPEGMarkerList.GetMarkerType(1), 0xFE);
}

std::vector<uint8_t> IccChunk(uint8_t sequence, uint8_t count, const std::string& payload) {
    // Each chunk is the 12-byte name with its zero, then its sequence number and the chunk count,
    // then payload.
    std::string data = std::string("ICC_PROFILE\0", 12) + char(sequence) + char(count) + payload;
    // The segment length counts its own two bytes.
    const size_t length = data.size() + 2;
    data = std::string{'\xFF', '\xE2', char(length >> 8), char(length & 0xFF)} + data;
    return {data.begin(), data.end()};
}

TEST_F(JpegReader, JoinsIccChunksInOrderIgnoringBadNumbers) {
    std::vector<uint8_t> chunks = IccChunk(2, 2, "second");
    // Chunks arrive as 2, 0, 3, 1 of 2; 0 and 3 are outside 1..2 and dropped, and the rest join in
    // sequence order.
    for (const auto& more : {IccChunk(0, 2, "zero"), IccChunk(3, 2, "beyond"), IccChunk(1, 2, "first-")}) {
        chunks.insert(chunks.end(), more.begin(), more.end());
    }
    Read(WithSegmentsAfterApp0(MakeJpeg("-size 8x8 xc:blue"), chunks));
    const std::vector<uint8_t>& profile = params_.GetInputICC().ProfileData();
    EXPECT_EQ(std::string(profile.begin(), profile.end()), "first-second");
}

TEST_F(JpegReader, PartialReadDeliversTheRowsAskedWithoutAborting) {
    TIEJpegReadSwitches switches;
    // Only three rows are asked for, yet the bitmap keeps the full height of 16.
    switches.LinesToRead = 3;
    Read(MakeJpeg("-size 8x16 gradient:"), switches);
    EXPECT_FALSE(aborting_);
    EXPECT_EQ(bitmap_.GetHeight(), 16);
}

TEST_F(JpegReader, TakesExifFromTheFirstApp1HoldingIt) {
    MakeJpeg("-size 8x8 xc:blue");
    const std::string path = (folder_.Path() / "made.jpg").string();
    // The # makes exiftool write Orientation as the number 6 rather than its name.
    ASSERT_TRUE(testing::RunTool("exiftool -q -overwrite_original -Make=Vantrel -Orientation#=6 '" + path + "'"));
    std::ifstream in(path, std::ios::binary);
    Read({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    EXPECT_TRUE(params_.EXIFHasData);
    EXPECT_EQ(params_.EXIFMake, "Vantrel");
    EXPECT_EQ(params_.EXIFOrientation, 6);
}

// Every Exif orientation, turned upright as ImageMagick's -auto-orient turns it; with the switch
// off the picture stays as stored.
TEST_F(JpegReader, ExifOrientationTurnsThePictureUprightWhenAsked) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("exiftool") && testing::HasTool("convert"), "exiftool and ImageMagick");
    const std::string source = (folder_.Path() / "scene.ppm").string();
    testing::WritePpm(*testing::TestScene(24, 16), source);
    MakeJpeg("'" + source + "' -quality 95");
    const std::string path = (folder_.Path() / "made.jpg").string();
    const std::string upright = (folder_.Path() / "upright.ppm").string();
    // Each orientation rewrites the same file, and ImageMagick's upright copy is the reference.
    for (int orientation = 1; orientation <= 8; ++orientation) {
        ASSERT_TRUE(testing::RunTool("exiftool -q -overwrite_original -Orientation#=" + std::to_string(orientation) +
                                     " '" + path + "'"));
        ASSERT_TRUE(testing::RunTool("convert '" + path + "' -auto-orient '" + upright + "'"));
        const auto expected = testing::ReadPpm(upright);
        ASSERT_TRUE(expected);
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const bool adjust : {true, false}) {
            params_.JPEGEnableAdjustOrientation = adjust;
            Read(bytes);
            ASSERT_FALSE(aborting_) << orientation;
            // Orientations 5 to 8 swap the axes, so the 24 by 16 picture becomes 16 wide when
            // turned.
            const bool turned = adjust && orientation >= 5;
            ASSERT_EQ(bitmap_.GetWidth(), turned ? 16 : 24) << orientation << " adjust " << adjust;
            // Without turning only the stored width is checked.
            if (!adjust) continue;
            int worst = 0;
            for (int y = 0; y < bitmap_.GetHeight(); ++y) {
                for (int x = 0; x < bitmap_.GetWidth(); ++x) {
                    const TBGRPixel a = bitmap_.GetPixel24(x, y), b = expected->GetPixel24(x, y);
                    worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                }
            }
            EXPECT_LE(worst, 2) << "orientation " << orientation;
        }
    }
}

// The Exif thumbnail stands for the picture when asked for, also behind data that precede the
// JPEG in the stream; without a thumbnail the picture loads as usual.
TEST_F(JpegReader, ExifThumbnailStandsForThePictureWhenAsked) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("exiftool") && testing::HasTool("convert"), "exiftool and ImageMagick");
    const std::string thumbnail = (folder_.Path() / "thumbnail.jpg").string();
    ASSERT_TRUE(testing::RunTool("convert -size 20x10 xc:red '" + thumbnail + "'"));
    const std::vector<uint8_t> plain = MakeJpeg("-size 80x40 xc:blue");
    const std::string path = (folder_.Path() / "made.jpg").string();
    ASSERT_TRUE(testing::RunTool("exiftool -q -overwrite_original '-ThumbnailImage<=" + thumbnail + "' '" + path + "'"));
    std::ifstream in(path, std::ios::binary);
    // Seven spaces before the JPEG; the reader must find the thumbnail after them.
    std::vector<uint8_t> tagged(7, 0x20);  // bytes before the JPEG
    tagged.insert(tagged.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    struct Case {
        const std::vector<uint8_t>* bytes;
        bool thumbnailSwitch;
        int width;
    };
    // The red 20-pixel thumbnail replaces the blue 80-pixel picture only with the switch on and a
    // thumbnail present.
    for (const Case& c : {Case{&tagged, true, 20}, Case{&tagged, false, 80}, Case{&plain, true, 80}}) {
        params_.SetLoadThumbnail(c.thumbnailSwitch);
        Read(*c.bytes);
        ASSERT_FALSE(aborting_) << c.width;
        EXPECT_EQ(bitmap_.GetWidth(), c.width);
        // Red above 200 tells the red thumbnail from the blue picture.
        EXPECT_EQ(bitmap_.GetPixel24(1, 1).r > 200, c.width == 20) << c.width;
        // JPEGGetExifThumbnail follows the switch even when there is no thumbnail to load.
        EXPECT_EQ(params_.JPEGGetExifThumbnail, c.thumbnailSwitch);
    }
}

TEST_F(JpegReader, DataWithoutJpegStartAborts) {
    // 200 bytes of 0x42 hold no start marker.
    Read(std::vector<uint8_t>(200, 0x42));
    EXPECT_TRUE(aborting_);
}

}  // namespace
}  // namespace vantrel
