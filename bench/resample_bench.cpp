// Resampling and blur speed on a 4000 x 3000 picture: every resize filter halving the picture
// (megapixels per second read and written) and the Gaussian blur at several radii.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/fast_dib.h"
#include "engine/ops/neighbourhood_filters.h"
#include "engine/ops/resample.h"

namespace vantrel {
namespace {

constexpr int32_t kWidth = 4000;
constexpr int32_t kRows = 3000;

// A picture with detail in every channel, so no kernel meets only flat areas.
void PaintTestPicture(TQxDIB& dib) {
    dib.SetSize(kWidth, kRows, 24);
    for (int32_t y = 0; y < kRows; ++y) {
        TRGBTriple* row = dib.Pixels24(y);
        for (int32_t x = 0; x < kWidth; ++x) {
            row[x] =
                TRGBTriple{static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(y * 3)};
        }
    }
}

const TQxDIB& TestPicture() {
    static const std::unique_ptr<TQxDIB> picture = [] {
        auto dib = std::make_unique<TQxDIB>();
        PaintTestPicture(*dib);
        return dib;
    }();
    return *picture;
}

void SetPixelRates(benchmark::State& state, double pixelsIn, double pixelsOut) {
    const auto rate = benchmark::Counter::kIsIterationInvariantRate;
    state.counters["MPix_in/s"] = benchmark::Counter(pixelsIn / 1e6, rate);
    state.counters["MPix_out/s"] = benchmark::Counter(pixelsOut / 1e6, rate);
}

// Halves the picture with the filter of the argument (0 nearest neighbour, 1 to 8 as ResizeImage).
void BM_ResizeHalf(benchmark::State& state) {
    const auto filter = static_cast<int32_t>(state.range(0));
    const TQxDIB& source = TestPicture();
    TQxDIB target;
    target.SetSize(kWidth / 2, kRows / 2, 24);
    for (auto _ : state) {
        if (filter == kFilterNone) {
            FastResize(source, target);
        } else {
            ResampleDIB(source, target, filter);
        }
        benchmark::DoNotOptimize(target.Bits);
    }
    SetPixelRates(state, double{kWidth} * kRows, double{kWidth / 2} * (kRows / 2));
}
BENCHMARK(BM_ResizeHalf)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->ArgName("filter");

void BM_GaussianBlur(benchmark::State& state) {
    const auto radius = static_cast<int32_t>(state.range(0));
    TQxDIB dib;
    for (auto _ : state) {
        state.PauseTiming();
        dib.MakeCopy(TestPicture(), true);
        state.ResumeTiming();
        GaussianBlur(dib, radius);
        benchmark::DoNotOptimize(dib.Bits);
    }
    SetPixelRates(state, double{kWidth} * kRows, double{kWidth} * kRows);
}
BENCHMARK(BM_GaussianBlur)->Arg(1)->Arg(3)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->ArgName("radius");

}  // namespace
}  // namespace vantrel
