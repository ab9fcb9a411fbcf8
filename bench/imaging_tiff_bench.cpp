// Loading a 4000 x 3000 RGB TIFF file (LZW, and JPEG in YCbCr) through the imaging library's
// TIFF reader (TZozozUdIO::LoadTIFFFromFile), against libtiff decoding the same file to RGBA
// pixels, the library a user would otherwise read TIFF files with. Times per file.
#include <benchmark/benchmark.h>
#include <tiffio.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "coding/lzw_coders.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {
namespace {

constexpr uint32_t kWidth = 4000;
constexpr uint32_t kHeight = 3000;

// A photo-like picture written by libtiff in the compression, removed at the end.
class BenchFile {
public:
    // The path holds the process id and the compression number, so the LZW and JPEG files, and
    // concurrent runs, get different names. Each benchmark run builds its file once, before its
    // timed loop.
    explicit BenchFile(uint16_t compression)
        : path_(std::filesystem::temp_directory_path() /
                ("vantrel-imaging-tiff-bench-" + std::to_string(getpid()) + "-" + std::to_string(compression) + ".tif")) {
        // A null handler keeps libtiff from printing warnings while the file is written and read.
        TIFFSetWarningHandler(nullptr);
        TIFF* out = TIFFOpen(path_.c_str(), "w");
        TIFFSetField(out, TIFFTAG_IMAGEWIDTH, kWidth);
        TIFFSetField(out, TIFFTAG_IMAGELENGTH, kHeight);
        TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(out, TIFFTAG_COMPRESSION, compression);
        // With 16 rows per strip, the 3000 rows fill 188 strips, and the last strip holds 8 rows.
        TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, 16);
        if (compression == COMPRESSION_JPEG) {
            TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
            TIFFSetField(out, TIFFTAG_JPEGQUALITY, 90);
            // With JPEGCOLORMODE_RGB, libtiff accepts the RGB scanlines written below and converts
            // them to YCbCr itself.
            TIFFSetField(out, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        } else {
            TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        }
        // Holds one row of interleaved samples: 4000 pixels times 3 bytes is 12000 bytes.
        std::vector<uint8_t> row(kWidth * 3);
        uint32_t noise = 1;
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < row.size(); ++x) {
                // The state starts at 1 each time, so every file of one compression has the same
                // content, and both readers of a pair decode identical pixels.
                noise = noise * 1103515245 + 12345;
                // x / 3 is the pixel column and x % 3 the channel, which adds 0, 40 or 80; noise
                // >> 30 adds 0 to 3. For pixel 1000 of row 1500, channel 0: (63 + 127) / 2 = 95,
                // plus noise. Sums above 255 wrap in the cast.
                row[x] = static_cast<uint8_t>((x / 3 * 255 / kWidth + y * 255 / kHeight) / 2 + (x % 3) * 40 + (noise >> 30));
            }
            TIFFWriteScanline(out, row.data(), y, 0);
        }
        // The file is complete only after TIFFClose has flushed it.
        TIFFClose(out);
    }
    ~BenchFile() { std::filesystem::remove(path_); }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void ReadWithImagingLibrary(benchmark::State& state, uint16_t compression) {
    // Called before the file is written and outside the timed loop, so it adds nothing to the
    // measured time.
    InstallLzwCoders();
    const BenchFile file(compression);
    for (auto _ : state) {
        // A new reader object is made in each iteration, so its construction and destruction are
        // timed along with the load.
        TZozozUdIO io;
        io.LoadTIFFFromFile(file.Path().string());
        // Aborting is read after the load; SkipWithError marks the whole run as failed.
        if (io.Aborting) state.SkipWithError("the reader failed");
        benchmark::DoNotOptimize(io.IEBitmap()->GetScanLine(0));
    }
}

void ReadWithLibtiff(benchmark::State& state, uint16_t compression) {
    const BenchFile file(compression);
    for (auto _ : state) {
        // The 48,000,000-byte raster (12 million pixels of 4 bytes) is allocated inside the loop,
        // so its allocation is part of libtiff's time.
        std::vector<uint32_t> raster(size_t{kWidth} * kHeight);
        TIFF* tiff = TIFFOpen(file.Path().c_str(), "r");
        // ORIENTATION_TOPLEFT puts the top row first, as the imaging reader stores it. The last
        // argument, 0, tells libtiff not to stop at the first error.
        if (!TIFFReadRGBAImageOriented(tiff, kWidth, kHeight, raster.data(), ORIENTATION_TOPLEFT, 0)) {
            state.SkipWithError("libtiff failed");
        }
        TIFFClose(tiff);
        benchmark::DoNotOptimize(raster.data());
    }
}

// BENCHMARK_CAPTURE names the runs ReadWithImagingLibrary/lzw and so on, and passes the
// compression to the function. Each pair below compares the two readers on one kind of file.
BENCHMARK_CAPTURE(ReadWithImagingLibrary, lzw, COMPRESSION_LZW)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadWithLibtiff, lzw, COMPRESSION_LZW)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadWithImagingLibrary, jpeg, COMPRESSION_JPEG)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadWithLibtiff, jpeg, COMPRESSION_JPEG)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
