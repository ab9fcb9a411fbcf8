/*
 * Drives picture transitions in an image view from a timer. Start checks the settings, crops both
 * pictures to their common top-left size as 24-bit copies with row pointers into them, locks the
 * view's painting and starts the timer. Each TimerStep lets the step handler run, draws a frame at
 * the current position, copies it to the canvas and derives the next position from the elapsed
 * time. Stop drops the pictures, unlocks painting, optionally refreshes the view and fires the
 * stop event. Between transitions the three pictures are single-pixel placeholders.
 */
#include "imaging_view/ie_transition_effects.h"

#include <algorithm>
#include <chrono>

#include "imaging/model/ie_bitmap.h"
#include "imaging_view/transition_effect_names.h"
#include "imaging_view/transition_position.h"
#include "imaging_view/zozoz_ud_view.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

constexpr int kTimerInterval = 1;

// Milliseconds cut to 32 bits; Clock() - StartTick is unsigned, so the elapsed time stays right
// across a wrap.
uint32_t SystemTicks() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

QImage OnePixel() { return QImage(1, 1, QImage::Format_BGR888); }

// A 24-bit copy of the picture's top-left width x height pixels.
QImage FramePicture(const QImage& picture, int32_t width, int32_t height) {
    return picture.copy(0, 0, width, height).convertToFormat(QImage::Format_BGR888);
}

// The row pointers point into picture's buffer, so they must be rebuilt whenever the picture is
// reassigned.
TPixelRows RowsOf(QImage& picture) {
    TPixelRows rows{picture.width(), picture.height(), {}};
    rows.Rows.reserve(static_cast<size_t>(picture.height()));
    for (int y = 0; y < picture.height(); ++y) rows.Rows.push_back(picture.scanLine(y));
    return rows;
}

bool ValidEffect(const TIETransitionSettings& settings) {
    if (settings.Effect < 1 || settings.Effect > kPanZoomEffect) return false;
    return settings.Effect != kPanZoomEffect || (settings.PanZoomSource && !settings.PanZoomSource->IsEmpty());
}

}  // namespace

TIETransitionEffects::TIETransitionEffects(TZozozUdView& view)
    : SourceBitmap(OnePixel()), TargetBitmap(OnePixel()), FrameBitmap(OnePixel()), View(view), Clock(SystemTicks) {
    Timer.setInterval(kTimerInterval);
    QObject::connect(&Timer, &QTimer::timeout, [this] { RunGuarded([this] { TimerStep(); }); });
}

TIETransitionEffects::~TIETransitionEffects() = default;

bool TIETransitionEffects::Start(const QImage& source, const QImage& target, const TIETransitionSettings& settings) {
    // Validation comes before Stop, so a refused start leaves a running transition untouched.
    if (!ValidEffect(settings)) return false;
    const int32_t width = std::min(source.width(), target.width()), height = std::min(source.height(), target.height());
    if (width < 1 || height < 1) return false;
    // Stop must come before the new pictures are set, since it releases the pictures.
    Stop();
    Width = width;
    Height = height;
    // AdoptPictures crops to Width and Height, so these are set first.
    AdoptPictures(source, target);
    Effect = static_cast<uint8_t>(settings.Effect);
    Duration = settings.Duration;
    StepCurve = settings.StepCurve;
    RefreshAtEnd = settings.RefreshAtEnd;
    PanZoomSource = settings.PanZoomSource;
    PanZoomStart = settings.PanZoomStart;
    PanZoomEnd = settings.PanZoomEnd;
    if (Effect == kPanZoomEffect) panZoomFrame_ = std::make_unique<TIEBitmap>(Width, Height, ie24RGB);
    Position = 0;
    DrawnCount = 0;
    FrameCount = 0;
    StartTick = Clock();
    View.LockPaint();
    Running = true;
    Timer.start();
    return true;
}

void TIETransitionEffects::AdoptPictures(const QImage& source, const QImage& target) {
    SourceBitmap = FramePicture(source, Width, Height);
    TargetBitmap = FramePicture(target, Width, Height);
    // copy() gives the frame its own buffer, so drawing into it leaves the source intact.
    FrameBitmap = SourceBitmap.copy();
    SourceRows = RowsOf(SourceBitmap);
    TargetRows = RowsOf(TargetBitmap);
    FrameRows = RowsOf(FrameBitmap);
}

void TIETransitionEffects::ReleasePictures() {
    FrameBitmap = OnePixel();
    SourceBitmap = OnePixel();
    TargetBitmap = OnePixel();
    FrameRows = {};
    SourceRows = {};
    TargetRows = {};
    panZoomFrame_.reset();
}

void TIETransitionEffects::Stop() {
    if (!Running || Effect == 0) return;
    Timer.stop();
    Running = false;
    ReleasePictures();
    View.DecPaintLock();
    if (RefreshAtEnd) View.Update();
    if (OnTransitionStop) OnTransitionStop(View);
}

void TIETransitionEffects::TimerStep() {
    if (!Running) return;
    if (OnTransitionStep) {
        OnTransitionStep(View, Position);
        if (!Running) return;  // the handler stopped the transition
    }
    ++FrameCount;
    // The frame uses the position computed on the previous tick, so the first tick draws position
    // 0.
    DrawFrame();
    View.CopyToCanvas(FrameBitmap);
    const uint32_t elapsed = Clock() - StartTick;
    if (elapsed >= Duration) {
        if (RefreshAtEnd && Effect != kPanZoomEffect) View.CopyToCanvas(TargetBitmap);
        Stop();
    }
    Position = TransitionPosition(elapsed, Duration, StepCurve, Position);
}

}  // namespace vantrel
