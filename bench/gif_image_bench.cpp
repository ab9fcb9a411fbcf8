// Loading and saving an animated GIF (40 frames of 400 x 300, 256 colours) with TGIFImage,
// beside ImageMagick's convert doing the same load and save.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "formats/gif/gif_image.h"

namespace vantrel {
namespace {

// 40 frames of 400 * 300 make 4.8 million pixels per iteration.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int kFrames = 40;

// Moving bands with a little noise: long runs and busy areas, both.
std::unique_ptr<TGIFImage> MakeAnimation() {
    auto image = std::make_unique<TGIFImage>();
    image->Header().Width = kWidth;
    image->Header().Height = kHeight;
    // Exactly 256 entries, so every byte value is a valid index; c * 7 wraps in uint8_t.
    for (int c = 0; c < 256; ++c) image->Header().ColorMap().AddColor(RGB(static_cast<uint8_t>(c), static_cast<uint8_t>(255 - c), static_cast<uint8_t>(c * 7)));
    uint32_t state = 99;
    for (int f = 0; f < kFrames; ++f) {
        auto frame = std::make_unique<TGIFSubImage>(image.get());
        frame->PlaceFrame(0, 0, kWidth, kHeight);
        auto pixels = frame->Pixels();
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                state = state * 1103515245 + 12345;
                // Noise only when the top three bits are zero, about one pixel in eight, and then
                // (state >> 20) % 16 gives 0 to 15.
                const int noise = (state >> 29) == 0 ? static_cast<int>(state >> 20) % 16 : 0;
                // The bands move 5 pixels per frame, so no two neighbouring frames are alike.
                pixels[static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>(((x + f * 5) / 9 + y / 13 + noise) % 256);
            }
        }
        // The frame is moved into the image, which then owns it.
        image->AddFrame(std::move(frame));
    }
    return image;
}

const std::string& AnimationBytes() {
    // The animation is encoded once, on the first call, and every benchmark shares these bytes.
    static const std::string bytes = [] {
        TMemoryStream stream;
        MakeAnimation()->SaveToStream(stream);
        return std::string(stream.Data().begin(), stream.Data().end());
    }();
    return bytes;
}

// The animation in a file of the temporary folder, removed with this object.
struct AnimationFile {
    // The tag keeps the files of the two file benchmarks apart, and the process id those of
    // concurrent runs.
    explicit AnimationFile(const std::string& tag)
        : input(std::filesystem::temp_directory_path() / ("vantrel-bench-" + tag + std::to_string(getpid()) + ".gif")),
          output(std::filesystem::temp_directory_path() / ("vantrel-bench-" + tag + std::to_string(getpid()) + "-out.gif")) {
        TMemoryStream stream;
        stream.WriteBuffer(AnimationBytes().data(), static_cast<int64_t>(AnimationBytes().size()));
        stream.SaveToFile(input);
    }
    ~AnimationFile() {
        std::filesystem::remove(input);
        std::filesystem::remove(output);
    }
    std::filesystem::path input;
    std::filesystem::path output;
};

void SetFrameRate(benchmark::State& state) {
    state.counters["frames/s"] = benchmark::Counter(double(kFrames) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_LoadAnimatedGif(benchmark::State& state) {
    const std::string& bytes = AnimationBytes();
    for (auto _ : state) {
        TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
        TGIFImage image;
        image.LoadFromStream(stream);
        // Using the frame count keeps the load from being optimized away.
        benchmark::DoNotOptimize(image.Count());
    }
    SetFrameRate(state);
}
BENCHMARK(BM_LoadAnimatedGif)->Unit(benchmark::kMillisecond);

// range(0): 0 LZW, 1 run lengths.
void BM_SaveAnimatedGif(benchmark::State& state) {
    const auto image = MakeAnimation();
    // The compression kind is set once, before the loop.
    image->CompressionKind = static_cast<uint8_t>(state.range(0));
    for (auto _ : state) {
        TMemoryStream stream;
        image->SaveToStream(stream);
        // Overwritten each iteration; the last size is reported.
        state.counters["bytes"] = static_cast<double>(stream.Size());
    }
    SetFrameRate(state);
}
BENCHMARK(BM_SaveAnimatedGif)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The files go through the file system, as ImageMagick's do below.
void BM_LoadAndSaveAnimatedGifFile(benchmark::State& state) {
    // The input file is written before the loop, so its writing is not timed.
    const AnimationFile file("own");
    for (auto _ : state) {
        TGIFImage image;
        image.LoadFromFile(file.input);
        image.SaveToFile(file.output);
    }
    SetFrameRate(state);
}
BENCHMARK(BM_LoadAndSaveAnimatedGifFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// ImageMagick 6 loading and saving the same file (process start included; -layers optimize
// off, so it writes every frame as given).
void BM_ImageMagickConvertAnimatedGif(benchmark::State& state) {
    // convert's version check finds whether it is installed; if not, the benchmark is skipped.
    if (std::system("convert -version >/dev/null 2>&1") != 0) {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    const AnimationFile file("im");
    // MAGICK_THREAD_LIMIT=1 keeps convert to one thread.
    const std::string command = "MAGICK_THREAD_LIMIT=1 convert '" + file.input.string() + "' '" + file.output.string() + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("convert failed");
    }
    SetFrameRate(state);
}
BENCHMARK(BM_ImageMagickConvertAnimatedGif)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vantrel
