// A Windows metafile of 2000 drawing records (rectangles, ellipses, polygons, lines) converted to
// a 1000 x 800 PNG: through the conversion core, and through libwmf's wmf2gd, the converter a
// user of Debian would pick; and loading and drawing alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../tests/platform/graphics/metafile_builder.h"
#include "conversion/iparams.h"
#include "conversion/load_image.h"
#include "conversion/savers.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {
namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 800;

std::filesystem::path WriteDrawing() {
    test::WmfBuilder wmf;
    // Three raw records with fixed word arguments open the drawing; the third takes the height
    // before the width.
    wmf.Record(0x0103, {8}).Record(0x020B, {0, 0}).Record(0x020C, {kHeight, kWidth});
    // Each of the 500 passes sets a new brush and pen, then emits the Rectangle, two raw records
    // and the Line, making 2000 drawing records in all.
    for (int i = 0; i < 500; ++i) {
        // The modulo keeps origins below 900 and 700, and shapes reach at most 99 further, so all
        // of them fit in 1000 x 800. For i = 30: x = 1110 % 900 = 210, y = 1590 % 700 = 190.
        const int x = (i * 37) % (kWidth - 100), y = (i * 53) % (kHeight - 100);
        // The colour parts wrap to 8 bits: i = 300 gives 44, 52 and 60.
        wmf.Brush(0, RGB(static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13))).Select(0);
        // The pen width cycles through 1, 2, 3 and 4.
        wmf.Pen(0, 1 + i % 4, RGB(0, 0, static_cast<uint8_t>(i))).Select(1);
        wmf.Rectangle(x, y, x + 90, y + 60).Record(0x0418, {y + 95, x + 80, y + 20, x + 10});
        wmf.Record(0x0324, {5, x, y, x + 50, y + 90, x + 95, y + 30, x + 5, y + 40, x + 90, y + 80});
        wmf.Line(x, y + 99, x + 99, y);
        wmf.Record(0x01F0, {0}).Record(0x01F0, {1});
    }
    const std::vector<uint8_t> bytes = wmf.Placeable(Rect(0, 0, kWidth, kHeight), 96);
    // Every call writes to the same path for this process, so each benchmark rewrites the file and
    // removes it at its end.
    const auto path = std::filesystem::temp_directory_path() / ("vantrel-bench-" + std::to_string(getpid()) + ".wmf");
    // The temporary ofstream is closed at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

void BM_ConvertWmfToPng(benchmark::State& state) {
    const auto source = WriteDrawing();
    const auto target = std::filesystem::path(source).replace_extension(".png");
    for (auto _ : state) {
        TIParams params;
        // kExistingReplace lets each iteration overwrite the PNG left by the one before it.
        params.Existing = kExistingReplace;
        benchmark::DoNotOptimize(ConvertFileTo(TOutputFormat::Png, source.string(), target.string(), params));
    }
    std::filesystem::remove(source);
    std::filesystem::remove(target);
}
BENCHMARK(BM_ConvertWmfToPng)->Unit(benchmark::kMillisecond);

// Loading and drawing alone, without the file system and the PNG encoder.
void BM_PlayWmf(benchmark::State& state) {
    const auto source = WriteDrawing();
    for (auto _ : state) {
        TBitmap bitmap;
        // Each iteration plays the file into a fresh bitmap, so no state is carried from one pass
        // to the next.
        benchmark::DoNotOptimize(LoadMetafileToBitmap(source.string(), bitmap));
    }
    std::filesystem::remove(source);
}
BENCHMARK(BM_PlayWmf)->Unit(benchmark::kMillisecond);

void BM_Wmf2gdToPng(benchmark::State& state) {
    const auto source = WriteDrawing();
    const auto target = std::filesystem::path(source).replace_extension(".gd.png");
    // The paths are quoted for the shell. All of the program's output is discarded, so only its
    // running time counts.
    const std::string command = "wmf2gd --maxwidth=1000 --maxheight=800 --maxsize -t png -o '" + target.string() +
                                "' '" + source.string() + "' >/dev/null 2>&1";
    // `command -v` fails when wmf2gd is not on the PATH.
    if (std::system("command -v wmf2gd >/dev/null 2>&1") != 0) state.SkipWithError("wmf2gd is not installed");
    // Each iteration starts a shell and a wmf2gd process, so process start-up is in the timing;
    // the exit status is not checked.
    for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
    std::filesystem::remove(source);
    std::filesystem::remove(target);
}
BENCHMARK(BM_Wmf2gdToPng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
