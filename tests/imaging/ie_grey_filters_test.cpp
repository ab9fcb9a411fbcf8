/*
 * Checks the grey-plane filters: a 3x3 convolution with predefined kernels, a Gaussian blur over
 * an inclusive rectangle, a soft shadow cast from the alpha channel, and histogram matching. The
 * Gaussian is compared pixel for pixel with BlurByDefinition, a plain reference convolution. The
 * comparison covers two generated 40 x 30 planes, five sigmas and five rectangles, one of which
 * reaches past the plane. Step builds the half-dark, half-light plane used by the edge and
 * no-spread tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "imaging/model/ie_bitmap.h"
#include "imaging/proc/ie_flip.h"
#include "imaging/proc/ie_grey_filters.h"
#include "ppm_exchange.h"

namespace vantrel {
namespace {

// Builds an 8-bit grey plane whose left half is 40 and right half is 200. With a width of 8,
// columns 0 to 3 are 40 and columns 4 to 7 are 200.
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
    // Kernel 0 must leave the plane unchanged, while kernel 2 must respond on both sides of the
    // step.
    IEApplyFilter3x3(*plane, IEPredefinedFilters()[0].Filter, 0, 0, 8, 4);
    EXPECT_TRUE(IEBitmapsEqual(*plane, original));

    IEApplyFilter3x3(*plane, IEPredefinedFilters()[2].Filter, 0, 0, 8, 4);
    // Pixels away from the step read 0, while those beside it on either side clip to 255.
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
        // The corners are inclusive, so 7,3 is the last pixel of the 8 x 4 plane. By the reference
        // rules, sigma 0.05 gives a neighbour weight of exp(-200), which rounds to 0; the centre
        // then weighs 65536 and every pixel maps to itself.
        IEGaussianBlurGray(*plane, 0, 0, 7, 3, sigma);
        EXPECT_TRUE(IEBitmapsEqual(*plane, original)) << sigma;
    }
    auto plane = Step(8, 4);
    // A spread of 1.5 carries each side across the step, raising column 3 and lowering column 4.
    IEGaussianBlurGray(*plane, 0, 0, 7, 3, 1.5);
    EXPECT_GT(plane->GetPixel8(3, 1), 40);
    EXPECT_LT(plane->GetPixel8(4, 1), 200);
}

// The Gaussian blur of the inclusive rectangle as defined: weights exp(-(i/sigma)^2/2) in
// 1/65536 of their sum, trimmed while both ends are 0; each row, then each column, convolved
// with its end values repeated.
void BlurByDefinition(TIEBitmap& plane, int x1, int y1, int x2, int y2, double sigma) {
    // Holds 201 weights for offsets -100 to 100, with index 100 as the centre.
    std::vector<double> w(201);
    double total = 0;
    for (int i = 0; i <= 200; ++i) total += w[i] = std::exp(-std::pow((i - 100) / sigma, 2) / 2);
    std::vector<int64_t> k(201);
    // Each weight becomes its share of 65536 and is rounded. Rounding can make the weights add up
    // to more than 65536, which is why each sum is clamped to 255 below.
    for (int i = 0; i <= 200; ++i) k[i] = std::llround(w[i] * 65536 / total);
    int n = 100;
    while (n > 1 && k[100 + n] == 0 && k[100 - n] == 0) --n;
    const auto convolve = [&](std::vector<int> values) {
        const int count = static_cast<int>(values.size());
        std::vector<int> out(values.size());
        for (int j = 0; j < count; ++j) {
            // Starting at 32768, half of 65536, makes the shift by 16 round to the nearest value.
            int64_t sum = 32768;
            // Clamping the index repeats the first and last values past the ends of the run.
            for (int i = -n; i <= n; ++i) sum += k[100 + i] * values[std::clamp(j + i, 0, count - 1)];
            out[j] = static_cast<int>(std::min<int64_t>(sum >> 16, 255));
        }
        return out;
    };
    // Rows are blurred first, then the columns of the row-blurred values.
    for (int y = y1; y <= y2; ++y) {
        std::vector<int> row;
        for (int x = x1; x <= x2; ++x) row.push_back(plane.GetPixel8(x, y));
        row = convolve(row);
        for (int x = x1; x <= x2; ++x) plane.SetPixel8(x, y, static_cast<uint8_t>(row[x - x1]));
    }
    for (int x = x1; x <= x2; ++x) {
        std::vector<int> column;
        for (int y = y1; y <= y2; ++y) column.push_back(plane.GetPixel8(x, y));
        column = convolve(column);
        for (int y = y1; y <= y2; ++y) plane.SetPixel8(x, y, static_cast<uint8_t>(column[y - y1]));
    }
}

// Noise over a 40 x 30 plane with a saturated block, whose blur may round above 255, and rows of
// zeros.
std::unique_ptr<TIEBitmap> NoisyPlane() {
    auto plane = std::make_unique<TIEBitmap>(40, 30, ie8g);
    std::mt19937 random(7);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const auto noise = static_cast<uint8_t>(random() % 256);
            // The block at x > 25, y < 12 is 255, and rows 14 to 17 and row 29 are 0. A random
            // value is drawn for every pixel, so the noise sequence does not depend on these
            // cases.
            plane->SetPixel8(x, y, x > 25 && y < 12 ? 255 : (y >= 14 && y < 18) || y == 29 ? 0 : noise);
        }
    }
    return plane;
}

// Ink on a plane of zeros, as round an object: a block, a thin diagonal, and single pixels on
// the edges of the rectangles blurred below.
std::unique_ptr<TIEBitmap> InkPlane() {
    auto plane = std::make_unique<TIEBitmap>(40, 30, ie8g);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) plane->SetPixel8(x, y, x >= 14 && x <= 20 && y >= 9 && y <= 12 ? 255 : 0);
    // The diagonal runs from (10,16) to (20,26) at 200.
    for (int y = 16; y < 27; ++y) plane->SetPixel8(y - 6, y, 200);
    // Single pixels of 90 are placed on the edges of the rectangles below, plus the plane's last
    // pixel (39,29).
    const int edges[][2] = {{0, 5}, {39, 22}, {5, 8}, {30, 19}, {12, 3}, {25, 7}, {20, 10}, {39, 29}};
    for (const auto& edge : edges) plane->SetPixel8(edge[0], edge[1], 90);
    return plane;
}

TEST(IEGreyFilters, GaussianIsTheConvolutionByDefinition) {
    const struct {
        int x1, y1, x2, y2;
    } rectangles[] = {{0, 0, 39, 29}, {5, 3, 30, 20}, {12, 0, 12, 29}, {0, 7, 39, 7}, {20, 10, 45, 40}};
    for (const auto plane : {NoisyPlane, InkPlane}) {
        for (const double sigma : {0.4, 1.5, 3.0, 6.0, 45.0}) {
            for (const auto& r : rectangles) {
                // Fresh planes are made on every pass, because both blurs work in place.
                auto blurred = plane(), expected = plane();
                IEGaussianBlurGray(*blurred, r.x1, r.y1, r.x2, r.y2, sigma);
                BlurByDefinition(*expected, r.x1, r.y1, std::min(r.x2, 39), std::min(r.y2, 29), sigma);
                EXPECT_TRUE(IEBitmapsEqual(*blurred, *expected))
                    << (plane == InkPlane) << " " << sigma << " " << r.x1 << "," << r.y1 << "-" << r.x2 << "," << r.y2;
            }
        }
    }
}

TEST(IEGreyFilters, SoftShadowKeepsTheObjectAndDarkensTheFringe) {
    for (const double radius : {0.0, 1.5}) {
        TIEBitmap picture(20, 20, ie24RGB);
        picture.Fill(0xFFFFFF);
        // The alpha plane of the 24-bit picture is cleared, then a 4 x 4 square from 8 to 11 is
        // made opaque.
        TIEBitmap& alpha = *picture.GetAlphaChannel();
        alpha.Fill(0);
        alpha.FillRect(8, 8, 11, 11, 255);
        // Both integers before the radius are 0 here; the call returns a margin of at least 1.
        const int margin = IESoftShadow(picture, 0, 0, radius, 8, 8, 11, 11);
        EXPECT_GE(margin, 1);
        EXPECT_EQ(picture.GetAlpha(9, 9), 255);
        // The object keeps its colour and full alpha, while the fringe beside it turns black with
        // some alpha and the far corner stays clear.
        EXPECT_EQ(picture.GetPixel24(9, 9), (TBGRPixel{255, 255, 255}));
        EXPECT_GT(picture.GetAlpha(7, 9), 0) << radius;  // the fringe, blurred to the very edge
        EXPECT_EQ(picture.GetPixel24(7, 9), TBGRPixel{});
        EXPECT_EQ(picture.GetAlpha(0, 0), 0);
    }
}

// A rectangle of no extent casts no shadow, however far its sides are inverted: far enough that
// even the margins round it do not meet.
TEST(IEGreyFilters, SoftShadowOfAnInvertedRectangleChangesNothing) {
    struct Sides {
        int left, top, right, bottom;
    };
    for (const double radius : {0.0, 1.5}) {
        // Twice the margin plus 2 puts the inverted sides so far apart that margins grown from
        // each side cannot meet.
        const int far = 2 * IESoftShadowMargin(3, 2, radius) + 2;
        for (const Sides s : {Sides{8, 8, 7, 11}, Sides{8, 8, 11, 7}, Sides{10 + far, 8, 10, 11}, Sides{8, 10 + far, 11, 10},
                              Sides{10 + far, 10 + far, 10, 10}}) {
            TIEBitmap picture(48, 48, ie24RGB);
            picture.Fill(0xFFFFFF);
            picture.GetAlphaChannel()->Fill(0);
            picture.GetAlphaChannel()->FillRect(8, 8, 11, 11, 255);
            TIEBitmap original;
            original.Assign(picture);
            // Even with nothing to cast, the call returns the same margin IESoftShadowMargin gives
            // and changes no pixel.
            EXPECT_EQ(IESoftShadow(picture, 3, 2, radius, s.left, s.top, s.right, s.bottom), IESoftShadowMargin(3, 2, radius));
            EXPECT_TRUE(IEBitmapsEqual(picture, original))
                << radius << ": " << s.left << "," << s.top << "-" << s.right << "," << s.bottom;
        }
    }
}

TEST(IEGreyFilters, HistogramMatchOfAPictureWithItselfIsNearlyUnchanged) {
    auto scene = testing::TestScene(40, 30);
    TIEBitmap target;
    target.Assign(*scene);
    // After matching, the two copies may differ by at most 1 in any channel.
    IEMatchHistogram(*scene, target);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const TBGRPixel a = target.GetPixel24(x, y), b = scene->GetPixel24(x, y);
            ASSERT_LE(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}), 1) << x << "," << y;
        }
}

}  // namespace
}  // namespace vantrel
