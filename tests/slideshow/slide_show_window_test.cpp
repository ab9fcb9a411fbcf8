/*
 * Tests the slide-show window against a real show file: the fixture writes two small lossless
 * bitmaps and a dummy viewer, packs them with WriteSlideShowExe, reads the payload back from the
 * written file and shows a window over it. Each test fills in the settings it checks (button
 * actions, background colour, cursor, auto-play) before calling Open, because they are fixed into
 * the file when it is written. Mouse and key events go through QTest, and auto-play is waited for
 * with the shared event-wait timeout.
 */
#include "support/build_tree.h"
#include "slideshow/slide_show_window.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "export/slide_show_payload.h"
#include "export/slide_show_writer.h"
#include "gui_support/event_wait.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// A show of two lossless slides after a dummy viewer, opened as the viewer opens its own file.
class SlideShowWindowTest : public ::testing::Test {
protected:
    // The settings are taken by value because Open overwrites their compression with lossless
    // before writing.
    void Open(TSlideShowSettings settings) {
        testing::WriteFileBytes(folder_ / "viewer", "dummy viewer");
        std::vector<std::string> files;
        for (int i = 0; i < 2; ++i) {
            TBitmap bitmap;
            bitmap.SetPixelFormat(pf24bit);
            // Widths 4 and 5, so the two slides are not the same picture.
            bitmap.SetSize(4 + i, 3);
            TFileStream file(folder_ / ("slide" + std::to_string(i) + ".bmp"), FileMode::Create);
            bitmap.SaveToStream(file);
            files.push_back((folder_ / ("slide" + std::to_string(i) + ".bmp")).string());
        }
        settings.Compression = kSlideLossless;
        WriteSlideShowExe(files, folder_ / "show", settings, {}, folder_ / "viewer");
        stream_ = std::make_unique<TFileStream>(folder_ / "show", FileMode::OpenRead);
        payload_ = std::make_unique<TSlideShowPayload>(*stream_, 12);
        window_ = std::make_unique<TSlideShowWindow>(*payload_);
        window_->resize(200, 150);
        window_->show();
    }

    // Declared in this order so that destruction runs the other way: the window goes first, then
    // the payload, then the stream, and the temporary folder last, after the file in it is closed.
    testing::TempFolder folder_;
    std::unique_ptr<TFileStream> stream_;
    std::unique_ptr<TSlideShowPayload> payload_;
    std::unique_ptr<TSlideShowWindow> window_;
};

TEST_F(SlideShowWindowTest, MouseButtonsRunTheirActions) {
    TSlideShowSettings settings;
    settings.AutoPlay = 0;
    settings.LeftButtonAction = kSlideActionNext;
    settings.RightButtonAction = kSlideActionPrevious;
    settings.BackgroundColor = 0x00FF8040;  // red 0x40, green 0x80, blue 0xFF
    Open(settings);
    EXPECT_EQ(window_->palette().color(QPalette::Window), QColor(0x40, 0x80, 0xFF));
    EXPECT_FALSE(window_->AutoAdvancing());
    EXPECT_EQ(window_->CurrentSlide(), 0);
    QTest::mouseClick(window_.get(), Qt::LeftButton);
    EXPECT_EQ(window_->CurrentSlide(), 1);
    // With two slides, Next from the last slide wraps to the first: 1 becomes 0.
    QTest::mouseClick(window_.get(), Qt::LeftButton);
    EXPECT_EQ(window_->CurrentSlide(), 0);
    // Previous from slide 0 wraps to the last, slide 1.
    QTest::mouseClick(window_.get(), Qt::RightButton);
    EXPECT_EQ(window_->CurrentSlide(), 1);
    // Escape hides the window whatever actions the buttons were given.
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(SlideShowWindowTest, TheWindowShowsTheProgramIcon) {
    Open({});
    const QIcon icon = window_->windowIcon();
    // Six sizes, from 16 to 256 pixels.
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    const QImage shipped(QString::fromStdString(
        (vantrel::testing::SourceTree() / "resources/icons/hicolor/32x32/apps/vantrel.png").string()));
    ASSERT_FALSE(shipped.isNull());
    // Both sides are converted to one pixel format, so the comparison is of pixels and not of how
    // they are stored.
    EXPECT_EQ(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              shipped.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(SlideShowWindowTest, AutoPlayAdvancesUntilStoppedAndCloseEndsTheShow) {
    TSlideShowSettings settings;
    settings.DisplayTime = 1;  // held to the shortest display time
    settings.HideCursor = 1;
    settings.LeftButtonAction = kSlideActionStop;
    settings.RightButtonAction = kSlideActionClose;
    Open(settings);
    EXPECT_EQ(window_->cursor().shape(), Qt::BlankCursor);
    ASSERT_TRUE(window_->AutoAdvancing());
    // Waits up to the shared timeout for the first automatic advance, from slide 0 to slide 1.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_->CurrentSlide() == 1; }, testing::kEventWaitMs));
    // The left button is Stop in this test, so the click ends auto-advancing.
    QTest::mouseClick(window_.get(), Qt::LeftButton);
    EXPECT_FALSE(window_->AutoAdvancing());
    // The right button is Close here, which hides the window.
    QTest::mouseClick(window_.get(), Qt::RightButton);
    EXPECT_FALSE(window_->isVisible());
}

}  // namespace
}  // namespace vantrel
