/*
 * Pins the start values of the imaging globals and of the wheel and scroll-bar parameter defaults,
 * and checks sample entries of the cosine table. It shows that a new TIEBitmap takes its memory
 * threshold from IEDefaultMemoryThreshold while that is set, and chooses a bounded positive one
 * while it is left at -1. libpng decodes each preset image's header to confirm the size.
 */
#include "imaging/model/ie_globals.h"

#include <gtest/gtest.h>
#include <png.h>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_preset_images.h"
#include "imaging/model/ie_view_params.h"
#include "support/scoped_value.h"

namespace vantrel {
namespace {

TEST(IEGlobals, StartValues) {
    EXPECT_EQ(IEGrayWeights().Red, 21);
    EXPECT_EQ(IEGrayWeights().Green, 71);
    EXPECT_EQ(IEGrayWeights().Blue, 8);
    // The three weights add up to 100, so full blue comes out near 8 % of 255 (20.4), which is
    // pinned at 20.
    EXPECT_EQ(IEGray8(0, 0, 255), 20);
    EXPECT_EQ(IEDefaultMemoryThreshold(), -1);
    EXPECT_EQ(IEDefaultResolution().X, 300);
    EXPECT_EQ(IEDefaultResolution().Y, 300);
    const TIEMouseWheelParams wheel;
    EXPECT_EQ(wheel.Action, 2);
    EXPECT_EQ(wheel.Variation, 1);
    EXPECT_EQ(wheel.Value, 8);
    const TIEScrollBarParams scroll;
    EXPECT_EQ(scroll.LineStep, -1);
    EXPECT_EQ(scroll.PageStep, -1);
    EXPECT_TRUE(scroll.Tracking);
}

TEST(IEGlobals, CosineTableEntries) {
    const auto& table = IECosineTable();
    // Each pair is an index and its expected entry; streaming the index names the entry that
    // fails.
    const std::pair<int, int> entries[] = {{0, 0}, {1, 0}, {2, 0}, {64, 19}, {127, 64}, {128, 64}, {254, 128}, {255, 128}};
    for (const auto& [index, value] : entries) EXPECT_EQ(table[index], value) << index;
}

TEST(IEGlobals, MemoryThresholdOfNewBitmaps) {
    {
        const testing::ScopedValue<int32_t> fixed(IEDefaultMemoryThreshold(), 12345);
        EXPECT_EQ(TIEBitmap().MemoryThreshold, 12345);
    }
    const int32_t threshold = TIEBitmap().MemoryThreshold;
    EXPECT_GT(threshold, 0);
    EXPECT_LE(threshold, 1073741823);
}

TEST(IEPresetImages, FourPngPicturesOfTheirSizes) {
    struct Want {
        uint32_t width, height;
        int colorType;
    };
    // Width, height and PNG colour type of each preset, in order; the loop compares the sizes and
    // the Format field.
    const Want wants[] = {{162, 159, PNG_COLOR_TYPE_RGBA}, {112, 100, PNG_COLOR_TYPE_RGB},
                          {163, 108, PNG_COLOR_TYPE_PALETTE}, {150, 150, PNG_COLOR_TYPE_PALETTE}};
    const auto& presets = IEPresetImages();
    ASSERT_EQ(presets.size(), 4u);
    for (size_t i = 0; i < presets.size(); ++i) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        // png_image_begin_read_from_memory reads only the header, which is enough to fill in width
        // and height. png_image_free releases what it allocated.
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, presets[i].Data, static_cast<size_t>(presets[i].DataSize)));
        EXPECT_EQ(image.width, wants[i].width);
        EXPECT_EQ(image.height, wants[i].height);
        EXPECT_EQ(presets[i].Format, 8);
        png_image_free(&image);
    }
    EXPECT_EQ(presets[0].Rect.Left, 18);
    EXPECT_EQ(presets[3].Rect.Bottom, 131);
}

}  // namespace
}  // namespace vantrel
