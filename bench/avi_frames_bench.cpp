// Reading every frame of a 640 x 360, 100-frame AVI clip (MPEG-4 with a key frame every 25
// frames, and MS Video 1) into pictures: by the imaging library's video frames (OpenAVIFile,
// LoadAVIFrame in order) and by the ffmpeg tool decoding the clip to B, G, R rows thrown away,
// what a user would otherwise pull frames out of a clip with. Frames per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {
namespace {

constexpr int kFrames = 100;
const char* const kCodecs[] = {"mpeg4 -g 25 -q:v 3", "msvideo1"};

bool HasFfmpeg() { return std::system("command -v ffmpeg >/dev/null 2>&1") == 0; }

// The clips, made once per run by the ffmpeg tool and removed at the end.
class BenchClips {
public:
    BenchClips() {
        for (int i = 0; i < 2; ++i) {
            paths_[i] = std::filesystem::temp_directory_path() /
                        ("vantrel-avi-bench-" + std::to_string(getpid()) + "-" + std::to_string(i) + ".avi");
            const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc2=s=640x360:r=25 -frames:v " +
                                        std::to_string(kFrames) + " -c:v " + kCodecs[i] + " '" + paths_[i].string() + "'";
            made_ = made_ && HasFfmpeg() && std::system(command.c_str()) == 0;
        }
    }
    ~BenchClips() {
        for (const auto& path : paths_) std::filesystem::remove(path);
    }
    bool Made() const { return made_; }
    std::string Path(int codec) const { return paths_[codec].string(); }

private:
    std::filesystem::path paths_[2];
    bool made_ = true;
};

const BenchClips& Clips() {
    static const BenchClips clips;
    return clips;
}

void SetFramesPerSecond(benchmark::State& state) {
    state.counters["frames/s"] = benchmark::Counter(double(kFrames) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_VantrelAviFrames(benchmark::State& state) {
    if (!Clips().Made()) return state.SkipWithError("the clips could not be made (Debian package ffmpeg)");
    const std::string file = Clips().Path(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TZozozUdIO io;
        if (io.OpenAVIFile(file) != kFrames) return state.SkipWithError("the clip did not open");
        for (int frame = 0; frame < kFrames; ++frame) {
            io.LoadAVIFrame(frame);
            benchmark::DoNotOptimize(io.IEBitmap()->GetScanLine(0));
        }
        if (io.Aborting) state.SkipWithError("a frame did not decode");
    }
    SetFramesPerSecond(state);
}
BENCHMARK(BM_VantrelAviFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FfmpegTool(benchmark::State& state) {
    if (!Clips().Made()) return state.SkipWithError("the clips could not be made (Debian package ffmpeg)");
    const std::string command = "ffmpeg -v error -threads 1 -i '" + Clips().Path(static_cast<int>(state.range(0))) +
                                "' -pix_fmt bgr24 -f rawvideo -y /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("ffmpeg failed");
    }
    SetFramesPerSecond(state);
}
BENCHMARK(BM_FfmpegTool)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vantrel
