/*
 * Tests the GIF codec against independent readers. Pictures made by ImageMagick's convert tool are
 * loaded and compared pixel by pixel, and files the codec writes are read back through giflib.
 * Small hand-built byte streams probe empty frames, indices beyond the table and truncated data.
 * The fixture takes its temporary-file helper, File, from CodecFileTest and installs LZW coders
 * before each test. Tests that need convert are skipped through VANTREL_REQUIRE_ORACLE when it is
 * not found, while the giflib and hand-built cases always run.
 */
#include <gtest/gtest.h>

#include <string>

#include "coding/lzw_coders.h"
#include "imaging/io/formats/ie_gif_codec.h"
#include "imaging/io/formats/codec_test_support.h"
#include "imaging/io/formats/format_oracle.h"
#include "imaging/io/formats/magick_pixels.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "support/oracles/giflib_oracle.h"

namespace vantrel {
namespace {

using testing::CountDifferences;
using testing::MagickMake;
using testing::MagickRgba;

class GifCodecTest : public testing::CodecFileTest {
protected:
    // Runs before each test body, so the GIF reads and writes below have LZW coding in place.
    void SetUp() override { InstallLzwCoders(); }
};

// giflib's reading of a file: the first frame's colours, or nothing.
struct TGiflibPicture {
    int Width = 0, Height = 0;
    // Colours looked up through the frame's palette in row order, width x height entries.
    std::vector<TBGRPixel> Pixels;
    // Stays -1 when giflib finds no graphics control block for frame 0.
    int TransparentIndex = -1;
    // Frame-level pieces come first, then file-level ones; callers join them, because one comment
    // may arrive in several pieces.
    std::vector<std::string> Comments;
    // The raw palette indices, so tests can check which index a pixel used and not only its
    // colour.
    std::vector<uint8_t> Indices;
};

std::optional<TGiflibPicture> ReadWithGiflib(const std::string& file) {
    // A null handle means giflib could not read the file, and the function then returns an empty
    // optional.
    const testing::GiflibFile gif = testing::SlurpWithGiflib(std::filesystem::path(file));
    std::optional<TGiflibPicture> result;
    // Only the first frame is read; a file with no frames also yields nothing.
    if (gif != nullptr && gif->ImageCount > 0) {
        const SavedImage& image = gif->SavedImages[0];
        // The frame's local colour map wins; without one the global screen map is used.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        TGiflibPicture picture;
        picture.Width = image.ImageDesc.Width;
        picture.Height = image.ImageDesc.Height;
        // For a frame giflib has decoded, RasterBits holds width x height indices: 37 x 11 gives
        // 407.
        const int pixels = picture.Width * picture.Height;
        picture.Indices.assign(image.RasterBits, image.RasterBits + pixels);
        for (int i = 0; i < pixels; ++i) {
            const GifColorType c = map->Colors[image.RasterBits[i]];
            picture.Pixels.push_back(TBGRPixel{c.Blue, c.Green, c.Red});
        }
        GraphicsControlBlock control;
        // On failure TransparentIndex keeps -1, so a file without transparency reads as -1.
        if (DGifSavedExtensionToGCB(gif.get(), 0, &control) == GIF_OK) picture.TransparentIndex = control.TransparentColor;
        for (int i = 0; i < image.ExtensionBlockCount; ++i) {
            const ExtensionBlock& block = image.ExtensionBlocks[i];
            // GIF sub-blocks hold at most 255 bytes, so giflib stores a longer comment as a
            // comment block followed by continuation blocks; a continuation is taken only once a
            // comment has been seen in this frame.
            if (block.Function == COMMENT_EXT_FUNC_CODE || (block.Function == CONTINUE_EXT_FUNC_CODE && !picture.Comments.empty()))
                picture.Comments.push_back(std::string(reinterpret_cast<char*>(block.Bytes), block.ByteCount));
        }
        // Extensions after the last frame, such as a trailing comment, sit on the file rather than
        // on the frame, so they are gathered too, every continuation included.
        for (int i = 0; i < gif->ExtensionBlockCount; ++i) {
            const ExtensionBlock& block = gif->ExtensionBlocks[i];
            if (block.Function == COMMENT_EXT_FUNC_CODE || block.Function == CONTINUE_EXT_FUNC_CODE)
                picture.Comments.push_back(std::string(reinterpret_cast<char*>(block.Bytes), block.ByteCount));
        }
        result = picture;
    }
    return result;
}

struct TMagickGif {
    const char* name;
    const char* arguments;
    TIEPixelFormat format;
    bool alpha;
};

TEST_F(GifCodecTest, ReadsWhatImageMagickDecodes) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    // Every case, even the bilevel checkerboard and the palette files, is expected to load as
    // ie24RGB; only the transparent one expects an alpha channel.
    const TMagickGif cases[] = {
        {"palette", "-size 23x9 plasma:fractal -seed 5 -colors 40", ie24RGB, false},
        {"white-black", "-size 9x5 pattern:checkerboard -monochrome", ie24RGB, false},  // bilevel only as black, white
        {"interlaced", "-size 23x19 gradient:red-blue -colors 8 -interlace GIF", ie24RGB, false},
        {"transparent", "-size 23x9 gradient:red-none -colors 6", ie24RGB, true},
    };
    for (const TMagickGif& c : cases) {
        const std::string file = File(std::string(c.name) + ".gif");
        // The GIF: prefix makes convert write GIF whatever the file's extension.
        ASSERT_TRUE(MagickMake(std::string(c.arguments) + " GIF:" + file)) << c.name;
        TZozozUdIO io;
        // The result is a count of differing pixels, so 0 means an exact match; alpha counts only
        // in the transparent case.
        EXPECT_EQ(testing::LoadAndCompareWithMagick(io, file, c.alpha), 0) << c.name;
        EXPECT_EQ(io.IEBitmap()->GetPixelFormat(), c.format) << c.name;
        EXPECT_EQ(io.IEBitmap()->HasAlphaChannel(), c.alpha) << c.name;
    }
}

// Frame 2 of a five-frame animation is shown with frames 0 and 1 below it, as ImageMagick's
// coalescing composes them.
TEST_F(GifCodecTest, FrameTwoOfFiveComposesFramesZeroToTwo) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const std::string file = File("anim.gif"), frame2 = File("frame2.png");
    // Frame 0 is a white 12 x 8 base, frame 1 a 3 x 3 red square at (0,0), frame 2 lime at (3,2),
    // frame 3 blue at (6,4) and frame 4 a 2 x 2 black square at (1,5); with no disposal, frame 2
    // composes white, red and lime.
    ASSERT_TRUE(MagickMake("-dispose none -size 12x8 xc:white -page +0+0 -size 3x3 xc:red -page +3+2 xc:lime "
                           "-page +6+4 xc:blue -page +1+5 -size 2x2 xc:black GIF:" + file));
    // Coalescing builds every composed frame; deleting 0 and 1 leaves frame 2 first, and 1--1 then
    // drops the rest, so the PNG holds frame 2 alone.
    ASSERT_TRUE(testing::RunTool("convert '" + file + "' -coalesce -delete 0,1 -delete 1--1 PNG32:" + frame2));
    const auto expected = MagickRgba(frame2);
    ASSERT_TRUE(expected);
    TZozozUdIO io;
    // The image index picks which composed frame the load returns.
    io.Params().SetImageIndex(2);
    // The expected result is 5, the file's frame count, while the pixels are frame 2's.
    EXPECT_EQ(io.LoadGIFFromFile(file), 5);
    // A width of 12 shows that the whole screen was composed, not one frame's own rectangle.
    ASSERT_EQ(io.IEBitmap()->GetWidth(), 12);
    EXPECT_EQ(CountDifferences(*io.IEBitmap(), *expected, true), 0);
}

TEST_F(GifCodecTest, NativeFramesAreIndexedAndBlackWhiteFramesBilevel) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const std::string file = File("native.gif");
    ASSERT_TRUE(MagickMake("-size 10x4 gradient:red-blue -colors 5 GIF:" + file));
    TFileStream stream(file, FileMode::OpenRead);
    TIEBitmap picture;
    TIOParamsVals params;
    // With NativePixelFormat the reader keeps palette indices, so ie8p is expected rather than
    // RGB.
    params.NativePixelFormat = true;
    testing::TTestProgress progress;
    std::unique_ptr<TIEMask> mask;
    int32_t count = 0;
    IEReadGIFStream(stream, picture, count, params, progress.Record, false, mask, false);
    EXPECT_EQ(picture.GetPixelFormat(), ie8p);
    // The palette size follows the bit depth the reader stored: a BitsPerSample of 3 would give 8
    // colours.
    EXPECT_EQ(picture.QuantizeColors, 1 << params.BitsPerSample);
    TZozozUdIO framed;  // the frame composition keeps the colour count
    framed.Params().NativePixelFormat = true;
    framed.LoadGIFFromFile(file);
    EXPECT_EQ(framed.IEBitmap()->QuantizeColors, picture.QuantizeColors);
    // Nine pixels wide keeps its ninth pixel.
    TZozozUdIO io;
    // Nine 1-bit pixels span two bytes per row; the second byte holds only pixel 8, in its top
    // bit.
    io.IEBitmap()->Allocate(9, 2, ie1g);
    io.IEBitmap()->Fill(0);
    // 0x80 in byte 1 sets pixel 8, the ninth, in row 1 only.
    io.IEBitmap()->GetScanLine(1)[1] = 0x80;
    io.Params().BitsPerSample = 1;
    io.SaveToFile(File("bilevel.gif"));
    TZozozUdIO back;
    back.LoadFromFile(File("bilevel.gif"));
    ASSERT_EQ(back.IEBitmap()->GetPixelFormat(), ie1g);
    EXPECT_EQ(back.IEBitmap()->GetScanLine(1)[1], 0x80);
    // Row 0's ninth pixel must stay clear, so the set bit has not leaked into another row.
    EXPECT_EQ(back.IEBitmap()->GetScanLine(0)[1] & 0x80, 0);
}

// A frame whose image data has no codes shows the background index; indices beyond a short
// table read black; a stream that is not GIF or ends inside the header aborts.
TEST_F(GifCodecTest, EmptyAndHostileFrames) {
    const uint8_t empty[] = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 1, 0,  // screen, 2 colours, background 1
                             10, 20, 30, 40, 50, 60,                               // table
                             0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0,                      // 2 x 1 frame
                             2, 0,                                                 // code size, no data
                             0x3B};
    TReadOnlyMemoryStream stream(empty, sizeof empty);
    TIEBitmap picture;
    TIOParamsVals params;
    testing::TTestProgress progress;
    std::unique_ptr<TIEMask> mask;
    int32_t count = 0;
    IEReadGIFStream(stream, picture, count, params, progress.Record, false, mask, false);
    // A frame with no codes is valid and is filled with the background, so the read must not
    // abort.
    EXPECT_FALSE(progress.Aborting);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(picture.GetWidth(), 2);
    // Background index 1 selects the table's second triple, 40, 50, 60 in red-green-blue order,
    // which TBGRPixel lists as 60, 50, 40.
    EXPECT_EQ(picture.GetPixel24(0, 0), (TBGRPixel{60, 50, 40}));
    // Index 3 of a two-colour table reads black.
    const uint8_t beyond[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 10, 20, 30, 40, 50, 60,
                              0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x5C, 0x01, 0, 0x3B};
    TReadOnlyMemoryStream beyondStream(beyond, sizeof beyond);
    // picture, count and params carry over from the first read; this read replaces the picture.
    IEReadGIFStream(beyondStream, picture, count, params, progress.Record, false, mask, false);
    EXPECT_FALSE(progress.Aborting);
    EXPECT_EQ(picture.GetPixel24(0, 0), (TBGRPixel{0, 0, 0}));
    // Three bytes cut into the signature; twelve stop one byte short of the six-byte signature
    // plus the seven-byte screen descriptor.
    for (size_t size : {size_t{3}, size_t{12}}) {
        TReadOnlyMemoryStream cut(empty, size);
        // Cleared before each cut, so a true value comes from this read alone.
        progress.Aborting = false;
        IEReadGIFStream(cut, picture, count, params, progress.Record, false, mask, false);
        EXPECT_TRUE(progress.Aborting) << size;
    }
}

TEST_F(GifCodecTest, WritesWhatGiflibReads) {
    TZozozUdIO io;
    // r = 7x + y together with g = 5y gives every one of the 407 pixels its own colour, more than
    // a 256-entry palette holds, so the writer must quantise.
    testing::FillTestPattern(*io.IEBitmap(), 37, 11);
    io.Params().BitsPerSample = 8;
    // 300 characters exceed one 255-byte sub-block, so this comment has to be written in pieces
    // and joined by the reader.
    io.Params().GIFComments.Add(std::string(300, 'c'));
    io.Params().GIFComments.Add("short");
    const std::string file = File("out.gif");
    io.SaveToFile(file);
    ASSERT_FALSE(io.Aborting);
    const auto read = ReadWithGiflib(file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Width, 37);
    int far = 0;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 37; ++x) {
            // Pixels is row-major, so pixel (x, y) sits at y x 37 + x.
            const TBGRPixel a = io.IEBitmap()->GetPixel24(x, y), b = read->Pixels[y * 37 + x];
            // A pixel counts as far when its three channel differences add up to more than 24.
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) ++far;
        }
    // 37 x 11 / 20 is 20 in integer division, so fewer than 20 of the 407 pixels, about 5%, may
    // land far from their colour.
    EXPECT_LT(far, 37 * 11 / 20);  // quantised to 256 colours
    std::string comments;
    for (const std::string& c : read->Comments) comments += c;
    // The comments come back in save order, with nothing between them.
    EXPECT_EQ(comments, std::string(300, 'c') + "short");
}

TEST_F(GifCodecTest, AlphaBecomesTheLastIndex) {
    TZozozUdIO io;
    TIEBitmap& picture = *io.IEBitmap();
    picture.Allocate(5, 2, ie24RGB);
    picture.Fill(RGB(0, 128, 255));
    // Only pixel (2, 1) gets a low alpha; the others are expected to read back opaque.
    picture.GetAlphaChannel()->SetPixel8(2, 1, 10);
    io.Params().BitsPerSample = 8;
    const std::string file = File("alpha.gif");
    io.SaveToFile(file);
    ASSERT_FALSE(io.Aborting);
    const auto read = ReadWithGiflib(file);
    ASSERT_TRUE(read);
    // With 8 bits the palette has 256 entries, and transparency takes the last one, 255.
    EXPECT_EQ(read->TransparentIndex, 255);
    // Row 1, column 2 is entry 1 x 5 + 2 = 7 of the row-major index list.
    EXPECT_EQ(read->Indices[1 * 5 + 2], 255);
    // An opaque pixel must not share the transparent index.
    EXPECT_NE(read->Indices[0], 255);
    TZozozUdIO back;
    back.LoadFromFile(file);
    // Alpha 10 reads back as 0: a GIF pixel is either transparent or opaque.
    EXPECT_EQ(back.IEBitmap()->GetAlpha(2, 1), 0);
    EXPECT_EQ(back.IEBitmap()->GetAlpha(0, 0), 255);
    // RGB(0, 128, 255) puts 255 in blue, and TBGRPixel lists blue first.
    EXPECT_EQ(back.IEBitmap()->GetPixel24(0, 0), (TBGRPixel{255, 128, 0}));
}

// Pictures kept in their own CMYK or 48-bit format are quantised from their colours.
TEST_F(GifCodecTest, NativeCmykAnd48BitPicturesKeepTheirColours) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    // CMYK and 16-bit depth are the two layouts under test; each pass reuses the same file names.
    for (const std::string options : {"-colorspace CMYK", "-depth 16"}) {
        const std::string file = File("native.tif");
        // Twelve colours fit a GIF palette, so the comparison can demand zero differences;
        // TrueColor keeps the TIFF from storing a palette of its own.
        ASSERT_TRUE(MagickMake("-seed 2 -size 31x17 plasma:fractal -colors 12 -type TrueColor " + options + " TIFF:" + file)) << options;
        TZozozUdIO io;
        // The native format keeps the TIFF's CMYK or 48-bit layout instead of converting it on
        // load.
        io.SetNativePixelFormat(true);
        io.LoadFromFile(file);
        ASSERT_FALSE(io.Aborting) << options;
        ASSERT_TRUE(io.IEBitmap()->GetPixelFormat() == ieCMYK || io.IEBitmap()->GetPixelFormat() == ieRGB48) << options;
        // This RGB snapshot, taken before saving, is the reference that the written GIF has to
        // match.
        const auto loaded = testing::AsRGB(*io.IEBitmap());
        io.SaveToFile(File("out.gif"));
        ASSERT_FALSE(io.Aborting) << options;
        const auto written = MagickRgba(File("out.gif"));
        ASSERT_TRUE(written) << options;
        EXPECT_EQ(CountDifferences(*loaded, *written, false), 0) << options;
    }
}

}  // namespace
}  // namespace vantrel
