// Developing a 3000 x 2000 RGGB DNG (16 bits per site, uncompressed) into an RGB picture: by the
// imaging library's camera raw glue and by LibRaw's dcraw_emu (bilinear, sRGB, 8-bit PPM to
// /dev/null), what a user would otherwise develop raw files with. Megapixels per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "imaging/io/formats/synthetic_dng.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {
namespace {

constexpr int kWidth = 3000;
constexpr int kHeight = 2000;

// The DNG, written once per run and removed at the end.
class BenchDng {
public:
    BenchDng()
        : path_(std::filesystem::temp_directory_path() / ("vantrel-raw-bench-" + std::to_string(getpid()) + ".dng")) {
        test::SyntheticDng dng;
        dng.Width = kWidth;
        dng.Height = kHeight;
        // Smooth gradients per channel with a little texture, as a real scene would give.
        dng.Value = [](int x, int y, int) {
            const int site = test::RGGBSite(x, y);
            return static_cast<uint16_t>((x * 13 + y * 7 * (site + 1) + (x * y) % 97 * 40) % 60000);
        };
        const std::vector<uint8_t> bytes = test::WriteSyntheticDng(dng);
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }
    ~BenchDng() { std::filesystem::remove(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

const BenchDng& Dng() {
    static const BenchDng dng;
    return dng;
}

void SetMegapixels(benchmark::State& state) {
    state.counters["MP/s"] =
        benchmark::Counter(double(kWidth) * kHeight / 1e6 * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_VantrelDevelop(benchmark::State& state) {
    const std::string file = Dng().Path().string();
    for (auto _ : state) {
        TZozozUdIO io;
        io.Params().RAWHalfSize = state.range(0) != 0;
        io.LoadRAWFromFile(file);
        if (io.Aborting) state.SkipWithError("the DNG did not develop");
        benchmark::DoNotOptimize(io.IEBitmap()->GetScanLine(0));
    }
    SetMegapixels(state);
}
BENCHMARK(BM_VantrelDevelop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DcrawEmu(benchmark::State& state) {
    if (std::system("command -v dcraw_emu >/dev/null 2>&1") != 0) {
        state.SkipWithError("dcraw_emu is not installed (Debian package libraw-bin)");
        return;
    }
    const std::string command = std::string("dcraw_emu -q 0 -o 1") + (state.range(0) ? " -h" : "") + " -Z - '" +
                                Dng().Path().string() + "' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("dcraw_emu failed");
    }
    SetMegapixels(state);
}
BENCHMARK(BM_DcrawEmu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vantrel
