// Animated GIFs painted asynchronously under the real event loop, stepped by Qt timers.
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "formats/gif/gif_application_extensions.h"
#include "formats/gif/gif_painter.h"
#include "formats/gif/gif_test_support.h"
#include "imaging_view/gif_timer_clock.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {
namespace {

// Upper bound, in milliseconds, on waiting for timer-driven frames.
constexpr int kEventTimeout = 20000;

// A 4 x 4 endless animation with one frame per delay, played onto a bitmap on the timer clock.
struct TimedAnimation {
    TGIFImage image;
    TBitmap canvas;
    QElapsedTimer elapsed;
    std::vector<std::pair<int, qint64>> shown;  // frame and milliseconds of each frame start

    explicit TimedAnimation(const std::vector<uint16_t>& delays) {
        image.Header().Width = 4;
        image.Header().Height = 4;
        gif_test::SetColors(image.Header().ColorMap(), {0xFF0000, 0x00FF00});
        for (size_t i = 0; i < delays.size(); ++i) {
            TGIFSubImage& frame = gif_test::AddPixels(image, 0, 0, 4, 4, std::vector<uint8_t>(16, uint8_t(i % 2)));
            // A loop extension with count 0 on the first frame makes the animation repeat without
            // end.
            if (i == 0) frame.AddExtension<TGIFAppExtNSLoop>().LoopCount = 0;
            gif_test::Control(frame, delays[i], 1);
        }
        image.Clock = std::make_shared<TGIFTimerClock>();
        // Records each frame start with its time since Start.
        image.OnFrameStart = [this](TGIFPainter& painter) { shown.emplace_back(painter.ActiveFrame, elapsed.elapsed()); };
        // Draw shows the first frame before it returns; later frames come from timers on the event
        // loop.
        image.PaintOptions = goAsyncPaint | goAnimate | goLoop | goDirectDraw;
        canvas.SetPixelFormat(pf24bit);
        canvas.SetSize(4, 4);
    }

    void Start() {
        elapsed.start();
        image.Draw(canvas.Canvas(), TRect{0, 0, 4, 4});
    }
};

TEST(GIFTimerClock, AnAsynchronousPainterPlaysFromTheEventLoop) {
    TimedAnimation animation({10, 20});
    animation.Start();
    // Runs the event loop until the animation has come back round to frame 0.
    ASSERT_TRUE(QTest::qWaitFor([&] { return animation.shown.size() >= 3; }, kEventTimeout));
    animation.image.StopPainters();
    const auto& shown = animation.shown;
    EXPECT_EQ(shown[0].first, 0);
    EXPECT_EQ(shown[1].first, 1);
    EXPECT_EQ(shown[2].first, 0) << "the loop starts again";
    // 10 and 20 hundredths play 120 and 240 ms; a late timer shortens the next wait by half its lateness.
    EXPECT_GE(shown[1].second - shown[0].second, 100);
    EXPECT_GE(shown[2].second - shown[0].second, 340);
}

TEST(GIFTimerClock, StoppingDuringALongDelayEndsAtOnce) {
    // A first delay of 500 hundredths is five seconds; stopping must not wait for it.
    TimedAnimation animation({500, 10});
    animation.Start();
    ASSERT_EQ(animation.shown.size(), 1u);
    ASSERT_EQ(animation.image.PainterCount(), 1u);
    animation.image.StopPainters();
    EXPECT_EQ(animation.image.PainterCount(), 0u) << "ended without waiting for the timer";
    // Handling pending events after the stop shows that no further frame starts.
    QCoreApplication::processEvents();
    EXPECT_EQ(animation.shown.size(), 1u);
}

TEST(GIFTimerClock, InstalledForTheImagesMadeAfterwards) {
    // The installed clock applies to images constructed afterwards; passing nullptr brings back
    // the steady clock for new images, while timed keeps its timer clock.
    InstallGIFTimerClock();
    const TGIFImage timed;
    InstallGIFPainterClockFactory(nullptr);
    const TGIFImage steady;
    EXPECT_NE(dynamic_cast<TGIFTimerClock*>(timed.Clock.get()), nullptr);
    EXPECT_NE(dynamic_cast<TGIFSteadyClock*>(steady.Clock.get()), nullptr);
}

}  // namespace
}  // namespace vantrel
