// Reading the tags of an Exif block (image, Exif and GPS directories, about 70 tags), by the
// imaging library's IELoadExifFromBuffer and by libtiff (opening the block's TIFF structure from
// memory and reading its Exif and GPS directories, what a C program would otherwise use), in
// blocks per second.
#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/io/io_params_vals.h"
#include "imaging/io/tiff/tiff_exif_tags.h"
#include "imaging/model/ie_exif_block.h"

namespace vantrel {
namespace {

// Length of the "Exif" marker with its two zero bytes; copying the literal "Exif\0" takes its five
// characters plus the terminating zero.
constexpr size_t kExifPrefixLength = 6;

// An Exif block whose structure also describes a one-pixel grey image, so that libtiff opens it.
std::vector<uint8_t> Structure(const TIOParamsVals& params) {
    TMemoryStream stream;
    // Little-endian TIFF header: "II", magic 42, and a first-directory offset left zero until it
    // is patched in below.
    const uint8_t header[8] = {'I', 'I', 42, 0, 0, 0, 0, 0};
    stream.Write(header, 8);
    // The single pixel sits at offset 8, where the strip offset tag 273 points, and the byte count
    // tag 279 says 1.
    const uint8_t pixel = 128;
    stream.Write(&pixel, 1);
    TIETIFFTagList tags;
    bool aborting = false;
    // Standard baseline TIFF tags: width and length 1, 8 bits per sample, no compression,
    // photometric 1, strip offset 8, one sample, one row per strip, one byte.
    for (const auto& [tag, value] : {std::pair<uint16_t, uint16_t>{256, 1}, {257, 1}, {258, 8}, {259, 1}, {262, 1},
                                     {273, 8}, {277, 1}, {278, 1}, {279, 1}})
        IETIFFAddShort(tags, tag, value);
    // The Exif and GPS tags are written before the main directory, which comes last and returns
    // its own offset.
    IETIFFWriteExifTags(tags, stream, params, aborting);
    const uint32_t first = IETIFFWriteDirectory(tags, stream, aborting, 0);
    std::vector<uint8_t> block(kExifPrefixLength + stream.Data().size());
    std::memcpy(block.data(), "Exif\0", kExifPrefixLength);
    std::memcpy(block.data() + kExifPrefixLength, stream.Data().data(), stream.Data().size());
    // Stores the directory offset little-endian in header bytes 4 to 7 after the prefix; e.g.
    // first = 0x1234 gives 34 12 00 00.
    for (int i = 0; i < 4; ++i) block[kExifPrefixLength + 4 + i] = static_cast<uint8_t>(first >> (8 * i));
    return block;
}

std::vector<uint8_t> ExifBlock() {
    TIOParamsVals params;
    params.EXIFMake = "Vantrel Camera";
    params.EXIFModel = "Model X";
    params.EXIFDateTime = "2024:01:02 03:04:05";
    params.EXIFDateTimeOriginal = "2024:01:02 03:04:05";
    params.EXIFExposureTime = 0.004;
    params.EXIFFNumber = 2.8;
    params.EXIFExposureBiasValue = -0.7;
    params.EXIFFocalLength = 35;
    // Assigning with a count keeps the zero bytes that the literal holds after "ASCII".
    params.EXIFUserCommentCode.assign("ASCII\0\0\0", 8);
    params.EXIFUserComment.assign("A comment");
    params.SetEXIFISOSpeedRatings(0, 400);
    params.SetEXIFXResolution(300);
    params.SetEXIFYResolution(300);
    // The count of 4 keeps the trailing zeros of the version bytes.
    params.EXIFGPSVersionID.assign("\2\2\0\0", 4);
    params.EXIFGPSLatitudeRef.assign(1, 'N');
    params.EXIFGPSLatitude = {48, 51, 29.5};
    params.EXIFGPSLongitudeRef.assign(1, 'E');
    params.EXIFGPSLongitude = {2, 17, 40};
    return Structure(params);
}

void ReadWithIELoadExifFromBuffer(benchmark::State& state) {
    const std::vector<uint8_t> block = ExifBlock();
    for (auto _ : state) {
        // New parameters each iteration, so every read starts from empty values.
        TIOParamsVals params;
        benchmark::DoNotOptimize(IELoadExifFromBuffer(block.data(), static_cast<int>(block.size()), params));
    }
    state.counters["blocks/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ReadWithIELoadExifFromBuffer);

// A read-only libtiff client over a byte buffer.
struct MemoryFile {
    // Borrowed, not owned: the vector must outlive the libtiff handle.
    const std::vector<uint8_t>* bytes;
    toff_t position = 0;
};

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    // Clamped so a position past the end gives zero bytes rather than an unsigned wrap; e.g. size
    // 500 at position 600 gives available 0.
    const toff_t available = file->bytes->size() - std::min<toff_t>(file->position, file->bytes->size());
    const toff_t count = std::min<toff_t>(available, static_cast<toff_t>(size));
    std::memcpy(buffer, file->bytes->data() + file->position, count);
    file->position += count;
    return static_cast<tmsize_t>(count);
}
// The handle is opened read-only, so writes take nothing.
tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return 0; }
toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    // The new position is the offset added to zero, the current position or the buffer size for
    // SEEK_SET, SEEK_CUR or SEEK_END.
    const toff_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file->position : file->bytes->size();
    file->position = base + offset;
    return file->position;
}
// Nothing to release: the buffer belongs to the caller.
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<MemoryFile*>(handle)->bytes->size(); }

void ReadWithLibtiff(benchmark::State& state) {
    const std::vector<uint8_t> block = ExifBlock();
    // libtiff gets the structure without the six-byte prefix, because the TIFF header must be at
    // offset 0.
    const std::vector<uint8_t> structure(block.begin() + kExifPrefixLength, block.end());
    TIFFSetWarningHandler(nullptr);
    for (auto _ : state) {
        MemoryFile file{&structure};
        // In "rm", r opens read-only and m turns off memory mapping, so every read goes through
        // ReadProc.
        TIFF* tiff = TIFFClientOpen("exif", "rm", &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                    nullptr, nullptr);
        char* make = nullptr;
        TIFFGetField(tiff, TIFFTAG_MAKE, &make);
        toff_t exif = 0, gps = 0;
        // The Exif and GPS directory offsets come from the main directory and must be read before
        // TIFFReadEXIFDirectory, which makes the Exif directory current.
        TIFFGetField(tiff, TIFFTAG_EXIFIFD, &exif);
        TIFFGetField(tiff, TIFFTAG_GPSIFD, &gps);
        benchmark::DoNotOptimize(TIFFReadEXIFDirectory(tiff, exif));
        benchmark::DoNotOptimize(TIFFReadGPSDirectory(tiff, gps));
        benchmark::DoNotOptimize(make);
        TIFFClose(tiff);
    }
    state.counters["blocks/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ReadWithLibtiff);

}  // namespace
}  // namespace vantrel
