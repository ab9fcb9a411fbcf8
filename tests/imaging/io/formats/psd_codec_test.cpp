/*
 * Tests for the PSD reader and writer. They cover pixel formats, resolution, layer placement,
 * masks, clipping, names, thumbnails, ZIP-compressed channels and the cost of damaged input.
 * Inputs come from hand-built byte documents, documents ImageMagick makes, and kept damaged files.
 * Most reads go through ReadPsd into a TReadResult, which owns the picture, params, layer list and
 * the Aborting flag the progress points at. Writes go through IEWritePSDStream into a memory
 * stream that is read back, or handed to ImageMagick for an independent decoding. Tests needing
 * ImageMagick skip when the tool is missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "support/build_tree.h"
#include "imaging/io/formats/ie_psd_codec.h"
#include "imaging/io/formats/codec_test_support.h"
#include "imaging/io/formats/magick_pixels.h"
#include "imaging/io/formats/psd_documents.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "support/oracles/zlib_oracle.h"
#include "support/work_cost.h"

namespace vantrel {
namespace {

using testing::CountDifferences;
using testing::LayeredDocument;
using testing::MagickMake;
using testing::MagickRgba;
using testing::TBytes;
using testing::TChannelData;

using PsdCodecTest = testing::CodecFileTest;

// Keeps the abort flag alive beside the results, since the progress record only holds a pointer to
// it.
struct TReadResult {
    TIEBitmap Picture;
    TIOParamsVals Params;
    bool Aborting = false;
    std::vector<TIEPSDLayer> Layers;
};

// loadLayers asks the reader to return layers. withList false passes a null list, so no layers can
// be returned.
void ReadPsd(const std::vector<uint8_t>& bytes, TReadResult& result, bool loadLayers, bool withList = true) {
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    TIECodecProgress progress;
    progress.Aborting = &result.Aborting;
    // Native format keeps the document's own pixel format, so a 1-bit document stays ie1g.
    result.Params.NativePixelFormat = true;
    IEReadPSDStream(stream, &result.Picture, result.Params, progress, loadLayers, withList ? &result.Layers : nullptr);
}

// A 10 x 2 bitmap-mode document at 150 dpi: its last two pixels sit in the second byte of a row.
TBytes BitmapDocument() {
    TBytes psd;
    // Signature, version 1, six reserved bytes, one channel, height 2, width 10, depth 1, and
    // colour mode 0 for bitmap.
    psd.Text("8BPS").U16(1).U32(0).U16(0).U16(1).U32(2).U32(10).U16(1).U16(0);
    psd.U32(0);                                               // colour mode data
    // 28 bytes of resources: a 12-byte header (signature, id, an empty two-byte name, size) and 16
    // bytes of resolution data.
    psd.U32(28).Text("8BIM").U16(1005).U16(0).U32(16);        // resolution resource
    // Each resolution is 16.16 fixed point, 150 << 16, followed by two 16-bit unit fields.
    psd.U32(150 << 16).U16(1).U16(1).U32(150 << 16).U16(1).U16(1);
    psd.U32(0);                                               // layers
    // Compression 0, then two rows of two bytes. A 10-pixel row needs two bytes, and only the top
    // two bits of the second byte are pixels.
    psd.U16(0).U8(0b10101010).U8(0b01000000).U8(0xFF).U8(0xC0);  // raw rows, 1 = black
    return psd;
}

TEST_F(PsdCodecTest, BitmapModeKeepsItsLastPixelsAndReadsTheResolution) {
    TReadResult read;
    ReadPsd(BitmapDocument().Data, read, false);
    EXPECT_FALSE(read.Aborting);
    ASSERT_EQ(read.Picture.GetPixelFormat(), ie1g);
    ASSERT_EQ(read.Picture.GetWidth(), 10);
    // The reader inverts the stored bits: 0b10101010 reads as 0b01010101.
    EXPECT_EQ(read.Picture.GetScanLine(0)[0], 0b01010101);
    // Pixels 8 and 9 are the top two bits: stored 01 reads as 10. Row 1's stored 11 reads as 00.
    EXPECT_EQ(read.Picture.GetScanLine(0)[1] & 0xC0, 0b10000000);
    EXPECT_EQ(read.Picture.GetScanLine(1)[1] & 0xC0, 0);
    EXPECT_EQ(read.Params.DpiX, 150);
    EXPECT_EQ(read.Params.DpiY, 150);
    // Written again, the document holds the same rows.
    TMemoryStream out;
    testing::TTestProgress progress;
    std::vector<TIEPSDLayer> none;
    // Writing back what was read, with the same params, must keep the two edge pixels and the 150
    // dpi.
    IEWritePSDStream(out, read.Params, progress.Record, read.Picture, none);
    TReadResult again;
    ReadPsd(out.Data(), again, false);
    EXPECT_EQ(again.Picture.GetScanLine(0)[1] & 0xC0, 0b10000000);
    EXPECT_EQ(again.Params.DpiX, 150);
}

TEST_F(PsdCodecTest, HostileDocumentsAbort) {
    const std::vector<uint8_t> whole = BitmapDocument().Data;
    // 26 bytes end exactly after the header, 40 falls inside the resolution resource, and the last
    // case drops one byte of row data. Each cut must abort.
    for (size_t size : {size_t{4}, size_t{26}, size_t{40}, whole.size() - 1}) {
        TReadResult read;
        ReadPsd(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)), read, false);
        EXPECT_TRUE(read.Aborting) << size;
    }
    TBytes huge;
    // A 3-channel, 8-bit RGB header claiming 0x7FFFFFFF rows and columns, with empty colour,
    // resource and layer sections.
    huge.Text("8BPS").U16(1).U32(0).U16(0).U16(3).U32(0x7FFFFFFF).U32(0x7FFFFFFF).U16(8).U16(3).U32(0).U32(0).U32(0);
    // Compression 1 with no row data after it, so a reader that trusted the header size would
    // allocate before finding the data missing.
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
        // Each case makes a PSD with ImageMagick, plus a PNG reference of the first image
        // ImageMagick reads from that PSD, converted to sRGB.
        const std::string file = File(std::string(c.name) + ".psd"), reference = File(std::string(c.name) + ".png");
        ASSERT_TRUE(MagickMake(std::string(c.arguments) + " PSD:" + file)) << c.name;
        ASSERT_TRUE(MagickMake("'" + file + "[0]' -colorspace sRGB PNG24:" + reference)) << c.name;
        const auto expected = MagickRgba(reference);
        ASSERT_TRUE(expected);
        TZozozUdIO io;
        io.LoadFromFile(file);
        EXPECT_FALSE(io.Aborting) << c.name;
        // The per-case tolerance goes to CountDifferences: 0 for 8-bit RGB and grey, 1 for 16-bit,
        // 2 for CMYK.
        EXPECT_EQ(CountDifferences(*io.IEBitmap(), *expected, false, c.tolerance), 0) << c.name;
    }
}

TEST_F(PsdCodecTest, WritesWhatImageMagickReads) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    // Each format, from 1-bit to 48-bit, must come back through ImageMagick matching the bitmap
    // exactly, after its own format change.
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
    // Layer 1 carries a position, transparency 128, a hidden flag, one pixel of alpha and a
    // 300-character name. Layer 2 is an 8-bit grey mask.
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
    // A 300-character name comes back cut to 255 characters.
    EXPECT_EQ(second.Name, std::string(255, 'n'));
    // TBGRPixel lists blue first, so RGB(200, 10, 20) shows as 20, 10, 200.
    EXPECT_EQ(second.Bitmap->GetPixel24(0, 0), (TBGRPixel{20, 10, 200}));
    EXPECT_EQ(second.Bitmap->GetAlpha(1, 1), 77);
    const TIEPSDLayer& mask = read.Layers[2];
    EXPECT_TRUE(mask.IsMask);
    EXPECT_EQ(mask.PosX, 6);
    EXPECT_EQ(mask.Bitmap->GetWidth(), 3);
    EXPECT_EQ(mask.Bitmap->GetPixel8(2, 1), 99);

    // Without asking for layers only the merged image is read.
    TReadResult merged;
    // With loadLayers false the merged picture is filled instead of the layer list.
    ReadPsd(out.Data(), merged, false);
    EXPECT_TRUE(merged.Layers.empty());
    EXPECT_EQ(merged.Picture.GetWidth(), 20);
    EXPECT_EQ(merged.Picture.GetPixel24(3, 4), base.GetPixel24(3, 4));
}

// The clipping byte of each layer record in a written document, bottom layer first.
std::vector<uint8_t> ClippingBytes(const std::vector<uint8_t>& document) {
    // Each layer record is found by its blend signature and key. The byte after the key is opacity
    // and the next one is the clipping byte, hence the + 1.
    static const std::string blend = "8BIMnorm";
    std::vector<uint8_t> clipping;
    // Advancing past each match keeps one record from being counted twice.
    for (auto at = document.begin(); (at = std::search(at, document.end(), blend.begin(), blend.end())) != document.end();
         at += static_cast<std::ptrdiff_t>(blend.size()))
        clipping.push_back(at[static_cast<std::ptrdiff_t>(blend.size()) + 1]);
    return clipping;
}

// Clipping 0 is a base layer and 1 one clipped to the layer below; both read and write alike.
TEST_F(PsdCodecTest, TheClippingByteTellsALayerClippedToTheOneBelow) {
    // Each channel holds 4 x 2 = 8 samples: red full, green and blue zero.
    const std::vector<uint8_t> red(4 * 2, 255), none(4 * 2, 0);
    const std::vector<testing::TChannelData> channels{{0, 0, red}, {1, 0, none}, {2, 0, none}};
    // The two layers differ in placement and in their last value, 0 for the base layer and 1 for
    // the clipped one.
    testing::TPlacedLayer base{1, 1, 4, 2, channels, 0}, clipped{3, 2, 4, 2, channels, 1};
    const std::vector<uint8_t> document =
        testing::PlacedLayersDocument(3, 8, 8, 6, {base, clipped}, std::vector<uint8_t>(8 * 6 * 3, 0)).Data;
    TReadResult read;
    ReadPsd(document, read, true);
    ASSERT_FALSE(read.Aborting);
    ASSERT_EQ(read.Layers.size(), 2u);
    EXPECT_FALSE(read.Layers[0].Cropped);
    // A clipping byte of 1 reads back as Cropped.
    EXPECT_TRUE(read.Layers[1].Cropped);
    TIEBitmap merged(8, 6, ie24RGB);
    TIOParamsVals params;
    testing::TTestProgress progress;
    TMemoryStream out;
    IEWritePSDStream(out, params, progress.Record, merged, read.Layers);
    ASSERT_FALSE(progress.Aborting);
    // Writing the read layers back must keep the bytes 0 then 1, bottom layer first.
    EXPECT_EQ(ClippingBytes(out.Data()), (std::vector<uint8_t>{0, 1}));
}

TEST_F(PsdCodecTest, ReadsImageMagicksLayers) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const std::string file = File("layered.psd");
    // The tan canvas becomes the merged image. The two repaged images become layers at offsets 2,1
    // and 4,3, the lime one with 40% alpha.
    ASSERT_TRUE(MagickMake("-size 7x5 xc:tan \\( -size 3x2 xc:blue -repage +2+1 \\) \\( -size 2x2 xc:lime -alpha on "
                           "-channel A -evaluate set 40% +channel -repage +4+3 \\) PSD:" + file));
    TReadResult read;
    const std::string bytes = testing::ReadFileBytes(file);
    ReadPsd(std::vector<uint8_t>(bytes.begin(), bytes.end()), read, true);
    EXPECT_FALSE(read.Aborting);
    ASSERT_EQ(read.Layers.size(), 2u);
    EXPECT_EQ(read.Layers[0].PosX, 2);
    EXPECT_EQ(read.Layers[0].PosY, 1);
    // Blue first in TBGRPixel, so this pixel of the blue layer is pure blue.
    EXPECT_EQ(read.Layers[0].Bitmap->GetPixelRGB(2, 1), (TBGRPixel{255, 0, 0}));
    EXPECT_EQ(read.Layers[1].PosX, 4);
    EXPECT_EQ(read.Layers[1].Bitmap->GetPixelRGB(0, 0), (TBGRPixel{0, 255, 0}));
    // 40% of 255 is 102.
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
    // ImageMagick lists the merged image first, then each layer as width x height with its x
    // offset.
    const auto listing = testing::ToolOutput("identify -format '%wx%h%X\\n' '" + file + "'");
    ASSERT_TRUE(listing);
    EXPECT_EQ(*listing, "12x8+0\n6x4+0\n6x4+4\n");
}

// Offset of the data of image resource `id` in a document, or npos.
size_t ResourceData(const std::vector<uint8_t>& bytes, uint16_t id) {
    // The key is the resource signature followed by the big-endian id. The data sits 12 bytes past
    // the key's start, which assumes a two-byte empty name: 4 signature, 2 id, 2 name, 4 size.
    const uint8_t key[6] = {'8', 'B', 'I', 'M', static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id)};
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(key), std::end(key));
    return at == bytes.end() ? std::string::npos : static_cast<size_t>(at - bytes.begin()) + 12;
}

TEST_F(PsdCodecTest, ReadsTheThumbnailOfImageMagicksDocument) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    // The thumbnail resource goes in through an 8BIM profile around a JPEG ImageMagick wrote.
    const std::string jpeg = File("thumb.jpg"), profile = File("thumb.8bim"), file = File("thumb.psd");
    ASSERT_TRUE(MagickMake("-size 16x12 xc:red JPEG:" + jpeg));
    const std::string jpegBytes = testing::ReadFileBytes(jpeg);
    TBytes resource;
    // Resource 1036, whose size counts the 28-byte thumbnail header plus the JPEG bytes.
    resource.Text("8BIM").U16(1036).U16(0).U32(static_cast<uint32_t>(28 + jpegBytes.size()));
    // Format 1, width 16, height 12, 16 × 3 = 48 bytes per row, and 16 × 12 × 3 = 576 bytes in
    // all.
    resource.U32(1).U32(16).U32(12).U32(48).U32(16 * 12 * 3);
    // Compressed size, 24 bits per pixel and one plane finish the 28-byte header: six 32-bit and
    // two 16-bit fields.
    resource.U32(static_cast<uint32_t>(jpegBytes.size())).U16(24).U16(1);
    resource.Data.insert(resource.Data.end(), jpegBytes.begin(), jpegBytes.end());
    // Resource data is padded to an even length.
    if (resource.Data.size() % 2) resource.U8(0);
    {
        TFileStream stream(profile, FileMode::Create);
        stream.WriteBuffer(resource.Data.data(), static_cast<int64_t>(resource.Data.size()));
    }
    ASSERT_TRUE(MagickMake("-size 64x48 xc:blue -profile '" + profile + "' PSD:" + file));
    const std::string bytes = testing::ReadFileBytes(file);
    const std::vector<uint8_t> document(bytes.begin(), bytes.end());

    TReadResult picture;
    ReadPsd(document, picture, false);
    EXPECT_FALSE(picture.Aborting);
    EXPECT_EQ(picture.Picture.GetWidth(), 64);
    // A plain read keeps the thumbnail in the params. With GetThumbnail set, the thumbnail itself
    // becomes the picture.
    ASSERT_NE(picture.Params.EXIFThumbnail(), nullptr);
    EXPECT_EQ(picture.Params.EXIFThumbnail()->GetWidth(), 16);

    TReadResult thumbnail;
    thumbnail.Params.GetThumbnail = true;
    ReadPsd(document, thumbnail, true);
    EXPECT_FALSE(thumbnail.Aborting);
    ASSERT_EQ(thumbnail.Picture.GetWidth(), 16);
    EXPECT_EQ(thumbnail.Picture.GetHeight(), 12);
    // The thumbnail is JPEG, so its red is checked within bounds rather than exactly.
    const TBGRPixel red = thumbnail.Picture.GetPixelRGB(8, 6);
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.b, 16);
}

TEST_F(PsdCodecTest, WrittenThumbnailReadsBackAndADamagedOneIsDropped) {
    TIEBitmap base;
    testing::FillTestPattern(base, 20, 10);
    TIOParamsVals params;
    params.GetEXIFThumbnail().Allocate(8, 6, ie24RGB);
    params.GetEXIFThumbnail().Fill(RGB(0, 200, 0));
    testing::TTestProgress progress;
    TMemoryStream out;
    std::vector<TIEPSDLayer> none;
    IEWritePSDStream(out, params, progress.Record, base, none);
    ASSERT_FALSE(progress.Aborting);
    std::vector<uint8_t> document = out.Data();
    const size_t data = ResourceData(document, 1036);
    ASSERT_NE(data, std::string::npos);
    // Each checked byte is the low byte of a big-endian field in the 28-byte thumbnail header.
    EXPECT_EQ(document[data + 3], 1);   // format
    EXPECT_EQ(document[data + 11], 6);  // height
    EXPECT_EQ(document[data + 25], 24);  // bits per pixel

    TReadResult read;
    read.Params.GetThumbnail = true;
    ReadPsd(document, read, false);
    ASSERT_EQ(read.Picture.GetWidth(), 8);
    // The green of 200 passed through JPEG, hence the tolerance of 3.
    EXPECT_NEAR(read.Picture.GetPixelRGB(4, 3).g, 200, 3);

    // JPEG data wiped after its start marker: the picture itself still loads, no thumbnail kept.
    const size_t size = size_t{document[data - 2]} << 8 | document[data - 1];
    // Zeros from 30 bytes in, past the 28-byte header and the JPEG's 2-byte start marker, up to
    // the end of the resource data.
    std::fill(document.begin() + static_cast<std::ptrdiff_t>(data + 30),
              document.begin() + static_cast<std::ptrdiff_t>(data + size), 0);
    TReadResult damaged;
    damaged.Params.GetThumbnail = true;
    ReadPsd(document, damaged, false);
    EXPECT_FALSE(damaged.Aborting);
    EXPECT_EQ(damaged.Picture.GetWidth(), 20);
    // A thumbnail that fails to decode leaves no thumbnail behind while the main read still
    // succeeds.
    EXPECT_EQ(damaged.Params.EXIFThumbnail(), nullptr);
}

// Layer channels in ZIP compression, plain and with prediction, decode; a layer in a compression
// no reader knows is left out and the merged image read as the base under the others.
TEST_F(PsdCodecTest, ZipLayerChannelsDecodeAndUnknownOnesAreSkipped) {
    // 3 x 2 RGB: red rows 10 20 30 / 40 50 60, stored as differences; green plain; blue 7.
    const std::vector<uint8_t> redDifferences{10, 10, 10, 40, 10, 10};
    const std::vector<uint8_t> green{1, 2, 3, 4, 5, 6};
    // The middle value picks each channel's compression: 3 is ZIP with prediction, 2 plain ZIP, 0
    // raw. Prediction adds along each row, so 10,10,10 gives 10,20,30 and 40,10,10 gives 40,50,60.
    const std::vector<TChannelData> zipped{{0, 3, testing::DeflateZlib(redDifferences)},
                                           {1, 2, testing::DeflateZlib(green)},
                                           {2, 0, std::vector<uint8_t>(6, 7)}};
    // Compression 9 is one no reader knows, so this layer is left out.
    const std::vector<TChannelData> unknown{{0, 9, std::vector<uint8_t>(6, 0)}};
    std::vector<uint8_t> merged(18, 0);
    merged[0] = 99;  // red of the merged image's first pixel
    TReadResult read;
    ReadPsd(LayeredDocument(3, 8, 3, 2, {zipped, unknown}, merged).Data, read, true);
    EXPECT_FALSE(read.Aborting);
    ASSERT_EQ(read.Layers.size(), 2u);
    // With a layer left out, the merged image comes first as the base, under the remaining layer.
    EXPECT_EQ(read.Layers[0].Bitmap->GetPixel24(0, 0).r, 99);
    EXPECT_EQ(read.Layers[0].Bitmap->GetWidth(), 3);
    TIEBitmap& layer = *read.Layers[1].Bitmap;
    // Blue 7 raw, green 1 plain, red 10 after prediction.
    EXPECT_EQ(layer.GetPixel24(0, 0), (TBGRPixel{7, 1, 10}));
    EXPECT_EQ(layer.GetPixel24(2, 1), (TBGRPixel{7, 6, 60}));
    ASSERT_FALSE(read.Picture.IsEmpty());
    EXPECT_EQ(read.Picture.GetPixel24(0, 0).r, 99);

    // 16-bit grey differences are big-endian samples and wrap around: 0x1234, 0xFFFF, 0x0001.
    const std::vector<uint8_t> greyDifferences{0x12, 0x34, 0xED, 0xCB, 0x00, 0x02};
    TReadResult deep;
    // 0x1234 + 0xEDCB = 0xFFFF, and 0xFFFF + 0x0002 wraps to 0x0001.
    ReadPsd(LayeredDocument(1, 16, 3, 1, {{{0, 3, testing::DeflateZlib(greyDifferences)}}}, std::vector<uint8_t>(6, 0)).Data,
            deep, true);
    EXPECT_FALSE(deep.Aborting);
    ASSERT_EQ(deep.Layers.size(), 1u);
    ASSERT_EQ(deep.Layers[0].Bitmap->GetPixelFormat(), ie16g);
    // The decoded layer holds samples as native 16-bit values, so they compare directly.
    const auto* samples = reinterpret_cast<const uint16_t*>(deep.Layers[0].Bitmap->GetScanLine(0));
    EXPECT_EQ(samples[0], 0x1234);
    EXPECT_EQ(samples[1], 0xFFFF);
    EXPECT_EQ(samples[2], 0x0001);

    // Damaged or short ZIP data drops the layer only.
    TReadResult damaged;
    std::vector<uint8_t> cut = testing::DeflateZlib(green);
    // Half the compressed stream leaves the inflater short of its end.
    cut.resize(cut.size() / 2);
    ReadPsd(LayeredDocument(3, 8, 3, 2, {{{0, 2, cut}}}, merged).Data, damaged, true);
    EXPECT_FALSE(damaged.Aborting);
    EXPECT_TRUE(damaged.Layers.empty());
    // Only the layer goes; the merged picture still loads.
    EXPECT_EQ(damaged.Picture.GetPixel24(0, 0).r, 99);
}

// ImageMagick stores the layers of PNG pictures in ZIP compression.
TEST_F(PsdCodecTest, ReadsImageMagicksZipLayersAndMergedImage) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const std::string base = File("base.png"), first = File("first.png"), second = File("second.png");
    ASSERT_TRUE(MagickMake("-size 30x20 gradient:yellow-red PNG24:" + base));
    ASSERT_TRUE(MagickMake("-seed 3 -size 12x8 plasma:fractal PNG24:" + first));
    ASSERT_TRUE(MagickMake("-seed 5 -size 9x6 plasma:fractal PNG24:" + second));
    const std::string file = File("zip.psd");
    ASSERT_TRUE(MagickMake("'" + base + "' '" + first + "' '" + second + "' PSD:" + file));
    const std::string bytes = testing::ReadFileBytes(file);
    TReadResult read;
    ReadPsd(std::vector<uint8_t>(bytes.begin(), bytes.end()), read, true);
    EXPECT_FALSE(read.Aborting);
    // The first of the three images becomes the merged image, so two layers come back.
    ASSERT_EQ(read.Layers.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto expected = MagickRgba(i == 0 ? first : second);
        ASSERT_TRUE(expected);
        EXPECT_EQ(CountDifferences(*read.Layers[i].Bitmap, *expected, false), 0) << i;
    }
    TZozozUdIO io;
    io.LoadFromFile(file);
    EXPECT_FALSE(io.Aborting);
    const auto merged = MagickRgba(base);
    ASSERT_TRUE(merged);
    // A plain load yields the merged image, which must equal the base PNG.
    EXPECT_EQ(CountDifferences(*io.IEBitmap(), *merged, false), 0);
}

// The kept fuzz finding: 4 KB claiming 2,621,501 packed CMYK rows. It fails before anything as
// large is allocated or converted.
TEST_F(PsdCodecTest, ADocumentClaimingRowsItLacksStopsBeforeAllocating) {
    const std::string bytes = testing::ReadFileBytes(
        vantrel::testing::SourceTree() / "tests/fuzz-corpus/imaging_psd/tall_cmyk_packbits.psd");
    // The exact size pins the test to the kept file.
    ASSERT_EQ(bytes.size(), 4096u);
    // Both native and converted pixel formats must stop before allocating.
    for (const bool native : {true, false}) {
        TReadResult read;
        TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
        TIECodecProgress progress;
        progress.Aborting = &read.Aborting;
        read.Params.NativePixelFormat = native;
        IEReadPSDStream(stream, &read.Picture, read.Params, progress, false, nullptr);
        EXPECT_TRUE(read.Aborting) << native;
        EXPECT_TRUE(read.Picture.IsEmpty()) << native;
        // The claimed height is still recorded in the params when the read stops.
        EXPECT_EQ(read.Params.Height, 2621501) << native;
    }
}

// The kept damaged documents (tests/fixtures/psd/make_damaged_documents.py): a few KB claiming
// merged rows 2,621,501 pixels wide, or a 15000 x 15000 layer over 64 bytes of ZIP data. The wide
// ones fail and the layer is left out for the merged image, before anything of the claimed size
// is allocated or decoded.
TEST_F(PsdCodecTest, DamagedDocumentsCostNoMoreThanTheirDataCanHold) {
    const struct {
        const char* file;
        bool aborts;
    } cases[] = {{"wide_rgb_packbits.psd", true},
                 {"wide_rgb16_packbits.psd", true},
                 {"wide_cmyk_packbits.psd", true},
                 {"huge_zip_layer.psd", false}};
    // The claimed pictures take 200 MB and more, and seconds to fill.
    constexpr int64_t kMostMemoryGrowth = int64_t{16} << 20;
    constexpr double kMostSeconds = 1.0;
    for (const auto& c : cases) {
        const std::string bytes =
            testing::ReadFileBytes(vantrel::testing::SourceTree() / "tests/fuzz-corpus/imaging_psd" / c.file);
        TReadResult read;
        // Only the read runs inside the measured work, so the file load before it is not counted.
        const testing::TWorkCost cost = testing::MeasureWork([&] {
            TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
            TIECodecProgress progress;
            progress.Aborting = &read.Aborting;
            IEReadPSDStream(stream, &read.Picture, read.Params, progress, true, &read.Layers);
        });
        EXPECT_EQ(read.Aborting, c.aborts) << c.file;
        EXPECT_TRUE(read.Layers.empty()) << c.file;
        // Wide documents leave an empty picture. The ZIP case still gives its 20-pixel-wide merged
        // image.
        EXPECT_EQ(read.Picture.GetWidth(), c.aborts ? 0 : 20) << c.file;
        EXPECT_LT(cost.PeakGrowthBytes, kMostMemoryGrowth) << c.file;
        EXPECT_LT(cost.ThreadSeconds, kMostSeconds) << c.file;
    }
}

}  // namespace
}  // namespace vantrel
