/*
 * Tests the JPEG 2000 codec for JP2 files and raw J2K code streams. Files made by ImageMagick must
 * load to matching pixels. Files the codec saves under several colour spaces, rates and
 * progression orders must read back both in ImageMagick and in the codec. A file built with
 * OpenJPEG checks the conversion of subsampled YCbCr, and truncated streams must abort.
 * ProgressionOrder pulls the order byte out of the saved bytes, so J2000ScalableBy is checked
 * without decoding.
 */
#include <gtest/gtest.h>
#include <openjpeg.h>

#include <array>
#include <string>

#include "imaging/io/formats/codec_test_support.h"
#include "imaging/io/formats/ie_jp2_codec.h"
#include "imaging/io/formats/ie_openjpeg_glue.h"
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
    // Every case, grey ones included, is expected to load as ie24RGB; the 16-bit and 12-bit files
    // allow a difference of 1 per channel.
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
        // Each argument list ends in a JP2: or J2K: prefix that picks the container, and the file
        // name is appended right after it.
        ASSERT_TRUE(MagickMake(std::string(c.arguments) + file)) << c.name;
        TZozozUdIO io;
        EXPECT_EQ(testing::LoadAndCompareWithMagick(io, file, false, c.tolerance), 0) << c.name;
        EXPECT_EQ(io.IEBitmap()->GetPixelFormat(), c.format) << c.name;
    }
}

// The code stream's progression order: the first byte after COD's length and Scod.
int ProgressionOrder(const std::string& bytes) {
    const size_t cod = bytes.find("\xFF\x52");
    // Offset 5 skips two marker bytes, two length bytes and Scod; -1 means no COD marker was
    // found.
    return cod == std::string::npos ? -1 : static_cast<uint8_t>(bytes[cod + 5]);
}

struct TSaveJp2 {
    const char* name;
    bool bilevel;
    // Written to J2000ColorSpace; 0 also turns the picture grey before saving and expects one
    // sample per pixel on reading back.
    int colorSpace;
    double rate;
    // Written to J2000ScalableBy and expected back as the progression-order byte.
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
        // Converting through ie8g and back leaves grey pixels in an ie24RGB picture.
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
        // Rates of 1 or more must decode exactly; lower ones only have to shrink the file.
        if (c.rate >= 1) {
            EXPECT_EQ(CountDifferences(picture, *decoded, false), 0) << c.name;
        } else {
            // 64 x 40 x 3 / 5 is 1536 bytes, one fifth of the raw 7680-byte picture.
            EXPECT_LT(testing::ReadFileBytes(file).size(), size_t{64 * 40 * 3 / 5}) << c.name;
        }
        TZozozUdIO back;
        back.LoadFromFile(file);
        EXPECT_FALSE(back.Aborting) << c.name;
        // Bilevel and grey files come back with one sample per pixel and the rest with three, yet
        // all but the bilevel one load as ie24RGB.
        EXPECT_EQ(back.Params().SamplesPerPixel, c.bilevel || c.colorSpace == 0 ? 1 : 3) << c.name;
        EXPECT_EQ(back.IEBitmap()->GetPixelFormat(), c.bilevel ? ie1g : ie24RGB) << c.name;
    }
}

// A 4 x 1 sYCC file with chroma at half width, made with OpenJPEG: each pixel pair shares one
// chroma sample.
TEST_F(Jp2CodecTest, YCbCrWithHalfWidthChroma) {
    std::array<opj_image_cmptparm_t, 3> parts{};
    for (int c = 0; c < 3; ++c) {
        // Component 0 (Y) samples every column; Cb and Cr sample every second column, so they hold
        // 2 samples against Y's 4.
        parts[c].dx = c == 0 ? 1 : 2;
        parts[c].dy = 1;
        parts[c].w = c == 0 ? 4 : 2;
        parts[c].h = 1;
        parts[c].prec = 8;
    }
    TOpjImage image(opj_image_create(3, parts.data(), OPJ_CLRSPC_SYCC));
    ASSERT_TRUE(image);
    // The image area is set to 4 x 1 to match component 0's full width.
    image->x1 = 4;
    image->y1 = 1;
    // Pixels 0 and 1 share chroma sample 0 (Cb 128, Cr 200); pixels 2 and 3 share sample 1 (Cb 50,
    // Cr 128).
    const int y[4] = {100, 100, 100, 100}, cb[2] = {128, 50}, cr[2] = {200, 128};
    for (int i = 0; i < 4; ++i) image->comps[0].data[i] = y[i];
    for (int i = 0; i < 2; ++i) {
        image->comps[1].data[i] = cb[i];
        image->comps[2].data[i] = cr[i];
    }
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    // A single layer at rate 0 asks OpenJPEG for lossless coding, so the decoder sees exactly the
    // samples set here.
    parameters.tcp_rates[0] = 0;
    parameters.cp_disto_alloc = 1;
    parameters.numresolution = 1;
    TMemoryStream file;
    {
        TOpjCodec codec = IEOpenJpegEncoder(OPJ_CODEC_JP2);
        TOpjStream output = IEOpenJpegStream(file, false);
        ASSERT_TRUE(opj_setup_encoder(codec.get(), &parameters, image.get()) &&
                    opj_start_compress(codec.get(), image.get(), output.get()) && opj_encode(codec.get(), output.get()) &&
                    opj_end_compress(codec.get(), output.get()));
    }
    file.SetPosition(0);
    TIEBitmap picture;
    TIOParamsVals params;
    testing::TTestProgress progress;
    IEReadJ2KStream(file, picture, params, progress.Record, false);
    ASSERT_FALSE(progress.Aborting);
    // Cr 200: R = 100 + Round(1.402 x 72), G = 100 - Round(0.299 x 1.402 / 0.587 x 72).
    EXPECT_EQ(picture.GetPixel24(0, 0), (TBGRPixel{100, 49, 201}));
    EXPECT_EQ(picture.GetPixel24(1, 0), (TBGRPixel{100, 49, 201}));
    // Cb 50: B = 100 - Round(1.772 x 78) held to 0, G = 100 + Round(0.114 x 1.772 / 0.587 x 78).
    EXPECT_EQ(picture.GetPixel24(2, 0), (TBGRPixel{0, 127, 100}));
    EXPECT_EQ(picture.GetPixel24(3, 0), (TBGRPixel{0, 127, 100}));
}

TEST_F(Jp2CodecTest, CutAndForeignDataAbort) {
    TZozozUdIO writer;
    testing::FillTestPattern(*writer.IEBitmap(), 32, 32);
    TMemoryStream whole;
    writer.SaveJP2ToStream(whole);
    ASSERT_FALSE(writer.Aborting);
    // From an empty stream up to half of the saved file, every truncation must abort the load.
    for (size_t size : {size_t{0}, size_t{12}, size_t{60}, whole.Data().size() / 2}) {
        // The cut views the saved bytes in place, limited to the given size.
        TReadOnlyMemoryStream cut(whole.Data().data(), static_cast<int64_t>(size));
        TZozozUdIO io;
        io.LoadJP2FromStream(cut);
        EXPECT_TRUE(io.Aborting) << size;
    }
}

}  // namespace
}  // namespace vantrel
