#include <gtest/gtest.h>

#include <string>

#include "imaging/io/formats/codec_test_support.h"
#include "imaging/io/formats/magick_pixels.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {
namespace {

using testing::CountDifferences;
using testing::MagickMake;
using testing::MagickRgba;

using Jp2CodecTest = testing::CodecFileTest;

struct TMagickJp2 {
    const char* name;
    const char* arguments;
    TIEPixelFormat format;
    int tolerance = 0;  // beyond 8 bits ImageMagick rounds where the reader takes the top bits
};

TEST_F(Jp2CodecTest, ReadsWhatImageMagickDecodes) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const TMagickJp2 cases[] = {
        {"rgb.jp2", "-size 31x17 plasma:fractal -seed 9 -depth 8 -quality 100 JP2:", ie24RGB},
        {"lossy.jp2", "-size 31x17 plasma:fractal -seed 9 -depth 8 -quality 30 JP2:", ie24RGB},
        {"rgb16.jp2", "-size 31x17 plasma:fractal -seed 9 JP2:", ie24RGB, 1},
        {"grey.j2k", "-size 31x17 gradient:black-white -colorspace Gray -depth 8 J2K:", ie24RGB},
        {"grey12.j2k", "-size 31x17 gradient:black-white -colorspace Gray -depth 12 J2K:", ie24RGB, 1},
        {"rgb.j2k", "-size 5x3 xc:orange J2K:", ie24RGB},
    };
    for (const TMagickJp2& c : cases) {
        const std::string file = File(c.name);
        ASSERT_TRUE(MagickMake(std::string(c.arguments) + file)) << c.name;
        TZozozUdIO io;
        EXPECT_EQ(testing::LoadAndCompareWithMagick(io, file, false, c.tolerance), 0) << c.name;
        EXPECT_EQ(io.IEBitmap()->GetPixelFormat(), c.format) << c.name;
    }
}

// The code stream's progression order: the first byte after COD's length and Scod.
int ProgressionOrder(const std::string& bytes) {
    const size_t cod = bytes.find("\xFF\x52");
    return cod == std::string::npos ? -1 : static_cast<uint8_t>(bytes[cod + 5]);
}

struct TSaveJp2 {
    const char* name;
    bool bilevel;
    int colorSpace;
    double rate;
    int scalableBy;
};

TEST_F(Jp2CodecTest, WritesWhatImageMagickReads) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const TSaveJp2 cases[] = {
        {"rgb.jp2", false, 1, 1.0, 0},
        {"ycbcr.j2k", false, 2, 1.0, 1},
        {"grey.jp2", false, 0, 1.0, 0},
        {"bilevel.j2k", true, 1, 1.0, 0},
        {"lossy.jp2", false, 1, 0.1, 1},
    };
    for (const TSaveJp2& c : cases) {
        TZozozUdIO io;
        TIEBitmap& picture = *io.IEBitmap();
        testing::FillTestPattern(picture, 64, 40);
        if (c.bilevel) picture.SetPixelFormat(ie1g);
        if (c.colorSpace == 0) picture.SetPixelFormat(ie8g), picture.SetPixelFormat(ie24RGB);
        io.Params().J2000ColorSpace = static_cast<uint8_t>(c.colorSpace);
        io.Params().J2000Rate = c.rate;
        io.Params().J2000ScalableBy = static_cast<uint8_t>(c.scalableBy);
        io.Params().BitsPerSample = 8;
        const std::string file = File(c.name);
        io.SaveToFile(file);
        ASSERT_FALSE(io.Aborting) << c.name;
        EXPECT_EQ(ProgressionOrder(testing::ReadFileBytes(file)), c.scalableBy) << c.name;
        const auto decoded = MagickRgba(file);
        ASSERT_TRUE(decoded) << c.name;
        if (c.rate >= 1) {
            EXPECT_EQ(CountDifferences(picture, *decoded, false), 0) << c.name;
        } else {
            EXPECT_LT(testing::ReadFileBytes(file).size(), size_t{64 * 40 * 3 / 5}) << c.name;
        }
        TZozozUdIO back;
        back.LoadFromFile(file);
        EXPECT_FALSE(back.Aborting) << c.name;
        EXPECT_EQ(back.Params().SamplesPerPixel, c.bilevel || c.colorSpace == 0 ? 1 : 3) << c.name;
        EXPECT_EQ(back.IEBitmap()->GetPixelFormat(), c.bilevel ? ie1g : ie24RGB) << c.name;
    }
}

TEST_F(Jp2CodecTest, CutAndForeignDataAbort) {
    TZozozUdIO writer;
    testing::FillTestPattern(*writer.IEBitmap(), 32, 32);
    TMemoryStream whole;
    writer.SaveJP2ToStream(whole);
    ASSERT_FALSE(writer.Aborting);
    for (size_t size : {size_t{0}, size_t{12}, size_t{60}, whole.Data().size() / 2}) {
        TReadOnlyMemoryStream cut(whole.Data().data(), static_cast<int64_t>(size));
        TZozozUdIO io;
        io.LoadJP2FromStream(cut);
        EXPECT_TRUE(io.Aborting) << size;
    }
}

}  // namespace
}  // namespace vantrel
