#include "imaging/io/tiff/tiff_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "formats/readers/cut_grey_tiff.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"
#include "platform/read_warnings.h"
#include "platform/stream.h"
#include "support/work_cost.h"

namespace vantrel {
namespace {

using testing::CutGreyTiff;
using testing::TGreyStrips;

// A file cut short keeps the rows of the strips it holds whole, with Aborting set, while its strip data could fill a
// sixteenth of a picture over 1 MB: uncompressed strips by their bytes, coded ones by the rows
// of the strips with data. Below that it is refused with both figures before the picture is
// allocated, so that a few bytes claiming a huge picture cost nothing.
TEST(TiffBlockData, ACutFileKeepsItsRowsWhileItsStripDataCouldFillASixteenthOfThePicture) {
    const TGreyStrips eight{};
    const TGreyStrips thirtyTwoPacked{.rowsPerStrip = 34, .packBits = true};
    const TGreyStrips huge{.width = 16384, .height = 16384, .rowsPerStrip = 1024};
    const uint64_t sixteenth = uint64_t{eight.width} * eight.height / 16;
    struct Case {
        const char* name;
        TGreyStrips layout;
        uint64_t dataKept;
        const char* refusal;  // null: the rows held are read
        int rowShown;         // a row of a strip the file holds whole, or -1
    };
    const Case cases[] = {
        {"uncompressed, cut in the fifth of 8 strips", eight, 4 * eight.StripBytes() + 1000, nullptr, 543},
        {"uncompressed, a sixteenth left", eight, sixteenth, nullptr, -1},
        {"uncompressed, a byte less than a sixteenth left", eight, sixteenth - 1,
         "could fill 69631 bytes of the 1114112 the picture needs", 0},
        {"PackBits, cut in the second of 32 strips", thirtyTwoPacked, thirtyTwoPacked.StripBytes() + 1, nullptr, 33},
        {"PackBits, cut where the second of 32 strips starts", thirtyTwoPacked, thirtyTwoPacked.StripBytes(),
         "could fill 34816 bytes of the 1114112 the picture needs", 0},
        {"16384 x 16384 over 100 bytes", huge, 100, "could fill 100 bytes of the 268435456 the picture needs", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = CutGreyTiff(c.layout, c.dataKept);
        TIEBitmap bitmap;
        std::unique_ptr<TIEMask> mask;
        TIOParamsVals params;
        bool aborting = false;
        TReadWarnings warnings;
        const testing::TWorkCost cost = testing::MeasureWork([&] {
            const TReadWarningsScope scope(warnings);
            TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
            int32_t imageCount = 0;
            IEReadTIFFStream(bitmap, stream, imageCount, params, TTIFFReadRequest{.Aborting = aborting, .Progress = {}},
                             mask);
        });
        EXPECT_TRUE(aborting);
        if (c.refusal == nullptr) {
            ASSERT_EQ(bitmap.GetHeight(), static_cast<int>(c.layout.height));
            if (c.rowShown >= 0) {
                EXPECT_EQ(bitmap.GetPixelRGB(0, c.rowShown).r, c.rowShown % 250 + 1);
            }
            EXPECT_EQ(bitmap.GetPixelRGB(0, bitmap.GetHeight() - 1).r, 0);
        } else {
            EXPECT_TRUE(bitmap.IsEmpty());
            EXPECT_NE(warnings.Refusal.find(c.refusal), std::string::npos) << warnings.Refusal;
            EXPECT_LT(cost.PeakGrowthBytes, int64_t{16} << 20);
        }
    }
}

}  // namespace
}  // namespace vantrel
