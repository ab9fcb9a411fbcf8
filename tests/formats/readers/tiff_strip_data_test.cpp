#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "formats/readers/bitmap_pixels.h"
#include "formats/readers/cut_grey_tiff.h"
#include "formats/readers/tiff_graphic.h"
#include "platform/errors.h"
#include "platform/read_warnings.h"
#include "platform/stream.h"
#include "support/work_cost.h"

namespace vantrel {
namespace {

using testing::CutGreyTiff;
using testing::TGreyStrips;

// A cut file converts, with the cut-short warning, while its strip data present could fill a
// sixteenth of a picture over 1 MB: uncompressed strips by their bytes, coded ones by the rows of
// the strips with data. Below that it is refused with both figures before the picture is made.
TEST(TIFFGraphic, ACutFileConvertsWhileItsStripDataCouldFillASixteenthOfThePicture) {
    const TGreyStrips eight{};
    const TGreyStrips eightPacked{.packBits = true};
    const TGreyStrips thirtyTwoPacked{.rowsPerStrip = 34, .packBits = true};
    const TGreyStrips huge{.width = 16384, .height = 16384, .rowsPerStrip = 1024};
    const uint64_t sixteenth = uint64_t{eight.width} * eight.height / 16;
    struct Case {
        const char* name;
        TGreyStrips layout;
        uint64_t dataKept;
        const char* refusal;  // null: converts cut short
        int rowShown;         // a row whose first pixel the file holds
    };
    const Case cases[] = {
        {"uncompressed, cut in the fifth of 8 strips", eight, 4 * eight.StripBytes() + 1000, nullptr, 544},
        {"uncompressed, a sixteenth left", eight, sixteenth, nullptr, 67},
        {"uncompressed, a byte less than a sixteenth left", eight, sixteenth - 1,
         "hold 69631 bytes of data, far from the 1114112 its rows need", 0},
        {"PackBits, cut in the fifth of 8 strips", eightPacked, 4 * eightPacked.StripBytes() + 1000, nullptr, 544},
        {"PackBits, cut in the second of 32 strips", thirtyTwoPacked, thirtyTwoPacked.StripBytes() + 1, nullptr, 33},
        {"PackBits, cut where the second of 32 strips starts", thirtyTwoPacked, thirtyTwoPacked.StripBytes(),
         "hold data for only 34 of its 1088 rows", 0},
        {"16384 x 16384 over 100 bytes", huge, 100, "hold 100 bytes of data, far from the 268435456 its rows need", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = CutGreyTiff(c.layout, c.dataKept);
        TReadWarnings warnings;
        const testing::TWorkCost cost = testing::MeasureWork([&] {
            const TReadWarningsScope scope(warnings);
            TTIFFGraphic graphic;
            TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
            try {
                graphic.LoadFromStream(stream);
                EXPECT_EQ(c.refusal, nullptr) << "loaded";
                EXPECT_EQ(testing::PixelOf(graphic, 0, c.rowShown).r, c.rowShown % 250 + 1);
                EXPECT_EQ(testing::PixelOf(graphic, 0, graphic.Height() - 1).r, 0);
            } catch (const EInvalidGraphic& error) {
                ASSERT_NE(c.refusal, nullptr) << error.what();
                EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
            }
        });
        EXPECT_EQ(warnings.CutShort, c.refusal == nullptr);
        EXPECT_LT(cost.PeakGrowthBytes, int64_t{16} << 20);
    }
}

}  // namespace
}  // namespace vantrel
