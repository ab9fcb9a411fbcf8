/*
 * Exercises the web image pipeline end to end: helpers write ramp or band bitmaps into a temporary
 * folder, a pipeline opens one, and each test then drives colour count, palette type, dither and
 * output type through the pipeline's setters before checking the estimated size, the optimized
 * bitmap's colours and the files SaveAs writes. The fixture gives each test its own temporary
 * folder and a default parameter set that its pipelines are built from. Every pipeline test calls
 * OpenImage first, because the estimate and the optimized bitmap are both taken from the opened
 * picture. Checks that read saved files back depend on ImageMagick's identify and are guarded by
 * VANTREL_REQUIRE_ORACLE.
 */
#include "export/web_image_pipeline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "conversion/codecs/gif_codec.h"
#include "conversion/common_helpers.h"
#include "conversion/output_palette.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

// A 24-bit picture of smooth colour ramps (many colours).
void FillRamps(TBitmap& bitmap, int width, int height) {
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            // Bytes are stored blue, green, red, as ColorsOf reads them back: blue rises with x,
            // green with y, and red is (x + y) * 3 cut to a byte by the cast, so it wraps (x 100,
            // y 0 gives 300, stored as 44) and gives many distinct colours.
            row[x * 3] = static_cast<uint8_t>(x * 255 / width);
            row[x * 3 + 1] = static_cast<uint8_t>(y * 255 / height);
            row[x * 3 + 2] = static_cast<uint8_t>((x + y) * 3);
        }
    }
}

// The stream is a local, so the file is closed when this returns and can be opened again at once.
void SaveBmp(TBitmap& bitmap, const fs::path& path) {
    TFileStream file(path, FileMode::Create);
    bitmap.SaveToStream(file);
}

// The path is returned so a call can be passed straight to OpenImage.
fs::path WriteRampsBmp(const fs::path& path, int width, int height) {
    TBitmap bitmap;
    FillRamps(bitmap, width, height);
    SaveBmp(bitmap, path);
    return path;
}

// Every colour of the bitmap (any depth) as a platform colour.
std::set<PlatformColor> ColorsOf(TBitmap& bitmap) {
    // A 24-bit copy lets paletted or other-depth results be read as three bytes per pixel without
    // changing the pipeline's own bitmap.
    TBitmap copy;
    copy.Assign(bitmap);
    copy.SetPixelFormat(pf24bit);
    std::set<PlatformColor> colors;
    for (int y = 0; y < copy.Height(); ++y) {
        const uint8_t* row = copy.ScanLine(y);
        // RGB takes red first, so the three stored bytes are read in reverse order.
        for (int x = 0; x < copy.Width(); ++x) colors.insert(RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]));
    }
    return colors;
}

std::set<PlatformColor> EntriesOf(const TQXColorMap& map) {
    std::set<PlatformColor> entries;
    // Duplicate entries collapse in the set, so its size counts distinct colours, not map slots.
    for (const TBgrTriple& entry : map.Entries()) entries.insert(RGBToColor(entry));
    return entries;
}

class WebImagePipelineTest : public ::testing::Test {
protected:
    TempFolder folder_;
    TIParams params_;
};

// SetColorCount picks a bracket by upper bound (2, 4, 8, 16, 24, 32, 64, 128, 256 give indices 0
// to 8); counts outside 2 to 256, here 1, 257 and 0, give 9, and the text still echoes the count
// unchanged.
TEST(WebImageEstimatesTest, ColorCountBracketsBmp8SizesAndDownloadTimes) {
    TWebImagePipeline pipeline{TIParams()};
    const std::tuple<int32_t, int32_t> brackets[] = {{2, 0},  {3, 1},  {4, 1},   {5, 2},   {8, 2},   {9, 3},  {16, 3},
                                                     {17, 4}, {24, 4}, {25, 5},  {32, 5},  {33, 6},  {64, 6}, {65, 7},
                                                     {128, 7}, {129, 8}, {256, 8}, {1, 9},   {257, 9}, {0, 9}};
    for (const auto& [count, index] : brackets) {
        pipeline.SetColorCount(count);
        EXPECT_EQ(pipeline.ColorCountIndex(), index) << count;
        EXPECT_EQ(pipeline.ColorCountText(), std::to_string(count));
    }
    // 100 wide is 5000 bytes of rows plus 1078 more; 101 wide adds 200 bytes, 4 per row over 50
    // rows, so each row is padded to a multiple of four bytes.
    EXPECT_EQ(EstimateBmp8Size(100, 50), 6078);
    EXPECT_EQ(EstimateBmp8Size(101, 50), 6278);
    EXPECT_EQ(DownloadSeconds(12000, 2), 3);
    EXPECT_EQ(DownloadSeconds(5027, 2), 1);
    EXPECT_EQ(DownloadSeconds(20112, 4), 2);
    pipeline.EstimatedSize = 12000;
    // The text carries the same 3 seconds that DownloadSeconds gives for 12000 bytes at rate 2.
    EXPECT_EQ(pipeline.DownloadTimeText(), "3 Sec. @ ");
}

TEST(WebImageEstimatesTest, TypedColorCountTakesDigitsOnlyAndIsHeldToTwoTo256) {
    TWebImagePipeline pipeline{TIParams()};
    // Decimals, empty text, trailing letters, a sign and a value above 256 are all refused, and
    // after them the count is still the starting 128.
    for (const char* refused : {"1.5", "", "12a", "-3", "1000"}) EXPECT_FALSE(pipeline.EnterColorCount(refused)) << refused;
    EXPECT_EQ(pipeline.ColorCountText(), "128");
    // Accepted text is clamped to 2 to 256 ("300" becomes 256, "1" becomes 2); only "16" lands on
    // a bracket index here, while "7" and the clamped values give -1.
    const std::tuple<const char*, int32_t, int32_t> typed[] = {{"16", 16, 3}, {"300", 256, -1}, {"1", 2, -1}, {"7", 7, -1}};
    for (const auto& [text, count, index] : typed) {
        ASSERT_TRUE(pipeline.EnterColorCount(text));
        EXPECT_EQ(pipeline.ColorCountIndex(), index) << text;
        EXPECT_EQ(pipeline.GetColorCount(), count) << text;
    }
}

// The 800 by 500 picture opens as JPEG and the 600 by 600 one as PNG; a failed open, from bad data
// or a missing file, returns false and keeps the previous source name and bitmap.
TEST_F(WebImagePipelineTest, OpeningChoosesTheOutputTypeBySizeAndRefusesWhatDoesNotLoad) {
    TWebImagePipeline wide(params_);
    ASSERT_TRUE(wide.OpenImage(WriteRampsBmp(folder_ / "wide.bmp", 800, 500).string()));
    EXPECT_EQ(wide.OutputType(), kWebJpeg);
    EXPECT_GT(wide.EstimatedSize, 0);

    TWebImagePipeline square(params_);
    const fs::path squareFile = WriteRampsBmp(folder_ / "square.bmp", 600, 600);
    ASSERT_TRUE(square.OpenImage(squareFile.string()));
    EXPECT_EQ(square.OutputType(), kWebPng);
    EXPECT_EQ(square.SourceFileName(), squareFile.string());
    EXPECT_EQ(square.OriginalBitmap().Width(), 600);

    WriteFileBytes(folder_ / "broken.jpg", "no picture");
    EXPECT_FALSE(square.OpenImage((folder_ / "broken.jpg").string()));
    EXPECT_FALSE(square.OpenImage((folder_ / "missing.png").string()));
    EXPECT_EQ(square.SourceFileName(), squareFile.string());
    EXPECT_EQ(square.SourceBitmap().Width(), 600);
}

TEST_F(WebImagePipelineTest, GifSourceOpensAsCustomWithItsOwnPalette) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(6, 2);
    const PlatformColor colors[] = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255), RGB(250, 250, 0), RGB(9, 9, 9), RGB(200, 100, 50)};
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 2; ++y) {
            const TBgrTriple triple = ColorToRGB(colors[x]);
            std::memcpy(bitmap.ScanLine(y) + x * 3, &triple, 3);
        }
    }
    TIParams gifParams;
    gifParams.GifColorCount = 6;
    const fs::path gif = folder_ / "six.gif";
    // The six colours fill the 6 by 2 bitmap column by column, and the GIF is written with a
    // six-colour table.
    ASSERT_TRUE(WriteGifToFile(gif, bitmap, gifParams));

    TWebImagePipeline pipeline(params_);
    ASSERT_TRUE(pipeline.OpenImage(gif.string()));
    // A GIF source selects the custom palette type.
    EXPECT_EQ(pipeline.PaletteType(), kWebCustom);
    // The file's colour table, padded to a power of two, is the original palette and the count.
    ASSERT_GE(pipeline.ColorMap().OriginalCount(), 6);
    EXPECT_EQ(pipeline.ColorCountText(), std::to_string(pipeline.ColorMap().OriginalCount()));
    const std::set<PlatformColor> original = [&] {
        std::set<PlatformColor> set;
        for (const TBgrTriple& entry : pipeline.ColorMap().OriginalPalette()) set.insert(RGBToColor(entry));
        return set;
    }();
    for (PlatformColor color : colors) EXPECT_TRUE(original.count(color)) << std::hex << color;
    // The picture's own colours come through unchanged.
    EXPECT_EQ(ColorsOf(pipeline.OptimizedBitmap()), std::set<PlatformColor>(std::begin(colors), std::end(colors)));
}

// All seven palette types run at a typed count of 16 on the same ramps picture.
TEST_F(WebImagePipelineTest, EveryPaletteTypeGivesItsKindOfColours) {
    TWebImagePipeline pipeline(params_);
    ASSERT_TRUE(pipeline.OpenImage(WriteRampsBmp(folder_ / "ramps.bmp", 64, 48).string()));
    ASSERT_TRUE(pipeline.EnterColorCount("16"));
    TLogicalPalette system;
    FillSystemLogPalette(system);
    std::set<PlatformColor> systemColors;
    for (const PALETTEENTRY& entry : system.Entries) systemColors.insert(RGB(entry.peRed, entry.peGreen, entry.peBlue));

    // Custom comes last, after black-and-white, which the check after the loop relies on.
    for (int32_t type : {kWebAdaptive, kWebWeb216, kWebWindows, kWebMacOS, kWebGrayScale, kWebBlackWhite, kWebCustom}) {
        SCOPED_TRACE(type);
        pipeline.SetPaletteType(type);
        ASSERT_EQ(pipeline.PaletteType(), type);
        const std::set<PlatformColor> entries = EntriesOf(pipeline.ColorMap());
        const std::set<PlatformColor> used = ColorsOf(pipeline.OptimizedBitmap());
        // Black-and-white may hold at most 2 distinct entries; every other type at most the 16
        // typed in.
        EXPECT_LE(entries.size(), type == kWebBlackWhite ? 2u : 16u);
        // Each colour in the optimized picture must be an entry of the colour map.
        for (PlatformColor color : used) EXPECT_TRUE(entries.count(color)) << std::hex << color;
        for (PlatformColor color : entries) {
            if (type == kWebWeb216) {
                EXPECT_TRUE(IsWebSafeColor(color));
            }
            if (type == kWebGrayScale) {
                EXPECT_TRUE(GetRValue(color) == GetGValue(color) && GetGValue(color) == GetBValue(color));
            }
            if (type == kWebBlackWhite) {
                EXPECT_TRUE(color == RGB(0, 0, 0) || color == RGB(255, 255, 255));
            }
            if (type == kWebWindows) {
                EXPECT_TRUE(systemColors.count(color));
            }
        }
        if (type == kWebBlackWhite) {
            // Black-and-white also resets the shown count to 2.
            EXPECT_EQ(pipeline.ColorCountText(), "2");
        }
        EXPECT_GT(pipeline.EstimatedSize, 0);
    }
    // "Custom" picks from the palette saved when it was chosen (the black-and-white one here).
    EXPECT_LE(EntriesOf(pipeline.ColorMap()).size(), 2u);
}

TEST_F(WebImagePipelineTest, SizeCacheIsKeyedByTheWholeSettingAndThePicture) {
    const fs::path ramps = WriteRampsBmp(folder_ / "ramps.bmp", 90, 70);
    // The estimate of a setting reached after others equals a fresh measure of that setting.
    const auto freshEstimate = [&](int32_t paletteType, int32_t dither) {
        TWebImagePipeline fresh(params_);
        fresh.Controls.Dither = dither;
        EXPECT_TRUE(fresh.OpenImage(ramps.string()));
        fresh.SetPaletteType(paletteType);
        return fresh.EstimatedSize;
    };
    TWebImagePipeline pipeline(params_);
    // Dither is set before OpenImage so the first estimate is measured with it.
    pipeline.Controls.Dither = 2;
    ASSERT_TRUE(pipeline.OpenImage(ramps.string()));
    const int64_t adaptiveDithered = pipeline.EstimatedSize;
    EXPECT_EQ(adaptiveDithered, freshEstimate(kWebAdaptive, 2));
    // One palette type further and two dither steps less summed to the same key before.
    pipeline.Controls.Dither = 0;
    pipeline.SetPaletteType(kWebWeb216);
    EXPECT_EQ(pipeline.EstimatedSize, freshEstimate(kWebWeb216, 0));
    // The second setting must not reuse the first one's cached estimate.
    EXPECT_NE(pipeline.EstimatedSize, adaptiveDithered);

    // Another picture under the same setting is measured anew.
    TBitmap flat;
    // Same size and the same setting as the ramps, so only the picture differs; its estimate must
    // come out smaller than the ramps' one.
    flat.SetPixelFormat(pf24bit);
    flat.SetSize(90, 70);
    SaveBmp(flat, folder_ / "flat.bmp");
    const int64_t rampsSize = pipeline.EstimatedSize;
    ASSERT_TRUE(pipeline.OpenImage((folder_ / "flat.bmp").string()));
    pipeline.SetPaletteType(kWebWeb216);
    EXPECT_LT(pipeline.EstimatedSize, rampsSize);
}

TEST_F(WebImagePipelineTest, SavedJpegIsTheEncodingMeasured) {
    TWebImagePipeline pipeline(params_);
    ASSERT_TRUE(pipeline.OpenImage(WriteRampsBmp(folder_ / "photo.bmp", 700, 600).string()));
    ASSERT_EQ(pipeline.OutputType(), kWebJpeg);
    // OptimizeJpeg measures again at quality 40, so the estimate is for that quality.
    pipeline.Controls.JpegQuality = 40;
    pipeline.OptimizeJpeg();
    const int64_t measured = pipeline.EstimatedSize;
    ASSERT_TRUE(pipeline.SaveAs((folder_ / "photo.jpg").string()));
    // The written file has exactly the measured size, so the bytes saved are the bytes measured.
    EXPECT_EQ(static_cast<int64_t>(fs::file_size(folder_ / "photo.jpg")), measured);
    EXPECT_EQ(pipeline.EstimatedSize, measured);
    EXPECT_EQ(pipeline.SourceFileName(), (folder_ / "photo.jpg").string());
    // Saving to a new name moves the source name to it but keeps the original file.
    EXPECT_TRUE(fs::exists(folder_ / "photo.bmp"));
}

TEST_F(WebImagePipelineTest, DeleteOriginalOnlyAfterWritingAnotherFile) {
    TWebImagePipeline pipeline(params_);
    const fs::path source = WriteRampsBmp(folder_ / "source.bmp", 100, 50);
    ASSERT_TRUE(pipeline.OpenImage(source.string()));
    pipeline.Controls.DeleteOriginal = true;
    pipeline.SetOutputType(kWebBmp8);
    // 6078 matches EstimateBmp8Size(100, 50) from the estimates test.
    EXPECT_EQ(pipeline.EstimatedSize, 6078);

    // The source itself as the target: written, kept.
    ASSERT_TRUE(pipeline.SaveAs(source.string()));
    EXPECT_TRUE(fs::exists(source));
    // A failed write deletes nothing.
    EXPECT_THROW(pipeline.SaveAs((folder_ / "missing" / "out.bmp").string()), Error);
    EXPECT_TRUE(fs::exists(source));
    // Another file: the source goes once the new one is written.
    const fs::path target = folder_ / "web.bmp";
    ASSERT_TRUE(pipeline.SaveAs(target.string()));
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(pipeline.SourceFileName(), target.string());
    // Bytes 28 and 29 of a BMP file are the little-endian bits-per-pixel field of its info header.
    EXPECT_EQ(ReadFileBytes(target).substr(28, 2), std::string("\x08\x00", 2));  // 8 bits per pixel
}

TEST_F(WebImagePipelineTest, SavedFilesReadBackWithImageMagick) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("identify"), "ImageMagick's identify");
    TWebImagePipeline pipeline(params_);
    ASSERT_TRUE(pipeline.OpenImage(WriteRampsBmp(folder_ / "ramps.bmp", 40, 30).string()));
    ASSERT_TRUE(pipeline.EnterColorCount("8"));
    // Each output type is paired with its file name and the start of identify's output: format
    // name and size.
    const std::tuple<int32_t, const char*, const char*> outputs[] = {
        {kWebPng, "out.png", "PNG 40x30"}, {kWebGif, "out.gif", "GIF 40x30"}, {kWebBmp8, "out.bmp", "BMP3 40x30"},
        {kWebWbmp, "out.wbmp", "WBMP 40x30"}, {kWebJpeg, "out.jpg", "JPEG 40x30"}};
    for (const auto& [type, name, expected] : outputs) {
        SCOPED_TRACE(name);
        pipeline.SetOutputType(type);
        const int64_t estimate = pipeline.EstimatedSize;
        const fs::path path = folder_ / name;
        ASSERT_TRUE(pipeline.SaveAs(path.string()));
        // The format prints the format, width by height and, last, the number of distinct colours.
        const std::optional<std::string> info = testing::ToolOutput("identify -format '%m %wx%h %k' " + path.string());
        ASSERT_TRUE(info);
        EXPECT_EQ(info->rfind(expected, 0), 0u) << *info;
        if (type != kWebJpeg) {
            // Every output but JPEG may hold no more than the 8 colours typed in.
            EXPECT_LE(std::stoi(info->substr(info->rfind(' ') + 1)), 8) << *info;
        }
        if (type == kWebPng || type == kWebGif) {
            // Only PNG and GIF estimates are compared to the file size byte for byte.
            EXPECT_EQ(static_cast<int64_t>(fs::file_size(path)), estimate);
        }
    }
}

// A picture of four flat colour bands: red, green, blue, white.
void FillBands(TBitmap& bitmap) {
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(8, 4);
    // Triples are blue, green, red, so {0, 0, 255} is red; x / 2 gives each band two columns.
    const TBgrTriple bands[] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) std::memcpy(bitmap.ScanLine(y) + x * 3, &bands[x / 2], 3);
    }
}

TEST_F(WebImagePipelineTest, TransparentGifSourceKeepsItsTransparentColour) {
    TBitmap bitmap;
    FillBands(bitmap);
    TIParams gifParams;
    gifParams.GifColorCount = 4;
    gifParams.GifTransparent = true;
    // White is the transparent colour of the written GIF.
    gifParams.GifTransparentColor = TBgrTriple{255, 255, 255};
    const fs::path gif = folder_ / "bands.gif";
    ASSERT_TRUE(WriteGifToFile(gif, bitmap, gifParams));

    TWebImagePipeline pipeline(params_);
    ASSERT_TRUE(pipeline.OpenImage(gif.string()));
    ASSERT_TRUE(pipeline.SourceTransparent());
    // The transparent colour is carried into the colour map, the PNG parameters and the optimized
    // bitmap.
    EXPECT_EQ(pipeline.ColorMap().TransparentCount(), 1);
    EXPECT_EQ(pipeline.ColorMap().GetTransparentColor(), RGB(255, 255, 255));
    EXPECT_TRUE(pipeline.WebParams().PngTransparent);
    EXPECT_TRUE(pipeline.OptimizedBitmap().Transparent());
    EXPECT_EQ(pipeline.OptimizedBitmap().TransparentColor(), RGB(255, 255, 255));
    // Another palette type is held to the source palette's size and keeps the transparency.
    pipeline.SetPaletteType(kWebAdaptive);
    EXPECT_LE(pipeline.GetColorCount(), pipeline.ColorMap().OriginalCount());
    EXPECT_EQ(pipeline.ColorMap().TransparentCount(), 1);

    VANTREL_REQUIRE_ORACLE(testing::HasTool("identify"), "ImageMagick's identify");
    pipeline.SetOutputType(kWebGif);
    ASSERT_TRUE(pipeline.SaveAs((folder_ / "web.gif").string()));
    const std::optional<std::string> info =
        testing::ToolOutput("identify -format '%A' " + (folder_ / "web.gif").string());
    ASSERT_TRUE(info);
    // identify's alpha field reports True or Blend for a GIF that carries transparency.
    EXPECT_TRUE(*info == "True" || *info == "Blend") << *info;
}

TEST_F(WebImagePipelineTest, UserPaletteFromAColourTableIsThePaletteInForce) {
    TBitmap bitmap;
    FillBands(bitmap);
    SaveBmp(bitmap, folder_ / "bands.bmp");
    // Black, grey and white only.
    std::string table(768, '\0');
    // Offset 3 is entry 1, so entries 1 and 2 become grey 128 and white.
    table.replace(3, 6, "\x80\x80\x80\xFF\xFF\xFF");
    WriteFileBytes(folder_ / "grey.act", table);

    TWebImagePipeline pipeline(params_);
    ASSERT_TRUE(pipeline.OpenImage((folder_ / "bands.bmp").string()));
    pipeline.ColorMap().LoadFromFile(folder_ / "grey.act");
    ASSERT_EQ(pipeline.ColorMap().EntryCount(), 4);  // three colours and one copy of the padding
    const std::optional<TLogicalPalette> palette = pipeline.ColorMap().CreateHPalette();
    // The logical palette made from the loaded table is what Optimize maps the picture to.
    pipeline.Optimize(&*palette);
    const auto IsTableColor = [](PlatformColor color) {
        return color == RGB(0, 0, 0) || color == RGB(128, 128, 128) || color == RGB(255, 255, 255);
    };
    const std::set<PlatformColor> used = ColorsOf(pipeline.OptimizedBitmap());
    for (PlatformColor color : used) EXPECT_TRUE(IsTableColor(color)) << std::hex << color;
    // The white band survives exactly because white is one of the table's colours.
    EXPECT_TRUE(used.count(RGB(255, 255, 255)));
    // A change of output type leaves the user's palette alone; a new dither strength remaps to it.
    pipeline.SetOutputType(kWebGif);
    EXPECT_EQ(ColorsOf(pipeline.OptimizedBitmap()), used);
    pipeline.SetDither(100);
    // After the remap the map is still flagged as the user's and keeps its four entries.
    EXPECT_TRUE(pipeline.ColorMap().UserPalette);
    EXPECT_EQ(pipeline.ColorMap().EntryCount(), 4);
    for (PlatformColor color : ColorsOf(pipeline.OptimizedBitmap())) EXPECT_TRUE(IsTableColor(color)) << std::hex << color;
}

}  // namespace
}  // namespace vantrel
