// The image view's full repaint: DrawTo of a 4000 x 3000 picture into a 1200 x 800 client at
// 33 % and 250 %, without a zoom filter and with the fast linear one; and the client repaint
// (back buffer and marching ants) of an 800 x 600 view over a 2000 x 1500 layer above the
// picture, with and without a selection on that layer, at 100, 400 and 1600 %. A zoom step of
// a 100 x 100 picture at 100 % and at 10^7 %. 100 antialiased vector objects drawn onto a
// 3000 x 2000 picture; a view showing them over that picture, without and with soft shadows, at
// 100 and 35 %: a scroll step there and back, a progressive scroll step (at 100 %) and a zoom
// step; and the progressive scroll and zoom steps of 1,000 objects over the same picture.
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
constexpr int kManyObjects = 1000;

// count boxes, ellipses, lines and texts of about 150 x 100 pixels spread over the picture on a
// grid (overlapping when there are many), each half transparent, with a soft shadow when shadowed.
void AddVectorObjects(TZozozUdVect& view, bool shadowed = false, int count = kObjects) {
    constexpr TIEVKind kinds[] = {ievkBox, ievkEllipse, ievkLine, ievkText};
    const int columns = count == kObjects ? 10 : 40;
    const int pitchX = (kObjectPictureWidth - 200) / (columns - 1);
    const int pitchY = (kObjectPictureHeight - 150) / ((count + columns - 1) / columns - 1);
    for (int index = 0; index < count; ++index) {
        const int x = (index % columns) * pitchX + 20, y = (index / columns) * pitchY + 20;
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

// A view of 1000 x 700 showing count objects antialiased over a white 3000 x 2000 picture.
TZozozUdVect* VectorView(QWidget& window, bool shadowed, int count = kObjects) {
    auto* view = ShownView<TZozozUdVect>(window, 1000, 700);
    view->IEBitmap->Allocate(kObjectPictureWidth, kObjectPictureHeight, ie24RGB);
    view->IEBitmap->Fill(0xFFFFFF);
    AddVectorObjects(*view, shadowed, count);
    view->SetObjAntialias(true);
    view->Update();
    return view;
}

// The view of the scene the benchmark's arguments "shadowed" and, when given, "objects" name.
TZozozUdVect& SceneView(const benchmark::State& state, int objectsArgument) {
    static TZozozUdVect* plain = VectorView(KeptWindow(), false);
    static TZozozUdVect* shadowed = VectorView(KeptWindow(), true);
    const bool withShadows = state.range(0) != 0;
    if (objectsArgument < 0 || state.range(objectsArgument) == kObjects) return withShadows ? *shadowed : *plain;
    static TZozozUdVect* manyPlain = VectorView(KeptWindow(), false, kManyObjects);
    static TZozozUdVect* manyShadowed = VectorView(KeptWindow(), true, kManyObjects);
    return withShadows ? *manyShadowed : *manyPlain;
}

// A scroll step of 16 pixels and its repaint, the objects without and with soft shadows, at
// 100 % (16 objects shown) and at 35 % (all 100 shown), after a first repaint at each position.
void BM_VectorViewScrollStep(benchmark::State& state) {
    TZozozUdVect& view = SceneView(state, -1);
    view.WriteZoom(static_cast<double>(state.range(1)));
    // The first repaint at each position makes the shadows a later one keeps.
    for (const int x : {16, 0}) {
        view.SetViewXY(x, 0);
        view.GrabClient();
    }
    for (auto _ : state) {
        view.SetViewXY(view.ViewX() == 0 ? 16 : 0, 0);
        benchmark::DoNotOptimize(view.GrabClient().constBits());
    }
}
BENCHMARK(BM_VectorViewScrollStep)
    ->ArgNames({"shadowed", "zoom"})
    ->ArgsProduct({{0, 1}, {100, 35}})
    ->Unit(benchmark::kMillisecond);

// View positions 16 pixels apart, row after row there and back, none visited twice until the
// whole scroll range has been walked.
class ScrollWalk {
public:
    explicit ScrollWalk(const TZozozUdView& view) { view.GetMaxViewXY(maxX_, maxY_); }
    QPoint Next() {
        if (x_ + step_ < 0 || x_ + step_ > maxX_) {
            step_ = -step_;
            y_ = y_ + kStep > maxY_ ? 0 : y_ + kStep;
        } else {
            x_ += step_;
        }
        return {x_, y_};
    }

private:
    static constexpr int kStep = 16;
    int maxX_ = 0, maxY_ = 0, x_ = 0, y_ = 0, step_ = kStep;
};

// A scroll step of 16 pixels to a view position not shown before and its repaint: objects
// entering the view or coming nearer to it are drawn as a user scrolling through the picture
// sees them.
void BM_VectorViewProgressiveScroll(benchmark::State& state) {
    TZozozUdVect& view = SceneView(state, 2);
    view.WriteZoom(static_cast<double>(state.range(1)));
    view.SetViewXY(0, 0);
    view.GrabClient();
    ScrollWalk walk(view);
    for (auto _ : state) {
        const QPoint position = walk.Next();
        view.SetViewXY(position.x(), position.y());
        benchmark::DoNotOptimize(view.GrabClient().constBits());
    }
}

// A zoom step (8 %, a wheel notch) in and out around a zoom and its repaint, each step to a zoom
// not shown before: the zoom drifts by 0.05 % a step, up to 10 %, and then starts again.
void BM_VectorViewZoomStep(benchmark::State& state) {
    TZozozUdVect& view = SceneView(state, 2);
    const double zoom = static_cast<double>(state.range(1));
    view.WriteZoom(zoom);
    view.GrabClient();
    int64_t step = 0;
    for (auto _ : state) {
        ++step;
        const double drift = 1 + 0.0005 * static_cast<double>(step % 200);
        view.WriteZoom(zoom * drift * (step % 2 != 0 ? 1.08 : 1.0));
        benchmark::DoNotOptimize(view.GrabClient().constBits());
    }
}

// 100 and 1,000 objects at 100 % and, when zoomed, also at 35 % (where the picture about fills
// the view, which hardly scrolls), without and with shadows.
template <bool kZooming>
void SceneArguments(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"shadowed", "zoom", "objects"});
    for (const int objects : {kObjects, kManyObjects}) {
        for (const int shadowed : {0, 1}) {
            benchmark->Args({shadowed, 100, objects});
            if (kZooming) benchmark->Args({shadowed, 35, objects});
        }
    }
}
BENCHMARK(BM_VectorViewProgressiveScroll)->Apply(SceneArguments<false>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorViewZoomStep)->Apply(SceneArguments<true>)->Unit(benchmark::kMillisecond);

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
