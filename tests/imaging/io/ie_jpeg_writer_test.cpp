/*
 * Tests the JPEG writer by encoding into memory and inspecting the bytes, either through
 * ImageMagick's decoding or by counting segment markers. Write runs IEWriteJPEGStream with the
 * fixture's params_ and returns the stream's data, and aborting_ reports failure; params_ changes
 * made between writes within one test carry into the next write.
 */
#include "imaging/io/ie_jpeg_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/ppm_exchange.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

int CountSegments(const std::vector<uint8_t>& bytes, uint8_t marker) {
    int count = 0;
    // Counts every 0xFF followed by the marker value anywhere in the bytes, not only at segment
    // starts.
    for (size_t i = 0; i + 1 < bytes.size(); ++i) count += bytes[i] == 0xFF && bytes[i + 1] == marker;
    return count;
}

class JpegWriter : public ::testing::Test {
protected:
    std::vector<uint8_t> Write(TIEBitmap& picture) {
        TMemoryStream stream;
        TIECodecProgress progress;
        progress.Aborting = &aborting_;
        IEWriteJPEGStream(stream, picture, params_, progress);
        return stream.Data();
    }

    testing::TempFolder folder_;
    TIOParamsVals params_;
    bool aborting_ = false;
};

TEST_F(JpegWriter, ImageMagickDecodesWhatItWrites) {
    auto scene = testing::TestScene(64, 40);
    params_.JPEGQuality = 95;
    const std::vector<uint8_t> bytes = Write(*scene);
    ASSERT_FALSE(aborting_);
    const std::string jpeg = (folder_.Path() / "written.jpg").string();
    TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SaveToFile(jpeg);
    const std::string ppm = (folder_.Path() / "decoded.ppm").string();
    ASSERT_TRUE(testing::RunTool("convert '" + jpeg + "' '" + ppm + "'"));
    const auto decoded = testing::ReadPpm(ppm);
    ASSERT_TRUE(decoded);
    int64_t total = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 64; ++x) {
            const TBGRPixel a = decoded->GetPixel24(x, y), b = scene->GetPixel24(x, y);
            total += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    }
    // The mean absolute difference per channel over 64*40*3 samples must stay at most 3 at quality
    // 95.
    EXPECT_LE(total / (64 * 40 * 3), 3);
}

TEST_F(JpegWriter, KeptMarkersAreWrittenWithoutTheirAdobeMarker) {
    auto scene = testing::TestScene(16, 16);
    const uint8_t comment[] = {'h', 'i'};
    // An Adobe APP14 payload, added to the kept markers next to a comment.
    const uint8_t adobe[] = {'A', 'd', 'o', 'b', 'e', 0, 100, 0, 0, 0, 0, 1};
    params_.JPEGMarkerList.AddMarker(0xEE, adobe, sizeof adobe);
    params_.JPEGMarkerList.AddMarker(0xFE, comment, sizeof comment);
    // In the default colour space no APP14 appears at all.
    EXPECT_EQ(CountSegments(Write(*scene), 0xEE), 0);
    params_.JPEGColorSpace = ioJPEG_CMYK;
    const std::vector<uint8_t> cmyk = Write(*scene);
    // In CMYK exactly one APP14 appears, with the kept comment alongside.
    EXPECT_EQ(CountSegments(cmyk, 0xEE), 1);
    EXPECT_EQ(CountSegments(cmyk, 0xFE), 1);
}

TEST_F(JpegWriter, EmptyPictureAborts) {
    TIEBitmap empty;
    // Writing a picture with no pixels must set Aborting.
    Write(empty);
    EXPECT_TRUE(aborting_);
}

}  // namespace
}  // namespace vantrel
