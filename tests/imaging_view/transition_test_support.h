#pragma once
// A transition run by a test: pictures made for it, a clock the test moves by hand and the
// suite's fixture.
#include <cstdint>

#include <QImage>
#include <gtest/gtest.h>

#include "imaging_view/ie_transition_effects.h"
#include "imaging_view/view_test_support.h"
#include "imaging_view/zozoz_ud_view.h"

namespace vantrel::test {

// A picture of the size in one colour, or with neighbouring pixels that differ.
inline QImage TransitionPicture(int width, int height, QRgb color, bool pattern = false) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    if (!pattern) return picture;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255));
    }
    return picture;
}

// The engine of a view, driven by a clock the test sets.
class TransitionDriver {
public:
    explicit TransitionDriver(TZozozUdView& view) : engine_(view.Transition()) {
        engine_.Clock = [this] { return now_; };
    }
    TIETransitionEffects& Engine() { return engine_; }
    void SetTime(uint32_t milliseconds) { now_ = milliseconds; }
    // Ticks once at the given time.
    void TickAt(uint32_t milliseconds) {
        now_ = milliseconds;
        engine_.TimerStep();
    }
    // Ticks every step milliseconds from the start until the transition ends.
    void RunToEnd(uint32_t step) {
        for (uint32_t t = 0; engine_.Running; t += step) TickAt(t);
    }

private:
    TIETransitionEffects& engine_;
    uint32_t now_ = 0;
};


inline constexpr QRgb kSourceColor = qRgb(200, 30, 40);

// The suite of the transition tests: a view of 64 x 48 pixels with its engine on a clock the
// test moves, and a plain source and a patterned target.
class Transition : public ::testing::Test {
protected:
    Transition() : window_(64, 48), driver_(window_.View()) {}

    TZozozUdView& View() { return window_.View(); }
    TIETransitionEffects& Engine() { return driver_.Engine(); }

    bool Start(int effect, uint8_t curve = 0, bool refresh = false) {
        TIETransitionSettings settings;
        settings.Effect = effect;
        settings.StepCurve = curve;
        settings.RefreshAtEnd = refresh;
        return Engine().Start(source_, target_, settings);
    }
    // The client as the view shows it, cut to the transition's area.
    QImage Canvas() { return View().BackBufferImage().copy(0, 0, 64, 48).convertToFormat(QImage::Format_RGB32); }

    ViewWindow window_;
    TransitionDriver driver_;
    QImage source_ = TransitionPicture(64, 48, kSourceColor);
    QImage target_ = TransitionPicture(64, 48, 0, true);
};

}  // namespace vantrel::test
