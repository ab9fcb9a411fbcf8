// Loading a 1024 x 1024 RGB TIFF file into a bitmap, by the program's TIFF reader and by libtiff
// (decoding to RGBA pixels, what a user would otherwise read TIFF files with), in megapixels
// per second.
#include <benchmark/benchmark.h>
#include <tiffio.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/readers/tiff_graphic.h"

namespace vantrel {
namespace {

constexpr uint32_t kSide = 1024;
// 1024 rows at 32 per strip make exactly 32 full strips.
constexpr uint32_t kRowsPerStrip = 32;

// A TIFF file written by libtiff with the compression and predictor, removed at the end.
class BenchFile {
public:
    // The name holds the process id and compression number but not the predictor; the compressions
    // used below all differ, so no two runs share a name.
    BenchFile(uint16_t compression, uint16_t predictor)
        : path_(std::filesystem::temp_directory_path() /
                ("vantrel-tiff-bench-" + std::to_string(getpid()) + "-" + std::to_string(compression) + ".tif")) {
        TIFFSetWarningHandler(nullptr);
        TIFF* out = TIFFOpen(path_.c_str(), "w");
        TIFFSetField(out, TIFFTAG_IMAGEWIDTH, kSide);
        TIFFSetField(out, TIFFTAG_IMAGELENGTH, kSide);
        TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(out, TIFFTAG_COMPRESSION, compression);
        TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, kRowsPerStrip);
        // A predictor of 0 leaves the tag unset. The value 2 used below is TIFF horizontal
        // differencing.
        if (predictor != 0) TIFFSetField(out, TIFFTAG_PREDICTOR, predictor);
        std::vector<uint8_t> row(kSide * 3);
        uint32_t noise = 1;
        for (uint32_t y = 0; y < kSide; ++y) {
            for (uint32_t x = 0; x < row.size(); ++x) {
                noise = noise * 1103515245 + 12345;
                // The values form blocks 16 pixels wide (48 bytes) and 16 rows high, with 0 to 3
                // of noise on top. For x = 480, y = 160: (10 + 10) * 9 = 180. The largest sum, 126
                // * 9, wraps in the cast.
                row[x] = static_cast<uint8_t>((x / 48 + y / 16) * 9 + (noise >> 30));
            }
            TIFFWriteScanline(out, row.data(), y, 0);
        }
        TIFFClose(out);
    }
    ~BenchFile() { std::filesystem::remove(path_); }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void ReadWithReader(benchmark::State& state, uint16_t compression, uint16_t predictor) {
    const BenchFile file(compression, predictor);
    for (auto _ : state) {
        // A new graphic in each iteration means its construction and release are timed with the
        // load.
        TTIFFGraphic graphic;
        graphic.LoadFromFile(file.Path());
        benchmark::DoNotOptimize(graphic.ScanLine(0));
    }
    // Each iteration counts 1.048576 megapixels; kIsRate divides the total by the elapsed time.
    state.counters["MP/s"] = benchmark::Counter(double(kSide) * kSide / 1e6 * double(state.iterations()), benchmark::Counter::kIsRate);
}

void ReadWithLibtiff(benchmark::State& state, uint16_t compression, uint16_t predictor) {
    const BenchFile file(compression, predictor);
    // Unlike the reader run, the 4,194,304-byte raster is allocated once, outside the loop. Only
    // opening, decoding and closing are timed here.
    std::vector<uint32_t> raster(size_t{kSide} * kSide);
    for (auto _ : state) {
        TIFF* in = TIFFOpen(file.Path().c_str(), "r");
        TIFFReadRGBAImageOriented(in, kSide, kSide, raster.data(), ORIENTATION_TOPLEFT, 0);
        TIFFClose(in);
        benchmark::DoNotOptimize(raster.data());
    }
    state.counters["MP/s"] = benchmark::Counter(double(kSide) * kSide / 1e6 * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Each pair reads files written from the same settings by each reader in turn; the name after the
// comma becomes the run's suffix.
BENCHMARK_CAPTURE(ReadWithReader, none, COMPRESSION_NONE, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadWithLibtiff, none, COMPRESSION_NONE, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadWithReader, packbits, COMPRESSION_PACKBITS, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadWithLibtiff, packbits, COMPRESSION_PACKBITS, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadWithReader, lzw_predictor, COMPRESSION_LZW, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadWithLibtiff, lzw_predictor, COMPRESSION_LZW, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadWithReader, deflate_predictor, COMPRESSION_ADOBE_DEFLATE, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadWithLibtiff, deflate_predictor, COMPRESSION_ADOBE_DEFLATE, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
