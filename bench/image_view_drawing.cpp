// The image view's full repaint: DrawTo of a 4000 x 3000 picture into a 1200 x 800 client at
// 33 % and 250 %, without a zoom filter and with the fast linear one.
#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QWidget>

#include "imaging/model/ie_bitmap.h"
#include "imaging/view/zozoz_ud_view.h"

namespace vantrel {
namespace {

constexpr int kPictureWidth = 4000;
constexpr int kPictureHeight = 3000;
constexpr int kClientWidth = 1200;
constexpr int kClientHeight = 800;

// One shown view with the picture, kept for all runs.
TZozozUdView& BenchView() {
    static QWidget window;
    static TZozozUdView* view = [] {
        auto* created = new TZozozUdView(&window);
        created->SetBorderStyle(bsNone);
        created->setGeometry(0, 0, kClientWidth, kClientHeight);
        window.resize(kClientWidth, kClientHeight);
        window.show();
        TIEBitmap& picture = *created->IEBitmap;
        picture.Allocate(kPictureWidth, kPictureHeight, ie24RGB);
        for (int y = 0; y < kPictureHeight; ++y) {
            TBGRPixel* row = picture.GetPPixels24(0, y);
            for (int x = 0; x < kPictureWidth; ++x) {
                row[x] = TBGRPixel{static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(y * 3)};
            }
        }
        created->Update();
        return created;
    }();
    return *view;
}

void BM_ViewDrawTo(benchmark::State& state) {
    TZozozUdView& view = BenchView();
    view.SetZoomFilter(state.range(1) != 0 ? rfFastLinear : rfNone);
    view.WriteZoom(static_cast<double>(state.range(0)));
    view.SetViewXY(view.ViewX() / 2, view.ViewY() / 2);
    TIEBitmap target(view.GetViewWidth(), view.GetViewHeight(), ie24RGB);
    for (auto _ : state) {
        view.DrawTo(target, nullptr, true, true);
        benchmark::DoNotOptimize(target.GetScanLine(0));
    }
    state.SetItemsProcessed(state.iterations() * int64_t{kClientWidth} * kClientHeight);
}
BENCHMARK(BM_ViewDrawTo)
    ->ArgNames({"zoom", "filter"})
    ->Args({33, 0})
    ->Args({33, 1})
    ->Args({250, 0})
    ->Args({250, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
