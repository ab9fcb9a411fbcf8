// CMYK and 16-bit files loaded through a view's own component: the view shows them as ImageMagick
// reads them, and saves them again in their own format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "imaging/io/zozozud_io.h"
#include "imaging_view/view_test_support.h"
#include "support/deep_picture_files.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/image_magick_oracle.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using test::ViewWindow;

// True when each channel of the R, G, B bytes lies within a JPEG's rounding of the pixel's.
bool NearlyEqual(const uint8_t* rgb, QRgb pixel) {
    return std::abs(rgb[0] - qRed(pixel)) <= 3 && std::abs(rgb[1] - qGreen(pixel)) <= 3 && std::abs(rgb[2] - qBlue(pixel)) <= 3;
}

TEST(ViewDeepPictures, CmykAndSixteenBitFilesAreShownAndSaved) {
    VANTREL_REQUIRE_ORACLE(testing::HasImageMagick(), "ImageMagick");
    testing::TempFolder folder;
    for (const testing::DeepPictureFile& c : testing::kDeepPictureFiles) {
        const std::string name = c.Name;
        const std::string file = (folder.Path() / name).string();
        // A colour whose 16-bit samples differ from their bytes swapped.
        ASSERT_TRUE(testing::MagickMake("-size 30x20 'xc:rgb(96%,62%,9%)' " + std::string(c.Options) + " '" + file + "'")) << name;
        const auto expected = testing::MagickRgba(file);
        ASSERT_TRUE(expected.has_value()) << name;
        for (const bool native : {false, true}) {
            SCOPED_TRACE(name + (native ? " native" : ""));
            ViewWindow window(60, 40);
            TZozozUdView& view = window.View();
            TZozozUdIO& io = view.GetAttachedIO();
            io.SetNativePixelFormat(native);
            ASSERT_NO_THROW(io.LoadFromFile(file));
            ASSERT_FALSE(io.Aborting);
            ASSERT_EQ(view.IEBitmap->GetWidth(), 30);
            const QRgb shown = test::ClientPixel(view, view.BitmapToScreenX(2), view.BitmapToScreenY(2));
            EXPECT_TRUE(NearlyEqual(expected->data(), shown)) << std::hex << shown;
            const std::filesystem::path saved = folder.Path() / ("saved-" + name);
            ASSERT_NO_THROW(io.SaveToFile(saved.string()));
            ASSERT_FALSE(io.Aborting);
            const auto pixels = testing::MagickRgba(saved);
            ASSERT_TRUE(pixels.has_value());
            ASSERT_EQ(pixels->size(), size_t{30 * 20 * 4});
            EXPECT_TRUE(NearlyEqual(pixels->data(), shown)) << std::hex << shown;
        }
    }
}

}  // namespace
}  // namespace vantrel
