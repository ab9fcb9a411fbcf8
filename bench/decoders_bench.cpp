// Strip decoding of a 2048 x 2048 picture, by the program's decoders and by libtiff (what a user
// would otherwise read TIFF files with), in megapixels per second.
#include <benchmark/benchmark.h>
#include <tiffio.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/decoders/ccitt_decoders.h"
#include "formats/decoders/lz77_decoder.h"
#include "formats/decoders/lzw_decoders.h"
#include "formats/decoders/run_length_decoders.h"

namespace vantrel {
namespace {

// Side of the square test picture, so each decode counts 2048 * 2048 = 4,194,304 pixels; one
// decode every 10 ms would show as about 419 MP/s.
constexpr uint32_t kSide = 2048;

// A one-strip TIFF file written by libtiff with the compression, kept open for reading.
class StripFile {
public:
    // bits is 8 for the grey pictures or 1 for the fax pictures; the process id and compression
    // code in the file name keep files of different compressions and runs apart.
    StripFile(uint16_t compression, uint16_t bits)
        : path_(std::filesystem::temp_directory_path() /
                ("vantrel-bench-" + std::to_string(getpid()) + "-" + std::to_string(compression) + ".tif")) {
        // A null handler silences libtiff's warnings for the writes and reads that follow.
        TIFFSetWarningHandler(nullptr);
        TIFF* out = TIFFOpen(path_.c_str(), "w");
        TIFFSetField(out, TIFFTAG_IMAGEWIDTH, kSide);
        TIFFSetField(out, TIFFTAG_IMAGELENGTH, kSide);
        TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, bits);
        TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(out, TIFFTAG_PHOTOMETRIC, bits == 1 ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK);
        TIFFSetField(out, TIFFTAG_COMPRESSION, compression);
        // All 2048 rows go in one strip, so strip 0 is the whole picture and each decoder gets it
        // in a single Decode call.
        TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, kSide);
        // Bytes per row: 2048 at 8 bits, 256 at 1 bit.
        std::vector<uint8_t> row(kSide * bits / 8);
        uint32_t noise = 1;
        for (uint32_t y = 0; y < kSide; ++y) {
            for (uint32_t x = 0; x < row.size(); ++x) {
                // Linear congruential step from a fixed seed, so every run writes the same bytes.
                noise = noise * 1103515245 + 12345;
                const uint8_t smooth = static_cast<uint8_t>((x / 16 + y / 16) * 9);
                // Grey bytes rise in steps of 16 pixels along both axes, and noise >> 30 adds 0 to
                // 3, so runs and repeats exist but are not total; fax bytes are whole bytes of all
                // ones or all zeros in a diagonal pattern.
                row[x] = bits == 1 ? ((x / 5 + y / 7) % 3 == 0 ? 0xFF : 0x00) : static_cast<uint8_t>(smooth + (noise >> 30));
            }
            TIFFWriteScanline(out, row.data(), y, 0);
        }
        TIFFClose(out);
        // Reopened for reading and kept open until the destructor, because DecodeWithLibtiff reads
        // through this handle on every call.
        tiff_ = TIFFOpen(path_.c_str(), "r");
        // The compressed strip is read once, outside the timed loops, and decoded_ is sized to the
        // uncompressed strip; both buffers are reused by every iteration.
        packed_.resize(static_cast<size_t>(TIFFRawStripSize(tiff_, 0)));
        TIFFReadRawStrip(tiff_, 0, packed_.data(), static_cast<tmsize_t>(packed_.size()));
        decoded_.resize(static_cast<size_t>(TIFFStripSize(tiff_)));
    }
    ~StripFile() {
        TIFFClose(tiff_);
        std::filesystem::remove(path_);
    }

    // libtiff reads the raw strip through the open handle and decompresses it on each call, while
    // DecodeWith starts from the bytes already in packed_.
    void DecodeWithLibtiff() { TIFFReadEncodedStrip(tiff_, 0, decoded_.data(), static_cast<tmsize_t>(decoded_.size())); }

    // DecodeInit, Decode and DecodeEnd run in that order on every call, so one decoder object
    // serves all iterations.
    void DecodeWith(TDecoder& decoder) {
        decoder.DecodeInit();
        const uint8_t* source = packed_.data();
        uint8_t* dest = decoded_.data();
        // The packed length bounds the input and the decoded length the output room.
        decoder.Decode(source, dest, static_cast<int32_t>(packed_.size()), static_cast<int32_t>(decoded_.size()));
        decoder.DecodeEnd();
    }

private:
    std::filesystem::path path_;
    TIFF* tiff_ = nullptr;
    std::vector<uint8_t> packed_;
    std::vector<uint8_t> decoded_;
};

void SetMegapixelRate(benchmark::State& state) {
    state.counters["MP/s"] = benchmark::Counter(double(kSide) * kSide / 1e6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

using DecoderFactory = std::function<std::unique_ptr<TDecoder>()>;

// The file and the decoder are made before the loop, so only DecodeWith is timed.
void BM_Decoder(benchmark::State& state, uint16_t compression, uint16_t bits, DecoderFactory make) {
    StripFile file(compression, bits);
    const std::unique_ptr<TDecoder> decoder = make();
    for (auto _ : state) file.DecodeWith(*decoder);
    SetMegapixelRate(state);
}

void BM_Libtiff(benchmark::State& state, uint16_t compression, uint16_t bits) {
    StripFile file(compression, bits);
    for (auto _ : state) file.DecodeWithLibtiff();
    SetMegapixelRate(state);
}

// Each pair below times the program's decoder and libtiff on the same file, compression and bit
// depth, named for example BM_Decoder/PackBits and BM_Libtiff/PackBits.
BENCHMARK_CAPTURE(BM_Decoder, PackBits, COMPRESSION_PACKBITS, 8, [] { return std::make_unique<TPackbitsRLEDecoder>(); });
BENCHMARK_CAPTURE(BM_Libtiff, PackBits, COMPRESSION_PACKBITS, 8);
BENCHMARK_CAPTURE(BM_Decoder, LZW, COMPRESSION_LZW, 8, [] { return std::make_unique<TTIFFLZWDecoder>(); });
BENCHMARK_CAPTURE(BM_Libtiff, LZW, COMPRESSION_LZW, 8);
BENCHMARK_CAPTURE(BM_Decoder, Deflate, COMPRESSION_ADOBE_DEFLATE, 8, [] { return std::make_unique<TLZ77Decoder>(1, true); });
BENCHMARK_CAPTURE(BM_Libtiff, Deflate, COMPRESSION_ADOBE_DEFLATE, 8);
BENCHMARK_CAPTURE(BM_Decoder, Group3, COMPRESSION_CCITTFAX3, 1,
                  [] { return std::make_unique<TCCITTFax3Decoder>(0, false, false, kSide); });
BENCHMARK_CAPTURE(BM_Libtiff, Group3, COMPRESSION_CCITTFAX3, 1);
BENCHMARK_CAPTURE(BM_Decoder, ModifiedHuffman, COMPRESSION_CCITTRLE, 1,
                  [] { return std::make_unique<TCCITTMHDecoder>(0, false, false, kSide); });
BENCHMARK_CAPTURE(BM_Libtiff, ModifiedHuffman, COMPRESSION_CCITTRLE, 1);

}  // namespace
}  // namespace vantrel
