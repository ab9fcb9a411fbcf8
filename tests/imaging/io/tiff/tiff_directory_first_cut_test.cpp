/*
 * Checks that reading a TIFF whose directory comes before its image data either reports the file
 * as cut short or gives the whole picture. It never gives a last row decoded from only part of its
 * data. Each file is built with its directory at offset 8 and compared whole against libtiff's
 * decoding. It is then cut at every length from the start of its last strip or tile up to one byte
 * short of its end. A cut read must either set Aborting and keep the rows before the cut, or match
 * libtiff within the file's tolerance.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "coding/lzw_coders.h"
#include "support/directory_first_tiff.h"
#include "support/oracles/libtiff_oracle.h"
#include "raster_difference.h"
#include "tiff_memory_read.h"

namespace vantrel {
namespace {

using testing::ReadTiffInMemory;

// Each row names a file and the options used to build it. The last figure is the per-channel
// tolerance allowed against libtiff, looser for the 16-bit and JPEG files.
const testing::TDirectoryFirstTiff kFiles[] = {
    {"lzw", "-depth 8 -compress LZW -define tiff:rows-per-strip=8", nullptr, 0},
    {"lzw16", "-depth 16 -compress LZW -define tiff:rows-per-strip=8", nullptr, 1},
    {"lzw-tiles", "-depth 8 -compress LZW -define tiff:tile-geometry=16x16", nullptr, 0},
    {"packbits", "-depth 8 -compress RLE -define tiff:rows-per-strip=8", nullptr, 0},
    {"deflate", "-depth 8 -compress Zip -define tiff:rows-per-strip=8", nullptr, 0},
    {"jpeg", "-depth 8 -compress JPEG -define tiff:rows-per-strip=16", nullptr, 2},
    {"none", "-depth 8 -compress None -define tiff:rows-per-strip=8", nullptr, 0},
    {"g3", nullptr, "-c g3", 0},
    {"g3-2d", nullptr, "-c g3:2d", 0},
    {"g4", nullptr, "-c g4", 0},
};

class DirectoryFirstTiffCuts : public ::testing::Test {
protected:
    // The coders are installed again before each test, since the files include LZW ones.
    void SetUp() override { InstallLzwCoders(); }
};

// Cut at every byte of its last strip or tile, a file read with its directory in hand either is
// said to be cut short or gives the whole file's picture as libtiff decodes it: never a last row
// decoded from part of its data as if whole.
TEST_F(DirectoryFirstTiffCuts, EveryCutOfTheLastBlockAbortsOrGivesTheWholePicture) {
    VANTREL_REQUIRE_ORACLE(testing::HasImageMagick(), "ImageMagick");
    VANTREL_REQUIRE_ORACLE(testing::HasTool("exiftool"), "exiftool");
    VANTREL_REQUIRE_ORACLE(testing::HasTool("tiffcp"), "tiffcp");
    const testing::TempFolder folder;
    ASSERT_TRUE(testing::MakeDirectoryFirstTiffs(folder, kFiles));
    for (const testing::TDirectoryFirstTiff& file : kFiles) {
        SCOPED_TRACE(file.name);
        const std::filesystem::path path = testing::DirectoryFirstTiffPath(folder, file);
        const std::vector<uint8_t> whole = testing::FileBytes(path);
        // Bytes 4 to 7, read little-endian, give the offset of the first directory. A value of 8
        // puts the directory right after the header and before all of the image data.
        ASSERT_EQ(whole[4] | whole[5] << 8 | whole[6] << 16 | whole[7] << 24, 8) << "the directory comes first";
        const testing::TOracleRaster raster = testing::OracleRaster(path);
        ASSERT_FALSE(raster.Pixels.empty());
        const uint64_t lastBlock = testing::LastBlockPlace(whole).offset;
        // The last block must start after the directory, or no cut would leave the directory
        // whole.
        ASSERT_GT(lastBlock, 8u);
        auto read = ReadTiffInMemory(whole);
        ASSERT_FALSE(read->Aborting);
        // The uncut file must already match libtiff; otherwise a mismatch after a cut could not be
        // blamed on the cut.
        ASSERT_LE(testing::LargestDifference(read->Bitmap, read->Mask.get(), raster), file.tolerance);
        int cutShort = 0;
        std::vector<size_t> wrong;  // cuts read as whole with other pixels
        // The loop stops one byte short of the full size, so every length it tries is a real cut.
        for (size_t length = lastBlock; length < whole.size(); ++length) {
            read = ReadTiffInMemory({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)});
            if (read->Aborting) {
                ++cutShort;
                EXPECT_FALSE(read->Bitmap.IsEmpty()) << length << ": the rows before the cut are kept";
            } else if (testing::LargestDifference(read->Bitmap, read->Mask.get(), raster) > file.tolerance) {
                wrong.push_back(length);
            }
        }
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << whole.size() - lastBlock << " cuts, the first at "
                                   << wrong.front() << " of " << whole.size() << " bytes";
        // At least one cut must be noticed, so the loop cannot pass just by reading every cut as
        // whole.
        EXPECT_GT(cutShort, 0);
    }
}

}  // namespace
}  // namespace vantrel
