// Save For Web turning a 1600 x 1200 photo-like BMP into a 256-colour GIF (load with its JPEG
// estimate, colour reduction, GIF size estimate, save), beside ImageMagick's convert -colors 256 doing the same.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "conversion/iparams.h"
#include "conversion/startup.h"
#include "export/web_image_pipeline.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"

namespace vantrel {
namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

// Smooth gradients with a little noise, as in a photograph.
void FillPhoto(TBitmap& bitmap) {
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(kWidth, kHeight);
    uint32_t state = 7;
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            state = state * 1103515245 + 12345;
            const int noise = static_cast<int>(state >> 28) - 8;
            row[x * 3] = static_cast<uint8_t>(std::clamp(x * 255 / kWidth + noise, 0, 255));
            row[x * 3 + 1] = static_cast<uint8_t>(std::clamp(y * 255 / kHeight + noise, 0, 255));
            row[x * 3 + 2] = static_cast<uint8_t>(std::clamp(((x + y) / 7) % 256 + noise, 0, 255));
        }
    }
}

// The picture as a BMP file of the temporary folder, and the output's name, removed with this object.
struct PhotoFile {
    explicit PhotoFile(const std::string& tag)
        : input(std::filesystem::temp_directory_path() / ("vantrel-bench-web-" + tag + std::to_string(getpid()) + ".bmp")),
          output(std::filesystem::temp_directory_path() / ("vantrel-bench-web-" + tag + std::to_string(getpid()) + ".gif")) {
        TBitmap bitmap;
        FillPhoto(bitmap);
        TFileStream file(input, FileMode::Create);
        bitmap.SaveToStream(file);
    }
    ~PhotoFile() {
        std::filesystem::remove(input);
        std::filesystem::remove(output);
    }
    std::filesystem::path input;
    std::filesystem::path output;
};

// range(0): the dither strength, 0 or 100.
void BM_SaveForWebGif256(benchmark::State& state) {
    InitializeModules();
    const PhotoFile file("own");
    for (auto _ : state) {
        TWebImagePipeline pipeline{TIParams()};
        pipeline.Controls.Dither = static_cast<int32_t>(state.range(0));
        pipeline.EnterColorCount("256");
        // A picture this large opens as JPEG (measured once) before the user picks GIF.
        if (!pipeline.OpenImage(file.input.string())) {
            state.SkipWithError("the picture did not open");
            return;
        }
        pipeline.SetOutputType(kWebGif);
        if (!pipeline.SaveAs(file.output.string())) {
            state.SkipWithError("the pipeline failed");
            return;
        }
        state.counters["estimate"] = static_cast<double>(pipeline.EstimatedSize);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file.output));
}
BENCHMARK(BM_SaveForWebGif256)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// ImageMagick 6 on one thread, process start included; range(0): 0 without dithering (+dither),
// 1 with its default dithering.
void BM_ImageMagickConvertColors256(benchmark::State& state) {
    if (std::system("convert -version >/dev/null 2>&1") != 0) {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    const PhotoFile file("im");
    const std::string command =
        "MAGICK_THREAD_LIMIT=1 convert '" + file.input.string() + (state.range(0) == 0 ? "' +dither" : "'") +
        " -colors 256 '" + file.output.string() + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("convert failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file.output));
}
BENCHMARK(BM_ImageMagickConvertColors256)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vantrel
