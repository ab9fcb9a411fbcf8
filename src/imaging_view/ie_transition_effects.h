#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include <QImage>
#include <QTimer>

#include "imaging_view/effect_random.h"
#include "imaging_view/pixel_rows.h"
#include "platform/gdi/geometry.h"

namespace vantrel {

class TIEBitmap;
class TZozozUdView;

using TIETransitionStopEvent = std::function<void(TZozozUdView& sender)>;
using TIETransitionStepEvent = std::function<void(TZozozUdView& sender, int step)>;

// What a transition is started with.
struct TIETransitionSettings {
    int Effect = 0;  // 1 to 164
    uint32_t Duration = 1000;
    uint8_t StepCurve = 0;  // 0 linear, 1 accelerating, 2 decelerating
    bool RefreshAtEnd = false;
    TIEBitmap* PanZoomSource = nullptr;  // effect 164 only; the caller keeps it alive
    TRect PanZoomStart;
    TRect PanZoomEnd;
};

// Animates the change from one picture to another inside an image view. A timer ticking every
// millisecond turns the time elapsed into a position from 0 to 1024, draws the frame for it
// with the effect and copies it onto the view's canvas; when the duration has passed the
// transition stops and the view's events fire. The clock is injectable, so that a test can
// drive the ticks itself.
class TIETransitionEffects {
public:
    explicit TIETransitionEffects(TZozozUdView& view);
    ~TIETransitionEffects();
    TIETransitionEffects(const TIETransitionEffects&) = delete;
    TIETransitionEffects& operator=(const TIETransitionEffects&) = delete;

    // Starts a transition from source to target over their common top-left part. Refuses
    // (answers false, changes nothing) effects outside 1 to 164, pictures without pixels and
    // pan and zoom without a picture; a running transition is stopped first.
    bool Start(const QImage& source, const QImage& target, const TIETransitionSettings& settings);
    // Ends a running transition; nothing happens while idle or with no effect.
    void Stop();
    // The timer's tick.
    void TimerStep();
    // Draws one frame of a table effect (31 to 163) into FrameBitmap.
    void DrawTableEffect(int code, int32_t position);

    QImage SourceBitmap;
    QImage TargetBitmap;
    QImage FrameBitmap;  // keeps its content from tick to tick
    TIEBitmap* PanZoomSource = nullptr;
    TPixelRows SourceRows;
    TPixelRows TargetRows;
    TPixelRows FrameRows;
    int32_t Width = 0;
    int32_t Height = 0;
    bool Running = false;
    TZozozUdView& View;
    QTimer Timer;
    int32_t Position = 0;
    int32_t DrawnCount = 0;
    uint8_t Effect = 0;
    uint32_t Duration = 1000;
    uint32_t StartTick = 0;
    bool RefreshAtEnd = false;
    TRect PanZoomStart;
    TRect PanZoomEnd;
    TIETransitionStopEvent OnTransitionStop;
    TIETransitionStepEvent OnTransitionStep;
    uint8_t StepCurve = 0;
    int32_t FrameCount = 0;
    // The system's tick count in milliseconds (wrapping at 32 bits).
    std::function<uint32_t()> Clock;

private:
    void AdoptPictures(const QImage& source, const QImage& target);
    void DrawFrame();
    void DrawExpand();
    void DrawPanZoom();
    void ReleasePictures();

    TEffectRandom random_;
    std::unique_ptr<TIEBitmap> panZoomFrame_;
};

}  // namespace vantrel
