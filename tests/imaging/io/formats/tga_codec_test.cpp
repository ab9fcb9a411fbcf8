/*
 * Exercises the TGA reader and writer through files in a temporary folder. Hand-built headers test
 * run-length packets, origins, colour maps, 16-bit and 1-bit pixels, alpha and refused files,
 * while saves check the ID field, the extension area and how the written depth is chosen. Where
 * ImageMagick and netpbm are present, their files and decodings are compared pixel by pixel with
 * this codec's. The shared Params keep whatever earlier loads and saves left in them.
 */
#include "imaging/io/formats/ie_tga_codec.h"

#include <gtest/gtest.h>

#include "coding/little_endian.h"
#include "imaging/io/formats/format_oracle.h"
#include "imaging/io/io_params_vals.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

class TgaCodecTest : public ::testing::Test {
protected:
    std::filesystem::path Path(const std::string& name) const { return folder_.Path() / name; }
    // Callers check Aborting themselves, since some expect the load to fail.
    void Load(const Bytes& bytes) {
        WriteBytes(Path("in.tga"), bytes);
        io_.LoadFromFile(Path("in.tga").string());
    }
    Bytes Save() {
        io_.SaveToFile(Path("out.tga").string());
        EXPECT_FALSE(io_.Aborting);
        return ReadBytes(Path("out.tga"));
    }
    TBGRPixel Pixel(int x, int y) { return io_.IEBitmap()->GetPixelRGB(x, y); }

    TempFolder folder_;
    TZozozUdIO io_;
};

// An 18-byte header without ID field and colour map, then the data.
Bytes MakeTga(uint8_t type, int width, int height, int depth, uint8_t descriptor, const Bytes& data) {
    // Zeroed bytes 0, 1 and 3 to 7 mean no ID field and no colour map. Byte 2 is the image type,
    // bytes 12 to 15 the width and height, 16 the bits per pixel and 17 the descriptor, whose bit
    // 5 puts the origin at the top and bit 4 at the right.
    Bytes out(18, 0);
    out[2] = type;
    PutLE16(&out[12], static_cast<uint16_t>(width));
    PutLE16(&out[14], static_cast<uint16_t>(height));
    out[16] = static_cast<uint8_t>(depth);
    out[17] = descriptor;
    out.resize(18 + data.size());
    std::copy(data.begin(), data.end(), out.begin() + 18);
    return out;
}

TEST_F(TgaCodecTest, RowsRunsAndOrigins) {
    // A run of three crosses into the second row; the rows are stored bottom-up.
    Load(MakeTga(10, 2, 2, 24, 0, {0x82, 1, 2, 3, 0x00, 4, 5, 6}));
    ASSERT_FALSE(io_.Aborting);
    EXPECT_EQ(Pixel(0, 1), (TBGRPixel{1, 2, 3}));
    EXPECT_EQ(Pixel(1, 1), (TBGRPixel{1, 2, 3}));
    EXPECT_EQ(Pixel(0, 0), (TBGRPixel{1, 2, 3}));
    EXPECT_EQ(Pixel(1, 0), (TBGRPixel{4, 5, 6}));
    EXPECT_TRUE(io_.Params().TGACompressed);
    EXPECT_DOUBLE_EQ(io_.Params().TGAGamma, 2.2) << "no 2.0 footer";

    // Top-down, right-to-left.
    Load(MakeTga(2, 2, 1, 24, 0x30, {1, 2, 3, 4, 5, 6}));
    // With the right-to-left bit set, the first stored pixel lands at x = 1.
    EXPECT_EQ(Pixel(0, 0), (TBGRPixel{4, 5, 6}));

    // A colour map of 300 entries from index 0: those past 256 are passed over.
    Bytes mapped = MakeTga(1, 1, 1, 8, 0x20, {});
    // Byte 1 marks a colour map, bytes 5 and 6 give its length and byte 7 its entry size. The map
    // follows the header with entry i having blue i, and the single index byte 255 picks entry
    // 255.
    mapped[1] = 1;
    PutLE16(&mapped[5], 300);
    mapped[7] = 24;
    for (int i = 0; i < 300; ++i) mapped.insert(mapped.end(), {uint8_t(i), 0, 0});
    mapped.push_back(255);
    Load(mapped);
    ASSERT_FALSE(io_.Aborting);
    EXPECT_EQ(Pixel(0, 0), (TBGRPixel{255, 0, 0}));
    EXPECT_EQ(io_.Params().ColorMapCount, 256);

    // 1-bit files, which the writer no longer makes, still read: set bits are white.
    Load(MakeTga(3, 9, 1, 1, 0x20, {0x80, 0x80}));
    ASSERT_FALSE(io_.Aborting);
    ASSERT_EQ(io_.IEBitmap()->GetPixelFormat(), ie1g);
    EXPECT_EQ(Pixel(0, 0), (TBGRPixel{255, 255, 255}));
    EXPECT_EQ(Pixel(1, 0), (TBGRPixel{0, 0, 0}));
    EXPECT_EQ(Pixel(8, 0), (TBGRPixel{255, 255, 255}));
}

// A 16-bit grey pixel is a grey and an alpha byte: the grey is the picture. 5-bit colour
// channels widen to the full range (white reads 255).
TEST_F(TgaCodecTest, SixteenBitGreyAndFiveBitColour) {
    // Descriptor 0x28 is a top origin plus 8 alpha bits; each pixel is a grey byte followed by an
    // alpha byte.
    Load(MakeTga(3, 2, 1, 16, 0x28, {10, 255, 200, 0}));
    ASSERT_FALSE(io_.Aborting);
    EXPECT_EQ(Pixel(0, 0), (TBGRPixel{10, 10, 10}));
    EXPECT_EQ(Pixel(1, 0), (TBGRPixel{200, 200, 200}));
    // 0x81 repeats the 16-bit pixel 77, 9 twice.
    Load(MakeTga(11, 2, 1, 16, 0x08, {0x81, 77, 9}));
    ASSERT_FALSE(io_.Aborting);
    EXPECT_EQ(Pixel(1, 0), (TBGRPixel{77, 77, 77}));
    // 0x7FFF has every 5-bit field at 31, giving 255. 0x4210 has each field at 16, and 16 << 3 |
    // 16 >> 2 = 132.
    Load(MakeTga(2, 2, 1, 16, 0x20, {0xFF, 0x7F, 0x10, 0x42}));
    ASSERT_FALSE(io_.Aborting);
    EXPECT_EQ(Pixel(0, 0), (TBGRPixel{255, 255, 255}));
    EXPECT_EQ(Pixel(1, 0), (TBGRPixel{132, 132, 132}));
}

TEST_F(TgaCodecTest, AlphaAndRefusals) {
    // Alpha bytes that are all zero are expected to give no alpha channel, while 255 and 100 keep
    // one.
    Load(MakeTga(2, 1, 1, 32, 0x28, {1, 2, 3, 0}));
    EXPECT_FALSE(io_.IEBitmap()->HasAlphaChannel());
    Load(MakeTga(2, 2, 1, 32, 0x28, {1, 2, 3, 255, 1, 2, 3, 100}));
    ASSERT_TRUE(io_.IEBitmap()->HasAlphaChannel());
    EXPECT_EQ(io_.IEBitmap()->GetAlpha(1, 0), 100);

    // A colour map of 8-bit entries: no TGA colour has one byte.
    Bytes byteMap = MakeTga(1, 1, 1, 8, 0x20, {0, 0});
    byteMap[1] = 1;
    PutLE16(&byteMap[5], 1);
    byteMap[7] = 8;
    // Each of these is refused in turn: image type 5, a zero width, 12 bits per pixel, 10 bytes
    // (shorter than the header), and the 8-bit colour map.
    for (const Bytes& bad : {MakeTga(5, 1, 1, 24, 0, {1, 2, 3}), MakeTga(2, 0, 1, 24, 0, {}), MakeTga(2, 1, 1, 12, 0, {}),
                             Bytes(10, 2), byteMap}) {
        Load(bad);
        EXPECT_TRUE(io_.Aborting);
    }
}

TEST_F(TgaCodecTest, ExtensionAreaAndHeaderOnSaving) {
    io_.IEBitmap()->Allocate(3, 2, ie24RGB);
    io_.IEBitmap()->Fill(0x102030);
    io_.Params().TGAGamma = 2.2;
    io_.Params().TGAAuthor = "Ann";
    Bytes file = Save();
    EXPECT_EQ(file[0], 1) << "an empty ID still has its zero byte";
    EXPECT_EQ(file[18], 0);
    // The 26-byte footer starts with the extension area's offset. That area stores the gamma 2.2
    // as 22000 over 10000 at offsets 478 and 480.
    const size_t area = GetLE32(&file[file.size() - 26]);
    EXPECT_EQ(GetLE16(&file[area + 478]), 22000);
    EXPECT_EQ(GetLE16(&file[area + 480]), 10000);
    io_.Params().TGAAuthor.clear();
    // Clearing the author first shows that reloading reads both the gamma and the author back from
    // the file.
    io_.LoadFromFile(Path("out.tga").string());
    EXPECT_DOUBLE_EQ(io_.Params().TGAGamma, 2.2);
    EXPECT_EQ(io_.Params().TGAAuthor, "Ann");

    // With alpha: uncompressed 32 bits whatever TGACompressed said.
    io_.IEBitmap()->GetAlphaChannel()->Fill(0);
    // One nonzero value keeps the alpha from being all zero, so the reload still has it.
    io_.IEBitmap()->SetAlpha(0, 0, 128);
    io_.Params().TGACompressed = true;
    io_.Params().SamplesPerPixel = 3;
    io_.Params().BitsPerSample = 8;
    file = Save();
    EXPECT_EQ(file[2], 2);
    EXPECT_EQ(file[16], 32);
    // Because the flag is cleared, later saves in this test start uncompressed.
    EXPECT_FALSE(io_.Params().TGACompressed);
    io_.LoadFromFile(Path("out.tga").string());
    EXPECT_EQ(io_.IEBitmap()->GetAlpha(0, 0), 128);
    EXPECT_EQ(io_.IEBitmap()->GetAlpha(1, 0), 0);

    // A bilevel picture asked for 8 bits is reduced from colour.
    io_.IEBitmap()->Allocate(4, 1, ie1g);
    io_.IEBitmap()->Fill(1);
    io_.Params().SamplesPerPixel = 1;
    io_.Params().BitsPerSample = 8;
    file = Save();
    EXPECT_EQ(file[16], 8);
    io_.LoadFromFile(Path("out.tga").string());
    EXPECT_EQ(Pixel(3, 0), (TBGRPixel{255, 255, 255}));
}

TEST_F(TgaCodecTest, AgreesWithImageMagickAndNetpbm) {
    VANTREL_REQUIRE_ORACLE(HasImageMagick() && HasTool("tgatoppm"), "ImageMagick and netpbm");
    // These option sets give true colour, palette, grey and alpha files, each plain or run-length.
    // Netpbm's decoding is the reference, and an empty FirstDifference means no pixel differs.
    for (const std::string options : {"-type TrueColor", "-type TrueColor -compress RLE", "-colors 60 -type Palette",
                                      "-colors 60 -type Palette -compress RLE", "-colorspace Gray",
                                      "-alpha set -channel A -evaluate set 60% +channel"}) {
        ASSERT_TRUE(MakeWithImageMagick(options, "tga:", Path("im.tga"), folder_.Path())) << options;
        io_.LoadFromFile(Path("im.tga").string());
        ASSERT_FALSE(io_.Aborting) << options;
        // ImageMagick stores the rows top first under a bottom-left origin and reads them back
        // the same way; netpbm follows the origin, as this reader does.
        const auto expected = DecodeWithNetpbm("tgatoppm", Path("im.tga"), folder_.Path());
        ASSERT_TRUE(expected) << options;
        EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *expected), "") << options;
    }
    struct Case {
        int bitsPerSample, samplesPerPixel;
        bool compressed, grey;
    };
    // Each case writes the 45 x 17 scene with the given depth, compression and grey setting,
    // reloads it, and checks the reload against both tools' decodings of the same file.
    for (const Case c : {Case{8, 3, true, false}, Case{8, 3, false, false}, Case{8, 1, true, false},
                         Case{8, 1, false, false}, Case{8, 1, true, true}, Case{1, 1, true, false}}) {
        io_.IEBitmap()->Assign(*TestScene(45, 17));
        io_.Params().BitsPerSample = c.bitsPerSample;
        io_.Params().SamplesPerPixel = c.samplesPerPixel;
        io_.Params().TGACompressed = c.compressed;
        io_.Params().TGAGrayLevel = c.grey;
        Save();
        io_.LoadFromFile(Path("out.tga").string());
        const std::string name = std::to_string(c.bitsPerSample * c.samplesPerPixel) + (c.compressed ? " rle" : "") +
                                 (c.grey ? " grey" : "");
        ASSERT_FALSE(io_.Aborting) << name;
        const auto netpbm = DecodeWithNetpbm("tgatoppm", Path("out.tga"), folder_.Path());
        ASSERT_TRUE(netpbm) << name;
        EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *netpbm), "") << name;
        const auto magick = DecodeWithImageMagick(Path("out.tga"), folder_.Path());
        ASSERT_TRUE(magick) << name;
        EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *magick), "") << name;
        // The 8-bit and 1-bit saves reduce the scene, so only three-sample saves are compared with
        // the scene itself.
        if (c.samplesPerPixel == 3) {
            EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *TestScene(45, 17)), "") << name;
        }
    }
}

}  // namespace
}  // namespace vantrel
