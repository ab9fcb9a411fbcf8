// Bitmap engine throughput on a 4000 x 3000 picture, in megapixels per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/dib_depth.h"
#include "engine/fast_dib.h"

namespace vantrel {
namespace {

// 4000 * 3000 = 12 megapixels counted per iteration by SetMegapixelRate.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// A picture of varied content; palette pictures use only indices their depth holds.
std::unique_ptr<TQxDIB> MakePicture(int bpp) {
    auto dib = std::make_unique<TQxDIB>();
    dib->SetSize(kWidth, kHeight, bpp);
    uint32_t state = 12345;
    // Every byte of the biSizeImage pixel buffer gets the high bits of the generator, so palette
    // pictures get random indices as well.
    for (uint32_t i = 0; i < dib->Info.bmiHeader.biSizeImage; ++i) {
        state = state * 1103515245 + 12345;
        dib->Bits[i] = static_cast<uint8_t>(state >> 16);
    }
    // Depths of 8 or fewer bits get 2, 16 or 256 palette entries; the products wrap in uint8_t,
    // e.g. i = 100 gives green 500 mod 256 = 244.
    if (bpp <= 8) {
        for (int i = 0; i < (1 << bpp); ++i) {
            dib->Colors()[i] = RGBQUAD{uint8_t(i * 3), uint8_t(i * 5), uint8_t(i * 7), 0};
        }
    }
    return dib;
}

void SetMegapixelRate(benchmark::State& state) {
    state.counters["MP/s"] = benchmark::Counter(double(kWidth) * kHeight / 1e6 * state.iterations(),
                                                benchmark::Counter::kIsRate);
}

// range(0) is the source depth and range(1) the target depth; the target is sized once, so only
// ConvertDIBPixels is timed.
void BM_ConvertDepth(benchmark::State& state) {
    const auto source = MakePicture(static_cast<int>(state.range(0)));
    TQxDIB target;
    target.SetSize(kWidth, kHeight, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        ConvertDIBPixels(*source, target);
        benchmark::DoNotOptimize(target.Bits);
    }
    SetMegapixelRate(state);
}
BENCHMARK(BM_ConvertDepth)
    ->ArgNames({"from", "to"})
    ->Args({24, 8})->Args({24, 4})->Args({24, 1})->Args({24, 16})->Args({24, 32})
    ->Args({32, 24})->Args({16, 24})->Args({8, 24})->Args({1, 24})->Args({4, 8})->Args({8, 4})
    ->Unit(benchmark::kMillisecond);

void BM_BlendImage(benchmark::State& state) {
    const auto source = MakePicture(24);
    const auto target = MakePicture(24);
    // The target is changed in place, so later iterations blend onto the results of earlier ones;
    // range(0) turns the transparency flag on or off.
    for (auto _ : state) target->BlendImage(*source, 0, 0, 50, state.range(0) != 0, 0x808080);
    SetMegapixelRate(state);
}
BENCHMARK(BM_BlendImage)->ArgName("transparent")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DrawAlphaImage(benchmark::State& state) {
    const auto source = MakePicture(32);
    const auto target = MakePicture(24);
    // A 32-bit source is drawn onto a 24-bit target, the whole picture at the origin.
    for (auto _ : state) target->DrawAlphaImage(*source, 0, 0, false, 0);
    SetMegapixelRate(state);
}
BENCHMARK(BM_DrawAlphaImage)->Unit(benchmark::kMillisecond);

// Includes building, painting and blurring the feather mask.
void BM_DrawFeathered(benchmark::State& state) {
    const auto source = MakePicture(24);
    const auto target = MakePicture(24);
    for (auto _ : state) target->DrawFeathered(*source, 0, 0, static_cast<int>(state.range(0)));
    SetMegapixelRate(state);
}
BENCHMARK(BM_DrawFeathered)->ArgName("percent")->Arg(50)->Unit(benchmark::kMillisecond);

// Reads rows directly through Pixels24 with no per-pixel engine call, for comparison with
// BM_GetSetPixelColor.
void BM_ScanlineSum(benchmark::State& state) {
    const auto picture = MakePicture(24);
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int row = 0; row < picture->Rows; ++row) {
            const TRGBTriple* pixels = picture->Pixels24(row);
            for (int col = 0; col < kWidth; ++col) sum += pixels[col].rgbtGreen;
        }
        benchmark::DoNotOptimize(sum);
    }
    SetMegapixelRate(state);
}
BENCHMARK(BM_ScanlineSum)->Unit(benchmark::kMillisecond);

void BM_GetSetPixelColor(benchmark::State& state) {
    const auto picture = MakePicture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int row = 0; row < picture->Rows; ++row) {
            for (int col = 0; col < kWidth; ++col) {
                TRGBTriple color;
                picture->GetPixelColor(row, col, color);
                // XOR with 0x010101 flips the lowest bit of each channel, so every write changes
                // the pixel; running the loop twice restores it.
                picture->SetPixelColor(row, col, ToPixelColor(color) ^ 0x010101);
            }
        }
    }
    SetMegapixelRate(state);
}
// One run each at 24, 16 and 8 bits per pixel.
BENCHMARK(BM_GetSetPixelColor)->ArgName("bpp")->Arg(24)->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
