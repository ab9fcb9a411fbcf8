#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "imaging/model/ie_bitmap.h"
#include "imaging/proc/ie_flip.h"
#include "imaging/proc/ie_grey_filters.h"
#include "ppm_exchange.h"

namespace vantrel {
namespace {

std::unique_ptr<TIEBitmap> Step(int width, int height) {
    auto plane = std::make_unique<TIEBitmap>(width, height, ie8g);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) plane->SetPixel8(x, y, x < width / 2 ? 40 : 200);
    return plane;
}

TEST(IEGreyFilters, NoneKeepsEdgesRespondOnBothSides) {
    auto plane = Step(8, 4);
    TIEBitmap original;
    original.Assign(*plane);
    IEApplyFilter3x3(*plane, IEPredefinedFilters()[0].Filter, 0, 0, 8, 4);
    EXPECT_TRUE(IEBitmapsEqual(*plane, original));

    IEApplyFilter3x3(*plane, IEPredefinedFilters()[2].Filter, 0, 0, 8, 4);
    EXPECT_EQ(plane->GetPixel8(0, 0), 0);
    EXPECT_EQ(plane->GetPixel8(3, 2), 255);  // |3 × 160| limited
    EXPECT_EQ(plane->GetPixel8(4, 2), 255);
    EXPECT_EQ(plane->GetPixel8(7, 3), 0);
}

TEST(IEGreyFilters, GaussianWithoutSpreadChangesNothing) {
    for (const double sigma : {0.0, -1.0, 0.05}) {
        auto plane = Step(8, 4);
        TIEBitmap original;
        original.Assign(*plane);
        IEGaussianBlurGray(*plane, 0, 0, 7, 3, sigma);
        EXPECT_TRUE(IEBitmapsEqual(*plane, original)) << sigma;
    }
    auto plane = Step(8, 4);
    IEGaussianBlurGray(*plane, 0, 0, 7, 3, 1.5);
    EXPECT_GT(plane->GetPixel8(3, 1), 40);
    EXPECT_LT(plane->GetPixel8(4, 1), 200);
}

TEST(IEGreyFilters, SoftShadowKeepsTheObjectAndDarkensTheFringe) {
    for (const double radius : {0.0, 1.5}) {
        TIEBitmap picture(20, 20, ie24RGB);
        picture.Fill(0xFFFFFF);
        TIEBitmap& alpha = *picture.GetAlphaChannel();
        alpha.Fill(0);
        alpha.FillRect(8, 8, 11, 11, 255);
        const int margin = IESoftShadow(picture, 0, 0, radius, 8, 8, 11, 11);
        EXPECT_GE(margin, 1);
        EXPECT_EQ(picture.GetAlpha(9, 9), 255);
        EXPECT_EQ(picture.GetPixel24(9, 9), (TBGRPixel{255, 255, 255}));
        EXPECT_GT(picture.GetAlpha(7, 9), 0) << radius;  // the fringe, blurred to the very edge
        EXPECT_EQ(picture.GetPixel24(7, 9), TBGRPixel{});
        EXPECT_EQ(picture.GetAlpha(0, 0), 0);
    }
}

TEST(IEGreyFilters, HistogramMatchOfAPictureWithItselfIsNearlyUnchanged) {
    auto scene = testing::TestScene(40, 30);
    TIEBitmap target;
    target.Assign(*scene);
    IEMatchHistogram(*scene, target);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const TBGRPixel a = target.GetPixel24(x, y), b = scene->GetPixel24(x, y);
            ASSERT_LE(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}), 1) << x << "," << y;
        }
}

}  // namespace
}  // namespace vantrel
