#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/io/formats/ie_psd_codec.h"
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

using PsdCodecTest = testing::CodecFileTest;

// Big-endian bytes of a hand-made document.
struct TBytes {
    std::vector<uint8_t> Data;
    TBytes& U8(int v) {
        Data.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    TBytes& U16(int v) { return U8(v >> 8).U8(v); }
    TBytes& U32(uint32_t v) { return U16(static_cast<int>(v >> 16)).U16(static_cast<int>(v & 0xFFFF)); }
    TBytes& Text(const char* text) {
        while (*text) U8(*text++);
        return *this;
    }
};

struct TReadResult {
    TIEBitmap Picture;
    TIOParamsVals Params;
    bool Aborting = false;
    std::vector<TIEPSDLayer> Layers;
};

void ReadPsd(const std::vector<uint8_t>& bytes, TReadResult& result, bool loadLayers, bool withList = true) {
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    TIECodecProgress progress;
    progress.Aborting = &result.Aborting;
    result.Params.NativePixelFormat = true;
    IEReadPSDStream(stream, &result.Picture, result.Params, progress, loadLayers, withList ? &result.Layers : nullptr);
}

// A 10 x 2 bitmap-mode document at 150 dpi: its last two pixels sit in the second byte of a row.
TBytes BitmapDocument() {
    TBytes psd;
    psd.Text("8BPS").U16(1).U32(0).U16(0).U16(1).U32(2).U32(10).U16(1).U16(0);
    psd.U32(0);                                               // colour mode data
    psd.U32(28).Text("8BIM").U16(1005).U16(0).U32(16);        // resolution resource
    psd.U32(150 << 16).U16(1).U16(1).U32(150 << 16).U16(1).U16(1);
    psd.U32(0);                                               // layers
    psd.U16(0).U8(0b10101010).U8(0b01000000).U8(0xFF).U8(0xC0);  // raw rows, 1 = black
    return psd;
}

TEST_F(PsdCodecTest, BitmapModeKeepsItsLastPixelsAndReadsTheResolution) {
    TReadResult read;
    ReadPsd(BitmapDocument().Data, read, false);
    EXPECT_FALSE(read.Aborting);
    ASSERT_EQ(read.Picture.GetPixelFormat(), ie1g);
    ASSERT_EQ(read.Picture.GetWidth(), 10);
    EXPECT_EQ(read.Picture.GetScanLine(0)[0], 0b01010101);
    EXPECT_EQ(read.Picture.GetScanLine(0)[1] & 0xC0, 0b10000000);
    EXPECT_EQ(read.Picture.GetScanLine(1)[1] & 0xC0, 0);
    EXPECT_EQ(read.Params.DpiX, 150);
    EXPECT_EQ(read.Params.DpiY, 150);
    // Written again, the document holds the same rows.
    TMemoryStream out;
    testing::TTestProgress progress;
    std::vector<TIEPSDLayer> none;
    IEWritePSDStream(out, read.Params, progress.Record, read.Picture, none);
    TReadResult again;
    ReadPsd(out.Data(), again, false);
    EXPECT_EQ(again.Picture.GetScanLine(0)[1] & 0xC0, 0b10000000);
    EXPECT_EQ(again.Params.DpiX, 150);
}

TEST_F(PsdCodecTest, HostileDocumentsAbort) {
    const std::vector<uint8_t> whole = BitmapDocument().Data;
    for (size_t size : {size_t{4}, size_t{26}, size_t{40}, whole.size() - 1}) {
        TReadResult read;
        ReadPsd(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)), read, false);
        EXPECT_TRUE(read.Aborting) << size;
    }
    TBytes huge;
    huge.Text("8BPS").U16(1).U32(0).U16(0).U16(3).U32(0x7FFFFFFF).U32(0x7FFFFFFF).U16(8).U16(3).U32(0).U32(0).U32(0);
    huge.U16(1);
    TReadResult read;
    ReadPsd(huge.Data, read, false);
    EXPECT_TRUE(read.Aborting);
}

TEST_F(PsdCodecTest, ReadsWhatImageMagickDecodes) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const struct {
        const char* name;
        const char* arguments;
        int tolerance;
    } cases[] = {
        {"rgb", "-size 23x9 plasma:fractal -seed 4 -depth 8 -compress RLE", 0},
        {"raw", "-size 23x9 plasma:fractal -seed 4 -depth 8 -compress None", 0},
        {"grey", "-size 23x9 gradient:black-white -colorspace Gray -depth 8", 0},
        {"rgb16", "-size 23x9 gradient:red-blue -depth 16", 1},
        {"cmyk", "-size 23x9 gradient:red-blue -colorspace CMYK -depth 8", 2},
    };
    for (const auto& c : cases) {
        const std::string file = File(std::string(c.name) + ".psd"), reference = File(std::string(c.name) + ".png");
        ASSERT_TRUE(MagickMake(std::string(c.arguments) + " PSD:" + file)) << c.name;
        ASSERT_TRUE(MagickMake("'" + file + "[0]' -colorspace sRGB PNG24:" + reference)) << c.name;
        const auto expected = MagickRgba(reference);
        ASSERT_TRUE(expected);
        TZozozUdIO io;
        io.LoadFromFile(file);
        EXPECT_FALSE(io.Aborting) << c.name;
        EXPECT_EQ(CountDifferences(*io.IEBitmap(), *expected, false, c.tolerance), 0) << c.name;
    }
}

TEST_F(PsdCodecTest, WritesWhatImageMagickReads) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    for (TIEPixelFormat format : {ie24RGB, ie8g, ie1g, ieRGB48}) {
        TZozozUdIO io;
        testing::FillTestPattern(*io.IEBitmap(), 37, 11);
        io.IEBitmap()->SetPixelFormat(format);
        const std::string file = File("out" + std::to_string(format) + ".psd");
        io.SaveToFile(file);
        ASSERT_FALSE(io.Aborting) << format;
        const auto decoded = MagickRgba(file);
        ASSERT_TRUE(decoded) << format;
        EXPECT_EQ(CountDifferences(*io.IEBitmap(), *decoded, false), 0) << format;
    }
}

TEST_F(PsdCodecTest, LayersWithMasksNamesAndPlacesGoOutAndComeBack) {
    TIEBitmap base;
    testing::FillTestPattern(base, 20, 10);
    std::vector<TIEPSDLayer> layers(3);
    layers[0].Bitmap = std::make_unique<TIEBitmap>();
    testing::FillTestPattern(*layers[0].Bitmap, 20, 10);
    layers[0].Name = "Background";
    layers[1].Bitmap = std::make_unique<TIEBitmap>(6, 4, ie24RGB);
    layers[1].Bitmap->Fill(RGB(200, 10, 20));
    layers[1].Bitmap->GetAlphaChannel()->SetPixel8(1, 1, 77);
    layers[1].PosX = 5;
    layers[1].PosY = 3;
    layers[1].Transparency = 128;
    layers[1].Visible = false;
    layers[1].Name = std::string(300, 'n');
    layers[2].Bitmap = std::make_unique<TIEBitmap>(3, 2, ie8g);
    layers[2].Bitmap->Fill(99);
    layers[2].IsMask = true;
    layers[2].PosX = 6;
    layers[2].PosY = 4;
    TIOParamsVals params;
    testing::TTestProgress progress;
    TMemoryStream out;
    IEWritePSDStream(out, params, progress.Record, base, layers);
    ASSERT_FALSE(progress.Aborting);

    TReadResult read;
    ReadPsd(out.Data(), read, true);
    EXPECT_FALSE(read.Aborting);
    ASSERT_EQ(read.Layers.size(), 3u);
    EXPECT_TRUE(read.Picture.IsEmpty());  // the layers stand for the merged image
    const TIEPSDLayer& second = read.Layers[1];
    EXPECT_EQ(second.PosX, 5);
    EXPECT_EQ(second.PosY, 3);
    EXPECT_EQ(second.Transparency, 128);
    EXPECT_FALSE(second.Visible);
    EXPECT_EQ(second.Name, std::string(255, 'n'));
    EXPECT_EQ(second.Bitmap->GetPixel24(0, 0), (TBGRPixel{20, 10, 200}));
    EXPECT_EQ(second.Bitmap->GetAlpha(1, 1), 77);
    const TIEPSDLayer& mask = read.Layers[2];
    EXPECT_TRUE(mask.IsMask);
    EXPECT_EQ(mask.PosX, 6);
    EXPECT_EQ(mask.Bitmap->GetWidth(), 3);
    EXPECT_EQ(mask.Bitmap->GetPixel8(2, 1), 99);

    // Without asking for layers only the merged image is read.
    TReadResult merged;
    ReadPsd(out.Data(), merged, false);
    EXPECT_TRUE(merged.Layers.empty());
    EXPECT_EQ(merged.Picture.GetWidth(), 20);
    EXPECT_EQ(merged.Picture.GetPixel24(3, 4), base.GetPixel24(3, 4));
}

TEST_F(PsdCodecTest, ReadsImageMagicksLayers) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const std::string file = File("layered.psd");
    ASSERT_TRUE(MagickMake("-size 7x5 xc:tan \\( -size 3x2 xc:blue -repage +2+1 \\) \\( -size 2x2 xc:lime -alpha on "
                           "-channel A -evaluate set 40% +channel -repage +4+3 \\) PSD:" + file));
    TReadResult read;
    const std::string bytes = testing::ReadFileBytes(file);
    ReadPsd(std::vector<uint8_t>(bytes.begin(), bytes.end()), read, true);
    EXPECT_FALSE(read.Aborting);
    ASSERT_EQ(read.Layers.size(), 2u);
    EXPECT_EQ(read.Layers[0].PosX, 2);
    EXPECT_EQ(read.Layers[0].PosY, 1);
    EXPECT_EQ(read.Layers[0].Bitmap->GetPixelRGB(2, 1), (TBGRPixel{255, 0, 0}));
    EXPECT_EQ(read.Layers[1].PosX, 4);
    EXPECT_EQ(read.Layers[1].Bitmap->GetPixelRGB(0, 0), (TBGRPixel{0, 255, 0}));
    EXPECT_EQ(read.Layers[1].Bitmap->GetAlpha(1, 1), 102);
}

TEST_F(PsdCodecTest, ImageMagickSeesTheLayers) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("identify"), "ImageMagick");
    TIEBitmap base;
    testing::FillTestPattern(base, 12, 8);
    std::vector<TIEPSDLayer> layers(2);
    for (TIEPSDLayer& layer : layers) {
        layer.Bitmap = std::make_unique<TIEBitmap>();
        testing::FillTestPattern(*layer.Bitmap, 6, 4);
    }
    layers[1].PosX = 4;
    TIOParamsVals params;
    testing::TTestProgress progress;
    TMemoryStream out;
    IEWritePSDStream(out, params, progress.Record, base, layers);
    const std::string file = File("layers.psd");
    {
        TFileStream stream(file, FileMode::Create);
        stream.WriteBuffer(out.Data().data(), static_cast<int64_t>(out.Data().size()));
    }
    const auto listing = testing::ToolOutput("identify -format '%wx%h%X\\n' '" + file + "'");
    ASSERT_TRUE(listing);
    EXPECT_EQ(*listing, "12x8+0\n6x4+0\n6x4+4\n");
}

}  // namespace
}  // namespace vantrel
