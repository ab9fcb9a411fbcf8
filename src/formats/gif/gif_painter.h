#pragma once
#include <cstdint>
#include <memory>
#include <set>

#include "formats/gif/gif_image.h"
#include "platform/gdi/geometry.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

class TCanvas;

// Plays the frames of a GIF image onto a canvas: waits each frame's delay, draws it with the
// disposal of its graphic control block and repeats as the loop block says. Without
// AsyncPaint, Start plays to the end on the caller's thread, sleeping through the image's
// clock; with it, Start draws the first frame and every later step runs from the clock's timer.
// Events run on the thread that runs the painter.
class TGIFPainter {
public:
    // Timing in hundredths of a second, and the milliseconds per hundredth.
    static constexpr int kDelayMultiplier = 12;
    static constexpr int kDefaultDelay = 10;
    static constexpr int kMinimumDelay = 3;
    static constexpr int kMaximumDelay = 1000;

    TGIFPainter(const TGIFImage& image, TCanvas& canvas, const TRect& rect, uint16_t options);
    ~TGIFPainter();
    TGIFPainter(const TGIFPainter&) = delete;
    TGIFPainter& operator=(const TGIFPainter&) = delete;

    void Start();
    // Ends the run at once (an asynchronous painter runs its end now, not after its wait).
    void Stop();
    bool Terminated() const { return terminated_; }
    bool Ended() const { return phase_ == Phase::Done; }
    // Inside a step of its run (an event handler of this painter is on the stack).
    bool Running() const { return running_; }

    const TGIFImage& Image() const { return image_; }
    TCanvas& Canvas() const { return canvas_; }
    const TRect& PaintRect() const { return rect_; }
    uint16_t Options() const { return options_; }
    // The frame shown; -1 outside a run. OnFrameDone may set another frame to show next.
    int ActiveFrame = -1;

private:
    enum class Phase { Created, BeginPass, BeginFrame, ShowFrame, EndPass, Finish, Done };

    bool Has(uint16_t option) const { return (options_ & option) != 0; }
    void Run();
    void Fire(const TGIFPainterEvent& event);
    void BeginRun();
    // Answers true when the run was suspended until the clock's timer resumes it.
    bool WaitBeforeFrame();
    bool WaitAsynchronously(int64_t milliseconds);
    void SleepOnCallersThread(int64_t milliseconds);
    void ShowFrame();
    // With ValidateCanvas, false once the canvas is gone (the run is then terminated).
    bool CanvasStillThere();
    void ReadFrameExtensions(const TGIFSubImage& frame);
    int NextDelay(const TGIFSubImage& frame) const;
    void DrawBuffered(TGIFSubImage& frame);
    void RestoreBackground(TGIFSubImage& frame);
    void CopyToCanvas(TBitmap& source);
    std::unique_ptr<TBitmap> BufferOfRect(bool copyCanvas) const;

    const TGIFImage& image_;
    TCanvas& canvas_;
    TRect rect_;
    uint16_t options_;
    int speed_;
    TGIFPainterClock& clock_;
    PlatformColor backgroundColor_;
    Phase phase_ = Phase::Created;
    bool terminated_ = false;
    bool running_ = false;
    bool started_ = false;
    uint8_t disposal_ = 1;
    uint8_t previousDisposal_ = 1;
    int loopCount_ = 1;
    int loopStartFrame_ = 0;
    bool loopSeen_ = false;
    int delay_ = 0;
    int64_t lastTick_ = 0;
    int64_t lag_ = 0;
    std::unique_ptr<TBitmap> backup_;
    std::unique_ptr<TBitmap> frameBuffer_;
    std::unique_ptr<TBitmap> background_;
    // Valid while the run waits for the timer; cleared when the wait is cut short.
    std::shared_ptr<bool> pendingWait_;
    // The canvas's liveness at the start of the run, kept with ValidateCanvas.
    std::weak_ptr<const void> canvasAlive_;
};

}  // namespace vantrel
