/*
 * Tests TGIFImage::CompactAnimation, which rewrites a multi-frame image according to option flags.
 * ooMerge and ooCrop reduce later frames to what changed, ooCleanup removes settings and
 * extensions with no visible effect, and ooReduceColors acts on palettes. Screen builds a logical
 * screen with a four-colour global map. AddPixels places each frame at a rectangle, and Control
 * gives it a control block as delay, disposal and transparent index, where -1 means none.
 */
#include <gtest/gtest.h>

#include "engine/gif/gif_exception.h"
#include "formats/gif/gif_application_extensions.h"
#include "formats/gif/gif_text_extensions.h"
#include "gif_test_support.h"

namespace vantrel {
namespace {

using gif_test::AddPixels;
using gif_test::Control;
using gif_test::SetColors;

std::unique_ptr<TGIFImage> Screen(int width, int height) {
    auto image = std::make_unique<TGIFImage>();
    image->Header().Width = static_cast<uint16_t>(width);
    image->Header().Height = static_cast<uint16_t>(height);
    SetColors(image->Header().ColorMap(), {0x000000, 0xFF0000, 0x00FF00, 0x0000FF});
    return image;
}

// Two identical frames collapse into one. With an opaque first frame the kept frame has its own
// delay of 10; with a transparent first frame the delays add, 10 + 25 = 35.
TEST(GIFCompaction, RepeatedFrameIsRemovedAndItsDelayKeptWhenTheFirstIsTransparent) {
    for (const bool firstTransparent : {false, true}) {
        auto image = Screen(3, 2);
        const std::vector<uint8_t> pixels = {1, 2, 1, 2, 1, 2};
        Control(AddPixels(*image, 0, 0, 3, 2, pixels), 10, 1, firstTransparent ? 3 : -1);
        Control(AddPixels(*image, 0, 0, 3, 2, pixels), 25, 1);
        image->CompactAnimation(ooMerge | ooCrop, 0, 8, 0);
        ASSERT_EQ(image->Count(), 1u);
        EXPECT_EQ(image->Image(0).Delay(), firstTransparent ? 35 : 10);
    }
}

// The second frame differs only at (1,1) and (2,1), so it is cropped to (1,1)-(3,2) holding pixels
// 2 and 3; pixels equal to the first frame become transparent.
TEST(GIFCompaction, MergedPixelsBecomeTransparentAndTheRestIsCropped) {
    auto image = Screen(4, 3);
    Control(AddPixels(*image, 0, 0, 4, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), 10, 1);
    Control(AddPixels(*image, 0, 0, 4, 3, {1, 1, 1, 1, 1, 2, 3, 1, 1, 1, 1, 1}), 10, 1);
    image->CompactAnimation(ooMerge | ooCrop, 0, 8, 0);
    const TGIFSubImage& second = image->Image(1);
    EXPECT_EQ(second.FrameRect(), TRect(1, 1, 3, 2));
    EXPECT_TRUE(second.Transparent());
    const auto pixels = second.Pixels();
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.end()), (std::vector<uint8_t>{2, 3}));
}

// Three frames: a full frame with an unused transparent index and background disposal, a full
// frame covering it, also disposing to background, then a 2x2 frame with no delay inside it.
TEST(GIFCompaction, CleanUpRemovesWhatHasNoEffect) {
    auto image = Screen(4, 4);
    TGIFSubImage& first = AddPixels(*image, 0, 0, 4, 4, std::vector<uint8_t>(16, 1));
    first.AddExtension<TGIFAppExtNSLoop>();
    first.AddExtension<TGIFCommentExtension>().Text = {"note"};
    Control(first, 10, dmBackground, 3);  // transparent index never used
    TGIFSubImage& covering = AddPixels(*image, 0, 0, 4, 4, std::vector<uint8_t>(16, 2));
    Control(covering, 10, dmBackground);
    TGIFSubImage& inside = AddPixels(*image, 1, 1, 2, 2, std::vector<uint8_t>(4, 1));
    Control(inside, 0, dmNoDisposal);
    inside.AddExtension<TGIFAppExtNSLoop>();
    // Only ooCleanup is set, so no frames are merged and all three remain.
    image->CompactAnimation(ooCleanup, 0, 8, 0);
    ASSERT_EQ(image->Count(), 3u);
    // Frame 0: its transparency unused, its disposal painted over; the loop block stays.
    EXPECT_FALSE(image->Image(0).Transparent());
    EXPECT_EQ(image->Image(0).GraphicControlExtension()->Disposal(), dmNone);
    ASSERT_EQ(image->Image(0).Extensions().size(), 2u);
    EXPECT_NE(dynamic_cast<TGIFAppExtNSLoop*>(image->Image(0).Extensions()[0].get()), nullptr);
    // Frame 1 is followed by a smaller frame: it keeps disposal 2.
    EXPECT_EQ(image->Image(1).GraphicControlExtension()->Disposal(), dmBackground);
    // Frame 2: a control block with neither delay nor effect, and a second loop block.
    EXPECT_TRUE(image->Image(2).Extensions().empty());
}

// A single frame does not animate, so cleanup strips both its loop block and its control block.
TEST(GIFCompaction, SingleFrameLosesItsLoopAndControl) {
    auto image = Screen(2, 2);
    TGIFSubImage& only = AddPixels(*image, 0, 0, 2, 2, {0, 1, 2, 3});
    only.AddExtension<TGIFAppExtNSLoop>();
    Control(only, 10, dmNoDisposal);
    image->CompactAnimation(ooCleanup, 0, 8, 0);
    EXPECT_TRUE(image->Image(0).Extensions().empty());
}

// ooReduceColors with 9 as the first number compacts an image with no frames without error. With
// pixels present it throws, yet it succeeds once ooCleanup is also set.
TEST(GIFCompaction, EmptyImageAndGivenPaletteReduction) {
    TGIFImage empty;
    EXPECT_NO_THROW(empty.CompactAnimation(ooReduceColors, 9, 8, 0));
    auto image = Screen(2, 2);
    AddPixels(*image, 0, 0, 2, 2, {0, 1, 2, 3});
    EXPECT_THROW(image->CompactAnimation(ooReduceColors, 9, 8, 0), GIFException);
    EXPECT_NO_THROW(image->CompactAnimation(ooReduceColors | ooCleanup, 9, 8, 0));
}

}  // namespace
}  // namespace vantrel
