/*
 * Checks IEPlotDashedLine through a callback that records each plotted pixel with its colour. The
 * shared counter carries the dash phase from call to call: the colour flips every four steps,
 * hidden steps still advance it, and the end point is not drawn. Lines reaching far outside the
 * clip must yield only their visible pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging_view/dashed_line.h"

namespace vantrel {
namespace {

struct Plotted {
    int x, y, color;
    bool operator==(const Plotted&) const = default;
};

std::vector<Plotted> Plot(TPoint a, TPoint b, const TRect& clip, int& counter) {
    std::vector<Plotted> pixels;
    IEPlotDashedLine(a, b, clip, counter, [&](int x, int y, int color) { pixels.push_back({x, y, color}); });
    return pixels;
}

TEST(ImageViewRendering, DashedLinesAlternateEveryFourPixelsAndSkipWhatIsHidden) {
    int counter = 2;
    const std::vector<Plotted> row = Plot({0, 0}, {10, 0}, {0, 0, 100, 100}, counter);
    ASSERT_EQ(row.size(), 10u) << "the end point is not drawn";
    // Starting at phase 2, two colour-0 pixels finish the first dash, then four of colour 1 and
    // four of colour 0; 2 + 10 = 12 steps leave the counter at 4, so it wraps modulo 8.
    const int expected[10] = {0, 0, 1, 1, 1, 1, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(row[static_cast<size_t>(i)], (Plotted{i, 0, expected[i]})) << i;
    EXPECT_EQ(counter, 4);

    counter = 0;
    // From -1,000,000,000 to x = 0 is 1,000,000,000 hidden steps, a multiple of 8, so x = 0 lands
    // on phase 0 and colour 0.
    const std::vector<Plotted> clipped = Plot({-1'000'000'000, 5}, {1'000'000'000, 5}, {0, 0, 8, 8}, counter);
    ASSERT_EQ(clipped.size(), 8u) << "only the visible pixels of a two-billion-pixel line";
    EXPECT_EQ(clipped.front().x, 0);
    EXPECT_EQ(clipped.back().x, 7);
    EXPECT_EQ(clipped.front().color, 0) << "the dash count runs on through the hidden part";

    counter = 0;
    const std::vector<Plotted> diagonal = Plot({5, 0}, {0, 5}, {0, 0, 100, 100}, counter);
    ASSERT_EQ(diagonal.size(), 5u);
    // The diagonal steps in both x and y; the fifth pixel, (1,4), is step 4 and so the first of
    // colour 1.
    EXPECT_EQ(diagonal[4], (Plotted{1, 4, 1}));
    // A line wholly outside the clip plots nothing.
    EXPECT_TRUE(Plot({50, 50}, {60, 60}, {0, 0, 10, 10}, counter).empty());
}

}  // namespace
}  // namespace vantrel
