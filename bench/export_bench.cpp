// The export tools: a ten-page PDF of 1600 x 1200 photographs, by the program's PDF writer and
// by ImageMagick ("convert a.jpg b.jpg ... PDFA:out.pdf"; Debian's policy forbids its PDF
// coder, whose PDF/A twin writes the same pages), and ASCII art HTML of a 1600 x 1200 picture.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "conversion/codecs/jpeg_codec.h"
#include "conversion/load_image.h"
#include "conversion/startup.h"
#include "export/ascii_art_writers.h"
#include "export/pdf_qxpdf.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Each picture is 1600 * 1200 = 1.92 megapixels.
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr int kPages = 10;

// Smooth gradients with a little noise, closer to a photograph than flat colour; seed varies
// the picture.
std::unique_ptr<TBitmap> MakePicture(uint32_t seed) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(kWidth, kHeight);
    uint32_t state = seed;
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = bitmap->ScanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            state = state * 1103515245 + 12345;
            // The top four bits give noise from 0 to 15.
            const int noise = static_cast<int>(state >> 28);
            // Values wrap in uint8_t; e.g. x = 1599 gives 254, and with noise 15 and seed 10 that
            // is 279, stored as 23.
            row[3 * x] = static_cast<uint8_t>(x * 255 / kWidth + noise + seed);
            row[3 * x + 1] = static_cast<uint8_t>(y * 255 / kHeight + noise);
            row[3 * x + 2] = static_cast<uint8_t>((x + y) / 11 + noise);
        }
    }
    return bitmap;
}

// Encodes the picture at the given quality and returns the stream's bytes.
std::vector<uint8_t> EncodeJpeg(const TBitmap& picture, int32_t quality) {
    TIParams params;
    params.JpegQuality = quality;
    TMemoryStream stream;
    WriteJpegStream(stream, picture, params);
    return stream.Data();
}

// A folder of its own below the temporary folder with the pictures the benchmarks read,
// removed at exit.
struct Workspace {
    Workspace() {
        // Modules are started before any picture is encoded.
        InitializeModules();
        std::string pattern = (fs::temp_directory_path() / "vantrel-export-bench-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place on success, so pattern then holds the new folder's
        // name; failure throws.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        folder = pattern;
        setenv("VANTREL_HOME", folder.c_str(), 1);  // the settings the ASCII art writers read
        for (int i = 0; i < kPages; ++i) {
            const fs::path path = folder / ("photo" + std::to_string(i) + ".jpg");
            TMemoryStream stream;
            // Photos use seeds 1 to 10 and quality 90, while the PDF benchmarks encode their pages
            // at 80.
            const std::vector<uint8_t> jpeg = EncodeJpeg(*MakePicture(static_cast<uint32_t>(i + 1)), 90);
            stream.WriteBuffer(jpeg.data(), static_cast<int64_t>(jpeg.size()));
            stream.SaveToFile(path);
            photos.push_back(path);
        }
        TMemoryStream bmp;
        // Seed 7 gives the picture the ASCII art benchmarks read.
        MakePicture(7)->SaveToStream(bmp);
        bmp.SaveToFile(folder / "picture.bmp");
    }
    ~Workspace() {
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
    std::vector<fs::path> photos;
};

// The workspace is made by the first benchmark that calls this and removed when the program exits.
Workspace& Files() {
    static Workspace workspace;
    return workspace;
}

void SetPageRate(benchmark::State& state) {
    // kPages pages per iteration.
    state.counters["pages/s"] = benchmark::Counter(double(kPages) * state.iterations(), benchmark::Counter::kIsRate);
}

// The writer alone: pages already encoded.
void BM_PdfWriterEncodedPages(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> pages;
    // Pages are encoded once, before the timed loop.
    for (int i = 0; i < kPages; ++i) pages.push_back(EncodeJpeg(*MakePicture(static_cast<uint32_t>(i + 1)), 80));
    const fs::path output = Files().folder / "encoded.pdf";
    for (auto _ : state) {
        // Every iteration rewrites the same file; the bytes counter reads the size left by the
        // last one.
        TQXPDF pdf(output);
        pdf.BeginDoc(kPages, false);
        for (const auto& page : pages) pdf.AddImagePage(0, 0, page, kWidth, kHeight);
        pdf.EndDoc();
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(output));
    SetPageRate(state);
}
BENCHMARK(BM_PdfWriterEncodedPages)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the PDF dialog does with JPEG files: load, encode at quality 80, add the page.
void BM_PdfFromJpegFiles(benchmark::State& state) {
    const fs::path output = Files().folder / "program.pdf";
    for (auto _ : state) {
        TQXPDF pdf(output);
        pdf.BeginDoc(kPages, false);
        for (const fs::path& photo : Files().photos) {
            TBitmap picture;
            // Loading and re-encoding each photo are timed along with adding the page.
            LoadImageFile(photo.string(), picture, nullptr);
            // Each page takes the loaded picture's own size.
            pdf.AddImagePage(0, 0, EncodeJpeg(picture, 80), picture.Width(), picture.Height());
        }
        pdf.EndDoc();
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(output));
    SetPageRate(state);
}
BENCHMARK(BM_PdfFromJpegFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageMagickPdfFromJpegFiles(benchmark::State& state) {
    const fs::path output = Files().folder / "imagemagick.pdf";
    // Single-threaded, as the program is.
    std::string command = "MAGICK_THREAD_LIMIT=1 /usr/bin/convert";
    // Each path is quoted with single quotes for the shell.
    for (const fs::path& photo : Files().photos) command += " '" + photo.string() + "'";
    command += " -quality 80 'PDFA:" + output.string() + "' 2>/dev/null";
    for (auto _ : state) {
        // A non-zero exit ends the benchmark before any counter is set.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ImageMagick's convert failed or is missing");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(output));
    SetPageRate(state);
}
BENCHMARK(BM_ImageMagickPdfFromJpegFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// Counters come from the file written by the last iteration; e.g. 2 MB written 50 times in 5
// seconds gives 20 MB/s.
void SetOutputRate(benchmark::State& state, const fs::path& output) {
    const double bytes = static_cast<double>(fs::file_size(output));
    state.counters["bytes"] = bytes;
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6 * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["MP/s"] =
        benchmark::Counter(double(kWidth) * kHeight / 1e6 * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_AsciiHtmlColor(benchmark::State& state) {
    XdgOpenLauncher launcher;
    const fs::path output = Files().folder / "color.htm";
    for (auto _ : state) {
        WriteAsciiHtmlColor((Files().folder / "picture.bmp").string(), output, 5, false, {}, launcher);
    }
    SetOutputRate(state, output);
}
BENCHMARK(BM_AsciiHtmlColor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AsciiHtmlMono(benchmark::State& state) {
    XdgOpenLauncher launcher;
    const fs::path output = Files().folder / "mono.htm";
    for (auto _ : state) {
        WriteAsciiHtmlMono((Files().folder / "picture.bmp").string(), output, 0, false, {}, launcher);
    }
    SetOutputRate(state, output);
}
BENCHMARK(BM_AsciiHtmlMono)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vantrel
