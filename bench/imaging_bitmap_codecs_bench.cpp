// The imaging library's BMP and PCX codecs on a 4000 x 3000 picture: loading and saving through
// TZozozUdIO in memory, beside ImageMagick's convert reading and writing the same files.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {
namespace {

constexpr int kWidth = 4000;
constexpr int kRows = 3000;

// Pairs a file type with the extension used for labels and temporary file names; the benchmark
// argument, 0 or 1, indexes kFormats.
struct TFormat {
    TIOFileType fileType;
    const char* extension;
};
constexpr TFormat kFormats[] = {{ioftBMP, "bmp"}, {ioftPCX, "pcx"}};

// Smooth gradients with fine texture, so that run-length coding has runs and noise.
void FillPicture(TIEBitmap& bitmap) {
    // Set before Allocate so that it governs this allocation; the largest value keeps the
    // 36,000,000-byte picture in memory, and BM_ImagingLoad's loaded copies are kept there the
    // same way.
    bitmap.MemoryThreshold = INT32_MAX;
    bitmap.Allocate(kWidth, kRows, ie24RGB);
    for (int y = 0; y < kRows; ++y) {
        TBGRPixel* row = bitmap.GetPPixels24(0, y);
        for (int x = 0; x < kWidth; ++x) {
            // Blue steps every 16 columns and green every 12 rows, which gives runs; red takes the
            // top nibble of x ^ y, so x 35 and y 20 give 55 and a red of 48.
            row[x] = {static_cast<uint8_t>(x / 16), static_cast<uint8_t>(y / 12), static_cast<uint8_t>((x ^ y) & 0xF0)};
        }
    }
}

// The picture saved in the format, as bytes.
TMemoryStream& Saved(TIOFileType fileType) {
    // Each format is encoded once, on first use, and kept for the process, so encoding never falls
    // inside a timed loop. BMP goes to slot 0 and any other type to slot 1.
    static std::unique_ptr<TMemoryStream> saved[2];
    std::unique_ptr<TMemoryStream>& slot = saved[fileType == ioftBMP ? 0 : 1];
    if (!slot) {
        TZozozUdIO io;
        FillPicture(*io.IEBitmap());
        slot = std::make_unique<TMemoryStream>();
        io.SaveToStream(*slot, fileType);
    }
    return *slot;
}

void SetPixelRate(benchmark::State& state) {
    // kIsIterationInvariantRate multiplies the 12 megapixels by the iteration count and divides by
    // the time, so 40 ms per iteration reports 300 MPix/s.
    state.counters["MPix/s"] = benchmark::Counter(double{kWidth} * kRows / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ImagingLoad(benchmark::State& state) {
    const TFormat format = kFormats[state.range(0)];
    const TMemoryStream& bytes = Saved(format.fileType);
    // One component is reused across iterations; each load replaces its picture, which the
    // threshold keeps in memory.
    TZozozUdIO io;
    io.IEBitmap()->MemoryThreshold = INT32_MAX;
    for (auto _ : state) {
        io.LoadFromBuffer(bytes.Data().data(), static_cast<int64_t>(bytes.Data().size()), format.fileType);
        benchmark::DoNotOptimize(io.IEBitmap()->GetScanLine(0));
    }
    state.SetLabel(format.extension);
    SetPixelRate(state);
}
BENCHMARK(BM_ImagingLoad)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->ArgName("format");

void BM_ImagingSave(benchmark::State& state) {
    const TFormat format = kFormats[state.range(0)];
    TZozozUdIO io;
    FillPicture(*io.IEBitmap());
    for (auto _ : state) {
        // A fresh stream is made each iteration, so every save writes into an empty one.
        TMemoryStream out;
        io.SaveToStream(out, format.fileType);
        benchmark::DoNotOptimize(out.Data().data());
    }
    state.SetLabel(format.extension);
    SetPixelRate(state);
}
BENCHMARK(BM_ImagingSave)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->ArgName("format");

// ImageMagick (one thread, process start included) reading the file, and reading it then
// writing it again in the same format.
void RunConvert(benchmark::State& state, bool write) {
    if (std::system("convert -version >/dev/null 2>&1") != 0) {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    const TFormat format = kFormats[state.range(0)];
    const auto folder = std::filesystem::temp_directory_path();
    // The process id keeps the file names of concurrent runs apart.
    const std::string stem = "vantrel-bench-codecs-" + std::to_string(getpid());
    const auto in = folder / (stem + "." + format.extension);
    const auto out = folder / (stem + "-out." + format.extension);
    Saved(format.fileType).SaveToFile(in);
    // Runs a single ImageMagick thread to match the codecs. When write is false the target is
    // null:, which reads the file and discards it, e.g. convert
    // '<folder>/vantrel-bench-codecs-1234.bmp' 'null:'.
    std::string command = "MAGICK_THREAD_LIMIT=1 convert '";
    command.append(in.string()).append("' '").append(write ? out.string() : std::string("null:")).append("'");
    for (auto _ : state) {
        // Each iteration starts a new process, whose time only the wall clock sees, hence
        // UseRealTime at registration.
        if (std::system(command.c_str()) != 0) state.SkipWithError("convert failed");
    }
    std::filesystem::remove(in);
    // In a read-only run the output was never written, and removing it just returns false.
    std::filesystem::remove(out);
    state.SetLabel(format.extension);
    SetPixelRate(state);
}

void BM_ImageMagickLoad(benchmark::State& state) { RunConvert(state, false); }
BENCHMARK(BM_ImageMagickLoad)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->ArgName("format");

void BM_ImageMagickLoadAndSave(benchmark::State& state) { RunConvert(state, true); }
BENCHMARK(BM_ImageMagickLoadAndSave)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->ArgName("format");

}  // namespace
}  // namespace vantrel
