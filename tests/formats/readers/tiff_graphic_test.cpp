/*
 * Tests the TIFF reader against libtiff and ImageMagick, and against small little-endian files
 * built here. ExpectAsLibtiff writes a file through WriteOracleTiff, can recode it with tiffcp,
 * and compares the reader's pixels with libtiff's. TiffBuilder writes one 4 x 2 grey strip, and
 * With swaps single directory entries to make hostile, refused or truncated files. LoadsCutShort
 * runs a load inside a TReadWarningsScope and reports whether the load flagged the file as cut
 * short. The last test reuses the builder to embed a TIFF preview in an EPS file.
 */
#include "formats/readers/tiff_graphic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "coding/little_endian.h"
#include "formats/readers/bitmap_pixels.h"
#include "formats/readers/eps_graphic.h"
#include "formats/readers/tool_oracles.h"
#include "platform/errors.h"
#include "platform/read_warnings.h"
#include "platform/stream.h"
#include "support/build_tree.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/libtiff_oracle.h"
#include "support/temp_folder.h"
#include "support/work_cost.h"

namespace vantrel {
namespace {

using testing::FirstDifference;
using testing::LibtiffPixels;
using testing::PixelsOf;
using testing::TTiffWriteOrder;

struct TTiffCase {
    const char* name;
    TTiffWriteOrder order;
    std::string tiffcpOptions;  // empty: libtiff's file itself
    // How far a sample may stray from libtiff's value; it is passed to FirstDifference.
    int tolerance = 0;
};

// Loads the file with the reader and with libtiff; both must see the same pixels.
void ExpectAsLibtiff(const TTiffCase& c) {
    const testing::TempFolder folder;
    const auto written = folder / "written.tif";
    const auto copied = folder / "copied.fax";
    ASSERT_TRUE(testing::WriteOracleTiff(written, c.order)) << c.name;
    // With no tiffcp options, libtiff's own file is read. Otherwise tiffcp's recoded copy is read.
    const auto file = c.tiffcpOptions.empty() ? written : copied;
    if (!c.tiffcpOptions.empty()) {
        ASSERT_TRUE(testing::RunTool("tiffcp " + c.tiffcpOptions + " " + written.string() + " " + copied.string())) << c.name;
    }
    const std::vector<testing::TRgba> expected = LibtiffPixels(file);
    ASSERT_FALSE(expected.empty()) << c.name;
    TTIFFGraphic graphic;
    graphic.LoadFromFile(file);
    ASSERT_EQ(graphic.Width(), int(c.order.width)) << c.name;
    ASSERT_EQ(graphic.Height(), int(c.order.height)) << c.name;
    // Alpha is compared only when the file has an extra sample. Otherwise libtiff's alpha is
    // forced to 255 to match the reader's opaque pixels.
    const bool alpha = c.order.extraSample != 0;
    std::vector<testing::TRgba> oracle = expected;
    if (!alpha) {
        for (testing::TRgba& pixel : oracle) pixel.a = 255;
    }
    // FirstDifference gives -1 when every pixel matches within the tolerance.
    const int at = FirstDifference(PixelsOf(graphic, alpha), oracle, c.tolerance);
    EXPECT_EQ(at, -1) << c.name << " differs at pixel " << at;
}

TEST(TIFFGraphic, DecodesAsLibtiffDoes) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("tiffcp"), "tiffcp");
    const TTiffWriteOrder grey{};
    const TTiffWriteOrder rgb{.samples = 3, .photometric = PHOTOMETRIC_RGB};
    const TTiffWriteOrder rgb16{.samples = 3, .bits = 16, .photometric = PHOTOMETRIC_RGB};
    const TTiffWriteOrder bilevel{.width = 70, .height = 11, .bits = 1, .photometric = PHOTOMETRIC_MINISWHITE};
    // The fourth field, the tolerance, is nonzero only for the 16-bit, CMYK and JPEG cases; the
    // others must match exactly.
    const TTiffCase cases[] = {
        {"grey", grey, ""},
        {"grey, strips of 2 rows", TTiffWriteOrder{.rowsPerStrip = 2}, ""},
        {"grey min-is-white", TTiffWriteOrder{.photometric = PHOTOMETRIC_MINISWHITE}, ""},
        {"grey 4-bit", TTiffWriteOrder{.bits = 4}, ""},
        {"grey 16-bit", TTiffWriteOrder{.bits = 16}, "", 1},
        {"grey LZW with predictor", grey, "-c lzw:2"},
        {"rgb", rgb, ""},
        {"rgb PackBits", rgb, "-c packbits"},
        {"rgb LZW with predictor", rgb, "-c lzw:2"},
        {"rgb deflate with predictor", rgb, "-c zip:2"},
        {"rgb big-endian LZW with predictor", rgb, "-B -c lzw:2"},
        {"rgb 16-bit deflate with predictor", rgb16, "-c zip:2", 1},
        {"rgb 16-bit big-endian LZW with predictor", rgb16, "-B -c lzw:2", 1},
        {"rgba associated", TTiffWriteOrder{.samples = 4, .photometric = PHOTOMETRIC_RGB, .extraSample = 1}, ""},
        {"cmyk", TTiffWriteOrder{.samples = 4, .photometric = PHOTOMETRIC_SEPARATED}, "", 1},
        {"palette 8-bit", TTiffWriteOrder{.photometric = PHOTOMETRIC_PALETTE}, "-c lzw"},
        {"palette 4-bit", TTiffWriteOrder{.bits = 4, .photometric = PHOTOMETRIC_PALETTE}, ""},
        {"bilevel", bilevel, ""},
        {"bilevel G3", bilevel, "-c g3"},
        {"bilevel G3 with fill bits", bilevel, "-c g3:fill"},
        {"bilevel G3 lowest bit first", bilevel, "-f lsb2msb -c g3"},
        {"bilevel modified Huffman", TTiffWriteOrder{.width = 70, .height = 11, .bits = 1,
                                                     .photometric = PHOTOMETRIC_MINISWHITE,
                                                     .compression = COMPRESSION_CCITTRLE}, ""},
        {"grey JPEG", grey, "-c jpeg", 2},
        {"rgb JPEG", rgb, "-c jpeg -r 16", 4},
        // Bits stored lowest first are reversed before every decoder but fax and JPEG.
        {"grey 4-bit lowest bit first", TTiffWriteOrder{.bits = 4}, "-f lsb2msb"},
        {"grey 4-bit LZW lowest bit first", TTiffWriteOrder{.bits = 4}, "-f lsb2msb -c lzw"},
        {"grey 4-bit PackBits lowest bit first", TTiffWriteOrder{.bits = 4}, "-f lsb2msb -c packbits"},
        {"grey JPEG lowest bit first", grey, "-f lsb2msb -c jpeg", 2},
    };
    for (const TTiffCase& c : cases) ExpectAsLibtiff(c);
}

// Corrupt JPEG data mid-strip: the decoder fills in the rest of the strip, and the load says the
// picture was damaged as it says for a file cut short; the intact file says nothing.
TEST(TIFFGraphic, CorruptJpegStripLoadsReportedAsCutShort) {
    const std::string text = testing::ReadFileBytes(testing::FixturesFolder() / "tiff" / "rgb_jpeg.tif");
    const std::vector<uint8_t> intact(text.begin(), text.end());
    const std::vector<uint8_t> corrupt = testing::WithMarkerAmidFirstStrip(intact);
    // An empty result means no corrupt copy could be made, and the test stops there.
    ASSERT_FALSE(corrupt.empty());
    for (const std::vector<uint8_t>* file : {&intact, &corrupt}) {
        TReadWarnings warnings;
        {
            // The scope gathers the load's warnings into this TReadWarnings. It ends with the
            // block, before CutShort is read.
            const TReadWarningsScope scope(warnings);
            TTIFFGraphic graphic;
            TReadOnlyMemoryStream stream(file->data(), static_cast<int64_t>(file->size()));
            graphic.LoadFromStream(stream);
            EXPECT_EQ(graphic.Height(), 45);
        }
        // Only the corrupt copy may be flagged as cut short.
        EXPECT_EQ(warnings.CutShort, file == &corrupt);
    }
}

TEST(TIFFGraphic, CIELabShowsTheColoursImageMagickShows) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const testing::TempFolder folder;
    testing::WritePatternPnm(folder / "colour.ppm", 23, 7, true);
    for (const char* depth : {"8", "16"}) {
        const auto file = folder / "lab.tif";
        ASSERT_TRUE(testing::RunTool("convert " + (folder / "colour.ppm").string() + " -colorspace Lab -depth " + depth +
                                     " " + file.string()));
        const auto expected = testing::Opaque(testing::ImageMagickPixels(file));
        ASSERT_FALSE(expected.empty()) << depth;
        TTIFFGraphic graphic;
        graphic.LoadFromFile(file);
        // Lab colours go through a colour conversion, so a PSNR of at least 35 dB is required
        // rather than equal pixels.
        EXPECT_GE(testing::ColourPsnr(PixelsOf(graphic), expected), 35.0) << depth << "-bit";
    }
}

TEST(TIFFGraphic, LittleAndBigEndianAndTheFirstOfTwoPagesDecodeAlike) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("tiffcp"), "tiffcp");
    const testing::TempFolder folder;
    const TTiffWriteOrder first{.samples = 3, .photometric = PHOTOMETRIC_RGB};
    const TTiffWriteOrder second{.width = 5, .height = 4};
    ASSERT_TRUE(testing::WriteOracleTiff(folder / "first.tif", first));
    ASSERT_TRUE(testing::WriteOracleTiff(folder / "second.tif", second));
    // big.tif is a big-endian LZW copy of first.tif. two.tif holds first.tif as page 0 and
    // second.tif as page 1.
    ASSERT_TRUE(testing::RunTool("cd " + folder.Path().string() +
                                 " && tiffcp -B -c lzw:2 first.tif big.tif && tiffcp first.tif second.tif two.tif"));
    TTIFFGraphic little, big, pages;
    little.LoadFromFile(folder / "first.tif");
    big.LoadFromFile(folder / "big.tif");
    pages.LoadFromFile(folder / "two.tif");
    EXPECT_EQ(PixelsOf(little), PixelsOf(big));
    EXPECT_EQ(PixelsOf(little), PixelsOf(pages));
    EXPECT_TRUE(big.ImageProperties().Flags & ifBigEndian);

    TFileStream stream(folder / "two.tif", FileMode::OpenRead);
    // Page index 1 is the 5 x 4 second page.
    EXPECT_TRUE(pages.ReadImageInfo(stream, 1));
    EXPECT_EQ(pages.ImageProperties().Width, 5u);
    // Rewinds so that the query for a third page starts at the file's header, as the first query
    // did.
    stream.SetPosition(0);
    // The file has only two pages, so index 2 is not found.
    EXPECT_FALSE(pages.ReadImageInfo(stream, 2));
}

TEST(TIFFGraphic, LayoutsWithoutADecoderRaise) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("tiffcp"), "tiffcp");
    const testing::TempFolder folder;
    const TTiffWriteOrder bilevel{.width = 40, .height = 8, .bits = 1, .photometric = PHOTOMETRIC_MINISWHITE};
    const TTiffWriteOrder rgb{.samples = 3, .photometric = PHOTOMETRIC_RGB};
    struct TRefusal {
        const char* name;
        TTiffWriteOrder order;
        std::string options;
        std::string message;
    };
    const std::string unsupported = "Cannot load image. The compression scheme is not supported for TIF/TIFF files.";
    const std::string invalid = "Cannot load image. Invalid or unexpected TIF/TIFF image format.";
    const TRefusal refusals[] = {
        {"G4", bilevel, "-c g4", unsupported},
        {"two-dimensional G3", bilevel, "-c g3:2d", unsupported},
        {"tiled", rgb, "-t -w 16 -l 16", invalid},
        {"separate planes", rgb, "-p separate", invalid},
        {"YCbCr without JPEG", TTiffWriteOrder{.width = 16, .height = 8, .samples = 3, .photometric = PHOTOMETRIC_YCBCR}, "", invalid},
    };
    for (const TRefusal& r : refusals) {
        ASSERT_TRUE(testing::WriteOracleTiff(folder / "written.tif", r.order)) << r.name;
        const auto file = r.options.empty() ? folder / "written.tif" : folder / "copied.tif";
        if (!r.options.empty()) {
            ASSERT_TRUE(testing::RunTool("tiffcp " + r.options + " " + (folder / "written.tif").string() + " " + file.string()));
        }
        TTIFFGraphic graphic;
        // Only EInvalidGraphic is caught. Any other exception leaves the test and fails it, as a
        // load that succeeds does through ADD_FAILURE.
        try {
            graphic.LoadFromFile(file);
            ADD_FAILURE() << r.name << " loaded";
        } catch (const EInvalidGraphic& error) {
            EXPECT_EQ(error.what(), r.message) << r.name;
        }
    }
}

// A little-endian TIFF of one 4 x 2 grey strip, written from entries given here.
class TiffBuilder {
public:
    struct Field {
        uint16_t tag, type;
        uint32_t count, value;
    };

    std::string Build(std::vector<Field> fields, uint32_t nextIfd = 0) const {
        // The classic little-endian header: "II", version 42, and the first directory at offset 8,
        // right after the header.
        std::vector<uint8_t> file = {'I', 'I', 42, 0, 8, 0, 0, 0};
        AppendLE16(file, static_cast<uint16_t>(fields.size()));
        for (const Field& f : fields) {
            AppendLE16(file, f.tag);
            AppendLE16(file, f.type);
            AppendLE32(file, f.count);
            // Each entry is 12 bytes. The value field holds the value itself when it fits in 4
            // bytes, and otherwise an offset to it.
            AppendLE32(file, f.value);
        }
        AppendLE32(file, nextIfd);
        // Pads up to the pixels at offset 200. The directory takes 14 + 12n bytes from offset 8,
        // so it must end before 200; tests that put arrays at 150 also need it to end before 150.
        file.resize(kPixelOffset, 0);
        // The 8 pixel bytes are 0, 30, …, 210. Row 0 is 0 30 60 90 and row 1 is 120 150 180 210,
        // so pixel (3, 0) is 90 and (3, 1) is 210.
        for (int i = 0; i < 8; ++i) file.push_back(static_cast<uint8_t>(i * 30));
        return std::string(file.begin(), file.end());
    }

    static std::vector<Field> GreyStrip() {
        // The entries are width 4, length 2, 8 bits, no compression, black-is-zero, one strip at
        // 200, 2 rows per strip and 8 bytes. Types 3, 4 and 5 are SHORT, LONG and RATIONAL.
        return {{256, 3, 1, 4}, {257, 3, 1, 2}, {258, 3, 1, 8}, {259, 3, 1, 1}, {262, 3, 1, 1},
                {273, 4, 1, kPixelOffset}, {278, 3, 1, 2}, {279, 4, 1, 8}};
    }

    static constexpr uint32_t kPixelOffset = 200;
};

// Replaces the first entry with the same tag, or appends the change if no entry has it. The tags
// appended in these tests are all above 279, so the entries stay in ascending order.
std::vector<TiffBuilder::Field> With(std::vector<TiffBuilder::Field> fields, TiffBuilder::Field change) {
    for (auto& f : fields) {
        if (f.tag == change.tag) {
            f = change;
            return fields;
        }
    }
    fields.push_back(change);
    return fields;
}

void LoadString(TTIFFGraphic& graphic, const std::string& file) {
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    graphic.LoadFromStream(stream);
}

// Loads the file, hands the loaded picture to check, and answers whether the load said the file
// was cut short.
bool LoadsCutShort(const std::string& file, const std::function<void(const TTIFFGraphic&)>& check) {
    TReadWarnings warnings;
    {
        const TReadWarningsScope scope(warnings);
        TTIFFGraphic graphic;
        LoadString(graphic, file);
        // The check runs while the graphic still exists and the scope is still gathering warnings.
        check(graphic);
    }
    return warnings.CutShort;
}

TEST(TIFFGraphic, HostileNumbersRefuseInsteadOfReadingAstray) {
    const TiffBuilder builder;
    const auto grey = TiffBuilder::GreyStrip();
    TTIFFGraphic graphic;
    LoadString(graphic, builder.Build(grey));
    ASSERT_EQ(graphic.Width(), 4);
    EXPECT_EQ(testing::PixelOf(graphic, 3, 1).r, 210);

    const std::vector<TiffBuilder::Field> hostile[] = {
        With(grey, {273, 4, 1, 5000}),                  // strip past the end
        With(grey, {273, 4, 2, 300}),                   // offsets stored past the end
        With(grey, {279, 4, 2, 196}),                   // two byte counts for one strip
        With(With(grey, {259, 3, 1, 5}), {279, 0, 0, 0}),  // LZW without byte counts
        With(grey, {273, 5, 1, 196}),                   // offsets as rationals
        With(grey, {258, 3, 1, 32}),                    // 32-bit samples
        With(With(grey, {262, 3, 1, 3}), {320, 3, 789, 8}),  // colour map above 788 values
        With(grey, {256, 4, 1, 0x40000000}),            // beyond the picture limits
    };
    // Each hostile directory must end in an Error rather than a read outside the file. The same
    // graphic is reused for every case.
    for (size_t i = 0; i < std::size(hostile); ++i) {
        EXPECT_THROW(LoadString(graphic, builder.Build(hostile[i])), Error) << "case " << i;
    }

    // A directory chain that points back at itself ends.
    const std::string looped = builder.Build(grey, 8);
    TReadOnlyMemoryStream stream(looped.data(), static_cast<int64_t>(looped.size()));
    EXPECT_TRUE(graphic.ReadImageInfo(stream, 0));
    stream.SetPosition(0);
    // The chain points back at itself, so there is no page 1; ReadImageInfo must answer false
    // rather than loop.
    EXPECT_FALSE(graphic.ReadImageInfo(stream, 1));
}

TEST(TIFFGraphic, StripCutShortByTheFileEndLoadsReportedAsCutShort) {
    const std::string whole = TiffBuilder().Build(TiffBuilder::GreyStrip());
    // Cutting 4 bytes drops row 1. Row 0 still reads 90, and only the cut file is flagged.
    for (const size_t size : {whole.size(), whole.size() - 4}) {
        SCOPED_TRACE(size);
        const bool cutShort = LoadsCutShort(whole.substr(0, size), [](const TTIFFGraphic& graphic) {
            EXPECT_EQ(testing::PixelOf(graphic, 3, 0).r, 90);
        });
        EXPECT_EQ(cutShort, size < whole.size());
    }
}

// Strips whose directory cannot give the whole picture are refused before the picture is made,
// so that a directory claiming 16384 x 16384 pixels over 8 bytes costs nothing; strips the end
// of the file cuts, even whole ones, load with what is there, and the load says so.
TEST(TIFFGraphic, StripsTooShortForThePictureAreRefusedAndStripsPastTheEndCutItShort) {
    const TiffBuilder builder;
    const auto grey = TiffBuilder::GreyStrip();
    const std::string tooShort = "Cannot load image. The strips of the TIF/TIFF file hold less than its picture.";
    const std::vector<TiffBuilder::Field> refused[] = {
        With(grey, {279, 4, 1, 4}),                  // the strip declared half its rows
        With(grey, {278, 3, 1, 1}),                  // one strip of one row for two rows
        With(With(grey, {256, 4, 1, 16384}), {257, 4, 1, 16384}),  // a huge picture over 8 bytes
    };
    for (size_t i = 0; i < std::size(refused); ++i) {
        const std::string file = builder.Build(refused[i]);
        TTIFFGraphic graphic;
        const testing::TWorkCost cost = testing::MeasureWork([&] {
            try {
                LoadString(graphic, file);
                ADD_FAILURE() << "case " << i << " loaded";
            } catch (const EInvalidGraphic& error) {
                EXPECT_EQ(error.what(), tooShort) << "case " << i;
            }
        });
        // A 16384 x 16384 picture at 8 bits would take 256 MiB. Memory may grow by less than 16
        // MiB, so the refusal must come before the picture is allocated.
        EXPECT_LT(cost.PeakGrowthBytes, int64_t{16} << 20) << "case " << i;
    }

    // Two strips of one row each: offsets {200, 204} at 150, byte counts {4, 4} at 158.
    std::string twoStrips = builder.Build(With(With(With(grey, {278, 3, 1, 1}), {273, 4, 2, 150}), {279, 4, 2, 158}));
    const uint8_t arrays[16] = {200, 0, 0, 0, 204, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0};
    twoStrips.replace(150, 16, reinterpret_cast<const char*>(arrays), 16);
    // Cut at the second strip's start, that strip lies wholly past the end.
    for (const size_t size : {twoStrips.size(), size_t{204}}) {
        SCOPED_TRACE(size);
        const bool cut = size < twoStrips.size();
        const bool cutShort = LoadsCutShort(twoStrips.substr(0, size), [cut](const TTIFFGraphic& graphic) {
            EXPECT_EQ(testing::PixelOf(graphic, 3, 0).r, 90);
            EXPECT_EQ(testing::PixelOf(graphic, 3, 1).r, cut ? 0 : 210);
        });
        EXPECT_EQ(cutShort, cut);
    }
}

// The file with the byte count of its one strip halved; a little-endian file whose count is held
// in its directory entry, as libtiff writes one strip.
std::string WithStripByteCountHalved(std::string file) {
    auto* bytes = reinterpret_cast<uint8_t*>(file.data());
    // The first directory's offset is the LONG at byte 4. Entries follow its 2-byte count.
    const uint32_t directory = GetLE32(bytes + 4);
    for (uint16_t i = 0; i < GetLE16(bytes + directory); ++i) {
        uint8_t* entry = bytes + directory + 2 + 12 * i;
        if (GetLE16(entry) != 279) continue;
        // A SHORT count sits in the first 2 bytes of the value field, and a LONG takes all 4.
        if (GetLE16(entry + 2) == 3) PutLE16(entry + 8, static_cast<uint16_t>(GetLE16(entry + 8) / 2));
        else PutLE32(entry + 8, GetLE32(entry + 8) / 2);
    }
    return file;
}

// Coded strips declared shorter than their data: the decoder runs out before the strip's rows,
// and the load fills them and says the file was cut short; the whole file says nothing.
TEST(TIFFGraphic, CodedStripsDeclaredShortLoadReportedAsCutShort) {
    const testing::TempFolder folder;
    for (const uint16_t compression : {COMPRESSION_LZW, COMPRESSION_PACKBITS, COMPRESSION_ADOBE_DEFLATE}) {
        SCOPED_TRACE(compression);
        const auto written = folder / "coded.tif";
        ASSERT_TRUE(testing::WriteOracleTiff(written, TTiffWriteOrder{.compression = compression}));
        const std::string whole = testing::ReadFileBytes(written);
        for (const bool halved : {false, true}) {
            const bool cutShort = LoadsCutShort(halved ? WithStripByteCountHalved(whole) : whole,
                                                [](const TTIFFGraphic& graphic) { EXPECT_EQ(graphic.Height(), 9); });
            EXPECT_EQ(cutShort, halved) << (halved ? "halved" : "whole");
        }
    }
}

TEST(TIFFGraphic, ReadsResolutionAndRecognisesContent) {
    const TiffBuilder builder;
    std::string file = builder.Build(With(With(TiffBuilder::GreyStrip(), {282, 5, 1, 150}), {296, 3, 1, 3}));
    // XResolution 100/1 centimetres at offset 150.
    const uint8_t rational[8] = {100, 0, 0, 0, 1, 0, 0, 0};
    // Writes the rational 100/1 at offset 150. With ResolutionUnit 3, centimetres, 100 per cm
    // times 2.54 gives 254 per inch.
    file.replace(150, 8, reinterpret_cast<const char*>(rational), 8);
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    EXPECT_TRUE(TTIFFGraphic::AcceptsStream(stream));
    // AcceptsStream must leave the stream where it started, so ReadImageInfo can read from offset
    // 0.
    EXPECT_EQ(stream.Position(), 0);
    TTIFFGraphic graphic;
    ASSERT_TRUE(graphic.ReadImageInfo(stream, 0));
    EXPECT_FLOAT_EQ(graphic.ImageProperties().XResolution, 254.0f);

    // The version field here is not 42, so neither the test nor the load accepts this header.
    const std::string notTiff = "II\x2B\x00\x08\x00\x00\x00\x00\x00";
    TReadOnlyMemoryStream other(notTiff.data(), static_cast<int64_t>(notTiff.size()));
    EXPECT_FALSE(TTIFFGraphic::AcceptsStream(other));
    EXPECT_THROW(graphic.LoadFromStream(other), EInvalidGraphic);
}

TEST(EPSGraphic, LoadsTheTiffPreviewAtItsOffset) {
    const std::string tiff = TiffBuilder().Build(TiffBuilder::GreyStrip());
    std::vector<uint8_t> eps(30, 0);
    PutLE32(eps.data(), 0xC6D3D0C5u);
    // Offsets 20 and 24 give the preview's start (1000) and length. The preview is placed after
    // 1000 bytes of '%' padding.
    PutLE32(eps.data() + 20, 1000);
    PutLE32(eps.data() + 24, static_cast<uint32_t>(tiff.size()));
    eps.resize(1000, '%');
    eps.insert(eps.end(), tiff.begin(), tiff.end());
    TReadOnlyMemoryStream stream(eps.data(), static_cast<int64_t>(eps.size()));
    EXPECT_TRUE(TEPSGraphic::AcceptsStream(stream));
    // The stream starts with the EPS header rather than a TIFF one, so the TIFF reader turns it
    // down.
    EXPECT_FALSE(TTIFFGraphic::AcceptsStream(stream));
    TEPSGraphic graphic;
    graphic.LoadFromStream(stream);
    ASSERT_EQ(graphic.Width(), 4);
    EXPECT_EQ(testing::PixelOf(graphic, 3, 1).r, 210);

    // With the preview offset moved beyond the end of the data, the load must refuse.
    PutLE32(eps.data() + 20, 100000);
    TReadOnlyMemoryStream outside(eps.data(), static_cast<int64_t>(eps.size()));
    EXPECT_THROW(graphic.LoadFromStream(outside), EInvalidGraphic);
}

}  // namespace
}  // namespace vantrel
