/*
 * Tests FitRect and FitWidthRect, which size an image into a box while keeping its proportion and
 * return a rectangle at the origin. FitRect only shrinks, while FitWidthRect also enlarges. Inputs
 * without a usable proportion show an error box, which is captured by temporarily installing
 * ScriptedMessageBoxes.
 */
#include "platform/gdi/fit_rect.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/scripted_message_boxes.h"

namespace vantrel {
namespace {

struct FitCase {
    // Each pair is width then height.
    int32_t box[2], image[2], fit[2], fitWidth[2];
};

TEST(FitRectTest, FitRectShrinksTruncatingAndFitWidthRectAlsoEnlarges) {
    // A 1000x752 image in a 420 box gets height 752*420/1000 = 315.84, truncated to 315. A 100x50
    // image stays as it is under FitRect but grows to 200x100 under FitWidthRect.
    const FitCase cases[] = {
        {{200, 200}, {100, 50}, {100, 50}, {200, 100}},
        {{200, 200}, {400, 100}, {200, 50}, {200, 50}},
        {{200, 200}, {100, 400}, {50, 200}, {50, 200}},
        {{200, 100}, {800, 800}, {100, 100}, {100, 100}},
        {{420, 420}, {1000, 752}, {420, 315}, {420, 315}},  // 315.84 truncated
        {{0, 0}, {10, 10}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitRect(c.box[0], c.box[1], c.image[0], c.image[1]), Rect(0, 0, c.fit[0], c.fit[1]))
            << c.image[0] << "x" << c.image[1];
        EXPECT_EQ(FitWidthRect(c.box[0], c.box[1], c.image[0], c.image[1]), Rect(0, 0, c.fitWidth[0], c.fitWidth[1]))
            << c.image[0] << "x" << c.image[1];
    }
}

TEST(FitRectTest, FitWithoutProportionShowsAnErrorAndAnswersTheBox) {
    auto boxes = std::make_unique<ScriptedMessageBoxes>();
    // The pointer is taken before ownership moves into InstallMessageBoxes, and it stays valid
    // while the boxes remain installed.
    const auto* shown = boxes.get();
    auto previous = InstallMessageBoxes(std::move(boxes));
    // A zero image width, a negative box height and a size whose product overflows 32 bits each
    // return the box itself and show one box, three in all.
    EXPECT_EQ(FitWidthRect(50, 60, 0, 10), Rect(0, 0, 50, 60));
    EXPECT_EQ(FitRect(10, -5, 20, 1), Rect(0, 0, 10, -5));
    EXPECT_EQ(FitWidthRect(2'000'000'000, 100, 1, 2'000'000'000), Rect(0, 0, 2'000'000'000, 100));
    EXPECT_EQ(shown->Boxes().size(), 3u);
    // Restores the previous boxes. EXPECT failures do not return early, so this line always runs.
    InstallMessageBoxes(std::move(previous));
}

}  // namespace
}  // namespace vantrel
