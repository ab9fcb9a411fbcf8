/*
 * Exercises the resampling entry points. ResizeImage works out a target size from a box, a unit
 * and an aspect flag, and then resamples with a numbered filter. FastResize, ResampleDIB,
 * StretchLinearDIB and ResampleGraphic write into a destination that the caller has already sized.
 * Pixels are painted by the Position fixture so that each one records its own coordinates.
 * RecordedMessages swaps in scripted message boxes so the error dialogs shown by ResizeImage can
 * be counted.
 */
#include "engine/ops/resample.h"

#include <gtest/gtest.h>

#include "engine/ops/dib_fixtures.h"
#include "platform/errors.h"
#include "platform/scripted_message_boxes.h"

namespace vantrel {
namespace {

using fixtures::Grey;
using fixtures::PixelAt;
using fixtures::Position;

// Records the message boxes shown while it lives.
class RecordedMessages {
public:
    // InstallMessageBoxes takes ownership of the scripted service and returns the one it replaces,
    // which the destructor puts back.
    RecordedMessages() {
        auto boxes = std::make_unique<ScriptedMessageBoxes>();
        // This raw pointer stays valid only while the scripted service is installed, that is until
        // the destructor reinstalls previous_.
        boxes_ = boxes.get();
        previous_ = InstallMessageBoxes(std::move(boxes));
    }
    ~RecordedMessages() { InstallMessageBoxes(std::move(previous_)); }
    const std::vector<ScriptedMessageBoxes::Shown>& Boxes() const { return boxes_->Boxes(); }

private:
    ScriptedMessageBoxes* boxes_;
    std::unique_ptr<MessageBoxService> previous_;
};

TEST(ResizeImage, WorksOutTheTargetSize) {
    struct Case {
        int32_t width, rows, boxWidth, boxHeight, unit;
        bool keepAspect;
        int32_t newWidth, newRows;
    };
    // Unit 0 reads the box as percentages of the current size and unit 1 as pixels. With
    // keepAspect the picture is fitted inside the box, so 400 x 200 into 100 x 100 gives 100 x 50.
    const Case cases[] = {
        {101, 101, 50, 50, 0, false, 50, 50},  // 50.5 rounds to even
        {103, 103, 50, 50, 0, false, 52, 52},  // 51.5 rounds to even
        {400, 200, 100, 100, 1, true, 100, 50}, {200, 400, 100, 100, 1, true, 50, 100},
        {10, 20, 30, 40, 1, false, 30, 40},     {10, 10, 300, 100, 0, true, 10, 10},  // the 30 x 10 box holds 10 x 10
    };
    for (const Case& c : cases) {
        // Each case runs with filters 0, 1 and 8, so the worked-out size must not depend on the
        // filter.
        for (int32_t filter : {0, 1, 8}) {
            TQxDIB dib;
            fixtures::Paint(dib, c.width, c.rows, Position);
            ResizeImage(dib, c.boxWidth, c.boxHeight, c.unit, c.keepAspect, filter);
            EXPECT_EQ(dib.Width(), c.newWidth) << c.width << " filter " << filter;
            EXPECT_EQ(dib.Rows, c.newRows) << c.rows << " filter " << filter;
        }
    }
}

TEST(ResizeImage, EmptyTargetsShowError1001AndKeepTheImage) {
    RecordedMessages messages;
    for (int32_t unit : {2, 0}) {
        TQxDIB dib;
        fixtures::Paint(dib, 3, 3, Position);
        // Unit 2 with a 50 x 50 box and unit 0 at 10 percent both give an empty target.
        ResizeImage(dib, unit == 2 ? 50 : 10, 50, unit, false, 1);  // 10 % of 3 rounds to 0
        EXPECT_EQ(dib.Width(), 3);
        // The bottom-right pixel still holds its own position, so the picture was not replaced.
        EXPECT_EQ(PixelAt(dib, 2, 2), Position(2, 2));
    }
    // Each empty target shows exactly one box, and the first is an error box reading Error #1001.
    ASSERT_EQ(messages.Boxes().size(), 2u);
    EXPECT_EQ(messages.Boxes()[0].text, "Error #1001");
    EXPECT_EQ(messages.Boxes()[0].kind, ScriptedMessageBoxes::Kind::Error);
}

TEST(ResizeImage, UnknownFiltersAndNegativeSizesFailClearly) {
    TQxDIB dib;
    fixtures::Paint(dib, 3, 3, Position);
    // Filters outside 0 to 8, and negative box sides in either unit, throw before anything is
    // changed.
    EXPECT_THROW(ResizeImage(dib, 50, 50, 0, false, 9), EInvalidArgument);
    EXPECT_THROW(ResizeImage(dib, 50, 50, 0, false, -1), EInvalidArgument);
    EXPECT_THROW(ResizeImage(dib, -50, 50, 0, false, 1), EInvalidArgument);
    EXPECT_THROW(ResizeImage(dib, 5, -5, 1, true, 0), EInvalidArgument);
    // The rejected calls left the pixels where they were.
    EXPECT_EQ(PixelAt(dib, 1, 1), Position(1, 1));
    // A 100000 x 100000 pixel target throws EPictureTooLarge rather than trying to allocate.
    EXPECT_THROW(ResizeImage(dib, 100000, 100000, 1, false, 0), EPictureTooLarge);
    ASSERT_EQ(dib.Width(), 3);  // the picture survives a size it cannot take
    EXPECT_EQ(PixelAt(dib, 2, 1), Position(2, 1));
}

TEST(ResizeImage, OwnSizeGivesTheSamePictureWithEveryFilter) {
    TQxDIB original;
    fixtures::Paint(original, 7, 5, Position);
    for (int32_t filter = 0; filter <= 8; ++filter) {
        TQxDIB dib;
        dib.MakeCopy(original, true);
        // 100 percent in both directions is the picture's own size, so each filter 0 to 8 must
        // give back identical pixels.
        ResizeImage(dib, 100, 100, 0, false, filter);
        EXPECT_TRUE(fixtures::SamePixels(dib, original)) << filter;
    }
}

TEST(ResizeImage, NearestNeighbourDuplicatesAndSkipsPixels) {
    TQxDIB dib;
    fixtures::Paint(dib, 4, 4, Position);
    // Doubling gives each source pixel a 2 x 2 block: destination (1, 1) reads source (0, 0) and
    // (7, 6) reads (3, 3).
    ResizeImage(dib, 8, 8, 1, false, 0);
    EXPECT_EQ(PixelAt(dib, 0, 0), Position(0, 0));
    EXPECT_EQ(PixelAt(dib, 1, 1), Position(0, 0));
    EXPECT_EQ(PixelAt(dib, 7, 6), Position(3, 3));
    fixtures::Paint(dib, 4, 4, Position);
    // Halving keeps every second pixel starting from 0, so destination (1, 1) reads source (2, 2)
    // and (0, 1) reads (0, 2).
    ResizeImage(dib, 2, 2, 1, false, 0);
    EXPECT_EQ(PixelAt(dib, 1, 1), Position(2, 2));
    EXPECT_EQ(PixelAt(dib, 0, 1), Position(0, 2));
}

TEST(FastResize, WideSourcesDoNotOverflow) {
    TQxDIB wide, narrow;
    // Each pixel's value equals its column, so the result shows which source column was sampled.
    fixtures::Paint(wide, 40000, 1, [](int32_t, int32_t col) { return static_cast<PixelColor>(col); });
    narrow.SetSize(2, 1, 24);
    FastResize(wide, narrow);
    EXPECT_EQ(PixelAt(narrow, 0, 0), 0u);
    // The second destination pixel reads column 1 x 40000 / 2 = 20000, with no wrap-around.
    EXPECT_EQ(PixelAt(narrow, 0, 1), 20000u);
}

TEST(ResampleDIB, UniformPicturesStayUniformWithEveryKernel) {
    for (int32_t filter = 1; filter <= 8; ++filter) {
        for (const auto& [width, rows, newWidth, newRows] :
             {std::array{4, 1, 3, 1}, std::array{7, 5, 3, 9}, std::array{2, 2, 9, 1}, std::array{30, 3, 2, 2}}) {
            TQxDIB src, dst;
            fixtures::Fill(src, width, rows, 0x64C80A);
            dst.SetSize(newWidth, newRows, 24);
            ResampleDIB(src, dst, filter);
            for (int32_t y = 0; y < newRows; ++y) {
                for (int32_t x = 0; x < newWidth; ++x) {
                    ASSERT_EQ(PixelAt(dst, y, x), 0x64C80Au)
                        << "filter " << filter << " " << width << "x" << rows << " to " << newWidth << "x" << newRows;
                }
            }
        }
    }
}

TEST(ResampleDIB, EnlargingTwoColumnsToFourInterpolates) {
    TQxDIB src, dst;
    fixtures::Paint(src, 2, 2, [](int32_t, int32_t col) { return Grey(col == 0 ? 10 : 30); });
    dst.SetSize(4, 2, 24);
    ResampleDIB(src, dst, kFilterTriangle);
    // Columns of 10 and 30 enlarge to 10, 20, 30, 30. The second destination column falls halfway
    // between the two sources, and the last ones read only the right column.
    EXPECT_EQ(PixelAt(dst, 0, 0), Grey(10));
    EXPECT_EQ(PixelAt(dst, 0, 1), Grey(20));
    EXPECT_EQ(PixelAt(dst, 0, 2), Grey(30));
    EXPECT_EQ(PixelAt(dst, 0, 3), Grey(30));
}

TEST(ResampleDIB, SinglePixelSourcesAndKernelsOfWideReach) {
    TQxDIB src, dst;
    fixtures::Fill(src, 1, 1, 0x123456);
    // For kernels 1 to 7, a 1 x 1 source leaves the destination as it was filled.
    for (int32_t filter = 1; filter <= 7; ++filter) {
        fixtures::Fill(dst, 3, 3, 0xABCDEF);
        ResampleDIB(src, dst, filter);
        EXPECT_EQ(PixelAt(dst, 2, 2), 0xABCDEFu) << filter;  // untouched
    }
    // The fast linear filter does spread the single pixel over the destination.
    ResampleDIB(src, dst, kFilterFastLinear);
    EXPECT_EQ(PixelAt(dst, 2, 2), 0x123456u);

    // Lanczos reaches 3 pixels: mirrored positions of a 2-pixel source are kept inside it.
    fixtures::Paint(src, 2, 2, Position);
    dst.SetSize(5, 7, 24);
    // Enlarging 2 x 2 to 5 x 7 with Lanczos only has to complete here.
    ResampleDIB(src, dst, kFilterLanczos);
    // ResampleDIB refuses filter 0, which ResizeImage accepts as nearest neighbour, and it refuses
    // 9.
    EXPECT_THROW(ResampleDIB(src, dst, 0), EInvalidArgument);
    EXPECT_THROW(ResampleDIB(src, dst, 9), EInvalidArgument);
}

TEST(StretchLinearDIB, KeptWidthAveragesWithTheRightNeighbour) {
    TQxDIB src, dst;
    fixtures::Paint(src, 3, 2, [](int32_t, int32_t col) { return Grey(col == 0 ? 10 : col == 1 ? 21 : 40); });
    dst.SetSize(3, 4, 24);
    // Only the rows change here (2 to 4), yet each column is still averaged with the one to its
    // right.
    StretchLinearDIB(src, dst);
    EXPECT_EQ(PixelAt(dst, 0, 0), Grey(15));  // (10 + 21) div 2
    EXPECT_EQ(PixelAt(dst, 0, 1), Grey(30));  // (21 + 40) div 2
    EXPECT_EQ(PixelAt(dst, 3, 2), Grey(40));  // the last pixel alone
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

TEST(ResampleGraphic, ConvertsToTwentyFourBitsAndSamplesFromTheTop) {
    TBitmap src, dst;
    src.SetPixelFormat(pf8bit);
    src.SetSize(4, 3);
    const RGBQUAD palette[2] = {RGBQUAD{10, 20, 30, 0}, RGBQUAD{200, 100, 50, 0}};
    src.SetColors(palette);
    for (int y = 0; y < 3; ++y) std::fill_n(src.ScanLine(y), 4, y == 0 ? 1 : 0);  // the top row differs
    dst.SetSize(2, 3);
    ResampleGraphic(src, dst, kFilterTriangle);
    // The 8-bit source itself is converted to 24 bits in place.
    EXPECT_EQ(src.PixelFormat(), pf24bit);
    ASSERT_EQ(dst.PixelFormat(), pf24bit);
    // RGBQUAD lists blue first, so entry 1 gives blue 200, and in 24-bit rows byte 3 is the second
    // pixel's blue.
    EXPECT_EQ(dst.ScanLine(0)[0], 200);  // blue of the top row
    EXPECT_EQ(dst.ScanLine(2)[3], 10);   // blue of the bottom row, second pixel

    dst.SetSize(8, 6);
    ResampleGraphic(src, dst, kFilterFastLinear);
    EXPECT_EQ(dst.ScanLine(0)[0], 200);
    TBitmap palette8;
    palette8.SetPixelFormat(pf8bit);
    palette8.SetSize(2, 2);
    // StretchLinearGraphic does not convert an 8-bit source as ResampleGraphic does; it throws
    // EInvalidGraphic instead.
    EXPECT_THROW(StretchLinearGraphic(palette8, dst), EInvalidGraphic);
    EXPECT_THROW(ResampleGraphic(src, dst, 0), EInvalidArgument);

    dst.SetSize(4, 3);
    ResampleGraphic(src, dst, 3);  // equal sizes: a copy
    // Byte 1 of the top row is the green of palette entry 1.
    EXPECT_EQ(dst.ScanLine(0)[1], 100);
}

}  // namespace
}  // namespace vantrel
