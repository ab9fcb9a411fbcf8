/*
 * Writes a PNG described by a TPngWriteJob through libpng, either into a TStream or, with no
 * stream, only counting the bytes the write would make. RunPngWrite creates the write and info
 * structs in a heap state whose destructor frees them. Write then sets the long-jump target,
 * installs WriteToSink, writes the header chunks from the job, and pulls each row through the
 * job's Row callback. A library error jumps back and becomes EInvalidGraphic. A stream that takes
 * fewer bytes sets writeFailed, which stops further rows and the end chunk and makes RunPngWrite
 * answer false.
 */
#include "coding/png_write_job.h"

#include <png.h>

#include <cmath>
#include <memory>

#include "platform/errors.h"

namespace vantrel {

namespace {

constexpr const char* kPngError = "Error on creating PNG";
constexpr int32_t kDefaultDpi = 72;

// The write's state, kept off the stack so that it survives the library's long jump.
struct PngWriteState {
    TStream* stream = nullptr;
    // Counts every byte libpng hands over, even after a failed stream write, so byteCount gives
    // the full length in both modes.
    int64_t bytes = 0;
    bool writeFailed = false;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Scratch space the Row callback may fill; it lives in the heap state so that no vector sits
    // in Write's frame across the long jump.
    std::vector<uint8_t> rowBuffer;
    ~PngWriteState() { png_destroy_write_struct(&png, &info); }
};

void WriteToSink(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    state->bytes += static_cast<int64_t>(length);
    if (!state->stream || state->writeFailed) return;
    try {
        if (state->stream->Write(data, static_cast<int64_t>(length)) != static_cast<int64_t>(length)) {
            // A short or throwing write is only recorded; returning normally keeps the exception
            // out of libpng's C frames.
            state->writeFailed = true;
        }
    } catch (...) {
        state->writeFailed = true;
    }
}

// The sink writes straight to the stream, so there is nothing to flush.
void FlushNothing(png_structp) {}
void IgnoreWriteWarning(png_structp, png_const_charp) {}
void JumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

png_uint_32 PixelsPerMetre(int32_t dpi) {
    // A resolution of 0 (unknown) is stored as the usual 72 dpi.
    return static_cast<png_uint_32>(std::nearbyint((dpi > 0 ? dpi : kDefaultDpi) * 100 / 2.54));
}

int FilterSet(int filter) {
    switch (filter) {
        case 0: return PNG_FILTER_NONE;
        case 1: return PNG_FILTER_SUB;
        case 2: return PNG_FILTER_PAETH;
        default: return -1;
    }
}

void WriteHeader(const TPngWriteJob& job, PngWriteState& s) {
    png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(job.Width), static_cast<png_uint_32>(job.Height), job.BitDepth,
                 job.ColorType, job.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The keys and texts point into the strings of job.Texts rather than copies; the casts only
    // match libpng's non-const field types.
    std::vector<png_text> texts(job.Texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        texts[i].compression = PNG_TEXT_COMPRESSION_NONE;
        texts[i].key = const_cast<png_charp>(job.Texts[i].first.c_str());
        texts[i].text = const_cast<png_charp>(job.Texts[i].second.c_str());
    }
    if (!texts.empty()) png_set_text(s.png, s.info, texts.data(), static_cast<int>(texts.size()));
    if (!job.Palette.empty()) {
        std::vector<png_color> plte;
        // Palette entries are held blue, green, red, so each one is reordered into libpng's red,
        // green, blue.
        for (const TBgrTriple& c : job.Palette) plte.push_back(png_color{c.Red, c.Green, c.Blue});
        png_set_PLTE(s.png, s.info, plte.data(), static_cast<int>(plte.size()));
    }
    if (!job.Alpha.empty()) {
        // The colour argument is null, so only the list of alpha values is given.
        png_set_tRNS(s.png, s.info, job.Alpha.data(), static_cast<int>(job.Alpha.size()), nullptr);
    }
    if (job.Background) {
        // The braces follow png_color_16's field order: index, red, green, blue, then grey.
        png_color_16 background{job.Background->Index, job.Background->Red, job.Background->Green,
                                job.Background->Blue, job.Background->Gray};
        png_set_bKGD(s.png, s.info, &background);
    }
    png_set_pHYs(s.png, s.info, PixelsPerMetre(job.DpiX), PixelsPerMetre(job.DpiY), PNG_RESOLUTION_METER);
    // A job filter outside 0..2 leaves the filter choice to libpng.
    if (FilterSet(job.Filter) >= 0) png_set_filter(s.png, PNG_FILTER_TYPE_BASE, FilterSet(job.Filter));
    // A level outside 0..9, such as the default -1, keeps the library's own default.
    if (job.Compression >= 0 && job.Compression <= 9) png_set_compression_level(s.png, job.Compression);
    // Colour rows come in B, G, R order, with or without alpha.
    if (job.ColorType == PNG_COLOR_TYPE_RGB || job.ColorType == PNG_COLOR_TYPE_RGB_ALPHA) png_set_bgr(s.png);
    png_write_info(s.png, s.info);
}

// Answers false when the library failed (the state then holds no usable write).
bool Write(const TPngWriteJob& job, PngWriteState& s) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_set_write_fn(s.png, &s, WriteToSink, FlushNothing);
    WriteHeader(job, s);
    // This is one pass without interlacing; with Adam7 libpng takes every row seven times and
    // picks each pass's pixels itself, so Row is called Height times per pass.
    const int passes = png_set_interlace_handling(s.png);
    for (int pass = 0; pass < passes && !s.writeFailed; ++pass) {
        for (int32_t y = 0; y < job.Height && !s.writeFailed; ++y) {
            png_bytep row = const_cast<png_bytep>(job.Row(y, s.rowBuffer));
            png_write_rows(s.png, &row, 1);
        }
    }
    // After a failed stream write the end chunk is skipped, and Write still answers true, so the
    // failure shows as false rather than as an exception.
    if (!s.writeFailed) png_write_end(s.png, nullptr);
    return true;
}

}  // namespace

bool RunPngWrite(const TPngWriteJob& job, TStream* stream, int64_t* byteCount) {
    auto s = std::make_unique<PngWriteState>();
    s->stream = stream;
    s->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWriteWarning);
    // Both creation failures throw, and the unique_ptr frees s either way.
    if (!s->png) throw EInvalidGraphic(kPngError);
    s->info = png_create_info_struct(s->png);
    if (!s->info) throw EInvalidGraphic(kPngError);
    if (!Write(job, *s)) throw EInvalidGraphic(kPngError);
    if (byteCount) *byteCount = s->bytes;
    return !s->writeFailed;
}

}  // namespace vantrel
