/*
 * Tests the GIF animation painter against a fake clock, so timing is exact and nothing really
 * waits. Animation builds a 4 x 4 image whose frames each fill one colour, wires the clock and the
 * event handlers into it, and records each frame start with its clock time; Play draws, then runs
 * every scheduled step. The tests cover speed scaling, delay limits and loop counts. They also
 * cover stopping painters from outside or from an event, a canvas lost in mid-run, and composition
 * checked against a straightforward reference compositor.
 */
#include <gtest/gtest.h>

#include <map>

#include "formats/gif/gif_application_extensions.h"
#include "formats/gif/gif_painter.h"
#include "gif_test_support.h"
#include "platform/graphics/canvas.h"

namespace vantrel {
namespace {

using gif_test::AddPixels;
using gif_test::Control;
using gif_test::SetColors;

// Time passes only when a painter sleeps or a scheduled step is run.
class FakeClock : public TGIFPainterClock {
public:
    int64_t now = 0;
    int64_t NowMilliseconds() override { return now; }
    void Sleep(int64_t milliseconds) override { now += milliseconds; }
    // Steps are keyed by due time. A multimap keeps steps due at the same time in insertion order,
    // so they run first come, first served.
    void Schedule(int64_t milliseconds, std::function<void()> step) override { steps.emplace(now + milliseconds, std::move(step)); }
    // Runs at most count steps; answers how many ran.
    int Run(int count) {
        int ran = 0;
        for (; ran < count && !steps.empty(); ++ran) {
            auto next = steps.begin();
            // Jumps now to the earliest due step before running it, so the step, and anything it
            // schedules, sees the time it was due at.
            now = next->first;
            // The step is moved out and erased before it runs, so it may schedule further steps or
            // stop painters without touching the entry being run.
            std::function<void()> step = std::move(next->second);
            steps.erase(next);
            step();
        }
        return ran;
    }
    // Runs until nothing is left scheduled, so an endless loop would never return. The
    // endless-loop tests stop their painters first, through an event or a lost canvas, or use
    // Run(count).
    void RunAll() {
        while (!steps.empty()) {
            auto next = steps.begin();
            now = next->first;
            std::function<void()> step = std::move(next->second);
            steps.erase(next);
            step();
        }
    }
    std::multimap<int64_t, std::function<void()>> steps;
};

struct Animation {
    std::unique_ptr<TGIFImage> image = std::make_unique<TGIFImage>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::vector<std::pair<int, int64_t>> shown;  // frame and time of each frame start
    int ends = 0;
    TBitmap canvas;

    // With loops below 0 no loop extension is added; otherwise the first frame carries one with
    // that count. Frame i is filled with colour index i % 4, so frame 0 is red, frame 1 green,
    // frame 2 blue and frame 3 white, and each frame gets its delay and disposal 1.
    explicit Animation(const std::vector<uint16_t>& delays, int loops = -1) {
        image->Header().Width = 4;
        image->Header().Height = 4;
        SetColors(image->Header().ColorMap(), {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
        for (size_t i = 0; i < delays.size(); ++i) {
            TGIFSubImage& frame = AddPixels(*image, 0, 0, 4, 4, std::vector<uint8_t>(16, static_cast<uint8_t>(i % 4)));
            if (i == 0 && loops >= 0) frame.AddExtension<TGIFAppExtNSLoop>().LoopCount = static_cast<uint16_t>(loops);
            Control(frame, delays[i], 1);
        }
        image->Clock = clock;
        // The handlers capture this, so they write into this Animation's shown and ends for as
        // long as the image keeps them.
        image->OnFrameStart = [this](TGIFPainter& painter) { shown.emplace_back(painter.ActiveFrame, clock->now); };
        image->OnPaintEnd = [this](TGIFPainter&) { ++ends; };
        canvas.SetPixelFormat(pf24bit);
        canvas.SetSize(4, 4);
    }

    // Draws once, then runs every scheduled step to the end. With goAsyncPaint, Draw returns after
    // the first frame and the rest happens inside RunAll.
    void Play(uint16_t options) {
        image->PaintOptions = options;
        image->Draw(canvas.Canvas(), TRect{0, 0, 4, 4});
        clock->RunAll();
    }

    // Gives the time between successive frame starts, the first measured from 0. For example,
    // starts at 0, 120, 360 and 480 give waits of 0, 120, 240 and 120.
    std::vector<int64_t> Waits() const {
        std::vector<int64_t> waits;
        int64_t last = 0;
        for (const auto& [frame, time] : shown) waits.push_back(time - std::exchange(last, time));
        return waits;
    }
};

constexpr uint16_t kAsync = goAsyncPaint | goAnimate | goLoop | goDirectDraw;
// Without goAsyncPaint, the whole animation plays inside Draw, on the caller's thread.
constexpr uint16_t kOnCallersThread = goAnimate | goLoop | goDirectDraw;

// Delays 10 and 20 with two loops give four frame starts. Per the cases, delay 10 waits 120 at
// speed 100 and 60 at speed 200. On the caller's thread the first start comes at 12, not 0, and
// every case ends once with no painter left.
TEST(GIFPainter, DelaysFollowTheSpeed) {
    const struct {
        int speed;
        uint16_t options;
        std::vector<int64_t> waits;
    } cases[] = {
        {100, kAsync, {0, 120, 240, 120}},
        {200, kAsync, {0, 60, 120, 60}},
        {100, kOnCallersThread, {12, 120, 240, 120}},
    };
    for (const auto& example : cases) {
        Animation animation({10, 20}, 2);
        animation.image->SpeedPercent = example.speed;
        animation.Play(example.options);
        EXPECT_EQ(animation.Waits(), example.waits) << example.speed;
        EXPECT_EQ(animation.ends, 1);
        EXPECT_EQ(animation.image->PainterCount(), 0u);
    }
}

// Each case checks the wait after the first frame. Per the cases, delay 1 on the caller's thread
// waits 36, and delay 5000 waits 12000 there but the full 60000 asynchronously. Delay 0
// asynchronously waits 120, the same as delay 10 at normal speed.
TEST(GIFPainter, DelaysAreHeldToTheirLimits) {
    const struct {
        uint16_t delay;
        uint16_t options;
        int64_t wait;
    } cases[] = {
        {1, kOnCallersThread, 36},
        {5000, kOnCallersThread, 12000},
        {5000, kAsync, 60000},
        {0, kAsync, 120},
    };
    for (const auto& example : cases) {
        Animation animation({example.delay, 10}, 1);
        animation.Play(example.options);
        ASSERT_EQ(animation.shown.size(), 2u);
        EXPECT_EQ(animation.Waits()[1], example.wait) << example.delay;
    }
}

// Loop count 3 with two frames gives six starts in both modes. With goLoop cleared, the frames
// play once despite the count.
TEST(GIFPainter, LoopCountPlaysThatManyPasses) {
    for (const uint16_t options : {kAsync, kOnCallersThread}) {
        Animation animation({10, 10}, 3);
        animation.Play(options);
        EXPECT_EQ(animation.shown.size(), 6u);
    }
    Animation once({10, 10}, 3);
    once.Play(kAsync & ~goLoop);
    EXPECT_EQ(once.shown.size(), 2u);
}

// Uses the real steady clock. RunDueSteps runs only the step due at once and answers more than
// 50000, as the other step is due 60000 later.
TEST(GIFPainter, SteadyClockRunsTheStepsThatAreDue) {
    TGIFSteadyClock clock;
    int ran = 0;
    clock.Schedule(0, [&] { ++ran; });
    clock.Schedule(60000, [&] { ++ran; });
    EXPECT_GT(clock.RunDueSteps(), 50000);
    EXPECT_EQ(ran, 1);
}

// Speed 0 shows the first frame and waits; an endless loop plays until stopped.
TEST(GIFPainter, AsynchronousPaintersWithoutEndRunUntilStopped) {
    Animation paused({10, 10}, 1);
    paused.image->SpeedPercent = 0;
    paused.image->PaintOptions = kAsync;
    paused.image->Draw(paused.canvas.Canvas(), TRect{0, 0, 4, 4});
    // At speed 0 nothing is scheduled after the first frame, so Run finds no step and the painter
    // stays alive until it is stopped.
    EXPECT_EQ(paused.clock->Run(100), 0);
    EXPECT_EQ(paused.shown.size(), 1u);
    EXPECT_EQ(paused.image->PainterCount(), 1u);
    paused.image->StopPainters();
    EXPECT_EQ(paused.image->PainterCount(), 0u);

    Animation endless({10, 10}, 0);
    endless.image->PaintOptions = kAsync;
    endless.image->Draw(endless.canvas.Canvas(), TRect{0, 0, 4, 4});
    // An endless loop always has a next step, so 50 steps give 51 frame starts, counting the one
    // Draw showed.
    EXPECT_EQ(endless.clock->Run(50), 50);
    EXPECT_EQ(endless.shown.size(), 51u);
    endless.image->StopPainters();
    EXPECT_EQ(endless.clock->Run(50), 1);  // the wait it was in, which does nothing now
    EXPECT_EQ(endless.shown.size(), 51u);
}

// Stopping every painter from OnFrameDone on frame 1 ends an endless run after two starts and
// leaves no painter.
TEST(GIFPainter, AnEventMayStopEveryPainter) {
    Animation animation({10, 10, 10}, 0);
    animation.image->OnFrameDone = [&](TGIFPainter& painter) {
        if (painter.ActiveFrame == 1) animation.image->StopPainters();
    };
    animation.Play(kAsync);
    EXPECT_EQ(animation.shown.size(), 2u);
    EXPECT_EQ(animation.image->PainterCount(), 0u);
}

// Setting ActiveFrame in OnFrameDone picks the frame shown next. The jump from 1 back to 0 happens
// only once, giving 0, 1, 0, 1, 2 with looping off.
TEST(GIFPainter, FrameDoneHandlerChoosesTheNextFrame) {
    Animation animation({10, 10, 10});
    bool jumped = false;
    animation.image->OnFrameDone = [&](TGIFPainter& painter) {
        if (painter.ActiveFrame == 1 && !std::exchange(jumped, true)) painter.ActiveFrame = 0;
    };
    animation.Play(kOnCallersThread & ~goLoop);
    std::vector<int> frames;
    for (const auto& [frame, time] : animation.shown) frames.push_back(frame);
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 0, 1, 2}));
}

// With goValidateCanvas, destroying the bitmap during a wait stops further drawing. The painter
// goes away without OnPaintEnd.
TEST(GIFPainter, ACanvasDestroyedDuringAWaitIsNotDrawnOn) {
    Animation animation({10, 10}, 0);
    int changes = 0;
    animation.image->OnChange = [&] { ++changes; };
    auto canvas = std::make_unique<TBitmap>();
    canvas->SetPixelFormat(pf24bit);
    canvas->SetSize(4, 4);
    animation.image->PaintOptions = kAsync | goValidateCanvas;
    animation.image->Draw(canvas->Canvas(), TRect{0, 0, 4, 4});
    ASSERT_EQ(changes, 1);
    canvas.reset();
    animation.clock->RunAll();
    EXPECT_EQ(changes, 1) << "nothing drawn after the canvas went";
    EXPECT_EQ(animation.ends, 0) << "the run was ended, not finished";
    EXPECT_EQ(animation.image->PainterCount(), 0u);
}

// Stopping during the 3000 delay removes the painter at once, without moving the clock.
TEST(GIFPainter, StoppingDuringALongDelayEndsAtOnce) {
    Animation animation({3000, 10}, 0);
    animation.image->PaintOptions = kAsync;
    animation.image->Draw(animation.canvas.Canvas(), TRect{0, 0, 4, 4});
    ASSERT_EQ(animation.shown.size(), 1u);
    ASSERT_EQ(animation.image->PainterCount(), 1u);
    animation.image->StopPainters();
    EXPECT_EQ(animation.image->PainterCount(), 0u);
    EXPECT_EQ(animation.clock->now, 0);
    // The wait it was in has no effect any more.
    animation.clock->RunAll();
    EXPECT_EQ(animation.shown.size(), 1u);
}

// Without goDirectDraw, the first asynchronous Draw already shows frame 0 (red). After the run, a
// second Draw shows the last frame (green).
TEST(GIFPainter, AsynchronousDrawShowsTheFirstFrameThroughTheScreenBitmap) {
    Animation animation({10, 10}, 1);
    int changes = 0;
    animation.image->OnChange = [&] { ++changes; };
    animation.image->PaintOptions = goAsyncPaint | goAnimate;
    animation.image->Draw(animation.canvas.Canvas(), TRect{0, 0, 4, 4});
    EXPECT_EQ(animation.canvas.Canvas().Pixel(0, 0), RGB(255, 0, 0));
    animation.clock->RunAll();
    animation.image->Draw(animation.canvas.Canvas(), TRect{0, 0, 4, 4});
    EXPECT_EQ(animation.canvas.Canvas().Pixel(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(changes, 2);
}

// A plain compositor: each frame's opaque pixels over the display; disposal 2 restores the
// frame's area to what lay under the animation, disposal 3 the display before the frame.
std::vector<std::vector<PlatformColor>> ReferenceComposition(const TGIFImage& image, PlatformColor under) {
    const int width = image.Width(), height = image.Height();
    std::vector<PlatformColor> display(static_cast<size_t>(width) * height, under);
    std::vector<std::vector<PlatformColor>> shown;
    for (const auto& frame : image.Images()) {
        // The display before this frame, which disposal 3 (dmPrevious) brings back.
        const std::vector<PlatformColor> before = display;
        const TGIFColorMap& colors = frame->ActiveColorMap();
        for (int y = 0; y < frame->Height(); ++y) {
            for (int x = 0; x < frame->Width(); ++x) {
                const uint8_t pixel = frame->Pixel(x, y);
                // Pixels of the transparent index leave the display as it was.
                if (frame->Transparent() && pixel == frame->TransparentIndex()) continue;
                display[static_cast<size_t>(frame->Top() + y) * width + frame->Left() + x] = PlatformColorOf(colors.Entry(pixel));
            }
        }
        // The picture is recorded after drawing and before disposal. The test below compares it
        // with the canvas as OnFrameDone sees it.
        shown.push_back(display);
        // Each frame must have a control block; the test below gives every frame one. Disposals 0
        // and 1 leave the display as drawn.
        const uint8_t disposal = frame->GraphicControlExtension()->Disposal();
        if (disposal == dmPrevious) display = before;
        if (disposal == dmBackground) {
            for (int y = 0; y < frame->Height(); ++y) {
                for (int x = 0; x < frame->Width(); ++x) display[static_cast<size_t>(frame->Top() + y) * width + frame->Left() + x] = under;
            }
        }
    }
    return shown;
}

// Nine frames with varied placement, pseudo-random pixels from a fixed-seed generator, mixed
// disposals, and transparency on even frames only.
TEST(GIFPainter, ComposedFramesMatchAPlainCompositor) {
    TGIFImage image;
    image.Header().Width = 12;
    image.Header().Height = 9;
    SetColors(image.Header().ColorMap(), {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF});
    const uint8_t disposals[] = {1, 2, 3, 3, 0, 2, 1, 3, 1};
    uint32_t state = 5;
    for (int i = 0; i < 9; ++i) {
        // For example, frame 3 gets left 3, top 0, width 12 - 3 - 3 = 6 and height 9 - 0 - 1 = 8.
        // left + width and top + height never exceed 12 and 9, so every frame fits the screen.
        const int left = i % 4, top = i % 3, width = 12 - left - i % 5, height = 9 - top - i % 2;
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
        // The fixed seed gives the same pixels on every run, and % 6 keeps each index inside the
        // six-colour table.
        for (auto& pixel : pixels) pixel = static_cast<uint8_t>((state = state * 1103515245 + 12345) >> 16) % 6;
        TGIFSubImage& frame = AddPixels(image, left, top, width, height, pixels);
        // Even frames get transparent index i % 6, so frame 4 gets index 4; odd frames get no
        // transparency.
        Control(frame, 10, disposals[i], i % 2 == 0 ? i % 6 : -1);
    }
    const PlatformColor under = RGB(9, 8, 7);
    const auto expected = ReferenceComposition(image, under);
    TBitmap canvas;
    canvas.SetPixelFormat(pf24bit);
    canvas.SetSize(12, 9);
    // The canvas starts filled with under, which the reference also treats as what lies beneath
    // the animation and what disposal 2 restores.
    canvas.Canvas().Brush.Color = under;
    canvas.Canvas().FillRect(TRect{0, 0, 12, 9});
    std::vector<std::vector<PlatformColor>> shown;
    image.OnFrameDone = [&](TGIFPainter&) {
        std::vector<PlatformColor> pixels;
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 12; ++x) pixels.push_back(canvas.Canvas().Pixel(x, y));
        }
        shown.push_back(pixels);
    };
    image.Clock = std::make_shared<FakeClock>();
    // Without goAsyncPaint, the whole animation plays inside Draw, so shown is complete when Draw
    // returns.
    image.PaintOptions = goAnimate | goTransparent | goDirectDraw;
    image.Draw(canvas.Canvas(), TRect{0, 0, 12, 9});
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], expected[i]) << "frame " << i;
}

}  // namespace
}  // namespace vantrel
