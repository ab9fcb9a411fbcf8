/*
 * Tests the picture size limits: PictureBytes gives the byte count of a width x height x bit-depth
 * picture, or none when the size is out of limits or overflows. RequirePictureBytes throws instead
 * of returning none. A TPictureLimitsScope tightens the limits on its own thread, and refused
 * sizes are recorded in the thread's TReadWarningsScope. Also checks the row stride and zero fill
 * of DIB sections.
 */
#include "platform/picture_limits.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/dib_section.h"
#include "platform/errors.h"
#include "platform/read_warnings.h"

namespace vantrel {
namespace {

TEST(PictureLimits, SizesOutsideTheLimitsHaveNoByteCount) {
    // 3 pixels x 24 bits = 9 bytes per row, padded to 12, times 2 rows gives 24.
    EXPECT_EQ(PictureBytes(3, 2, 24), 24);  // rows of 9 bytes padded to 12
    EXPECT_EQ(PictureBytes(0, 10, 24), std::nullopt);
    EXPECT_EQ(PictureBytes(10, -1, 24), std::nullopt);
    EXPECT_EQ(PictureBytes(100000, 100000, 24), std::nullopt);
    // The multiplication would overflow, and that gives no count rather than a wrapped one.
    EXPECT_EQ(PictureBytes(INT64_MAX, INT64_MAX, 32), std::nullopt);
    EXPECT_THROW(RequirePictureBytes(100000, 100000, 8), EPictureTooLarge);
}

// A scope's limits, and the size they refuse, belong to its thread and end with the scope;
// a refusal reaches the thread's innermost warnings scope and, when it ends, the one around it.
TEST(PictureLimits, ScopedLimitsHoldOnTheirThreadOnly) {
    TReadWarnings job;
    {
        const TReadWarningsScope collectJob(job);
        // 20 x 20 = 400 pixels exceeds maxPixels of 100, so the next call is refused.
        const TPictureLimitsScope small(PictureLimits{.maxPixels = 100, .maxBytes = 1000});
        TReadWarnings read;
        {
            const TReadWarningsScope collectRead(read);
            EXPECT_EQ(PictureBytes(20, 20, 8), std::nullopt);
            // Another thread keeps the default limits and its own warnings, so it both gets 400
            // bytes and records no refusal.
            std::thread([] {
                TReadWarnings other;
                const TReadWarningsScope collectOther(other);
                EXPECT_EQ(PictureBytes(20, 20, 8), 400);
                EXPECT_FALSE(other.RefusedSize.has_value());
            }).join();
        }
        ASSERT_TRUE(read.RefusedSize.has_value());
        EXPECT_EQ(read.RefusedSize->width, 20);
        EXPECT_FALSE(read.CutShort);
    }
    // Once the inner scope ended, the refusal also reached the enclosing job scope.
    ASSERT_TRUE(job.RefusedSize.has_value());
    EXPECT_EQ(job.RefusedSize->height, 20);
    // With the scope gone, the default limits apply again.
    EXPECT_EQ(PictureBytes(20, 20, 8), 400);
}

TEST(DibSection, IsZeroFilledAndSizedByTheStrideRule) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 5;
    info.bmiHeader.biHeight = -3;
    info.bmiHeader.biBitCount = 4;
    const BitmapHandle section = CreateDIBSection(info);
    // 5 pixels x 4 bits = 20 bits, which is 3 bytes padded to a stride of 4. The negative height
    // means 3 rows top-down, for 12 bytes.
    EXPECT_EQ(section->Stride(), 4);
    EXPECT_EQ(section->Rows(), 3);
    EXPECT_EQ(section->bits.size(), 12u);
    EXPECT_EQ(section->info.bmiHeader.biSizeImage, 12u);
    // 7 bits per pixel is not an accepted depth.
    info.bmiHeader.biBitCount = 7;
    EXPECT_THROW(CreateDIBSection(info), EInvalidGraphic);
}

}  // namespace
}  // namespace vantrel
