/*
 * A phase machine in Run walks through passes and frames. It returns where a wait hands control to
 * the clock's timer, and resumes from the same phase when the timer fires. Frames are drawn
 * straight to the canvas, or, when some frame asks for background or previous disposal, into
 * off-screen copies of the painted area that are then copied out. Delays come from each frame's
 * control block, scaled by the image's speed.
 */
#include "formats/gif/gif_painter.h"

#include <algorithm>

#include "formats/gif/gif_application_extensions.h"
#include "formats/gif/gif_graphic_control_extension.h"
#include "platform/gdi/transfer.h"
#include "platform/graphics/canvas.h"

namespace vantrel {

namespace {

// The disposals the frames ask for (and restoring to the background for ClearOnLoop).
std::set<uint8_t> DisposalsOf(const TGIFImage& image, uint16_t options) {
    // ClearOnLoop counts as background disposal, because frame 0 is cleared before each pass draws
    // it.
    std::set<uint8_t> disposals;
    if (options & goClearOnLoop) disposals.insert(dmBackground);
    for (const auto& frame : image.Images()) {
        for (const auto& extension : frame->Extensions()) {
            if (const auto* control = dynamic_cast<const TGIFGraphicControlExtension*>(extension.get())) {
                disposals.insert(control->Disposal());
            }
        }
    }
    return disposals;
}

}  // namespace

TGIFPainter::TGIFPainter(const TGIFImage& image, TCanvas& canvas, const TRect& rect, uint16_t options)
    : image_(image),
      canvas_(canvas),
      rect_(rect),
      options_(options),
      speed_(image.SpeedPercent),
      clock_(*image.Clock),
      backgroundColor_(image.BackgroundColor()) {
    const std::set<uint8_t> disposals = DisposalsOf(image, options);
    // Kept so that background disposal can put back the canvas under transparent frames.
    if (disposals.contains(dmBackground) && Has(goTransparent)) background_ = BufferOfRect(true);
    // backup_ starts as the canvas and collects the drawn frames; frameBuffer_ takes frames with
    // previous disposal. Without these buffers every frame is drawn straight to the canvas.
    if (disposals.contains(dmBackground) || disposals.contains(dmPrevious)) {
        backup_ = BufferOfRect(true);
        frameBuffer_ = BufferOfRect(false);
    }
}

TGIFPainter::~TGIFPainter() {
    // Invalidates a scheduled step's token, so a timer firing after destruction returns at once.
    if (pendingWait_) *pendingWait_ = false;
}

std::unique_ptr<TBitmap> TGIFPainter::BufferOfRect(bool copyCanvas) const {
    auto buffer = std::make_unique<TBitmap>();
    buffer->SetPixelFormat(pf24bit);
    buffer->SetSize(std::max(rect_.Width(), 1), std::max(rect_.Height(), 1));
    buffer->Canvas().Brush.Color = backgroundColor_;
    if (copyCanvas) {
        BitBlt(buffer->Canvas().Handle(), 0, 0, rect_.Width(), rect_.Height(), canvas_.Handle(), rect_.Left, rect_.Top);
    } else {
        buffer->Canvas().FillRect(TRect{0, 0, rect_.Width(), rect_.Height()});
    }
    return buffer;
}

void TGIFPainter::Start() {
    if (phase_ != Phase::Created) return;
    BeginRun();
    Run();
}

void TGIFPainter::Stop() {
    terminated_ = true;
    if (pendingWait_) {
        *pendingWait_ = false;
        // The scheduled step is disowned and the run resumes now; with terminated_ set, it falls
        // through to Done.
        pendingWait_.reset();
        Run();
    }
}

void TGIFPainter::Fire(const TGIFPainterEvent& event) {
    // After termination no handler runs, not even OnPaintEnd.
    if (!terminated_ && event) event(*this);
}

void TGIFPainter::BeginRun() {
    if (Has(goValidateCanvas)) canvasAlive_ = canvas_.LivenessToken();
    ActiveFrame = 0;
    Fire(image_.OnPaintStart);
    started_ = false;
    loopCount_ = 1;
    loopStartFrame_ = 0;
    loopSeen_ = false;
    // Asynchronous runs draw the first frame at once; others wait one unit, which is 12 ms at
    // speed 100.
    delay_ = Has(goAsyncPaint) ? 0 : 1;
    previousDisposal_ = 1;
    lastTick_ = clock_.NowMilliseconds();
    lag_ = 0;
    phase_ = Phase::BeginPass;
}

void TGIFPainter::Run() {
    // The guard clears running_ on every exit, including when a handler throws.
    running_ = true;
    struct EndOfStep {
        bool& running;
        ~EndOfStep() { running = false; }
    } endOfStep{running_};
    for (;;) {
        switch (phase_) {
            case Phase::Created:
            case Phase::Done:
                return;
            case Phase::BeginPass:
                // loopCount_ is 1 for a single pass, the loop block's count once read, or -1 for
                // endless, which EndPass never lowers.
                if ((loopCount_ == 0 && !Has(goLoopContinously)) || terminated_) {
                    phase_ = Phase::Finish;
                    break;
                }
                ActiveFrame = loopStartFrame_;
                if (started_) Fire(image_.OnLoopStart);
                phase_ = Phase::BeginFrame;
                break;
            case Phase::BeginFrame:
                // An index out of range, which OnFrameDone may set, or an empty frame ends the
                // pass.
                if (ActiveFrame < 0 || static_cast<size_t>(ActiveFrame) >= image_.Count() || terminated_ ||
                    image_.Image(static_cast<size_t>(ActiveFrame)).Empty()) {
                    phase_ = Phase::EndPass;
                    break;
                }
                phase_ = Phase::ShowFrame;
                if (WaitBeforeFrame()) return;
                break;
            case Phase::ShowFrame:
                ShowFrame();
                break;
            case Phase::EndPass:
                if (loopCount_ > 0) --loopCount_;
                phase_ = Has(goAnimate) && Has(goLoop) ? Phase::BeginPass : Phase::Finish;
                break;
            case Phase::Finish:
                ActiveFrame = -1;
                Fire(image_.OnPaintEnd);
                phase_ = Phase::Done;
                return;
        }
    }
}

void TGIFPainter::ShowFrame() {
    // Set first, so every early return ends the pass; only Animate moves on to another frame.
    phase_ = Phase::EndPass;
    if (terminated_ || !CanvasStillThere()) return;
    Fire(image_.OnFrameStart);
    if (terminated_) return;
    TGIFSubImage& frame = image_.Image(static_cast<size_t>(ActiveFrame));
    ReadFrameExtensions(frame);
    if (backup_) {
        DrawBuffered(frame);
    } else {
        frame.DrawFrame(canvas_, rect_, Has(goTile), Has(goTransparent));
        started_ = true;
    }
    previousDisposal_ = disposal_;
    if (image_.OnChange) image_.OnChange();
    if (terminated_) return;
    delay_ = NextDelay(frame);
    const int shown = ActiveFrame;
    Fire(image_.OnFrameDone);
    if (terminated_) return;
    // Advances only when OnFrameDone left ActiveFrame alone, so a handler can pick the next frame.
    if (ActiveFrame == shown) ++ActiveFrame;
    if (Has(goAnimate)) phase_ = Phase::BeginFrame;
}

bool TGIFPainter::CanvasStillThere() {
    if (!Has(goValidateCanvas) || !canvasAlive_.expired()) return true;
    terminated_ = true;
    return false;
}

void TGIFPainter::ReadFrameExtensions(const TGIFSubImage& frame) {
    disposal_ = dmNoDisposal;
    for (const auto& extension : frame.Extensions()) {
        // Only the first loop block counts, and later passes restart at its frame. A count of 0 is
        // endless only when asynchronous; otherwise loopCount_ becomes 0 and the run ends after
        // this pass unless LoopContinously is set.
        if (const auto* loop = dynamic_cast<const TGIFAppExtNSLoop*>(extension.get()); loop && !loopSeen_) {
            loopSeen_ = true;
            const bool endless = Has(goAsyncPaint) && (loop->LoopCount == 0 || Has(goLoopContinously));
            loopCount_ = endless ? -1 : loop->LoopCount;
            loopStartFrame_ = ActiveFrame;
        } else if (const auto* control = dynamic_cast<const TGIFGraphicControlExtension*>(extension.get())) {
            disposal_ = control->Disposal();
        }
    }
}

int TGIFPainter::NextDelay(const TGIFSubImage& frame) const {
    const TGIFGraphicControlExtension* control = frame.GraphicControlExtension();
    // No block or a zero delay gives 10 hundredths; other delays rise to at least 3 and,
    // synchronously, are capped at 1000.
    if (!control || control->Delay() == 0) return kDefaultDelay;
    int delay = std::max<int>(control->Delay(), kMinimumDelay);
    if (!Has(goAsyncPaint)) delay = std::min(delay, kMaximumDelay);
    return delay;
}

bool TGIFPainter::WaitBeforeFrame() {
    if (delay_ <= 0) return false;
    // Rendering first puts its cost before now is read, so the overrun takes it off the wait.
    image_.Image(static_cast<size_t>(ActiveFrame)).FrameBitmap();
    const int64_t now = clock_.NowMilliseconds();
    int64_t wait = 0;
    if (speed_ > 0) {
        // Half the time spent beyond the last planned wait is taken off this one. E.g. delay 10,
        // speed 100, last wait 120 ms, 160 ms elapsed: overrun 20, so the wait is (120 − 20) × 100
        // / 100 = 100 ms.
        const int64_t overrun = (now - lastTick_ - lag_) / 2;
        wait = (int64_t{delay_} * kDelayMultiplier - overrun) * 100 / speed_;
        lag_ = wait;
    } else {
        // Speed 0 suspends an asynchronous run until Stop, and a negative speed draws at once; a
        // synchronous run sleeps 12000 ms.
        wait = Has(goAsyncPaint) ? -1 : int64_t{kMaximumDelay} * kDelayMultiplier;
    }
    lastTick_ = now;
    if (Has(goAsyncPaint)) {
        if (wait > 0 || speed_ == 0) return WaitAsynchronously(wait);
        return false;
    }
    SleepOnCallersThread(wait);
    return false;
}

bool TGIFPainter::WaitAsynchronously(int64_t milliseconds) {
    pendingWait_ = std::make_shared<bool>(true);
    if (milliseconds < 0) return true;  // until stopped
    std::weak_ptr<bool> token = pendingWait_;
    const TGIFImage* image = &image_;
    // The step resumes the run only while its token is still set; if the run then reaches Done,
    // the image is told.
    clock_.Schedule(milliseconds, [this, token, image] {
        const std::shared_ptr<bool> valid = token.lock();
        if (!valid || !*valid) return;
        pendingWait_.reset();
        Run();
        if (Ended()) image->PainterEnded(*this);
    });
    return true;
}

void TGIFPainter::SleepOnCallersThread(int64_t milliseconds) {
    constexpr int64_t kLongestSleep = 100;
    // Sleeps in pieces of at most 100 ms, checking terminated_ between them; each piece counts as
    // at least 1 ms, so the loop ends even if the clock stands still.
    int64_t left = std::max<int64_t>(milliseconds, 1);
    while (left > 0 && !terminated_) {
        const int64_t before = clock_.NowMilliseconds();
        clock_.Sleep(std::min(left, kLongestSleep));
        left -= std::max<int64_t>(clock_.NowMilliseconds() - before, 1);
    }
}

void TGIFPainter::CopyToCanvas(TBitmap& source) {
    BitBlt(canvas_.Handle(), rect_.Left, rect_.Top, rect_.Width(), rect_.Height(), source.Canvas().Handle(), 0, 0);
}

void TGIFPainter::DrawBuffered(TGIFSubImage& frame) {
    const bool clearFirst = Has(goClearOnLoop) && ActiveFrame == 0;
    const TRect bufferRect{0, 0, rect_.Width(), rect_.Height()};
    TBitmap* target = nullptr;
    switch (disposal_) {
        case dmNone:
        case dmNoDisposal:
        case dmBackground:
            target = backup_.get();
            break;
        case dmPrevious:
            // Draws into a copy of backup_ so that backup_ keeps the picture from before this
            // frame. After a frame without disposal, target stays null and the frame goes straight
            // to the canvas.
            if (previousDisposal_ == dmNone || previousDisposal_ == dmNoDisposal) break;
            BitBlt(frameBuffer_->Canvas().Handle(), 0, 0, rect_.Width(), rect_.Height(), backup_->Canvas().Handle(), 0, 0);
            target = frameBuffer_.get();
            break;
        default:
            return;
    }
    if (clearFirst) RestoreBackground(frame);
    if (target) {
        frame.DrawFrame(target->Canvas(), bufferRect, Has(goTile), Has(goTransparent));
        CopyToCanvas(*target);
    } else {
        frame.DrawFrame(canvas_, rect_, Has(goTile), Has(goTransparent));
    }
    // Clears this frame's area in backup_ after it is shown, so the next frame starts on the
    // background.
    if (disposal_ == dmBackground) RestoreBackground(frame);
    started_ = true;
}

void TGIFPainter::RestoreBackground(TGIFSubImage& frame) {
    const TRect bufferRect{0, 0, rect_.Width(), rect_.Height()};
    TCanvas& buffer = backup_->Canvas();
    if (Has(goTransparent) && background_) {
        for (const TRect& place : frame.FramePlaces(bufferRect, Has(goTile))) {
            BitBlt(buffer.Handle(), place.Left, place.Top, place.Width(), place.Height(), background_->Canvas().Handle(),
                   place.Left, place.Top);
        }
        return;
    }
    // Tiles only when the frame differs from the image in both width and height.
    const bool tiles = Has(goTile) && frame.Width() != image_.Width() && frame.Height() != image_.Height();
    buffer.Brush.Color = backgroundColor_;
    for (const TRect& place : frame.FramePlaces(bufferRect, tiles)) buffer.FillRect(place);
}

}  // namespace vantrel
