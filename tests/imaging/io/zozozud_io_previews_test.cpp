/*
 * Checks TZozozUdIO::DoPreviews, which hands the picture and a page mask to the global preview
 * dialog hook and returns the hook's answer. FakePreviewDialog swaps that hook for one that
 * records what it was given, and it restores the previous hook when destroyed. The tests also
 * cover a missing hook, an OnDoPreviews handler that takes the call, a detached picture, and the
 * default dither method.
 */
#include <gtest/gtest.h>

#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {
namespace {

// Installs a stand-in for the dialog while it lives; records what it was shown.
class FakePreviewDialog {
public:
    FakePreviewDialog() : saved_(IEParamsPreviewDialogHook) {
        // The hook captures nothing and writes to static members, so the recorded values can be
        // read through the class after the call.
        IEParamsPreviewDialogHook = [](TZozozUdIO& io, uint16_t pages) {
            shownPages = pages;
            shownFormat = io.IEBitmap()->GetPixelFormat();
            return answer;
        };
    }
    ~FakePreviewDialog() { IEParamsPreviewDialogHook = saved_; }
    // Copying is deleted so only one object restores the saved hook.
    FakePreviewDialog(const FakePreviewDialog&) = delete;
    FakePreviewDialog& operator=(const FakePreviewDialog&) = delete;

    static inline uint16_t shownPages = 0;
    static inline TIEPixelFormat shownFormat = ieNull;
    static inline bool answer = true;

private:
    TIEParamsPreviewDialog saved_;
};

TEST(ZozozUdIOPreviews, TheDialogSeesTheAskedPagesOnA24BitOrBilevelPicture) {
    const FakePreviewDialog dialog;
    TZozozUdIO io;
    // An 8-bit grey picture reaches the dialog as 24-bit, while 1-bit and 24-bit pictures keep
    // their format. The answer is false for the bilevel case, which shows the return value is the
    // dialog's.
    for (const auto& [format, shown] : {std::pair{ie8g, ie24RGB}, std::pair{ie1g, ie1g}, std::pair{ie24RGB, ie24RGB}}) {
        io.IEBitmap()->Allocate(4, 3, format);
        FakePreviewDialog::answer = format != ie1g;
        EXPECT_EQ(io.DoPreviews(2 | 8), FakePreviewDialog::answer);
        EXPECT_EQ(FakePreviewDialog::shownPages, 2 | 8);
        EXPECT_EQ(FakePreviewDialog::shownFormat, shown);
    }
}

TEST(ZozozUdIOPreviews, NothingIsShownWithoutPictureOrDialogOrWhenTheHandlerTakesIt) {
    TZozozUdIO io;
    io.IEBitmap()->Allocate(4, 3, ie24RGB);
    const TIEParamsPreviewDialog saved = IEParamsPreviewDialogHook;
    IEParamsPreviewDialogHook = nullptr;
    EXPECT_FALSE(io.DoPreviews(1));
    IEParamsPreviewDialogHook = saved;

    const FakePreviewDialog dialog;
    // Reset so that the final check proves neither of the later calls reached the dialog.
    FakePreviewDialog::shownPages = 0;
    // A handler that sets handled makes DoPreviews return true without the dialog being shown.
    io.OnDoPreviews = [](TZozozUdIO&, bool& handled) { handled = true; };
    EXPECT_TRUE(io.DoPreviews(1));
    io.OnDoPreviews = nullptr;
    io.SetAttachedBitmap(nullptr);
    EXPECT_FALSE(io.DoPreviews(1));
    EXPECT_EQ(FakePreviewDialog::shownPages, 0);
}

TEST(ZozozUdIOPreviews, TheDefaultDitherMethodIsAlsoThePictures) {
    TZozozUdIO io;
    EXPECT_EQ(io.DefaultDitherMethod(), 1);
    io.SetDefaultDitherMethod(0);
    EXPECT_EQ(io.DefaultDitherMethod(), 0);
    EXPECT_EQ(io.IEBitmap()->DitherMethod, 0);
}

}  // namespace
}  // namespace vantrel
