/*
 * Tests the TIFF writer by writing pictures into memory streams, saving them in a temporary folder
 * and reading them back through libtiff, the project's TIFF reader, its directory reader or
 * command-line tools. The fixture installs the LZW coders before each test and shares one
 * parameter set, a temporary folder and a progress record whose Aborting field points at
 * aborting_, so the writer's abort shows up there. Most tests set fields of params_, write through
 * WriteFile and compare the result with the source picture using LargestDifference; a few read
 * directory bytes at fixed offsets instead.
 */
#include "imaging/io/tiff/tiff_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "coding/little_endian.h"
#include "coding/lzw_coders.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/tiff/tiff_directory_reader.h"
#include "imaging/io/tiff/tiff_exif_tags.h"
#include "imaging/io/tiff/tiff_reader.h"
#include "imaging/io/tiff/tiff_vars.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"
#include "imaging/ppm_exchange.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/libtiff_oracle.h"
#include "support/temp_folder.h"
#include "raster_difference.h"
#include "tiff_value_offsets.h"

namespace vantrel {
namespace {

class TiffWriter : public ::testing::Test {
protected:
    void SetUp() override { InstallLzwCoders(); }

    // Writes the picture with the parameters into a new file; answers its path.
    std::filesystem::path WriteFile(TIEBitmap& picture, const std::string& name) {
        TMemoryStream stream;
        // A return of 1 is the image count of a fresh file; libtiff must then read the saved file
        // without a single warning.
        EXPECT_EQ(IEWriteTIFFStream(stream, false, &picture, progress_, params_), 1);
        EXPECT_FALSE(aborting_);
        const std::filesystem::path path = folder_.Path() / name;
        stream.SaveToFile(path);
        EXPECT_EQ(testing::LibtiffWarnings(path), std::vector<std::string>{}) << name;
        return path;
    }

    // Reads the first picture of the file into picture and params; false when the read aborted.
    static bool ReadFile(const std::filesystem::path& path, TIEBitmap& picture, TIOParamsVals& params) {
        std::unique_ptr<TIEMask> mask;
        int32_t count = 0;
        bool readAborting = false;
        TFileStream file(path.string(), FileMode::OpenRead);
        // The flag given as Aborting is what the returned value reports; count and mask are
        // discarded.
        IEReadTIFFStream(picture, file, count, params, TTIFFReadRequest{.Aborting = readAborting, .Progress = {}}, mask);
        return !readAborting;
    }

    testing::TempFolder folder_;
    TIOParamsVals params_;
    bool aborting_ = false;
    // The writer reports failure by setting aborting_ through this pointer, which
    // InsertionIntoAnotherFormatWritesNothing checks.
    TIECodecProgress progress_{.Callback = {}, .Sender = nullptr, .PerRow = 0, .Aborting = &aborting_};
};

// Fills a one-bit picture byte by byte with a pattern that changes from row to row: for y = 0 and
// i = 0, (0 + 0) % 7 == 0 gives 0x0F; otherwise the row gets 0xFF - y.
std::unique_ptr<TIEBitmap> Bilevel(int width, int height) {
    auto picture = std::make_unique<TIEBitmap>(width, height, ie1g);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = picture->GetScanLine(y);
        for (int i = 0; i < picture->GetRowLen(); ++i) row[i] = static_cast<uint8_t>((y * 37 + i * 11) % 7 == 0 ? 0x0F : 0xFF - y);
    }
    return picture;
}

TEST_F(TiffWriter, DefaultLayoutOfAHundredSquareColourPicture) {
    auto picture = testing::TestScene(100, 100);
    TMemoryStream stream;
    EXPECT_EQ(IEWriteTIFFStream(stream, false, picture.get(), progress_, params_), 1);
    const uint8_t* bytes = stream.Memory();
    ASSERT_EQ(std::string(bytes, bytes + 2), "II");
    // A 100 x 100 RGB strip is 30000 bytes and starts at 30, so the directory begins at 30 + 30000
    // = 30030.
    EXPECT_EQ(GetLE32(bytes + 4), 30030u);
    EXPECT_EQ(GetLE16(bytes + 30030), 13);
    std::vector<uint16_t> tags;
    for (int i = 0; i < 13; ++i) tags.push_back(GetLE16(bytes + 30032 + 12 * i));
    EXPECT_EQ(tags, (std::vector<uint16_t>{254, 256, 257, 258, 259, 262, 273, 277, 278, 279, 282, 283, 296}));
    // Entry 3 is tag 258; its value field, 8 bytes into the entry, points at the three bit counts.
    EXPECT_EQ(GetLE32(bytes + 30032 + 12 * 3 + 8), 24u);       // the three bit counts
    EXPECT_EQ(GetLE32(bytes + 30032 + 12 * 6 + 8), 30u);       // the strip
    EXPECT_EQ(GetLE32(bytes + 30032 + 12 * 9 + 8), 30000u);    // its bytes
    // The next-directory pointer follows the 13 entries of 12 bytes each.
    EXPECT_EQ(GetLE32(bytes + 30032 + 12 * 13), 0u);           // no next directory
}

// Every compression and sample layout, read back by libtiff.
TEST_F(TiffWriter, LibtiffReadsBackEveryCompression) {
    struct Case {
        const char* name;
        uint8_t compression;
        int32_t bits;
        int32_t samples;
        bool bilevel;
        int32_t fillOrder;
    };
    const Case cases[] = {
        {"rgb_none", ioTIFF_UNCOMPRESSED, 8, 3, false, 1}, {"rgb_lzw", ioTIFF_LZW, 8, 3, false, 1},
        {"rgb_packbits", ioTIFF_PACKBITS, 8, 3, false, 1}, {"mh", ioTIFF_CCITT1D, 1, 1, true, 1},
        {"g3", ioTIFF_G3FAX1D, 1, 1, true, 1},             {"g3_2d", ioTIFF_G3FAX2D, 1, 1, true, 1},
        {"g4_lsb", ioTIFF_G4FAX, 1, 1, true, 2},           {"bilevel_lzw", ioTIFF_LZW, 1, 1, true, 1},
        {"palette4", ioTIFF_UNCOMPRESSED, 4, 1, false, 1}, {"palette8_lzw", ioTIFF_LZW, 8, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        params_.TIFFCompression = c.compression;
        params_.BitsPerSample = c.bits;
        params_.SamplesPerPixel = c.samples;
        params_.TIFFFillOrder = c.fillOrder;
        auto picture = c.bilevel ? Bilevel(70, 45) : testing::TestScene(70, 45);
        // Palette cases draw their own picture, since the test scene may hold more colours than a
        // palette keeps.
        if (c.samples == 1 && !c.bilevel) {
            // A picture of 16 colours, so that the palette holds it exactly.
            for (int y = 0; y < 45; ++y) {
                // x / 18 takes 0 to 3 across 70 columns and y / 12 takes 0 to 3 down 45 rows, so
                // there are 4 x 4 = 16 colours.
                for (int x = 0; x < 70; ++x) picture->SetPixel24(x, y, uint32_t((x / 18) * 0x203040 + (y / 12) * 0x401020));
            }
        }
        const auto path = WriteFile(*picture, std::string(c.name) + ".tif");
        // Every lossless case must match the source exactly.
        EXPECT_EQ(testing::LargestDifference(*picture, nullptr, testing::OracleRaster(path)), 0);
    }
}

// JPEG strips in each colour space: libtiff decodes them as the reader does, and close to the
// source on average.
TEST_F(TiffWriter, JpegStripsInEveryColourSpace) {
    auto picture = testing::TestScene(64, 48);
    params_.TIFFCompression = ioTIFF_JPEG;
    params_.TIFFJPEGQuality = 90;
    for (uint8_t space : {ioJPEG_RGB, ioJPEG_YCbCr, ioJPEG_CMYK}) {
        SCOPED_TRACE(int(space));
        params_.TIFFJPEGColorSpace = space;
        const auto path = WriteFile(*picture, "jpeg.tif");
        TIOParamsVals readParams;
        TIEBitmap back;
        ASSERT_TRUE(ReadFile(path, back, readParams));
        // The project's reader and libtiff decode the same JPEG strips to within 8 per channel.
        EXPECT_LE(testing::LargestDifference(back, nullptr, testing::OracleRaster(path)), 8);
        int64_t total = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                const TBGRPixel a = back.GetPixel24(x, y), b = picture->GetPixel24(x, y);
                total += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            }
        }
        // The mean absolute error per channel over 64 x 48 pixels and three channels must stay at
        // 4 or below.
        EXPECT_LE(total / (64 * 48 * 3), 4);
    }
}

TEST_F(TiffWriter, GreyPictureGoesOutAsBlackIsZeroLevels) {
    TIEBitmap picture(40, 20, ie24RGB);
    for (int y = 0; y < 20; ++y) {
        // Equal red, green and blue, so the picture is grey and one sample per pixel loses
        // nothing.
        for (int x = 0; x < 40; ++x) picture.SetPixel24(x, y, uint32_t((x * 6 + y) % 256) * 0x010101);
    }
    for (int32_t bits : {8, 16}) {
        params_.BitsPerSample = bits;
        params_.SamplesPerPixel = 1;
        const auto path = WriteFile(picture, "grey.tif");
        EXPECT_EQ(testing::LargestDifference(picture, nullptr, testing::OracleRaster(path)), 0) << bits;
    }
}

TEST_F(TiffWriter, AlphaGoesOutAsAFourthSampleWithoutPredictor) {
    auto picture = testing::TestScene(40, 30);
    for (int y = 0; y < 30; ++y) {
        // Alpha rises by 6 per column, from 0 to 234.
        for (int x = 0; x < 40; ++x) picture->SetAlpha(x, y, static_cast<uint8_t>(x * 6));
    }
    picture->GetAlphaChannel()->SyncFull();
    params_.TIFFCompression = ioTIFF_LZW;
    const auto path = WriteFile(*picture, "rgba.tif");
    // An eight-bit mask built from the picture's alpha, against which the fourth sample is
    // compared.
    TIEMask mask;
    mask.AllocateBits(40, 30, 8);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) mask.SetPixel(x, y, picture->GetAlpha(x, y));
    }
    EXPECT_LE(testing::LargestDifference(*picture, &mask, testing::OracleRaster(path)), 1);
}

TEST_F(TiffWriter, NativeFormatsKeepTheirSamples) {
    for (TIEPixelFormat format : {ieCMYK, ieRGB48}) {
        auto scene = testing::TestScene(30, 20);
        // The scene is converted before writing, so the file keeps CMYK or 48-bit samples.
        scene->SetPixelFormat(format);
        const auto path = WriteFile(*scene, "native.tif");
        // It is converted back to 24-bit RGB for the comparison, which allows a rounding step of
        // 1.
        scene->SetPixelFormat(ie24RGB);
        EXPECT_LE(testing::LargestDifference(*scene, nullptr, testing::OracleRaster(path)), 1) << int(format);
    }
}

TEST_F(TiffWriter, LargePictureIsCutIntoStripsOfAboutHalfAMegabyte) {
    TIEBitmap picture(5000, 5000, ie24RGB);
    picture.Fill(0);
    TMemoryStream stream;
    IEWriteTIFFStream(stream, false, &picture, progress_, params_);
    stream.SetPosition(0);
    TTIFFDirectory directory;
    directory.Stream = &stream;
    int32_t count = 0;
    ASSERT_TRUE(IETIFFReadDirectory(0, GetLE32(stream.Memory() + 4), directory, count));
    TTIFFVars vars;
    IETIFFReadVars(directory, vars);
    // A 5000-pixel RGB row is 15000 bytes; 34 rows make 510000 bytes, and 5000 / 34 rows need 148
    // strips, the last one partial.
    EXPECT_EQ(vars.StripOffsets.size(), 148u);
    EXPECT_EQ(vars.RowsPerStrip, 34);
}

TEST_F(TiffWriter, InsertsBeforeTheChosenImage) {
    TMemoryStream stream;
    auto first = testing::TestScene(20, 10);
    auto second = testing::TestScene(30, 10);
    IEWriteTIFFStream(stream, false, first.get(), progress_, params_);
    stream.SetPosition(0);
    // An index past the one image in the file appends, so the count becomes 2.
    params_.TIFFImageIndex = 5;
    EXPECT_EQ(IEWriteTIFFStream(stream, true, second.get(), progress_, params_), 2);
    auto inserted = testing::TestScene(40, 10);
    stream.SetPosition(0);
    params_.TIFFImageIndex = 0;
    // Index 0 inserts before the first image, so the pages run 40, 20, 30 wide.
    EXPECT_EQ(IEWriteTIFFStream(stream, true, inserted.get(), progress_, params_), 3);
    const auto path = folder_.Path() / "three.tif";
    stream.SaveToFile(path);
    const int widths[] = {40, 20, 30};
    for (int page = 0; page < 3; ++page) {
        const testing::TOracleRaster raster = testing::OracleRaster(path, page);
        EXPECT_EQ(raster.Pages, 3);
        EXPECT_EQ(int(raster.Width), widths[page]);
    }
}

TEST_F(TiffWriter, FileAtAStreamPositionAboveZeroReadsBack) {
    auto picture = testing::TestScene(25, 15);
    TMemoryStream stream;
    const std::vector<uint8_t> prefix(100, 0xAB);
    // 100 bytes of filler before the TIFF data; the reader must take its offsets from position
    // 100.
    stream.Write(prefix.data(), 100);
    IEWriteTIFFStream(stream, false, picture.get(), progress_, params_);
    stream.SetPosition(100);
    TIEBitmap back;
    std::unique_ptr<TIEMask> mask;
    int32_t count = 0;
    bool readAborting = false;
    IEReadTIFFStream(back, stream, count, params_,
                     TTIFFReadRequest{.TagsOnly = false, .OffsetsFromPosition = true, .IgnoreAlpha = false,
                                      .Aborting = readAborting, .Progress = {}},
                     mask);
    ASSERT_FALSE(readAborting);
    // The bottom-right pixel checks that the whole picture was read from the right offsets.
    EXPECT_EQ(back.GetPixel24(24, 14), picture->GetPixel24(24, 14));
}

TEST_F(TiffWriter, ExifTagsTravelAndTheDescriptionFallsBack) {
    auto picture = testing::TestScene(12, 8);
    params_.EXIFHasData = true;
    params_.EXIFMake = "Vantrel";
    params_.TIFFImageDescription = "harbour at dusk";
    const auto path = WriteFile(*picture, "exif.tif");
    TIOParamsVals readParams;
    TIEBitmap back;
    ReadFile(path, back, readParams);
    // Setting EXIFMake with EXIFHasData must bring the Exif data back, while the TIFF description
    // still comes through.
    EXPECT_TRUE(readParams.EXIFHasData);
    EXPECT_EQ(readParams.EXIFMake, "Vantrel");
    EXPECT_EQ(readParams.TIFFImageDescription, "harbour at dusk");
    EXPECT_EQ(testing::LargestDifference(*picture, nullptr, testing::OracleRaster(path)), 0);
}

// The TIFF description, which the TIFF options edit, is the file's one description; the Exif
// one read with it stays out.
TEST_F(TiffWriter, TheTiffDescriptionGoesBeforeTheExifOne) {
    auto picture = testing::TestScene(12, 8);
    params_.EXIFMake = "Vantrel";
    params_.EXIFImageDescription = "as loaded";
    params_.TIFFImageDescription = "as edited";
    const auto path = WriteFile(*picture, "edited.tif");
    const std::string bytes = testing::ReadFileBytes(path);
    testing::TMemoryTiff back({bytes.begin(), bytes.end()});
    char* text = nullptr;
    // Only the TIFF description is written as tag 270; the Exif one loaded with it must not
    // replace it.
    ASSERT_EQ(TIFFGetField(back.Handle(), TIFFTAG_IMAGEDESCRIPTION, &text), 1);
    EXPECT_EQ(std::string(text), "as edited");
}

// The values outside the entries of a TIFF file at an odd offset, in its first directory and
// the Exif and GPS directories that one points to.
std::vector<uint16_t> TagsAtOddOffsets(const std::filesystem::path& path) {
    TFileStream file(path.string(), FileMode::OpenRead);
    TTIFFDirectory directory;
    directory.Stream = &file;
    uint8_t header[8] = {};
    file.Read(header, 8);
    int32_t count = 0;
    EXPECT_TRUE(IETIFFReadDirectory(0, GetLE32(header + 4), directory, count));
    return testing::TagsAtOddOffsets(directory);
}

// Texts go out terminated and word-aligned, whatever their length; libtiff and exiftool read
// the saved file without a word.
TEST_F(TiffWriter, DescribedFileLoadedAndSavedReadsWithoutWarning) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("tiffset") && testing::HasTool("exiftool"), "tiffset or exiftool");
    const auto source = folder_.Path() / "described.tif";
    // Lengths 15, 3, 4 and 7: "abc" with its terminator fits in the 4-byte entry, while "abcd"
    // needs 5 bytes and is stored outside the entry, so both odd and even stored lengths are
    // tested.
    for (const std::string description : {"harbour at dusk", "abc", "abcd", "harbour"}) {
        SCOPED_TRACE(description);
        ASSERT_TRUE(testing::WriteOracleTiff(source, {}));
        // tiffset gives the description to a file made by libtiff, so the loaded TIFF description
        // comes from a foreign writer.
        ASSERT_TRUE(testing::RunTool("tiffset -s 270 '" + description + "' '" + source.string() + "'"));
        TIOParamsVals loaded;
        TIEBitmap picture;
        ASSERT_TRUE(ReadFile(source, picture, loaded));
        ASSERT_EQ(loaded.TIFFImageDescription, description);
        EXPECT_FALSE(IEHasExifToWrite(loaded)) << "a TIFF's own description is no Exif data";
        params_.Assign(loaded);
        params_.TIFFDocumentName = description;
        params_.TIFFPageName = description;
        // Adding an Exif tag makes the writer emit an Exif directory too, whose values are also
        // checked for odd offsets.
        params_.EXIFArtist = description;  // an image directory with Exif tags as well
        const auto saved = WriteFile(picture, "saved.tif");
        const std::string bytes = testing::ReadFileBytes(saved);
        testing::TMemoryTiff back({bytes.begin(), bytes.end()});
        for (const uint32_t tag : {TIFFTAG_IMAGEDESCRIPTION, TIFFTAG_DOCUMENTNAME, TIFFTAG_PAGENAME, TIFFTAG_ARTIST}) {
            char* text = nullptr;
            ASSERT_EQ(TIFFGetField(back.Handle(), tag, &text), 1) << tag;
            EXPECT_EQ(std::string(text), description) << tag;
        }
        // No value may start at an odd offset in the image directory or in the Exif and GPS
        // directories it points to.
        EXPECT_EQ(TagsAtOddOffsets(saved), std::vector<uint16_t>{});
        const auto warnings = testing::ToolOutput("exiftool -validate -warning -a '" + saved.string() + "'");
        ASSERT_TRUE(warnings);
        EXPECT_EQ(warnings->find("Odd offset"), std::string::npos) << *warnings;
    }
}

TEST_F(TiffWriter, InsertionIntoAnotherFormatWritesNothing) {
    TMemoryStream stream;
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0, 0, 0, 0};
    stream.Write(png.data(), 8);
    stream.SetPosition(0);
    auto picture = testing::TestScene(5, 5);
    // A stream that begins with a PNG signature cannot take an inserted TIFF image: the call
    // returns 0, raises aborting_ and leaves the 8 bytes untouched.
    EXPECT_EQ(IEWriteTIFFStream(stream, true, picture.get(), progress_, params_), 0);
    EXPECT_TRUE(aborting_);
    EXPECT_EQ(stream.Size(), 8);
}

}  // namespace
}  // namespace vantrel
