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

// A file cut short keeps the rows of the strips it holds whole, with Aborting set, while its
// strip data could fill a sixteenth of a picture over 1 MB: uncompressed strips by their bytes,
// coded ones by the rows of the strips with data. Below that it is refused with both figures
// before the picture is allocated, so that a few bytes claiming a huge picture cost nothing.
TEST(TiffBlockData, ACutFileKeepsItsRowsWhileItsStripDataCouldFillASixteenthOfThePicture) {
    for (const testing::TGreyTiffCut& c : testing::GreyTiffCutsAroundASixteenth()) {
        SCOPED_TRACE(c.Name);
        const std::string file = testing::CutGreyTiff(c.Layout, c.DataKept);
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
        if (c.ImagingRefusal == nullptr) {
            ASSERT_EQ(bitmap.GetHeight(), static_cast<int>(c.Layout.height));
            if (c.RowOfWholeStrip >= 0) {
                EXPECT_EQ(bitmap.GetPixelRGB(0, c.RowOfWholeStrip).r, c.RowOfWholeStrip % 250 + 1);
            }
            EXPECT_EQ(bitmap.GetPixelRGB(0, bitmap.GetHeight() - 1).r, 0);
        } else {
            EXPECT_TRUE(bitmap.IsEmpty());
            EXPECT_NE(warnings.Refusal.find(c.ImagingRefusal), std::string::npos) << warnings.Refusal;
            EXPECT_LT(cost.PeakGrowthBytes, int64_t{16} << 20);
        }
    }
}

}  // namespace
}  // namespace vantrel
