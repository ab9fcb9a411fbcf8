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

// A cut file converts, with the cut-short warning, while its strip data present could fill a
// sixteenth of a picture over 1 MB: uncompressed strips by their bytes, coded ones by the rows of
// the strips with data. Below that it is refused with both figures before the picture is made.
TEST(TIFFGraphic, ACutFileConvertsWhileItsStripDataCouldFillASixteenthOfThePicture) {
    for (const testing::TGreyTiffCut& c : testing::GreyTiffCutsAroundASixteenth()) {
        SCOPED_TRACE(c.Name);
        const std::string file = testing::CutGreyTiff(c.Layout, c.DataKept);
        TReadWarnings warnings;
        const testing::TWorkCost cost = testing::MeasureWork([&] {
            const TReadWarningsScope scope(warnings);
            TTIFFGraphic graphic;
            TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
            try {
                graphic.LoadFromStream(stream);
                EXPECT_EQ(c.ClassRefusal, nullptr) << "loaded";
                EXPECT_EQ(testing::PixelOf(graphic, 0, c.RowHeld).r, c.RowHeld % 250 + 1);
                EXPECT_EQ(testing::PixelOf(graphic, 0, graphic.Height() - 1).r, 0);
            } catch (const EInvalidGraphic& error) {
                ASSERT_NE(c.ClassRefusal, nullptr) << error.what();
                EXPECT_NE(std::string(error.what()).find(c.ClassRefusal), std::string::npos) << error.what();
            }
        });
        EXPECT_EQ(warnings.CutShort, c.ClassRefusal == nullptr);
        EXPECT_LT(cost.PeakGrowthBytes, int64_t{16} << 20);
    }
}

}  // namespace
}  // namespace vantrel
