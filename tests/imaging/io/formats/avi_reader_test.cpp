#include "support/build_tree.h"
#include "imaging/io/formats/ie_avi_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "avi_builder.h"
#include "imaging/io/ie_jpeg_writer.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/errors.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::AviBuilder;

// The colour of pixel (x, y) of frame f.
TBGRPixel FramePixel(int f, int x, int y) {
    return TBGRPixel{uint8_t(x * 30 + f), uint8_t(y * 40), uint8_t(100 + f * 50)};
}

// Bottom-up BGR rows padded to 4 bytes, as BI_RGB frames of 24 bits are stored.
std::vector<uint8_t> Rgb24Frame(int f, int width, int height) {
    const int rowLen = (width * 3 + 3) / 4 * 4;
    std::vector<uint8_t> data(size_t(rowLen) * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TBGRPixel p = FramePixel(f, x, y);
            uint8_t* at = &data[size_t((height - 1 - y) * rowLen + x * 3)];
            at[0] = p.b, at[1] = p.g, at[2] = p.r;
        }
    }
    return data;
}

AviBuilder ThreeFrames() {
    AviBuilder avi;
    for (int f = 0; f < 3; ++f) avi.Frames.push_back(Rgb24Frame(f, avi.Width, avi.Height));
    return avi;
}

class AviFrames : public ::testing::Test {
protected:
    std::string Save(const std::vector<uint8_t>& bytes, const std::string& name = "clip.avi") {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }

    testing::TempFolder folder_;
};

TEST_F(AviFrames, ThreeUncompressedFramesAt25FramesPerSecond) {
    const std::string path = Save(ThreeFrames().Build());
    TZozozUdIO io;
    EXPECT_EQ(io.OpenAVIFile(path), 3);
    io.LoadAVIFrame(1);
    ASSERT_FALSE(io.Aborting);
    EXPECT_EQ(io.Params().AVIFrameCount, 3);
    EXPECT_EQ(io.Params().AVIFrameDelay, 40);
    TIEBitmap& picture = *io.IEBitmap();
    ASSERT_EQ(picture.GetWidth(), 7);
    ASSERT_EQ(picture.GetHeight(), 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) EXPECT_EQ(picture.GetPixel24(x, y), FramePixel(1, x, y)) << x << "," << y;
    }
    io.LoadAVIFrame(3);  // beyond the frames: nothing, no error
    EXPECT_FALSE(io.Aborting);
    io.CloseAVIFile();

    // Through LoadFromFile: the frame of the image index, then the file is closed.
    io.Params().SetImageIndex(2);
    io.LoadFromFile(path);
    EXPECT_FALSE(io.Aborting);
    EXPECT_EQ(io.IEBitmap()->GetPixel24(6, 4), FramePixel(2, 6, 4));
    EXPECT_EQ(io.Params().FileType, 15);
}

TEST_F(AviFrames, CodecsAndStreamLayouts) {
    struct Case {
        const char* name;
        AviBuilder avi;
        bool readable;
        int grey = -1;  // the level of every pixel, when known
    };
    std::vector<Case> cases;
    {
        AviBuilder avi;  // 8-bit palette: index i is grey level 40 i
        avi.BitCount = 8;
        for (int i = 0; i < 7; ++i) avi.Palette.insert(avi.Palette.end(), {uint8_t(40 * i), uint8_t(40 * i), uint8_t(40 * i), 0});
        avi.Frames.push_back(std::vector<uint8_t>(8 * 5, 3));
        cases.push_back({"palette", avi, true, 120});
    }
    {
        AviBuilder avi;  // YUY2: grey level 128 everywhere (Y 128, U = V = 128)
        avi.Width = 8;
        avi.BitCount = 16;
        avi.Compression = "YUY2";
        avi.Frames.push_back(std::vector<uint8_t>(8 * 2 * 5, 128));
        cases.push_back({"yuy2", avi, true, 130});
    }
    {
        AviBuilder avi = ThreeFrames();
        avi.AudioFirst = true;
        cases.push_back({"audio stream first", avi, true});
    }
    {
        AviBuilder avi;  // 4-bit palette: index 1 is grey level 90
        avi.BitCount = 4;
        avi.Palette = {0, 0, 0, 0, 90, 90, 90, 0};
        avi.Frames.push_back(std::vector<uint8_t>(4 * 5, 0x11));
        cases.push_back({"4 bits", avi, true, 90});
    }
    {
        AviBuilder avi = ThreeFrames();
        avi.Compression = "ZZZZ";
        cases.push_back({"a codec nothing decodes", avi, false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TZozozUdIO io;
        const int32_t frames = io.OpenAVIFile(Save(c.avi.Build()));
        if (!c.readable) {
            EXPECT_EQ(frames, 0);
            EXPECT_TRUE(io.Aborting);
            continue;
        }
        ASSERT_GE(frames, 1);
        io.LoadAVIFrame(0);
        ASSERT_FALSE(io.Aborting);
        EXPECT_EQ(io.IEBitmap()->GetWidth(), c.avi.Width);
        if (c.grey >= 0) {
            EXPECT_EQ(io.IEBitmap()->GetPixel24(c.avi.Width - 1, 4), (TBGRPixel{uint8_t(c.grey), uint8_t(c.grey), uint8_t(c.grey)}));
        }
    }
}

// An 8 x 4 run-length clip: a key frame of red, then a delta frame that paints three blue pixels
// of the bottom row and keeps the rest.
TEST_F(AviFrames, RunLengthDeltaFramesBuildOnTheFrameBefore) {
    AviBuilder avi;
    avi.Width = 8;
    avi.Height = 4;
    avi.BitCount = 8;
    avi.Compression = std::string("\x01\0\0\0", 4);  // BI_RLE8
    avi.Palette = {0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    std::vector<uint8_t> key;
    for (int row = 0; row < 4; ++row) key.insert(key.end(), {8, 1, 0, 0});
    key.insert(key.end(), {0, 1});
    avi.Frames = {key, {0, 2, 2, 0, 3, 2, 0, 1}};
    avi.KeyFrames = {true, false};
    TZozozUdIO io;
    ASSERT_EQ(io.OpenAVIFile(Save(avi.Build())), 2);
    for (const int frame : {1, 0, 1}) {
        io.LoadAVIFrame(frame);
        ASSERT_FALSE(io.Aborting) << frame;
        EXPECT_EQ(io.Params().AVIFrameDelay, 40);
        EXPECT_EQ(io.Params().BitsPerSample, 8);
        EXPECT_EQ(io.Params().SamplesPerPixel, 1);
        for (int x = 0; x < 8; ++x) {
            const bool blue = frame == 1 && x >= 2 && x <= 4;
            EXPECT_EQ(io.IEBitmap()->GetPixel24(x, 3), blue ? (TBGRPixel{255, 0, 0}) : (TBGRPixel{0, 0, 255}))
                << "frame " << frame << " x " << x;
        }
        EXPECT_EQ(io.IEBitmap()->GetPixel24(3, 0), (TBGRPixel{0, 0, 255}));
    }
}

struct TToolClip {
    const char* codec;  // the ffmpeg tool's encoder and its options
    int tolerance;      // per channel, for lossy codecs
};

// Clips of 12 frames whose colour changes with the frame number, made by the ffmpeg tool: each
// frame, key or not, read in any order, shows its colour.
TEST_F(AviFrames, CompressedClipsGiveEveryFrame) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("ffmpeg"), "the ffmpeg tool");
    const TToolClip clips[] = {
        {"rawvideo -pix_fmt bgr24", 0}, {"msvideo1", 8}, {"cinepak", 24}, {"mpeg4 -g 5 -q:v 2", 12}};
    auto colour = [](int frame) { return TBGRPixel{80, uint8_t(255 - frame * 20), uint8_t(frame * 20)}; };
    for (const TToolClip& clip : clips) {
        SCOPED_TRACE(clip.codec);
        const std::string path = (folder_ / "tool.avi").string();
        ASSERT_TRUE(testing::RunTool("ffmpeg -v error -y -f lavfi -i \"color=black:s=32x16:r=25,format=gbrp,"
                                     "geq=r='N*20':g='255-N*20':b=80\" -frames:v 12 -c:v " + std::string(clip.codec) +
                                     " '" + path + "'"));
        TZozozUdIO io;
        ASSERT_EQ(io.OpenAVIFile(path), 12);
        for (const int frame : {0, 7, 3, 11, 4}) {
            io.LoadAVIFrame(frame);
            ASSERT_FALSE(io.Aborting) << frame;
            EXPECT_EQ(io.Params().AVIFrameDelay, 40);
            ASSERT_EQ(io.IEBitmap()->GetWidth(), 32);
            const TBGRPixel got = io.IEBitmap()->GetPixel24(16, 8), expected = colour(frame);
            EXPECT_NEAR(got.r, expected.r, clip.tolerance) << "frame " << frame;
            EXPECT_NEAR(got.g, expected.g, clip.tolerance) << "frame " << frame;
            EXPECT_NEAR(got.b, expected.b, clip.tolerance) << "frame " << frame;
        }
    }
}

TEST_F(AviFrames, MotionJpegFramesDecodeThroughTheJpegReader) {
    TIEBitmap source(16, 8, ie24RGB);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) source.SetPixel24(x, y, 0x3080C0);
    }
    TMemoryStream jpeg;
    TIOParamsVals params;
    bool aborting = false;
    TIECodecProgress progress{.Callback = {}, .Sender = nullptr, .PerRow = 0, .Aborting = &aborting};
    IEWriteJPEGStream(jpeg, source, params, progress);
    AviBuilder avi;
    avi.Width = 16;
    avi.Height = 8;
    avi.Compression = "MJPG";
    avi.Frames.push_back(jpeg.Data());
    TZozozUdIO io;
    ASSERT_EQ(io.OpenAVIFile(Save(avi.Build())), 1);
    io.LoadAVIFrame(0);
    ASSERT_FALSE(io.Aborting);
    const TBGRPixel pixel = io.IEBitmap()->GetPixel24(5, 5);
    EXPECT_NEAR(pixel.r, 0x30, 3);
    EXPECT_NEAR(pixel.g, 0x80, 3);
    EXPECT_NEAR(pixel.b, 0xC0, 3);
}

TEST_F(AviFrames, RateZeroAndDamagedFiles) {
    AviBuilder still = ThreeFrames();
    still.Rate = 0;
    TZozozUdIO io;
    ASSERT_EQ(io.OpenAVIFile(Save(still.Build())), 3);
    io.LoadAVIFrame(0);
    EXPECT_EQ(io.Params().AVIFrameDelay, 0);
    still.Rate = 1;
    still.Scale = 0xFFFFFFFF;
    ASSERT_EQ(io.OpenAVIFile(Save(still.Build())), 3);
    io.LoadAVIFrame(0);
    EXPECT_EQ(io.Params().AVIFrameDelay, INT32_MAX);

    // A stream header that promises more frames than the file holds.
    std::vector<uint8_t> bytes = ThreeFrames().Build();
    const std::string strh = "strh";
    const auto at = std::search(bytes.begin(), bytes.end(), strh.begin(), strh.end()) - bytes.begin();
    PutLE32(&bytes[size_t(at) + 8 + 32], 1000000);
    EXPECT_EQ(io.OpenAVIFile(Save(bytes)), 3);

    // Cut anywhere: a clear failure or fewer frames, never a read outside the file.
    const std::vector<uint8_t> whole = ThreeFrames().Build();
    for (size_t length = 0; length < whole.size(); length += 7) {
        const std::string path = Save(std::vector<uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
        const int32_t frames = io.OpenAVIFile(path);
        EXPECT_LE(frames, 3);
        for (int32_t f = 0; f < frames; ++f) io.LoadAVIFrame(f);
    }
    EXPECT_EQ(io.OpenAVIFile((folder_ / "missing.avi").string()), 0);
    EXPECT_TRUE(io.Aborting);
}

// Whether a library whose file name starts with the stem is loaded into this process.
bool LibraryLoaded(const std::string& stem) {
    std::ifstream maps("/proc/self/maps");
    const std::string mapped{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    return mapped.find("/" + stem) != std::string::npos;
}

// The video libraries, with the hundred-odd libraries they need, load with the first AVI file
// rather than with every program. Checked in a fresh process of its own: another test of this one
// may have read an AVI file already.
TEST_F(AviFrames, TheVideoLibrariesLoadWithTheFirstAviFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = Save(ThreeFrames().Build());
    EXPECT_EXIT(
        {
            const bool loadedAtStart = LibraryLoaded("libavformat.so") || LibraryLoaded("libavcodec.so");
            TZozozUdIO io;
            const bool read = io.OpenAVIFile(path) == 3;
            std::exit(!loadedAtStart && read && LibraryLoaded("libavcodec.so") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The fuzz seeds, spelled out in fuzz/make-seeds, are files the reader takes whole.
TEST_F(AviFrames, FuzzSeedsDecode) {
    for (const char* name : {"rgb24_three_frames.avi", "palette_after_audio.avi", "yuy2.avi", "mjpg.avi"}) {
        SCOPED_TRACE(name);
        TZozozUdIO io;
        ASSERT_GE(io.OpenAVIFile(vantrel::testing::SourceTree().string() + "/fuzz/seeds/avi_frames/" + name), 1);
        io.LoadAVIFrame(0);
        EXPECT_FALSE(io.Aborting);
        EXPECT_EQ(io.IEBitmap()->GetHeight(), 5);
    }
}

}  // namespace
}  // namespace vantrel
