// JPEG decoding and encoding of a 4000 x 3000 picture, in megapixels per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "conversion/codecs/jpeg_codec.h"

namespace vantrel {
namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Smooth gradients with a little noise, closer to a photograph than flat colour.
std::unique_ptr<TBitmap> MakePicture() {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(kWidth, kHeight);
    // A fixed seed makes every call return the same picture, so the encoder and decoder runs see
    // the same pixels.
    uint32_t state = 12345;
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = bitmap->ScanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            state = state * 1103515245 + 12345;
            // The top four bits of the state give noise from 0 to 15.
            const int noise = static_cast<int>(state >> 28);
            // At x = 2000, the gradient gives 2000 * 255 / 4000 = 127, plus noise. Values above
            // 255 (up to 254 + 15) wrap in the cast.
            row[3 * x] = static_cast<uint8_t>(x * 255 / kWidth + noise);
            row[3 * x + 1] = static_cast<uint8_t>(y * 255 / kHeight + noise);
            // (x + y) / 28 reaches at most 6998 / 28 = 249 before noise is added.
            row[3 * x + 2] = static_cast<uint8_t>((x + y) / 28 + noise);
        }
    }
    return bitmap;
}

void SetMegapixelRate(benchmark::State& state) {
    // Each iteration counts 12 megapixels; kIsRate divides the total by the elapsed time.
    state.counters["MP/s"] = benchmark::Counter(double(kWidth) * kHeight / 1e6 * state.iterations(),
                                                benchmark::Counter::kIsRate);
}

void BM_EncodeJpeg(benchmark::State& state) {
    const auto picture = MakePicture();
    for (auto _ : state) {
        TIParams params;
        params.JpegQuality = static_cast<int32_t>(state.range(0));
        // A fresh stream in each iteration makes every encode start from an empty buffer.
        TMemoryStream stream;
        benchmark::DoNotOptimize(WriteJpegStream(stream, *picture, params));
        // The counter is overwritten in each pass, so it reports the size from the last encode.
        state.counters["bytes"] = static_cast<double>(stream.Size());
    }
    SetMegapixelRate(state);
}
BENCHMARK(BM_EncodeJpeg)->Arg(65)->Arg(90)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg(benchmark::State& state) {
    const auto picture = MakePicture();
    TIParams writeParams;
    writeParams.JpegQuality = static_cast<int32_t>(state.range(0));
    TMemoryStream jpeg;
    // The file is encoded once, outside the timed loop, with the quality of the argument; the
    // result of the write is not checked.
    WriteJpegStream(jpeg, *picture, writeParams);
    for (auto _ : state) {
        // A new read-only stream over the encoded bytes in each iteration starts every decode at
        // offset zero.
        TReadOnlyMemoryStream stream(jpeg.Memory(), jpeg.Size());
        TBitmap bitmap;
        TIParams params;
        benchmark::DoNotOptimize(ReadJpegStream(stream, bitmap, params, false));
    }
    SetMegapixelRate(state);
}
BENCHMARK(BM_DecodeJpeg)->Arg(65)->Arg(90)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
