#include <gtest/gtest.h>

#include "conversion/iparams.h"
#include "conversion/run_context.h"
#include "platform/picture_limits.h"
#include "user_folder_fixture.h"

namespace vantrel {
namespace {

class PictureLimitSetting : public testing::UserFolderTest {
protected:
    int64_t MaxPixelsAfterLoading(const std::string& settings) {
        WriteFile("vantrel.ini", settings);
        params.LoadFromIni();
        return RunContextOf(params, false).Limits.maxPixels;
    }
    TIParams params;
};

// Each case loads on top of the one before, as when the settings are read again.

TEST_F(PictureLimitSetting, SettingsRaiseTheLargestPictureWithinBounds) {
    EXPECT_EQ(MaxPixelsAfterLoading(""), PictureLimits::kDefaultMaxPixels);
    EXPECT_EQ(MaxPixelsAfterLoading("[Main]\nMaxPictureMegapixels=0"), PictureLimits::kDefaultMaxPixels);
    EXPECT_EQ(MaxPixelsAfterLoading("[Main]\nMaxPictureMegapixels=-5"), PictureLimits::kDefaultMaxPixels);
    EXPECT_EQ(MaxPixelsAfterLoading("[Main]\nMaxPictureMegapixels=1000"), 1'000'000'000);
    // Loading the settings puts nothing in force; a run of them does, while it lasts.
    EXPECT_EQ(CurrentPictureLimits().maxPixels, PictureLimits::kDefaultMaxPixels);
    EXPECT_EQ(MaxPixelsAfterLoading("[Main]\nMaxPictureMegapixels=2147483647"), 2'000'000'000);
    {
        const TRunScope run(RunContextOf(params, false));
        // A raised limit lets a picture that large through, with room for its bytes.
        EXPECT_TRUE(PictureBytes(40000, 40000, 32).has_value());
        EXPECT_FALSE(PictureBytes(50000, 50000, 8).has_value());
    }
    EXPECT_FALSE(PictureBytes(40000, 40000, 32).has_value());
    // Reading settings that no longer raise it restores the default.
    EXPECT_EQ(MaxPixelsAfterLoading("[Main]\nMaxPictureMegapixels=0"), PictureLimits::kDefaultMaxPixels);
    EXPECT_EQ(MaxPixelsAfterLoading("[Main]\nMaxPictureMegapixels=1000"), 1'000'000'000);
    EXPECT_EQ(MaxPixelsAfterLoading(""), PictureLimits::kDefaultMaxPixels);
}

}  // namespace
}  // namespace vantrel
