#include "imaging/io/tiff/tiff_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "coding/little_endian.h"
#include "coding/lzw_coders.h"
#include "imaging/io/tiff/tiff_directory_reader.h"
#include "platform/stream.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/image_magick_oracle.h"
#include "support/temp_folder.h"
#include "raster_difference.h"
#include "tiff_field_types.h"
#include "tiff_memory_read.h"
#include "tiff_test_bytes.h"

namespace vantrel {
namespace {

using testing::ReadTiffInMemory;

std::string PastEndReason(uint16_t tag) {
    return "the value of TIFF tag " + std::to_string(tag) + " lies past the end of the file";
}

// A value ending on the stream's last byte is inside it; one byte further is past its end, as
// are byte lengths beyond 32 bits and counts beyond the signed count.
TEST(TiffDirectoryValuesPastEnd, FindsTheFirstEntryWhoseValueTheStreamDoesNotHold) {
    constexpr uint16_t kDouble = 12;
    const uint32_t data = 8 + 2 + 2 * 12 + 4;
    const struct {
        testing::TiffBytes::Entry entry;
        bool pastEnd;
    } cases[] = {
        {{40000, testing::kByte, 4, 0xFFFFFFFF}, false},      // held in the entry
        {{40000, testing::kRational, 1, data}, false},        // ends on the last byte
        {{40000, testing::kRational, 1, data + 1}, true},     // one byte further
        {{40000, kDouble, 0x20000000, data}, true},           // 2^32 bytes
        {{40000, kDouble, 0xFFFFFFFF, 0xFFFFFFFF}, true},     // a count beyond the signed count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.entry.count) + " at " + std::to_string(c.entry.value));
        testing::TiffBytes tiff(true);
        tiff.AddDirectory({{256, testing::kShort, 1, 1}, c.entry});
        tiff.PutBytes({1, 2, 3, 4, 5, 6, 7, 8});
        TReadOnlyMemoryStream stream(tiff.Bytes().data(), static_cast<int64_t>(tiff.Bytes().size()));
        TTIFFDirectory directory;
        directory.Stream = &stream;
        int32_t imageCount = 0;
        ASSERT_TRUE(IETIFFReadDirectory(0, 8, directory, imageCount));
        const TTIFFTagEntry* pastEnd = IETIFFFirstEntryPastEnd(directory);
        EXPECT_EQ(pastEnd != nullptr, c.pastEnd);
        if (pastEnd != nullptr) {
            EXPECT_EQ(pastEnd->Tag, 40000);
        }
    }
}

class TiffValuesPastEnd : public ::testing::Test {
protected:
    void SetUp() override { InstallLzwCoders(); }
};

// ImageMagick writes the strips first, then the directory, then the values that do not fit in
// their entries (bits per sample of RGB, the colour map). Every cut from the directory on must
// either refuse the file or still give the whole picture, never the strips read with defaults.
TEST_F(TiffValuesPastEnd, EveryCutFromTheDirectoryOnAbortsOrGivesTheWholePicture) {
    VANTREL_REQUIRE_ORACLE(testing::HasImageMagick(), "ImageMagick");
    const testing::TempFolder folder;
    const struct {
        const char* name;
        const char* options;
    } cases[] = {{"rgb.tif", ""}, {"palette.tif", "-colors 200 -type Palette"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = folder / c.name;
        ASSERT_TRUE(testing::MagickMake("-seed 7 -size 70x45 plasma:fractal -depth 8 " + std::string(c.options) +
                                        " -compress LZW '" + path.string() + "'"));
        const std::string text = testing::ReadFileBytes(path);
        const std::vector<uint8_t> whole(text.begin(), text.end());
        ASSERT_EQ(whole[0], 'I');
        const testing::TOracleRaster raster = testing::OracleRaster(path);
        ASSERT_FALSE(raster.Pixels.empty());
        const size_t directory = GetLE32(whole.data() + 4);
        const size_t valuesStart = directory + 2 + size_t{GetLE16(whole.data() + directory)} * 12 + 4;
        ASSERT_LT(valuesStart, whole.size());
        for (size_t length = directory; length <= whole.size(); ++length) {
            SCOPED_TRACE(length);
            auto ours = ReadTiffInMemory({whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length)});
            if (ours->Aborting) {
                EXPECT_FALSE(ours->Refusal.empty());
                EXPECT_TRUE(ours->Bitmap.IsEmpty());
            } else {
                // Colour maps may round their low byte either way.
                EXPECT_LE(testing::LargestDifference(ours->Bitmap, ours->Mask.get(), raster), 1);
            }
            // Cut after the directory, the file holds all its entries but not all their values.
            if (length > valuesStart && length < whole.size()) {
                EXPECT_TRUE(ours->Aborting);
                EXPECT_EQ(ours->Refusal.rfind("the value of TIFF tag ", 0), 0u) << ours->Refusal;
            }
        }
        EXPECT_FALSE(ReadTiffInMemory(whole)->Aborting);
    }
}

// Counts too large for any file (whose byte length overflows 32 bits, or does not fit the
// signed count) lie past the end too, rather than reading as a missing tag.
TEST_F(TiffValuesPastEnd, CountsBeyondAnyFileAbortNamingTheTag) {
    const testing::TiffBytes::Entry hugeEntries[] = {
        {279, testing::kLong, 0x7FFFFFFF, 8},              // strip byte counts: 8 GiB
        {258, testing::kShort, 0xFFFFFFFF, 0xFFFFFFFF},  // bits per sample: 2^32 - 1 values
    };
    for (const testing::TiffBytes::Entry& huge : hugeEntries) {
        SCOPED_TRACE(huge.tag);
        testing::TiffBytes tiff(true);
        const uint32_t pixels = 8 + 2 + 6 * 12 + 4;
        std::vector<testing::TiffBytes::Entry> entries = {
            {256, testing::kShort, 1, 4}, {257, testing::kShort, 1, 1}, {262, testing::kShort, 1, 1},
            {273, testing::kLong, 1, pixels}, {277, testing::kShort, 1, 1}};
        entries.push_back(huge);
        tiff.AddDirectory(entries);
        tiff.PutBytes({10, 20, 30, 40});
        auto ours = ReadTiffInMemory(tiff.Bytes());
        EXPECT_TRUE(ours->Aborting);
        EXPECT_EQ(ours->Refusal, PastEndReason(huge.tag));
    }
}

}  // namespace
}  // namespace vantrel
