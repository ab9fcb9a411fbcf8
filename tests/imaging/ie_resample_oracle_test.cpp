// Flips, quarter turns and resampling against ImageMagick's convert.
#include <gtest/gtest.h>

#include "imaging/model/ie_bitmap.h"
#include "imaging/proc/ie_flip.h"
#include "imaging/proc/ie_resample.h"
#include "imaging/proc/ie_rotate.h"
#include "ppm_exchange.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

// SetUp skips the tests unless the convert tool is present. Each comparison writes the scene as
// PPM into the fixture's temporary folder, runs convert and reads the result back.
class ConvertOracle : public ::testing::Test {
protected:
    void SetUp() override { VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick convert"); }

    // The scene after `convert <options>`.
    std::unique_ptr<TIEBitmap> Converted(TIEBitmap& scene, const std::string& options) {
        // Every call reuses the same two file names, so each conversion overwrites the one before.
        const std::string in = (folder_.Path() / "in.ppm").string(), out = (folder_.Path() / "out.ppm").string();
        testing::WritePpm(scene, in);
        // -depth 8 asks convert for 8 bits per channel. A failed run is reported but the read is
        // still tried, so callers check the returned pointer.
        EXPECT_TRUE(testing::RunTool("convert " + in + " " + options + " -depth 8 " + out)) << options;
        return testing::ReadPpm(out);
    }

    testing::TempFolder folder_;
};

TEST_F(ConvertOracle, FlipsAndQuarterTurnsArePixelExact) {
    auto scene = testing::TestScene(37, 23);
    struct Case {
        const char* options;
        void (*transform)(TIEBitmap&);
    };
    const Case cases[] = {
        {"-flop", [](TIEBitmap& b) { IEFlipBitmap(b, TIEFlipDirection::Horizontal); }},
        {"-flip", [](TIEBitmap& b) { IEFlipBitmap(b, TIEFlipDirection::Vertical); }},
        {"-rotate -90", [](TIEBitmap& b) { IERotateBitmap(b, true, 90, 0); }},
        {"-rotate 90", [](TIEBitmap& b) { IERotateBitmap(b, false, -90, 0); }},
        {"-rotate 180", [](TIEBitmap& b) { IERotateBitmap(b, false, 180, 0); }},
    };
    // Each case copies the scene with Assign, so every transform starts from the same picture.
    // convert's -rotate −90 is matched by IERotateBitmap(b, true, 90, 0), and -rotate 90 by
    // (false, −90).
    for (const Case& c : cases) {
        auto expected = Converted(*scene, c.options);
        ASSERT_TRUE(expected);
        TIEBitmap ours;
        ours.Assign(*scene);
        c.transform(ours);
        EXPECT_TRUE(IEBitmapsEqual(ours, *expected)) << c.options;
    }
}

TEST_F(ConvertOracle, TriangleHalvingIsCloseToConvert) {
    auto scene = testing::TestScene(240, 160);
    // The ! makes convert take the exact size, 120×80, whatever the aspect ratio.
    auto expected = Converted(*scene, "-filter Triangle -resize 120x80!");
    ASSERT_TRUE(expected);
    TIEBitmap triangle(120, 80, ie24RGB), nearest(120, 80, ie24RGB);
    IEResampleBitmap(*scene, triangle, rfTriangle);
    IEResampleBitmap(*scene, nearest, rfNone);
    const double trianglePsnr = testing::Psnr(triangle, *expected);
    // Triangle must reach 38 dB PSNR against convert and beat nearest neighbour. The value is
    // recorded as a test property.
    EXPECT_GE(trianglePsnr, 38.0);
    EXPECT_GT(trianglePsnr, testing::Psnr(nearest, *expected));
    RecordProperty("triangle_psnr", std::to_string(trianglePsnr));

    // The area-weighted routines average what each destination pixel covers.
    auto box = Converted(*scene, "-filter Box -resize 120x80!");
    ASSERT_TRUE(box);
    // Bilinear and bicubic are held to convert's box-filter result, not to its filters of the same
    // names.
    for (const TResampleFilter filter : {rfBilinear, rfBicubic}) {
        TIEBitmap area(120, 80, ie24RGB);
        IEResampleBitmap(*scene, area, filter);
        // int{filter} prints the filter as a number in the failure message.
        EXPECT_GE(testing::Psnr(area, *box), 38.0) << int{filter};
    }
}

}  // namespace
}  // namespace vantrel
