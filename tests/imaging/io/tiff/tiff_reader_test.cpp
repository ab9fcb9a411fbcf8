/*
 * Reads TIFFs through IEReadTIFFStream and compares the outcome with libtiff, with expected
 * parameter values, or with abort and refusal messages. ReadFile and ReadBytes both lead to
 * ReadStream, which fills one TReadResult. In it, Aborting tells whether the read gave up and
 * ImageCount gives the number of pages. The fixtures come from a folder. Other files are built
 * with libtiff, with the writer under test, or byte by byte through SmallTiff, whose directory is
 * followed directly by the one strip. SetUp installs the LZW coders before every test.
 */
#include "support/build_tree.h"
#include "imaging/io/tiff/tiff_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coding/little_endian.h"
#include "coding/lzw_coders.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/tiff/tiff_writer.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"
#include "imaging/ppm_exchange.h"
#include "platform/read_warnings.h"
#include "platform/stream.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"
#include "tiff_test_bytes.h"
#include "raster_difference.h"

namespace vantrel {
namespace {

const std::filesystem::path kFixtures = vantrel::testing::FixturesFolder() / "tiff";

// Tests read Aborting after the call to learn whether the read gave up, with an empty bitmap on
// refusal.
struct TReadResult {
    TIEBitmap Bitmap;
    std::unique_ptr<TIEMask> Mask;
    TIOParamsVals Params;
    int32_t ImageCount = 0;
    bool Aborting = false;
};

void ReadStream(TStream& stream, TReadResult& result, int32_t index = 0) {
    // The page index travels in the parameters and is zero-based; the refusal message counts from
    // one, so index 7 is reported as image 8.
    result.Params.TIFFImageIndex = index;
    IEReadTIFFStream(result.Bitmap, stream, result.ImageCount, result.Params,
                     TTIFFReadRequest{.Aborting = result.Aborting, .Progress = {}}, result.Mask);
}

std::unique_ptr<TReadResult> ReadFile(const std::filesystem::path& path, int32_t index = 0, bool native = false) {
    auto result = std::make_unique<TReadResult>();
    result->Params.NativePixelFormat = native;
    TFileStream stream(path.string(), FileMode::OpenRead);
    ReadStream(stream, *result, index);
    return result;
}

std::unique_ptr<TReadResult> ReadBytes(const std::vector<uint8_t>& bytes) {
    auto result = std::make_unique<TReadResult>();
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    ReadStream(stream, *result);
    return result;
}

int LargestDifference(TReadResult& ours, const testing::TOracleRaster& raster) {
    return testing::LargestDifference(ours.Bitmap, ours.Mask.get(), raster);
}

class TiffReader : public ::testing::Test {
protected:
    // Runs before each test, so LZW strips in fixtures and in written files have coders.
    void SetUp() override { InstallLzwCoders(); }
};

TEST_F(TiffReader, DecodesEveryFixtureAsLibtiffDoes) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kFixtures)) {
        // libtiff turns CIELab into RGB with its own white point; that file is checked against
        // ImageMagick by the loader's tests. Its raster leaves grey under alpha unpremultiplied;
        // that file is checked against its samples below.
        const std::string stem = entry.path().stem().string();
        // Only .tif files are compared, and the two files named above are checked elsewhere.
        if (entry.path().extension() != ".tif" || stem == "cielab" || stem == "jpeg_grey_alpha") continue;
        const bool jpeg = entry.path().stem().string().find("jpeg") != std::string::npos;
        SCOPED_TRACE(entry.path().filename().string());
        const testing::TOracleRaster raster = testing::OracleRaster(entry.path());
        ASSERT_FALSE(raster.Pixels.empty());
        auto ours = ReadFile(entry.path());
        ASSERT_FALSE(ours->Aborting);
        // 16-bit samples and colour maps may round their low byte either way; JPEG decoders may
        // differ by a few per cent.
        EXPECT_LE(LargestDifference(*ours, raster), jpeg ? 8 : 1);
        ++checked;
    }
    // At least 30 files must have been compared, so an empty or missing fixture folder fails
    // instead of passing with nothing checked.
    EXPECT_GE(checked, 30);
}

// A 3 x 2 RGBA file (unassociated alpha) with the orientation tag; every pixel's alpha differs.
std::filesystem::path WriteOrientedRgba(const std::filesystem::path& path, uint16_t orientation) {
    TIFF* out = TIFFOpen(path.c_str(), "w");
    const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, 3);
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(out, TIFFTAG_EXTRASAMPLES, 1, &extra);
    TIFFSetField(out, TIFFTAG_ORIENTATION, orientation);
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, 2);
    // Pixel p gets red 40p and alpha 10 + 40p, so alpha is red plus 10 wherever rotation moves the
    // pixel; pixel 5, for example, has red 200 and alpha 210.
    uint8_t rows[6][4] = {};
    for (int pixel = 0; pixel < 6; ++pixel) {
        rows[pixel][0] = static_cast<uint8_t>(40 * pixel);
        rows[pixel][3] = static_cast<uint8_t>(10 + 40 * pixel);
    }
    // One strip of both rows: 6 pixels × 4 bytes = 24 bytes.
    TIFFWriteEncodedStrip(out, 0, rows, sizeof rows);
    TIFFClose(out);
    return path;
}

// Turned upright, the alpha of every pixel stays with its colour.
TEST_F(TiffReader, AdjustedOrientationTurnsTheAlphaWithThePicture) {
    const testing::TempFolder folder;
    // TOPRIGHT only mirrors, keeping 3 × 2; RIGHTTOP swaps the axes, so the upright picture is 2
    // wide.
    for (const uint16_t orientation : {uint16_t{ORIENTATION_TOPRIGHT}, uint16_t{ORIENTATION_RIGHTTOP}}) {
        SCOPED_TRACE(orientation);
        auto result = std::make_unique<TReadResult>();
        result->Params.TIFFAdjustOrientation = true;
        TFileStream stream(WriteOrientedRgba(folder / "oriented.tif", orientation).string(), FileMode::OpenRead);
        ReadStream(stream, *result);
        ASSERT_TRUE(result->Mask);
        const int width = result->Bitmap.GetWidth(), height = result->Bitmap.GetHeight();
        EXPECT_EQ(width, orientation == ORIENTATION_RIGHTTOP ? 2 : 3);
        ASSERT_EQ(result->Mask->Width(), width);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int red = result->Bitmap.GetPixelRGB(x, y).r;
                EXPECT_EQ(result->Mask->GetPixel(x, y), 10 + red) << x << "," << y;
            }
    }
}

TEST_F(TiffReader, NativeFormatsKeepTheFileSamples) {
    struct Case {
        const char* file;
        TIEPixelFormat format;
    };
    // In native mode a 4-bit palette is expected to come back as 24-bit RGB, while the 8-bit
    // palette stays a palette.
    for (const Case& c : {Case{"grey.tif", ie8g}, Case{"grey16.tif", ie16g}, Case{"palette8.tif", ie8p},
                          Case{"cmyk.tif", ieCMYK}, Case{"rgb16.tif", ieRGB48}, Case{"bilevel.tif", ie1g},
                          Case{"palette4.tif", ie24RGB}}) {
        SCOPED_TRACE(c.file);
        const testing::TOracleRaster raster = testing::OracleRaster(kFixtures / c.file);
        auto ours = ReadFile(kFixtures / c.file, 0, true);
        ASSERT_FALSE(ours->Aborting);
        EXPECT_EQ(ours->Bitmap.GetPixelFormat(), c.format);
        EXPECT_LE(LargestDifference(*ours, raster), 1);
    }
}

TEST_F(TiffReader, PicksEachPageOfAMultiPageFile) {
    for (int page = 0; page < 3; ++page) {
        const testing::TOracleRaster raster = testing::OracleRaster(kFixtures / "three_pages.tif", page);
        auto ours = ReadFile(kFixtures / "three_pages.tif", page);
        EXPECT_FALSE(ours->Aborting);
        EXPECT_EQ(ours->ImageCount, 3);
        EXPECT_EQ(ours->Params.ImageCount, 3);
        EXPECT_EQ(LargestDifference(*ours, raster), 0) << "page " << page;
    }
    TReadWarnings warnings;
    std::unique_ptr<TReadResult> missing;
    {
        TReadWarningsScope scope(warnings);
        // Index 7 of a three-page file: the count is still reported, and the read refuses with an
        // empty bitmap.
        missing = ReadFile(kFixtures / "three_pages.tif", 7);
    }
    EXPECT_EQ(missing->ImageCount, 3);
    EXPECT_TRUE(missing->Aborting);
    EXPECT_TRUE(missing->Bitmap.IsEmpty());
    EXPECT_EQ(warnings.Refusal, "the TIFF holds 3 images, not image 8");
}

// The writer puts the directory after the strips: a file cut anywhere before its end has none.
TEST_F(TiffReader, LzwFileCutBeforeItsDirectoryAborts) {
    auto picture = testing::TestScene(40, 30);
    TIOParamsVals params;
    params.TIFFCompression = ioTIFF_LZW;
    TMemoryStream stream;
    bool writeAborting = false;
    TIECodecProgress progress{.Callback = {}, .Sender = nullptr, .PerRow = 0, .Aborting = &writeAborting};
    IEWriteTIFFStream(stream, false, picture.get(), progress, params);
    const std::vector<uint8_t> whole = stream.Data();
    // The header's first-directory offset, read little-endian from bytes 4 to 7.
    const size_t directory = GetLE32(whole.data() + 4);
    ASSERT_FALSE(ReadBytes(whole)->Aborting);
    // Cuts at the header's end, among the strips, at the directory's start and 20 bytes into it;
    // each cut must give the same refusal.
    for (const size_t length : {size_t{8}, size_t{100}, directory, directory + 20}) {
        SCOPED_TRACE(length);
        TReadWarnings warnings;
        std::unique_ptr<TReadResult> ours;
        {
            TReadWarningsScope scope(warnings);
            ours = ReadBytes({whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length)});
        }
        EXPECT_TRUE(ours->Aborting);
        EXPECT_TRUE(ours->Bitmap.IsEmpty());
        EXPECT_EQ(warnings.Refusal, "the TIFF has no image directory within the file");
    }
}

TEST_F(TiffReader, FillsTheParametersFromTheTags) {
    auto fax = ReadFile(kFixtures / "g3_2d.tif");
    EXPECT_EQ(fax->Params.TIFFCompression, ioTIFF_G3FAX2D);
    EXPECT_EQ(fax->Params.TIFFPhotometric, ioTIFF_BLACKISZERO);
    EXPECT_EQ(fax->Params.BitsPerSample, 1);
    auto zip = ReadFile(kFixtures / "rgb_zip.tif");
    // ZIP compression has no value of its own in the parameters, so it reads as ioTIFF_UNKNOWN.
    EXPECT_EQ(zip->Params.TIFFCompression, ioTIFF_UNKNOWN);
    EXPECT_EQ(zip->Params.Width, 70);
    EXPECT_EQ(zip->Params.Height, 45);
    EXPECT_EQ(zip->Params.SamplesPerPixel, 3);
    auto palette = ReadFile(kFixtures / "palette4.tif");
    EXPECT_EQ(palette->Params.ColorMapCount, 16);
}

// A little-endian file of one strip, built byte by byte.
std::vector<uint8_t> SmallTiff(std::vector<testing::TiffBytes::Entry> entries, const std::vector<uint8_t>& strip) {
    testing::TiffBytes bytes(true);
    // Header 8, entry count 2, 12 bytes for each given entry plus the strip-offset entry, then the
    // 4-byte next-directory offset, so the strip starts right after the directory. Four entries
    // give 8 + 2 + 60 + 4 = 74.
    const uint32_t stripOffset = 8 + 2 + static_cast<uint32_t>(entries.size() + 1) * 12 + 4;
    // 273 is StripOffsets; it is appended after the size is computed, which is why the + 1 above
    // counts it.
    entries.push_back({273, 4, 1, stripOffset});
    bytes.AddDirectory(entries);
    bytes.PutBytes(strip);
    return bytes.Bytes();
}

TEST_F(TiffReader, ResolutionInCentimetresBecomesDotsPerInch) {
    // The strip starts with the rational 100/1, which the one grey pixel reads as 100.
    const uint32_t dataOffset = 8 + 2 + 5 * 12 + 4;
    // A 1 × 1 picture. XResolution points at 100/1 at the strip's start, and ResolutionUnit 3
    // means centimetres, so 100 × 2.54 = 254 dpi. With no YResolution tag, DpiY is expected as
    // 300.
    auto ours = ReadBytes(SmallTiff({{256, 3, 1, 1}, {257, 3, 1, 1}, {282, 5, 1, dataOffset}, {296, 3, 1, 3}},
                                    {100, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(ours->Params.DpiX, 254);
    EXPECT_EQ(ours->Params.DpiY, 300);
}

TEST_F(TiffReader, RefusesWhatItCannotDecodeBeforeTouchingThePicture) {
    struct Case {
        const char* name;
        std::vector<testing::TiffBytes::Entry> entries;
    };
    // Each strip is 64 bytes of 0x55, so only the tags decide. 34712 is an unknown compression, 0
    // is no width, and 12 bits of grey are declared. StripByteCounts 4 is half the 8 bytes that 4
    // × 2 8-bit pixels need. RowsPerStrip 1 needs two strips, where only one offset is given.
    const std::vector<Case> cases = {
        {"unknown compression", {{256, 3, 1, 4}, {257, 3, 1, 2}, {259, 3, 1, 34712}}},
        {"no size", {{256, 3, 1, 0}, {257, 3, 1, 2}}},
        {"twelve-bit grey", {{256, 3, 1, 4}, {257, 3, 1, 2}, {258, 3, 1, 12}, {262, 3, 1, 1}}},
        {"uncompressed strip declared half its rows",
         {{256, 3, 1, 4}, {257, 3, 1, 2}, {258, 3, 1, 8}, {262, 3, 1, 1}, {279, 4, 1, 4}}},
        {"one strip of one row for two rows",
         {{256, 3, 1, 4}, {257, 3, 1, 2}, {258, 3, 1, 8}, {262, 3, 1, 1}, {278, 3, 1, 1}, {279, 4, 1, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ours = ReadBytes(SmallTiff(c.entries, std::vector<uint8_t>(64, 0x55)));
        EXPECT_TRUE(ours->Aborting);
        EXPECT_TRUE(ours->Bitmap.IsEmpty());
    }
}

TEST_F(TiffReader, PaletteWithoutColourMapReadsAsAGreyRamp) {
    // 4 × 1 at 2 bits, Photometric 3 for palette, and no ColorMap. Byte 0x1B is 00 01 10 11, so
    // the indices are 0 to 3, and the grey ramp 255 × i / 3 gives 0, 85, 170 and 255.
    auto ours = ReadBytes(SmallTiff({{256, 3, 1, 4}, {257, 3, 1, 1}, {258, 3, 1, 2}, {262, 3, 1, 3}}, {0x1B}));
    ASSERT_FALSE(ours->Aborting);
    EXPECT_EQ(ours->Bitmap.GetPixelRGB(0, 0).g, 0);
    EXPECT_EQ(ours->Bitmap.GetPixelRGB(1, 0).g, 85);
    EXPECT_EQ(ours->Bitmap.GetPixelRGB(2, 0).g, 170);
    EXPECT_EQ(ours->Bitmap.GetPixelRGB(3, 0).g, 255);
}

TEST_F(TiffReader, ShortStripZeroFillsAndAborts) {
    // 4 x 3 grey, one strip of 12 bytes of which 6 are there.
    auto ours = ReadBytes(SmallTiff({{256, 3, 1, 4}, {257, 3, 1, 3}, {258, 3, 1, 8}, {262, 3, 1, 1}, {279, 4, 1, 12}},
                                    {10, 20, 30, 40, 50, 60}));
    // The missing half aborts the read, yet a full-height bitmap is returned: row 0 keeps 10 to
    // 40, and row 1 reads 0 at x 0.
    EXPECT_TRUE(ours->Aborting);
    ASSERT_EQ(ours->Bitmap.GetHeight(), 3);
    EXPECT_EQ(ours->Bitmap.GetPixelRGB(3, 0).r, 40);
    EXPECT_EQ(ours->Bitmap.GetPixelRGB(0, 1).r, 0);
}

TEST_F(TiffReader, HugeDeclaredSizeFailsNamingIt) {
    // Width and length are LONGs of 100000; the read throws an Error naming the size instead of
    // setting Aborting.
    const auto bytes = SmallTiff({{256, 4, 1, 100000}, {257, 4, 1, 100000}, {258, 3, 1, 8}, {262, 3, 1, 1}}, {1, 2, 3});
    try {
        ReadBytes(bytes);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("100000 x 100000"), std::string::npos) << error.what();
    }
}

TEST_F(TiffReader, OldStyleJpegDecodesTheInterchangeStream) {
    // An external command makes a 16 × 8 JPEG of one colour, so the command-line tool must be
    // installed.
    const auto jpegText = testing::ToolOutput("convert -size 16x8 xc:'#C81E64' jpg:-");
    ASSERT_TRUE(jpegText);
    const std::vector<uint8_t> jpeg(jpegText->begin(), jpegText->end());
    // Six tags plus the strip offset give 8 + 2 + 84 + 4 = 98, where the JPEG data begins.
    // Compression 6 with Photometric 6 is old-style JPEG in YCbCr, and 513 and 514 give the
    // interchange stream's offset and length.
    const uint32_t jpegOffset = 8 + 2 + 7 * 12 + 4;
    auto ours = ReadBytes(SmallTiff({{256, 3, 1, 16}, {257, 3, 1, 8}, {259, 3, 1, 6}, {262, 3, 1, 6},
                                     {513, 4, 1, jpegOffset}, {514, 4, 1, static_cast<uint32_t>(jpeg.size())}},
                                    jpeg));
    ASSERT_FALSE(ours->Aborting);
    ASSERT_EQ(ours->Bitmap.GetWidth(), 16);
    const TBGRPixel pixel = ours->Bitmap.GetPixel24(5, 5);
    EXPECT_NEAR(pixel.r, 0xC8, 3);
    EXPECT_NEAR(pixel.g, 0x1E, 3);
    EXPECT_NEAR(pixel.b, 0x64, 3);
}

// Corrupt JPEG data mid-strip: the decoder fills in the rest of the strip, and the read says the
// picture was damaged as it says for a file cut short; the intact file says nothing.
TEST_F(TiffReader, CorruptJpegStripLoadsReportedAsCutShort) {
    const std::string text = testing::ReadFileBytes(kFixtures / "rgb_jpeg.tif");
    const std::vector<uint8_t> intact(text.begin(), text.end());
    // A marker is put amid the first strip; an empty result means none could be placed.
    const std::vector<uint8_t> corrupt = testing::WithMarkerAmidFirstStrip(intact);
    ASSERT_FALSE(corrupt.empty());
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged);
        TReadWarnings warnings;
        {
            const TReadWarningsScope scope(warnings);
            auto ours = ReadBytes(damaged ? corrupt : intact);
            EXPECT_FALSE(ours->Aborting);
            EXPECT_EQ(ours->Bitmap.GetHeight(), 45);
        }
        // Both reads load all 45 rows without aborting; only the damaged one sets CutShort.
        EXPECT_EQ(warnings.CutShort, damaged);
    }
}

// ImageMagick's JPEG data of grey with alpha (two components): grey into the picture, the
// second sample into the mask, each as libtiff decodes the samples.
TEST_F(TiffReader, JpegGreyWithAlphaDecodesBothSamplesAsLibtiff) {
    const std::filesystem::path path = kFixtures / "jpeg_grey_alpha.tif";
    const std::string text = testing::ReadFileBytes(path);
    testing::TMemoryTiff oracle(std::vector<uint8_t>(text.begin(), text.end()));
    // libtiff's decode of page 0 from memory serves as the reference: two samples per pixel,
    // JPEG-compressed.
    const std::optional<testing::TOracleTiffPage> page = oracle.Page(0);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->samplesPerPixel, 2);
    ASSERT_EQ(page->compression, COMPRESSION_JPEG);
    auto ours = ReadFile(path);
    ASSERT_FALSE(ours->Aborting);
    ASSERT_TRUE(ours->Mask);
    ASSERT_EQ(ours->Bitmap.GetHeight(), int(page->height));
    int largest = 0;
    for (int y = 0; y < ours->Bitmap.GetHeight(); ++y) {
        for (int x = 0; x < ours->Bitmap.GetWidth(); ++x) {
            // Reference rows hold two bytes per pixel, grey then alpha.
            const uint8_t* samples = page->rows[size_t(y)].data() + 2 * x;
            const TBGRPixel pixel = ours->Bitmap.GetPixelRGB(x, y);
            // Red and blue must both match the grey sample, and the mask must match the second
            // sample.
            largest = std::max({largest, std::abs(pixel.r - samples[0]), std::abs(pixel.b - samples[0]),
                                std::abs(ours->Mask->GetPixel(x, y) - samples[1])});
        }
    }
    EXPECT_LE(largest, 1);
}

// The file (little-endian) with every BitsPerSample value of its first directory set to bits.
std::vector<uint8_t> WithBitsPerSample(std::vector<uint8_t> file, uint16_t bits) {
    // The file must be little-endian, and its BitsPerSample entry must be SHORT.
    const auto read16 = [&](size_t at) { return uint16_t(file[at] | file[at + 1] << 8); };
    const auto read32 = [&](size_t at) { return uint32_t(read16(at) | read16(at + 2) << 16); };
    const size_t directory = read32(4);
    for (size_t entry = directory + 2; entry < directory + 2 + 12 * size_t{read16(directory)}; entry += 12) {
        if (read16(entry) != 258) continue;
        const uint32_t count = read32(entry + 4);
        // Up to two SHORTs fit in the entry's 4-byte value field; more are stored at the offset
        // that field holds.
        const size_t values = count <= 2 ? entry + 8 : read32(entry + 8);
        for (size_t i = 0; i < count; ++i) {
            file[values + 2 * i] = static_cast<uint8_t>(bits);
            file[values + 2 * i + 1] = static_cast<uint8_t>(bits >> 8);
        }
    }
    return file;
}

// JPEG data delivers 8-bit components: samples declared wider are refused, not read past the
// decoded rows.
TEST_F(TiffReader, JpegSamplesDeclaredWiderThanTheirDataAbort) {
    for (const char* name : {"jpeg_rgba.tif", "jpeg_grey_alpha.tif"}) {
        SCOPED_TRACE(name);
        const std::string text = testing::ReadFileBytes(kFixtures / name);
        // Declares 16 bits per sample while the JPEG data decodes to 8-bit components.
        auto ours = ReadBytes(WithBitsPerSample(std::vector<uint8_t>(text.begin(), text.end()), 16));
        EXPECT_TRUE(ours->Aborting);
    }
}

TEST_F(TiffReader, SignatureOtherThanByteOrderAborts) {
    // The first two bytes must be II or MM; XX aborts the read.
    auto ours = ReadBytes({'X', 'X', 42, 0, 8, 0, 0, 0});
    EXPECT_TRUE(ours->Aborting);
}

}  // namespace
}  // namespace vantrel
