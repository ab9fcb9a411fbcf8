// Loading and saving a large PNG (3000 x 2000 RGB) with TPNGImage, beside the conversion core's
// libpng reader and ImageMagick's convert loading the same file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "conversion/codecs/png_codec.h"
#include "formats/png/png_image.h"

namespace vantrel {
namespace {

constexpr int kWidth = 3000;
constexpr int kHeight = 2000;

// Smooth gradients with fine texture: filters and deflate both have work to do.
const std::vector<uint8_t>& PictureBytes() {
    // Built and encoded once by TPNGImage on the first call. All four benchmarks then work on the
    // same encoded bytes.
    static const std::vector<uint8_t> bytes = [] {
        TPNGImage image;
        image.SetPixelFormat(pf24bit);
        image.SetSize(kWidth, kHeight);
        uint32_t state = 7;
        for (int y = 0; y < kHeight; ++y) {
            uint8_t* row = image.ScanLine(y);
            for (int x = 0; x < kWidth; ++x) {
                state = state * 1103515245 + 12345;
                // x / 12 reaches 249, and noise >> 30 adds 0 to 3, so red stays at or below 252
                // and never wraps. Green, y / 8, tops out at 249, and blue, (x + y) / 24, at 208.
                row[3 * x] = static_cast<uint8_t>(x / 12 + (state >> 30));
                row[3 * x + 1] = static_cast<uint8_t>(y / 8);
                row[3 * x + 2] = static_cast<uint8_t>((x + y) / 24);
            }
        }
        TMemoryStream stream;
        image.SaveToStream(stream);
        return stream.Data();
    }();
    return bytes;
}

void SetPixelRate(benchmark::State& state) {
    state.counters["Mpixel/s"] =
        benchmark::Counter(double(kWidth) * kHeight * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

void BM_PNGImageLoad(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = PictureBytes();
    for (auto _ : state) {
        // A new stream in each iteration makes every load start at the first byte.
        TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
        TPNGImage image;
        image.LoadFromStream(stream);
        benchmark::DoNotOptimize(image.ScanLine(0));
    }
    SetPixelRate(state);
}
BENCHMARK(BM_PNGImageLoad)->Unit(benchmark::kMillisecond);

void BM_PNGImageSave(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = PictureBytes();
    TReadOnlyMemoryStream source(bytes.data(), static_cast<int64_t>(bytes.size()));
    TPNGImage image;
    // The picture is decoded once, before the loop, so the timed part is encoding alone.
    image.LoadFromStream(source);
    for (auto _ : state) {
        TMemoryStream stream;
        image.SaveToStream(stream);
        // Overwritten in each pass, so it shows the size from the last save.
        state.counters["bytes"] = static_cast<double>(stream.Size());
    }
    SetPixelRate(state);
}
BENCHMARK(BM_PNGImageSave)->Unit(benchmark::kMillisecond);

// libpng through the conversion core's reader, into the same kind of bitmap.
void BM_LibpngLoad(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = PictureBytes();
    for (auto _ : state) {
        TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
        TBitmap bitmap;
        // A false return marks the run as failed.
        if (!ReadPngStreamPlain(stream, bitmap, false)) state.SkipWithError("libpng refused the file");
        benchmark::DoNotOptimize(bitmap.ScanLine(0));
    }
    SetPixelRate(state);
}
BENCHMARK(BM_LibpngLoad)->Unit(benchmark::kMillisecond);

// ImageMagick decoding the file (process start included), writing nothing.
void BM_ImageMagickConvertLoad(benchmark::State& state) {
    // Returning without entering the loop is allowed once the run has been marked skipped.
    if (std::system("convert -version >/dev/null 2>&1") != 0) {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    const auto path = std::filesystem::temp_directory_path() / ("vantrel-bench-png-" + std::to_string(getpid()) + ".png");
    {
        TMemoryStream stream;
        stream.WriteBuffer(PictureBytes().data(), static_cast<int64_t>(PictureBytes().size()));
        stream.SaveToFile(path);
    }
    // MAGICK_THREAD_LIMIT=1 keeps ImageMagick on one thread, and the null: output decodes the
    // picture without writing it.
    const std::string command = "MAGICK_THREAD_LIMIT=1 convert '" + path.string() + "' null:";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("convert failed");
    }
    std::filesystem::remove(path);
    SetPixelRate(state);
}
// The decoding happens in child processes, which this process's CPU time would miss, so wall-clock
// time is used.
BENCHMARK(BM_ImageMagickConvertLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vantrel
