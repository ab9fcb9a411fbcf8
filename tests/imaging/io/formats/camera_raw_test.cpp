/*
 * Tests the camera-raw reader on synthetic DNG files whose sensor data is red on the left and blue
 * on the right. RawRead calls IEReadRAWStream directly over an in-memory stream and records the
 * abort flag and every reported percent. The last test goes through format detection and
 * TZozozUdIO. Cases cover detection keeping the stream position, a preview that fills only Params,
 * full development, half size, 16-bit output, a linear-raw layout, cancellation and truncated
 * input.
 */
#include "imaging/io/formats/camera_raw.h"

#include <gtest/gtest.h>

#include <vector>

#include "imaging/io/ie_codec_table.h"
#include "imaging/io/ie_format_detection.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"
#include "imaging/io/formats/synthetic_dng.h"

namespace vantrel {
namespace {

using test::SyntheticDng;
using test::WriteSyntheticDng;

std::vector<uint8_t> RedBlueDng(int width = 96, int height = 64) {
    SyntheticDng dng;
    dng.Width = width;
    dng.Height = height;
    dng.Value = [width](int x, int y, int) { return test::RedLeftBlueRight(x, y, width); };
    return WriteSyntheticDng(dng);
}

// Holds one decode's inputs and outputs. The progress callback captures this, so percents lists
// each percent in the order reported.
struct RawRead {
    TIEBitmap bitmap;
    TIOParamsVals params;
    bool aborting = false;
    std::vector<int> percents;

    // The stream only views bytes, which must live until the call returns. preview goes to
    // IEReadRAWStream as its last argument.
    void Run(const std::vector<uint8_t>& bytes, bool preview = false) {
        TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
        TIECodecProgress progress;
        progress.Aborting = &aborting;
        progress.Callback = [this](TZozozUdIO*, int percent) { percents.push_back(percent); };
        IEReadRAWStream(stream, bitmap, params, progress, preview);
    }
};

TEST(CameraRawTest, IdentifiesDngAndKeepsPosition) {
    const std::vector<uint8_t> dng = RedBlueDng();
    TReadOnlyMemoryStream raw(dng.data(), static_cast<int64_t>(dng.size()));
    // IEIsRAWStream must leave the position where it found it, checked here at 0 and below at 3.
    raw.SetPosition(0);
    EXPECT_TRUE(IEIsRAWStream(raw));
    EXPECT_EQ(raw.Position(), 0);

    // A PNG signature and the start of its IHDR chunk, which must not pass as raw.
    const uint8_t png[] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0};
    TReadOnlyMemoryStream notRaw(png, sizeof(png));
    notRaw.SetPosition(3);
    EXPECT_FALSE(IEIsRAWStream(notRaw));
    EXPECT_EQ(notRaw.Position(), 3);
}

TEST(CameraRawTest, PreviewFillsSensorSizeAndCameraAndLeavesBitmap) {
    RawRead read;
    // Pre-filled 5x4 grey, to show that a preview leaves the bitmap as it was.
    read.bitmap.Allocate(5, 4, ie8g);
    read.Run(RedBlueDng(), true);
    ASSERT_FALSE(read.aborting);
    // 96x64 sensor data is reported as 94x62, two pixels fewer each way.
    EXPECT_EQ(read.params.Width, 94);
    EXPECT_EQ(read.params.Height, 62);
    EXPECT_NE(read.params.RAWCamera.find("Vantrel"), std::string::npos) << read.params.RAWCamera;
    EXPECT_NE(read.params.RAWCamera.find("Synthetic One"), std::string::npos) << read.params.RAWCamera;
    // The file has no resolution, so DpiX takes the library default.
    EXPECT_EQ(read.params.DpiX, IEDefaultResolution().X);
    EXPECT_EQ(read.params.EXIFMake, "Vantrel");
    EXPECT_EQ(read.bitmap.GetWidth(), 5);
    EXPECT_EQ(read.bitmap.GetPixelFormat(), ie8g);
}

TEST(CameraRawTest, DevelopsMosaicWithoutBorderRedLeftBlueRight) {
    RawRead read;
    read.Run(RedBlueDng());
    ASSERT_FALSE(read.aborting);
    ASSERT_EQ(read.bitmap.GetWidth(), 94);
    ASSERT_EQ(read.bitmap.GetHeight(), 62);
    EXPECT_EQ(read.bitmap.GetPixelFormat(), ie24RGB);
    EXPECT_EQ(read.params.BitsPerSample, 8);
    // Progress arrives in exactly these steps; the cancel test relies on 70 coming first.
    EXPECT_EQ(read.percents, (std::vector<int>{70, 85, 90, 100}));
    // Samples rows 2, 9, … 58 at columns 10 and 80, well inside each half of the 94-wide result.
    for (int y = 2; y < 60; y += 7) {
        const TBGRPixel left = read.bitmap.GetPixel24(10, y);
        const TBGRPixel right = read.bitmap.GetPixel24(80, y);
        EXPECT_GT(left.r, 200);
        EXPECT_LT(left.g, 20);
        EXPECT_LT(left.b, 20);
        EXPECT_GT(right.b, 200);
        EXPECT_LT(right.g, 20);
        EXPECT_LT(right.r, 20);
    }
}

TEST(CameraRawTest, HalfSizeNativeAndLinearRawSizes) {
    RawRead half;
    // Half size gives 48x32, half of the 96x64 sensor, while params.Width still reports 94.
    half.params.RAWHalfSize = true;
    half.Run(RedBlueDng());
    EXPECT_EQ(half.bitmap.GetWidth(), 48);
    EXPECT_EQ(half.bitmap.GetHeight(), 32);
    EXPECT_EQ(half.params.Width, 94);

    RawRead native;
    // NativePixelFormat keeps 16 bits per sample as ieRGB48.
    native.params.NativePixelFormat = true;
    native.Run(RedBlueDng());
    EXPECT_EQ(native.bitmap.GetPixelFormat(), ieRGB48);
    EXPECT_EQ(native.params.BitsPerSample, 16);
    EXPECT_GT(native.bitmap.GetPixel48(10, 10).r, 50000);
    EXPECT_LT(native.bitmap.GetPixel48(10, 10).b, 5000);

    SyntheticDng linear;
    linear.Kind = SyntheticDng::Layout::LinearRaw;
    // s is the sample. Sample 1 is always 0. Sample 0 is 30000 where x < 48, and sample 2 is 30000
    // where x >= 48, matching red left and blue right below.
    linear.Value = [](int x, int, int s) { return static_cast<uint16_t>(s == 1 ? 0 : (x < 48) == (s == 0) ? 30000 : 0); };
    RawRead full;
    full.Run(WriteSyntheticDng(linear));
    ASSERT_FALSE(full.aborting);
    // The linear-raw file keeps its full 96x64, with no border removed.
    EXPECT_EQ(full.bitmap.GetWidth(), 96);
    EXPECT_EQ(full.bitmap.GetHeight(), 64);
    EXPECT_GT(full.bitmap.GetPixel24(5, 5).r, 200);
    EXPECT_GT(full.bitmap.GetPixel24(90, 5).b, 200);
}

TEST(CameraRawTest, CancelledOrTruncatedDecodeAbortsWithEmptyBitmap) {
    RawRead cancelled;
    TIECodecProgress progress;
    const std::vector<uint8_t> dng = RedBlueDng();
    TReadOnlyMemoryStream stream(dng.data(), static_cast<int64_t>(dng.size()));
    progress.Aborting = &cancelled.aborting;
    // Setting the flag at the first report, 70, cancels the decode.
    progress.Callback = [&](TZozozUdIO*, int percent) { cancelled.aborting = percent == 70; };
    // Allocated first, to show that a cancelled decode empties the bitmap.
    cancelled.bitmap.Allocate(3, 3, ie24RGB);
    IEReadRAWStream(stream, cancelled.bitmap, cancelled.params, progress, false);
    EXPECT_TRUE(cancelled.aborting);
    EXPECT_TRUE(cancelled.bitmap.IsEmpty());

    // Cuts at 4 and 200 bytes, at half the file, and 300 bytes short of the end.
    for (const size_t keep : {size_t{4}, size_t{200}, dng.size() / 2, dng.size() - 300}) {
        RawRead truncated;
        truncated.Run(std::vector<uint8_t>(dng.begin(), dng.begin() + static_cast<ptrdiff_t>(keep)));
        // LibRaw may fill what is missing; a short file either fails or gives the full size.
        if (!truncated.aborting) EXPECT_EQ(truncated.bitmap.GetWidth(), 94) << keep;
        else EXPECT_TRUE(truncated.bitmap.IsEmpty() || truncated.bitmap.GetWidth() == 0) << keep;
    }
}

TEST(CameraRawTest, ComponentLoadsRawAndDetectsIt) {
    const std::vector<uint8_t> dng = RedBlueDng();
    TReadOnlyMemoryStream stream(dng.data(), static_cast<int64_t>(dng.size()));
    EXPECT_EQ(IEFindStreamFormat(stream), ioftRAW);
    TZozozUdIO io;
    // Rewound so the load starts at the first byte, wherever detection left the position.
    stream.SetPosition(0);
    io.LoadRAWFromStream(stream);
    EXPECT_FALSE(io.Aborting);
    // The component gives the same 94-wide result and records ioftRAW as the file type.
    EXPECT_EQ(io.IEBitmap()->GetWidth(), 94);
    EXPECT_EQ(io.Params().FileType, ioftRAW);
}

}  // namespace
}  // namespace vantrel
