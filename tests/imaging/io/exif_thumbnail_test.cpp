#include <gtest/gtest.h>

#include <vector>

#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_exif_block.h"

namespace vantrel {
namespace {

// A thumbnail red on its left half and blue on its right.
void PaintHalves(TIEBitmap& thumbnail) {
    for (int y = 0; y < thumbnail.GetHeight(); ++y) {
        for (int x = 0; x < thumbnail.GetWidth(); ++x) thumbnail.SetPixel24(x, y, x < thumbnail.GetWidth() / 2 ? 0xFF0000 : 0x0000FF);
    }
}

// The thumbnail in the parameters is upright; the block stores it turned as the orientation
// says, so that reading it back (which turns it upright) gives it unchanged.
TEST(ExifThumbnail, AnUprightThumbnailComesBackUnchanged) {
    TIOParamsVals saved;
    saved.EXIFHasData = true;
    saved.SetEXIFOrientation(6);
    saved.EXIFMake = "Vantrel";
    TIEBitmap& thumbnail = saved.GetEXIFThumbnail();
    thumbnail.Allocate(48, 32, ie24RGB);
    PaintHalves(thumbnail);
    const std::vector<uint8_t> block = IESaveExifToBuffer(saved);
    EXPECT_EQ(thumbnail.GetWidth(), 48) << "the parameters' thumbnail stays as it was";

    TIOParamsVals read;
    ASSERT_TRUE(IELoadExifFromBuffer(block.data(), static_cast<int>(block.size()), read));
    EXPECT_EQ(read.EXIFMake, "Vantrel");
    TIEBitmap& back = read.GetEXIFThumbnail();
    ASSERT_EQ(back.GetWidth(), 48);
    ASSERT_EQ(back.GetHeight(), 32);
    EXPECT_GT(back.GetPixel24(5, 16).r, 200);
    EXPECT_GT(back.GetPixel24(42, 16).b, 200);
}

TEST(ExifThumbnail, BlockWithoutThumbnailReadsNone) {
    TIOParamsVals saved;
    saved.EXIFHasData = true;
    saved.EXIFModel = "Seed";
    const std::vector<uint8_t> block = IESaveExifToBuffer(saved);
    TIOParamsVals read;
    ASSERT_TRUE(IELoadExifFromBuffer(block.data(), static_cast<int>(block.size()), read));
    EXPECT_EQ(read.EXIFModel, "Seed");
    EXPECT_TRUE(read.GetEXIFThumbnail().IsEmpty());
}

}  // namespace
}  // namespace vantrel
