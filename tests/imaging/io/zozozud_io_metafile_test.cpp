/*
 * Checks how Windows metafiles become pictures. IEMetafilePictureSize turns a metafile's own size
 * and a requested width and height into the output size, and TZozozUdIO plays a generated metafile
 * into its bitmap. Before each import test, the fixture writes the metafile to a temporary file.
 * Each test then loads or imports that file and inspects the pixels, alpha, size and recorded
 * parameters.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/io/ie_metafile_size.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/errors.h"
#include "platform/graphics/metafile_builder.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

constexpr PlatformColor kRed = RGB(255, 0, 0);

// A 20 x 20 Windows metafile with a red rectangle over (2, 3) .. (7, 8).
std::vector<uint8_t> RedRectangleMetafile() {
    test::WmfBuilder wmf;
    wmf.Record(0x0103, {8}).Record(0x020B, {0, 0}).Record(0x020C, {20, 20});
    wmf.Brush(0, kRed).Select(0).Pen(5, 0, 0).Select(1).Rectangle(2, 3, 8, 9);
    // The placeable frame of 20 x 20 is the picture size the loads below report when no size is
    // asked for.
    return wmf.Placeable(Rect(0, 0, 20, 20), 96);
}

TEST(MetafilePictureSizeTest, FollowsTheAspectAndLimitsTheLargerSide) {
    struct Case {
        int ownWidth, ownHeight, width, height;
        TIEMetafileSize expected;
    };
    // A side of -1 is free and follows the aspect: 100x50 asked as 30 wide gives 50*30/100 = 15
    // high. With both sides free, the larger side is capped at 16000 and the other is scaled, so
    // 20000x10000 gives 16000x8000. For 40000x1 the height stays 1 where scaling gives 0.4. A zero
    // own size, or a free side that works out to zero, gives an empty size.
    const Case cases[] = {
        {100, 50, -1, -1, {100, 50}},
        {100, 50, 30, -1, {30, 15}},
        {100, 50, -1, 25, {50, 25}},
        {100, 50, 7, 9, {7, 9}},
        {20000, 10000, -1, -1, {16000, 8000}},
        {10000, 20000, -1, -1, {8000, 16000}},
        {40000, 1, -1, -1, {16000, 1}},
        {0, 0, -1, -1, {}},
        {0, 50, -1, 10, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IEMetafilePictureSize(c.ownWidth, c.ownHeight, c.width, c.height), c.expected)
            << c.ownWidth << "x" << c.ownHeight << " as " << c.width << "x" << c.height;
}

class ImportMetafileTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = (folder_.Path() / "picture.wmf").string();
        const std::vector<uint8_t> bytes = RedRectangleMetafile();
        std::ofstream(file_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    vantrel::testing::TempFolder folder_;
    std::string file_;
    TZozozUdIO io_;
};

TEST_F(ImportMetafileTest, PlaysTheMetafileOverTheBackgroundWithAlpha) {
    io_.SetBackground(RGB(0, 0, 255));
    io_.LoadFromFile(file_);
    ASSERT_FALSE(io_.Aborting);
    TIEBitmap& picture = *io_.IEBitmap();
    ASSERT_EQ(picture.GetWidth(), 20);
    EXPECT_EQ(picture.GetHeight(), 20);
    EXPECT_EQ(picture.GetPixelFormat(), ie24RGB);
    // Pixels are in blue, green, red order. Inside the rectangle the pixel is opaque red; outside
    // it is the blue background with alpha 0, so the background fills the colour without counting
    // as drawn.
    EXPECT_EQ(picture.GetPixel24(2, 3), (TBGRPixel{0, 0, 255}));
    EXPECT_EQ(picture.GetPixel24(15, 15), (TBGRPixel{255, 0, 0}));
    EXPECT_EQ(picture.GetAlpha(2, 3), 255);
    EXPECT_EQ(picture.GetAlpha(15, 15), 0);
    EXPECT_EQ(io_.Params().FileType, ioftWMF);
    EXPECT_EQ(io_.Params().FileName, file_);
}

TEST_F(ImportMetafileTest, SizesFollowTheAspectWhenOneSideIsFree) {
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    // The metafile is square, so one free side takes the other's value, and with false passed the
    // picture gets no alpha channel.
    for (const Case c : {Case{40, -1, 40, 40}, Case{-1, 10, 10, 10}, Case{30, 12, 30, 12}}) {
        io_.ImportMetafile(file_, c.width, c.height, false);
        EXPECT_FALSE(io_.Aborting);
        EXPECT_EQ(io_.IEBitmap()->GetWidth(), c.expectedWidth);
        EXPECT_EQ(io_.IEBitmap()->GetHeight(), c.expectedHeight);
        EXPECT_FALSE(io_.IEBitmap()->HasAlphaChannel());
    }
}

TEST_F(ImportMetafileTest, BrokenFilesAbortAndMissingOnesRaise) {
    const std::string broken = (folder_.Path() / "broken.emf").string();
    std::ofstream(broken) << "not a metafile at all";
    // Content that is no metafile ends as Aborting with an empty picture, while a file that cannot
    // be opened throws EFOpenError instead.
    io_.ImportMetafile(broken, -1, -1, true);
    EXPECT_TRUE(io_.Aborting);
    EXPECT_TRUE(io_.IEBitmap()->IsEmpty());
    EXPECT_THROW(io_.ImportMetafile((folder_.Path() / "missing.wmf").string(), -1, -1, true), EFOpenError);
}

}  // namespace
}  // namespace vantrel
