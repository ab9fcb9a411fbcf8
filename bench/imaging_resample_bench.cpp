// Imaging-library resampling and rotation of a 4000 x 3000 picture: every filter halving it and
// a 30-degree rotation (megapixels per second read).
#include <benchmark/benchmark.h>

#include <memory>

#include "imaging/model/ie_bitmap.h"
#include "imaging/proc/ie_resample.h"
#include "imaging/proc/ie_rotate.h"

namespace vantrel {
namespace {

// The picture is kWidth by kRows pixels (12 megapixels), and the half-size target below divides
// both sides by two, giving 2000 x 1500.
constexpr int kWidth = 4000;
constexpr int kRows = 3000;

TIEBitmap& TestPicture() {
    // Built by the lambda on the first call only, then shared by every benchmark and argument;
    // being a function-local static, it is kept until the program exits.
    static const std::unique_ptr<TIEBitmap> picture = [] {
        auto bitmap = std::make_unique<TIEBitmap>();
        bitmap->MemoryThreshold = INT32_MAX;
        bitmap->Allocate(kWidth, kRows, ie24RGB);
        for (int y = 0; y < kRows; ++y) {
            TBGRPixel* row = bitmap->GetPPixels24(0, y);
            for (int x = 0; x < kWidth; ++x) {
                // Each channel value is cut to 8 bits, so the pattern repeats: x = 40, y = 5 gives
                // 40 * 7 + 5 = 285, stored as 29.
                row[x] = TBGRPixel{static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(y * 3)};
            }
        }
        return bitmap;
    }();
    return *picture;
}

void SetPixelRate(benchmark::State& state) {
    state.counters["MPix_in/s"] =
        benchmark::Counter(double{kWidth} * kRows / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ImagingResampleHalf(benchmark::State& state) {
    const auto filter = static_cast<TResampleFilter>(state.range(0));
    TIEBitmap& source = TestPicture();
    TIEBitmap target;
    target.MemoryThreshold = INT32_MAX;
    for (auto _ : state) {
        // Allocate runs inside the timed loop, so its cost is counted in every iteration.
        target.Allocate(kWidth / 2, kRows / 2, ie24RGB);
        IEResampleBitmap(source, target, filter);
        // Reading a scan line pointer through DoNotOptimize keeps the compiler from dropping the
        // work as unused.
        benchmark::DoNotOptimize(target.GetScanLine(0));
    }
    SetPixelRate(state);
}
// DenseRange registers one run for every filter value from rfNone to rfProjectWB inclusive, in
// steps of one.
BENCHMARK(BM_ImagingResampleHalf)->DenseRange(rfNone, rfProjectWB)->Unit(benchmark::kMillisecond)->ArgName("filter");

void BM_ImagingRotate30(benchmark::State& state) {
    TIEBitmap picture;
    picture.MemoryThreshold = INT32_MAX;
    for (auto _ : state) {
        // IERotateBitmap works on the bitmap it is given, so the original is copied back with the
        // clock paused. Without this, each pass would rotate the previous pass's result.
        state.PauseTiming();
        picture.Assign(TestPicture());
        state.ResumeTiming();
        // A nonzero argument turns on the boolean parameter (antialias, as ArgName says); the
        // angle is 30 degrees.
        IERotateBitmap(picture, state.range(0) != 0, 30, 0);
        benchmark::DoNotOptimize(picture.GetScanLine(0));
    }
    SetPixelRate(state);
}
BENCHMARK(BM_ImagingRotate30)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ArgName("antialias");

}  // namespace
}  // namespace vantrel
