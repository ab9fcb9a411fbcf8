// The cost of one transition tick on a 1920 x 1080 frame: drawing the frame at the half-way
// position with the effect and copying it onto the view's canvas.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "imaging/model/ie_bitmap.h"
#include "imaging_view/zozoz_ud_view.h"

namespace vantrel {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int32_t kHalfWay = 512;

QImage Picture(int seed) {
    QImage picture(kWidth, kHeight, QImage::Format_BGR888);
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = picture.scanLine(y);
        for (int x = 0; x < 3 * kWidth; ++x) row[x] = static_cast<uint8_t>(x * seed + y);
    }
    return picture;
}

// The view shown at the frame's size, kept for all runs, with the application it needs.
TZozozUdView& BenchView() {
    static int argc = 1;
    static char name[] = "transition_bench";
    static char* argv[] = {name, nullptr};
    static const bool platformSet = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    static TZozozUdView view;
    if (!view.isVisible()) {
        view.SetBorderStyle(bsNone);
        view.resize(kWidth, kHeight);
        view.show();
    }
    (void)platformSet;
    return view;
}

void BM_TransitionTick(benchmark::State& state) {
    TZozozUdView& view = BenchView();
    TIETransitionEffects& engine = view.Transition();
    engine.Clock = [] { return 0u; };
    static const QImage source = Picture(3), target = Picture(7);
    static TIEBitmap panZoom(kWidth, kHeight, ie24RGB);
    TIETransitionSettings settings;
    settings.Effect = static_cast<int>(state.range(0));
    settings.Duration = UINT32_MAX;
    settings.PanZoomSource = &panZoom;
    settings.PanZoomStart = Rect(0, 0, kWidth, kHeight);
    settings.PanZoomEnd = Rect(kWidth / 4, kHeight / 4, kWidth / 2, kHeight / 2);
    engine.Start(source, target, settings);
    for (auto _ : state) {
        engine.Position = kHalfWay;
        engine.TimerStep();
    }
    engine.Stop();
    state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight);
}
// Cross fade, push, expand out from the centre, expand from left, bars, shreds, circular wipe,
// sweep, speckles, pan and zoom.
BENCHMARK(BM_TransitionTick)
    ->ArgName("effect")
    ->Arg(1)
    ->Arg(17)
    ->Arg(29)
    ->Arg(31)
    ->Arg(89)
    ->Arg(103)
    ->Arg(115)
    ->Arg(137)
    ->Arg(142)
    ->Arg(164)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
