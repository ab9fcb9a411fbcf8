/*
 * Tests TIFF loading and saving through the TZozozUdIO component, end to end. Decoded pixels are
 * checked against libtiff's own decoding, and a picture is saved with LZW and loaded back. IPTC,
 * XMP and Exif metadata are checked with exiftool after a load in one format and a save in the
 * other. The metadata tests build their source files with ImageMagick and exiftool in a temporary
 * folder, and they are skipped when those tools are not installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/build_tree.h"
#include "coding/lzw_coders.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"
#include "raster_difference.h"

namespace vantrel {
namespace {

// Shared by the fixture-based tests; each test names one file inside this folder.
const std::filesystem::path kFixtures = vantrel::testing::FixturesFolder() / "tiff";

TEST(TiffThroughComponent, AlphaSamplesBecomeTheAlphaChannel) {
    // The LZW coders are registered before the component reads anything.
    InstallLzwCoders();
    TZozozUdIO io;
    io.LoadTIFFFromFile((kFixtures / "rgba.tif").string());
    ASSERT_FALSE(io.Aborting);
    TIEBitmap& picture = *io.IEBitmap();
    ASSERT_TRUE(picture.HasAlphaChannel());
    const testing::TOracleRaster raster = testing::OracleRaster(kFixtures / "rgba.tif");
    int worst = 0;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            // Only alpha is compared, because libtiff's raster holds premultiplied colour while
            // the picture holds alpha in a channel of its own. Comparing colour here would need
            // the premultiplication that LargestDifference does.
            const int expected = int(TIFFGetA(raster.Pixels[size_t(y) * raster.Width + size_t(x)]));
            worst = std::max(worst, std::abs(picture.GetAlpha(x, y) - expected));
        }
    }
    EXPECT_EQ(worst, 0);
}

TEST(TiffThroughComponent, LoadAnswersThePageCountAndPicksThePage) {
    InstallLzwCoders();
    TZozozUdIO io;
    // The index counts from zero, so 2 selects the third page. The oracle below decodes the same
    // page by its own index.
    io.Params().TIFFImageIndex = 2;
    // The load returns the number of pages in the file, not the number of the page it read.
    EXPECT_EQ(io.LoadTIFFFromFile((kFixtures / "three_pages.tif").string()), 3);
    const testing::TOracleRaster raster = testing::OracleRaster(kFixtures / "three_pages.tif", 2);
    // Passing no mask makes the comparison treat the page as opaque.
    EXPECT_EQ(testing::LargestDifference(*io.IEBitmap(), nullptr, raster), 0);
}

TEST(TiffThroughComponent, SavedTiffLoadsBack) {
    InstallLzwCoders();
    testing::TempFolder folder;
    const std::string path = (folder.Path() / "saved.tif").string();
    TZozozUdIO writer;
    writer.IEBitmap()->Allocate(33, 21, ie24RGB);
    for (int y = 0; y < 21; ++y) {
        // Red is x*7, green y*11 and blue a constant 90, so no two pixels of a row or column
        // match. At the corner (32, 20) the pixel is red 224, green 220, blue 90, and all three
        // stay below 256.
        for (int x = 0; x < 33; ++x) writer.IEBitmap()->SetPixel24(x, y, uint32_t(x * 7) << 16 | uint32_t(y * 11) << 8 | 90);
    }
    writer.Params().TIFFCompression = ioTIFF_LZW;
    writer.SaveTIFFToFile(path);
    ASSERT_FALSE(writer.Aborting);
    TZozozUdIO reader;
    EXPECT_EQ(reader.LoadTIFFFromFile(path), 1);
    // Loading also fills the params with the compression found in the file, so the saved LZW
    // setting shows up here.
    EXPECT_EQ(reader.Params().TIFFCompression, ioTIFF_LZW);
    // The last pixel is compared because it comes from the end of the LZW-coded data.
    EXPECT_EQ(reader.IEBitmap()->GetPixel24(32, 20), writer.IEBitmap()->GetPixel24(32, 20));
}

struct TMetadataCrossing {
    // The file that gets exiftool's tags. The target is the name the component saves to, in the
    // other format.
    const char* source;  // the exiftool-tagged file
    const char* target;
};

// exiftool's IPTC keyword (stored in a TIFF as LONG values) and XMP title survive a load in
// one format and a save in the other.
TEST(TiffThroughComponent, IptcAndXmpCrossBetweenTiffAndJpeg) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("exiftool") && testing::HasTool("convert"), "exiftool and ImageMagick");
    // The pairs run in both directions, TIFF to JPEG and JPEG to TIFF.
    const TMetadataCrossing cases[] = {{"tagged.tif", "saved.jpg"}, {"tagged.jpg", "saved.tif"}};
    for (const TMetadataCrossing& c : cases) {
        testing::TempFolder folder;
        const std::string source = (folder.Path() / c.source).string();
        const std::string target = (folder.Path() / c.target).string();
        // Paths are put in single quotes so the shell passes them as single arguments.
        ASSERT_TRUE(testing::RunTool("convert -size 16x8 xc:teal '" + source + "'"));
        ASSERT_TRUE(testing::RunTool("exiftool -q -overwrite_original -IPTC:Keywords=Harbour -XMP-dc:Title=Quay '" +
                                     source + "'"));
        TZozozUdIO io;
        io.LoadFromFile(source);
        ASSERT_FALSE(io.Aborting) << c.source;
        io.SaveToFile(target);
        ASSERT_FALSE(io.Aborting) << c.target;
        // With -s3, exiftool prints bare values one per line, in the order the tags were asked
        // for.
        const auto tags = testing::ToolOutput("exiftool -s3 -IPTC:Keywords -XMP-dc:Title '" + target + "'");
        ASSERT_TRUE(tags) << c.target;
        EXPECT_EQ(*tags, "Harbour\nQuay\n") << c.source << " -> " << c.target;
    }
}

// The Exif of a camera-less JPEG (exiftool adds only its few required tags) keeps its
// description through a load and a save as JPEG or TIFF, and gains no tag at a made-up value.
TEST(TiffThroughComponent, JpegExifKeepsItsDescriptionAndGainsNoTags) {
    // The test needs both command-line tools and is skipped when either is missing.
    VANTREL_REQUIRE_ORACLE(testing::HasTool("exiftool") && testing::HasTool("convert"), "exiftool and ImageMagick");
    testing::TempFolder folder;
    const std::string source = (folder.Path() / "described.jpg").string();
    ASSERT_TRUE(testing::RunTool("convert -size 16x8 xc:teal '" + source + "'"));
    ASSERT_TRUE(testing::RunTool("exiftool -q -overwrite_original -Make=Maker -Model=M1 "
                                 "'-ImageDescription=Quay at dusk' '" + source + "'"));
    const std::string kept = "exiftool -T -EXIF:ImageDescription -EXIF:Make -EXIF:Model '";
    const std::string unheld = "exiftool -s3 -EXIF:FocalPlaneResolutionUnit -EXIF:SensingMethod -EXIF:FileSource "
                               "-EXIF:SceneType -EXIF:Flash -EXIF:CompressedBitsPerPixel -EXIF:ExposureProgram "
                               "-EXIF:MeteringMode -EXIF:LightSource -EXIF:ExposureTime -EXIF:ISO '";
    // The source must hold none of these tags to begin with, so a value found after the save can
    // only have been added by the component.
    ASSERT_EQ(testing::ToolOutput(unheld + source + "'"), "");
    for (const char* name : {"saved.jpg", "saved.tif"}) {
        const std::string target = (folder.Path() / name).string();
        TZozozUdIO io;
        io.LoadFromFile(source);
        ASSERT_FALSE(io.Aborting);
        io.SaveToFile(target);
        ASSERT_FALSE(io.Aborting) << name;
        // With -T, exiftool prints the values on one tab-separated line.
        EXPECT_EQ(testing::ToolOutput(kept + target + "'"), "Quay at dusk\tMaker\tM1\n") << name;
        EXPECT_EQ(testing::ToolOutput(unheld + target + "'"), "") << name;
    }
}

}  // namespace
}  // namespace vantrel
