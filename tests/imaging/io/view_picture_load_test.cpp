// Loads into the picture of a view, which keeps its pixels in a platform bitmap: every format a
// reader makes arrives in one that bitmap holds, or the load ends with Aborting; nothing crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/errors.h"
#include "platform_bitmap_view.h"
#include "support/deep_picture_files.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/image_magick_oracle.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::TPlatformBitmapView;

// The largest difference of a colour channel between two pictures of one size, -1 for sizes
// that differ.
int LargestDifference(TIEBitmap& a, TIEBitmap& b) {
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return -1;
    int largest = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            const TBGRPixel p = a.GetPixelRGB(x, y), q = b.GetPixelRGB(x, y);
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return largest;
}

TEST(ViewPictureLoad, CmykAndSixteenBitFilesArriveInAFormatTheViewHolds) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    testing::TempFolder folder;
    for (const testing::DeepPictureFile& c : testing::kDeepPictureFiles) {
        const std::string file = (folder.Path() / c.Name).string();
        ASSERT_TRUE(testing::MagickMake("-seed 1 -size 23x11 plasma:fractal " + std::string(c.Options) + " '" + file + "'"))
            << c.Name;
        for (const bool native : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (native ? " native" : ""));
            TZozozUdIO plain;
            plain.SetNativePixelFormat(native);
            plain.LoadFromFile(file);
            ASSERT_FALSE(plain.Aborting);

            TPlatformBitmapView view;
            TZozozUdIO io;
            io.SetAttachedZozozUd(&view);
            io.SetNativePixelFormat(native);
            ASSERT_NO_THROW(io.LoadFromFile(file));
            ASSERT_FALSE(io.Aborting);
            TIEBitmap& picture = *view.Picture();
            EXPECT_EQ(picture.Location(), ieTBitmap);
            EXPECT_TRUE(IECanStoreInTBitmap(picture.GetPixelFormat())) << int{picture.GetPixelFormat()};
            EXPECT_GT(view.Repaints(), 0);
            EXPECT_LE(LargestDifference(picture, *plain.IEBitmap()), 1);
            const std::string saved = (folder.Path() / "saved.png").string();
            ASSERT_NO_THROW(io.SaveToFile(saved));
            EXPECT_FALSE(io.Aborting);
            io.SetAttachedZozozUd(nullptr);
        }
    }
}

// A picture in a platform bitmap never claims a format its rows do not have.
TEST(ViewPictureLoad, APlatformBitmapPictureRefusesFormatsItCannotHold) {
    TIEBitmap picture;
    picture.SetLocation(ieTBitmap);
    picture.Allocate(4, 3, ie24RGB);
    for (const TIEPixelFormat format : {ieCMYK, ieRGB48, ieCIELab, ie32f}) {
        EXPECT_THROW(picture.Allocate(5, 2, format), EInvalidArgument) << int{format};
        EXPECT_EQ(picture.GetPixelFormat(), ie24RGB) << int{format};
        EXPECT_EQ(picture.GetWidth(), 4) << int{format};
        picture.GetPixelRGB(3, 2);
    }
}

}  // namespace
}  // namespace vantrel
