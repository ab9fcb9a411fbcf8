// The image view's full repaint: DrawTo of a 4000 x 3000 picture into a 1200 x 800 client at
// 33 % and 250 %, without a zoom filter and with the fast linear one; and the client repaint
// (back buffer and marching ants) of an 800 x 600 view over a 2000 x 1500 layer above the
// picture, with and without a selection on that layer, at 100, 400 and 1600 %. A zoom step of
// a 100 x 100 picture at 100 % and at 10^7 %. 100 antialiased vector objects drawn onto a
// 3000 x 2000 picture, and a scroll step of a view showing them over that picture, without and
// with soft shadows, at 100 and 35 %.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QWidget>

#include "imaging/model/ie_bitmap.h"
#include "imaging_view/zozoz_ud_vect.h"
#include "imaging_view/zozoz_ud_view.h"

namespace vantrel {
namespace {

constexpr int kPictureWidth = 4000;
constexpr int kPictureHeight = 3000;
constexpr int kClientWidth = 1200;
constexpr int kClientHeight = 800;

// A window kept for all runs. It is never destroyed: it would go after the application object.
QWidget& KeptWindow() { return *new QWidget; }

// A borderless view filling a shown window, the client width x height.
template <typename View = TZozozUdView>
View* ShownView(QWidget& window, int width, int height) {
    auto* view = new View(&window);
    view->SetBorderStyle(bsNone);
    view->setGeometry(0, 0, width, height);
    window.resize(width, height);
    window.show();
    return view;
}

// One shown view with the picture, kept for all runs.
TZozozUdView& BenchView() {
    static QWidget& window = KeptWindow();
    static TZozozUdView* view = [] {
        auto* created = ShownView(window, kClientWidth, kClientHeight);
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

constexpr int kLayerWidth = 2000;
constexpr int kLayerHeight = 1500;

// A view whose current layer is a second layer over the whole picture.
TZozozUdView& LayeredView() {
    static QWidget& window = KeptWindow();
    static TZozozUdView* view = [] {
        auto* created = ShownView(window, 800, 600);
        for (int layer = 0; layer < 2; ++layer) {
            if (layer > 0) created->AddLayer();
            created->IEBitmap->Allocate(kLayerWidth, kLayerHeight, ie24RGB);
            created->IEBitmap->Fill(layer == 0 ? 0x204060 : 0x80A0C0);
        }
        created->CurrentLayer().Transparency = 128;
        created->SelectionBase = iesbBitmap;
        created->DelayAntsAfterChange = false;  // the ants are drawn at every repaint
        created->Update();
        return created;
    }();
    return *view;
}

void BM_ViewClientRepaintOverALayer(benchmark::State& state) {
    TZozozUdView& view = LayeredView();
    view.Deselect();
    if (state.range(1) != 0) view.Select(200, 150, 1800, 1350, 0);
    view.WriteZoom(static_cast<double>(state.range(0)));
    // The selection's top-left corner in the middle of the client.
    const int factor = static_cast<int>(state.range(0)) / 100;
    view.SetViewXY(std::max(200 * factor - 400, 0), std::max(150 * factor - 300, 0));
    for (auto _ : state) {
        view.InvalidateRect(view.viewport()->rect());
        benchmark::DoNotOptimize(view.GrabClient().constBits());
    }
}
BENCHMARK(BM_ViewClientRepaintOverALayer)
    ->ArgNames({"zoom", "selection"})
    ->ArgsProduct({{100, 400, 1600}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// One zoom step (8 %, as a wheel notch) and the repaint that follows, around a zoom.
void BM_ViewZoomStep(benchmark::State& state) {
    static QWidget& window = KeptWindow();
    static TZozozUdView* view = [] {
        auto* created = ShownView(window, 800, 600);
        created->IEBitmap->Allocate(100, 100, ie24RGB);
        created->IEBitmap->Fill(0x336699);
        created->Update();
        return created;
    }();
    const double zoom = static_cast<double>(state.range(0));
    bool larger = false;
    for (auto _ : state) {
        larger = !larger;
        view->WriteZoom(larger ? zoom * 1.08 : zoom);
        benchmark::DoNotOptimize(view->GrabClient().constBits());
    }
}
BENCHMARK(BM_ViewZoomStep)->ArgName("zoom")->Arg(100)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

constexpr int kObjectPictureWidth = 3000;
constexpr int kObjectPictureHeight = 2000;
constexpr int kObjects = 100;

// 100 boxes, ellipses, lines and texts of about 150 x 100 pixels spread over the picture, each
// half transparent, with a soft shadow when shadowed.
void AddVectorObjects(TZozozUdVect& view, bool shadowed = false) {
    constexpr TIEVKind kinds[] = {ievkBox, ievkEllipse, ievkLine, ievkText};
    for (int index = 0; index < kObjects; ++index) {
        const int x = (index % 10) * 290 + 20, y = (index / 10) * 195 + 20;
        view.SetObjectKind(kIEVTemplate, kinds[index % 4]);
        view.SetObjectRect(kIEVTemplate, QRect(x, y, 150, 100));
        view.SetObjectPenWidth(kIEVTemplate, 1 + index % 3);
        view.SetObjectTransparency(kIEVTemplate, 128);
        const int hobj = view.AddNewObject();
        if (kinds[index % 4] == ievkText) view.SetObjectText(hobj, "Vector text");
        view.GetObjectRecord(hobj)->SoftShadow = TIEVSoftShadow{shadowed, 3.0, 4, 4};
    }
}

void BM_VectorObjectsOntoImage(benchmark::State& state) {
    TZozozUdVect view;
    AddVectorObjects(view);
    QImage image(kObjectPictureWidth, kObjectPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        view.DrawObjectsOntoImage(image, true);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_VectorObjectsOntoImage)->Unit(benchmark::kMillisecond);

// A view of 1000 x 700 showing the objects antialiased over the picture.
TZozozUdVect* VectorView(QWidget& window, bool shadowed) {
    auto* view = ShownView<TZozozUdVect>(window, 1000, 700);
    view->IEBitmap->Allocate(kObjectPictureWidth, kObjectPictureHeight, ie24RGB);
    view->IEBitmap->Fill(0xFFFFFF);
    AddVectorObjects(*view, shadowed);
    view->SetObjAntialias(true);
    view->Update();
    return view;
}

// A scroll step of 16 pixels and its repaint, the objects without and with soft shadows, at
// 100 % (16 objects shown) and at 35 % (all 100 shown), after a first repaint at each position.
void BM_VectorViewScrollStep(benchmark::State& state) {
    static TZozozUdVect* plain = VectorView(KeptWindow(), false);
    static TZozozUdVect* shadowed = VectorView(KeptWindow(), true);
    TZozozUdVect* view = state.range(0) != 0 ? shadowed : plain;
    view->WriteZoom(static_cast<double>(state.range(1)));
    // The first repaint at each position makes the shadows a later one keeps.
    for (const int x : {16, 0}) {
        view->SetViewXY(x, 0);
        view->GrabClient();
    }
    for (auto _ : state) {
        view->SetViewXY(view->ViewX() == 0 ? 16 : 0, 0);
        benchmark::DoNotOptimize(view->GrabClient().constBits());
    }
}
BENCHMARK(BM_VectorViewScrollStep)
    ->ArgNames({"shadowed", "zoom"})
    ->ArgsProduct({{0, 1}, {100, 35}})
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
