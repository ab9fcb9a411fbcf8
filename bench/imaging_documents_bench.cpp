// One-page documents of a 4000 x 3000 colour picture and of a 600 dpi A4 bilevel page, by the
// imaging library's PDF and PostScript writers and by ImageMagick ("convert picture.ppm
// PDFA:out.pdf" and "EPS2:out.eps"; Debian's policy forbids its PDF and PS coders, whose PDF/A
// and level 2 EPS twins write the same pages), in megapixels per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "coding/lzw_coders.h"
#include "imaging/io/formats/ie_pdf_writer.h"
#include "imaging/io/formats/ie_ps_writer.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
// A4 at 600 dpi: 210 mm / 25.4 x 600 is about 4960 columns, and 297 mm gives about 7016 rows.
constexpr int kPageWidth = 4960;
constexpr int kPageHeight = 7016;

// Smooth gradients with a little noise, closer to a photograph than flat colour.
TIEBitmap& Colour() {
    // Built on the first call and kept for the process, so the writers and the PPM export share
    // one picture.
    static const std::unique_ptr<TIEBitmap> picture = [] {
        auto made = std::make_unique<TIEBitmap>(kWidth, kHeight, ie24RGB);
        uint32_t noise = 1;
        for (int y = 0; y < kHeight; ++y) {
            uint8_t* row = made->GetScanLine(y);
            for (int x = 0; x < kWidth * 3; ++x) {
                noise = noise * 1103515245 + 12345;
                // Each byte of a BGR row is set on its own: a gradient of x / 24 + y / 12 plus the
                // top two noise bits (0 to 3), wrapped to 8 bits by the cast.
                row[x] = static_cast<uint8_t>((x / 24 + y / 12) + (noise >> 30));
            }
        }
        return made;
    }();
    return *picture;
}

// Text-like bars and frames on white.
TIEBitmap& Bilevel() {
    static const std::unique_ptr<TIEBitmap> page = [] {
        auto made = std::make_unique<TIEBitmap>(kPageWidth, kPageHeight, ie1g);
        for (int y = 0; y < kPageHeight; ++y) {
            uint8_t* row = made->GetScanLine(y);
            for (int x = 0; x < kPageWidth; ++x) {
                // Ink lies in bands of 40 rows, one band in three (rows 0-39, 120-159, ...),
                // between 300-pixel margins, and is broken where x / 9 + y / 13 is a multiple of
                // 4. A set bit marks paper.
                const bool ink = (y / 40) % 3 == 0 && (x / 9 + y / 13) % 4 != 0 && x > 300 && x < kPageWidth - 300;
                if (!ink) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
        }
        return made;
    }();
    return *page;
}

// The pictures as PPM and PBM files for ImageMagick, in a folder removed at exit.
struct InputFiles {
    // The process id keeps concurrent runs apart.
    fs::path folder = fs::temp_directory_path() / ("vantrel-bench-documents-" + std::to_string(getpid()));
    InputFiles() {
        fs::create_directories(folder);
        std::ofstream ppm(folder / "picture.ppm", std::ios::binary);
        ppm << "P6\n" << kWidth << ' ' << kHeight << "\n255\n";
        for (int y = 0; y < kHeight; ++y) {
            const uint8_t* row = Colour().GetScanLine(y);
            // The picture's rows are BGR while PPM expects RGB, so each pixel's bytes are written
            // in the order 2, 1, 0.
            for (int x = 0; x < kWidth; ++x) ppm.put(char(row[3 * x + 2])).put(char(row[3 * x + 1])).put(char(row[3 * x]));
        }
        std::ofstream pbm(folder / "page.pbm", std::ios::binary);
        pbm << "P4\n" << kPageWidth << ' ' << kPageHeight << "\n";
        for (int y = 0; y < kPageHeight; ++y) {
            const uint8_t* row = Bilevel().GetScanLine(y);
            // PBM rows are packed into whole bytes: (4960 + 7) / 8 is 620. The bitmap's set bits
            // mean paper, so each byte is inverted.
            for (int b = 0; b < (kPageWidth + 7) / 8; ++b) pbm.put(char(~row[b]));  // PBM: 1 is black
        }
    }
    // The only instance is the static in Files(), so the folder is removed at program exit.
    ~InputFiles() { fs::remove_all(folder); }
};

// Writes both input files on its first call, so only the ImageMagick benchmarks pay for them.
InputFiles& Files() {
    static InputFiles files;
    return files;
}

// kIsRate divides megapixels times iterations by the elapsed time; bytes reports the output size
// of a single run.
void SetRate(benchmark::State& state, int64_t pixels, int64_t bytes) {
    state.counters["MP/s"] = benchmark::Counter(double(pixels) / 1e6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
    state.counters["bytes"] = double(bytes);
}

// Write is IEWritePDFStream or IEWritePSStream, which share this signature; compression is passed
// through unchanged.
template <void (*Write)(TStream&, TIEBitmap&, TIOParamsVals&, TIECodecProgress&)>
void WriteDocument(benchmark::State& state, TIEBitmap& picture, uint8_t compression) {
    InstallLzwCoders();
    TIOParamsVals params;
    // Both compression fields take the same value, so one template can drive either writer.
    params.PDFCompression = compression;
    params.PSCompression = compression;
    bool aborting = false;
    // There is no callback, and the abort flag is one that nothing here sets.
    TIECodecProgress progress{.Callback = {}, .Sender = nullptr, .PerRow = 0, .Aborting = &aborting};
    int64_t bytes = 0;
    for (auto _ : state) {
        TMemoryStream stream;
        Write(stream, picture, params, progress);
        // Only the last stream's size is kept; every iteration writes the same picture with the
        // same parameters.
        bytes = stream.Size();
    }
    SetRate(state, int64_t{picture.GetWidth()} * picture.GetHeight(), bytes);
}

// An output such as "PDFA:colour.pdf" is split at the colon: the part after it names the file in
// the input folder, and the coder prefix is put back before the full path, giving
// 'PDFA:<folder>/colour.pdf'. Stderr is discarded.
void RunImageMagick(benchmark::State& state, const std::string& input, const std::string& options,
                    const std::string& output, int64_t pixels) {
    const fs::path out = Files().folder / output.substr(output.find(':') + 1);
    // Single-threaded, as the writers are.
    const std::string command = "MAGICK_THREAD_LIMIT=1 /usr/bin/convert '" + (Files().folder / input).string() + "' " +
                                options + " '" + output.substr(0, output.find(':') + 1) + out.string() + "' 2>/dev/null";
    for (auto _ : state) {
        // Returning here skips SetRate, which would otherwise ask for the size of an output that
        // may not exist.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ImageMagick's convert failed or is missing");
            return;
        }
    }
    SetRate(state, pixels, static_cast<int64_t>(fs::file_size(out)));
}

// 4000 x 3000 is 12,000,000 colour pixels, and 4960 x 7016 is 34,799,360 page pixels.
constexpr int64_t kColourPixels = int64_t{kWidth} * kHeight;
constexpr int64_t kPagePixels = int64_t{kPageWidth} * kPageHeight;

void BM_PdfColourUncompressed(benchmark::State& state) { WriteDocument<IEWritePDFStream>(state, Colour(), 0); }
void BM_PdfColourLzw(benchmark::State& state) { WriteDocument<IEWritePDFStream>(state, Colour(), 5); }
void BM_PdfColourJpeg(benchmark::State& state) { WriteDocument<IEWritePDFStream>(state, Colour(), 4); }
void BM_PdfPageGroup4(benchmark::State& state) { WriteDocument<IEWritePDFStream>(state, Bilevel(), 2); }
void BM_PsColourRunLength(benchmark::State& state) { WriteDocument<IEWritePSStream>(state, Colour(), 0); }
void BM_PsColourJpeg(benchmark::State& state) { WriteDocument<IEWritePSStream>(state, Colour(), 3); }
void BM_PsPageGroup4(benchmark::State& state) { WriteDocument<IEWritePSStream>(state, Bilevel(), 1); }

void BM_ImageMagickPdfColourUncompressed(benchmark::State& state) {
    RunImageMagick(state, "picture.ppm", "-compress none", "PDFA:colour.pdf", kColourPixels);
}
void BM_ImageMagickPdfColourJpeg(benchmark::State& state) {
    RunImageMagick(state, "picture.ppm", "-compress jpeg -quality 80", "PDFA:colour_jpeg.pdf", kColourPixels);
}
void BM_ImageMagickPdfPageGroup4(benchmark::State& state) {
    RunImageMagick(state, "page.pbm", "-compress group4", "PDFA:page.pdf", kPagePixels);
}
void BM_ImageMagickPsColourRunLength(benchmark::State& state) {
    RunImageMagick(state, "picture.ppm", "-compress rle", "EPS2:colour.eps", kColourPixels);
}
void BM_ImageMagickPsColourJpeg(benchmark::State& state) {
    RunImageMagick(state, "picture.ppm", "-compress jpeg -quality 80", "EPS2:colour_jpeg.eps", kColourPixels);
}
void BM_ImageMagickPsPageGroup4(benchmark::State& state) {
    RunImageMagick(state, "page.pbm", "-compress group4", "EPS2:page.eps", kPagePixels);
}

// Each writer is registered beside its ImageMagick counterpart; the LZW PDF has none. Real time is
// used throughout, because convert's work runs in a child process that the CPU timer would not
// see.
BENCHMARK(BM_PdfColourUncompressed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImageMagickPdfColourUncompressed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdfColourLzw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdfColourJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImageMagickPdfColourJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdfPageGroup4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImageMagickPdfPageGroup4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PsColourRunLength)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImageMagickPsColourRunLength)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PsColourJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImageMagickPsColourJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PsPageGroup4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImageMagickPsPageGroup4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vantrel
