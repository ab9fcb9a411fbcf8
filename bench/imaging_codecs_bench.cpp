// Loading and saving a large picture (3000 x 2000 RGB) as PNG and as JPEG 2000 through the
// imaging library's component, beside ImageMagick's convert doing the same with the same file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {
namespace {

constexpr int kWidth = 3000;
constexpr int kHeight = 2000;

// Smooth gradients with fine texture: filters, wavelets and entropy coding all have work to do.
void FillPicture(TIEBitmap& picture) {
    picture.Allocate(kWidth, kHeight, ie24RGB);
    uint32_t state = 7;
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<TBGRPixel*>(picture.GetScanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            state = state * 1103515245 + 12345;
            row[x] = TBGRPixel{static_cast<uint8_t>(x / 12 + (state >> 30)), static_cast<uint8_t>(y / 8),
                               static_cast<uint8_t>((x + y) / 24)};
        }
    }
}

// The picture saved in a format (PNG at the default compression, lossless JPEG 2000).
const std::vector<uint8_t>& Encoded(TIOFileType fileType) {
    static std::vector<uint8_t> bytes[2];
    std::vector<uint8_t>& cached = bytes[fileType == ioftPNG ? 0 : 1];
    if (cached.empty()) {
        TZozozUdIO io;
        FillPicture(*io.IEBitmap());
        TMemoryStream stream;
        io.SaveToStream(stream, fileType);
        cached = stream.Data();
    }
    return cached;
}

void SetPixelRate(benchmark::State& state) {
    state.counters["Mpixel/s"] =
        benchmark::Counter(double(kWidth) * kHeight * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

void BM_Load(benchmark::State& state, TIOFileType fileType) {
    const std::vector<uint8_t>& bytes = Encoded(fileType);
    for (auto _ : state) {
        TZozozUdIO io;
        io.LoadFromBuffer(bytes.data(), static_cast<int64_t>(bytes.size()), fileType);
        if (io.Aborting) state.SkipWithError("the file did not load");
    }
    SetPixelRate(state);
}
BENCHMARK_CAPTURE(BM_Load, PNG, ioftPNG)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, JP2, ioftJP2)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state, TIOFileType fileType) {
    TZozozUdIO io;
    FillPicture(*io.IEBitmap());
    for (auto _ : state) {
        TMemoryStream stream;
        io.SaveToStream(stream, fileType);
        state.counters["bytes"] = static_cast<double>(stream.Size());
    }
    SetPixelRate(state);
}
BENCHMARK_CAPTURE(BM_Save, PNG, ioftPNG)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, JP2, ioftJP2)->Unit(benchmark::kMillisecond);

// ImageMagick (one thread, process start included): reading the file into nothing, or reading it
// and writing it again in the same format.
void BM_ImageMagick(benchmark::State& state, TIOFileType fileType, bool save) {
    if (std::system("convert -version >/dev/null 2>&1") != 0) {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    const std::string extension = fileType == ioftPNG ? ".png" : ".jp2";
    const auto folder = std::filesystem::temp_directory_path();
    const auto source = folder / ("vantrel-bench-codec-" + std::to_string(getpid()) + extension);
    const auto target = folder / ("vantrel-bench-codec-out-" + std::to_string(getpid()) + extension);
    {
        TMemoryStream stream;
        stream.WriteBuffer(Encoded(fileType).data(), static_cast<int64_t>(Encoded(fileType).size()));
        stream.SaveToFile(source);
    }
    std::string command = "MAGICK_THREAD_LIMIT=1 convert '" + source.string() + "' ";
    command.append(save ? target.string() : std::string("null:"));
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("convert failed");
    }
    std::filesystem::remove(source);
    std::filesystem::remove(target);
    SetPixelRate(state);
}
BENCHMARK_CAPTURE(BM_ImageMagick, PNGLoad, ioftPNG, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImageMagick, PNGLoadAndSave, ioftPNG, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImageMagick, JP2Load, ioftJP2, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImageMagick, JP2LoadAndSave, ioftJP2, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vantrel
