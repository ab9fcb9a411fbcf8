#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "conversion/codecs/black_and_white.h"
#include "conversion/codecs/png_codec.h"
#include "platform/guarded_read.h"
#include "platform/picture_limits.h"

namespace vantrel {

namespace {

// What a read found, kept off the stack so that it survives the library's long jump.
struct PngReadState {
    TStream* stream = nullptr;
    png_alloc_size_t largestBlock = 0;  // see LimitedMalloc
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> alphaRows;  // rows of four-channel pictures, before they go to the bitmap
    ~PngReadState() { png_destroy_read_struct(&png, &info, nullptr); }
};

void ReadFromStream(png_structp png, png_bytep data, png_size_t length) {
    auto* stream = static_cast<TStream*>(png_get_io_ptr(png));
    int64_t got = -1;
    try {
        got = stream->Read(data, static_cast<int64_t>(length));
    } catch (...) {
        got = -1;
    }
    // No C++ object lives in this frame any more: the long jump is safe.
    if (got != static_cast<int64_t>(length)) png_error(png, "Read error");
}

void IgnoreWarning(png_structp, png_const_charp) {}

void StopOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The library allocates a chunk's declared length before reading it, so a short file that
// declares a chunk of a gigabyte would cost a gigabyte. No block it needs is larger than the rest
// of the file or 64 MiB (rows, expanded text): anything larger is refused, and the library
// passes over the chunk or fails the file.
png_voidp LimitedMalloc(png_structp png, png_alloc_size_t size) {
    const auto* state = static_cast<const PngReadState*>(png_get_mem_ptr(png));
    return size > state->largestBlock ? nullptr : std::malloc(size);
}

void FreeBlock(png_structp, png_voidp block) { std::free(block); }

png_alloc_size_t LargestBlockFor(TStream& stream) {
    constexpr int64_t kFloor = int64_t{64} << 20;
    return static_cast<png_alloc_size_t>(std::max(stream.Size() - stream.Position(), kFloor));
}

int32_t DpiOf(png_uint_32 pixelsPerMetre) {
    return static_cast<int32_t>(std::nearbyint(pixelsPerMetre / 100.0 * 2.54));
}

int SamplesPerPixelOf(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        default: return 1;
    }
}

void RecordFileInfo(const PngReadState& s, TIParams& params) {
    const png_uint_32 width = png_get_image_width(s.png, s.info);
    const png_uint_32 height = png_get_image_height(s.png, s.info);
    const int colorType = png_get_color_type(s.png, s.info);
    params.Width = static_cast<int32_t>(width);
    params.Height = static_cast<int32_t>(height);
    params.BitsPerSample = png_get_bit_depth(s.png, s.info);
    params.SamplesPerPixel = SamplesPerPixelOf(colorType);
    png_uint_32 resX = 0;
    png_uint_32 resY = 0;
    int unit = 0;
    const bool metric = png_get_pHYs(s.png, s.info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER;
    params.DpiX = metric ? DpiOf(resX) : 0;
    params.DpiY = metric ? DpiOf(resY) : 0;
    params.ClearPalette();
    png_colorp entries = nullptr;
    int count = 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE && png_get_PLTE(s.png, s.info, &entries, &count)) {
        std::vector<TBgrTriple> palette(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) palette[i] = TBgrTriple{entries[i].blue, entries[i].green, entries[i].red};
        params.SetPalette(palette.data(), count);
    }
    params.PngInterlaced = png_get_interlace_type(s.png, s.info) != PNG_INTERLACE_NONE;
}

// Sets up the transformations to 1-bit, BGR or BGRA rows; answers the number of passes.
int SetTransformations(const PngReadState& s) {
    const int colorType = png_get_color_type(s.png, s.info);
    const int depth = png_get_bit_depth(s.png, s.info);
    const bool grey = (colorType & PNG_COLOR_MASK_COLOR) == 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE || (grey && (depth == 2 || depth == 4))) png_set_expand(s.png);
    if (depth == 16) png_set_strip_16(s.png);
    if (depth == 2 || depth == 4) png_set_packing(s.png);
    if (grey && depth > 1) png_set_gray_to_rgb(s.png);
    png_set_bgr(s.png);
    const int passes = png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    return passes;
}

// Copies a BGRA row into the bitmap; the first pixel with alpha 0 names the transparent colour.
void CopyAlphaRow(const uint8_t* source, uint8_t* dest, int width, TIParams* params) {
    std::memcpy(dest, source, static_cast<size_t>(width) * 4);
    if (!params || params->PngTransparent) return;
    for (int x = 0; x < width; ++x) {
        const uint8_t* p = source + x * 4;
        if (p[3] == 0) {
            params->PngTransparent = true;
            params->PngTransparentColor = TBgrTriple{p[0], p[1], p[2]};
            return;
        }
    }
}

bool ReadRows(PngReadState& s, TBitmap& bitmap, int passes, TIParams* params) {
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    const bool alpha = png_get_channels(s.png, s.info) == 4;
    const bool interlaced = passes > 1;
    if (alpha) s.alphaRows.assign(static_cast<size_t>(width) * 4 * (interlaced ? height : 1), 0);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            png_bytep row = bitmap.ScanLine(y);
            if (alpha) row = s.alphaRows.data() + (interlaced ? static_cast<size_t>(y) * width * 4 : 0);
            png_read_rows(s.png, &row, nullptr, 1);
            if (alpha) CopyAlphaRow(row, bitmap.ScanLine(y), width, pass == passes - 1 ? params : nullptr);
        }
    }
    png_read_end(s.png, nullptr);
    return true;
}

void PrepareBitmap(const PngReadState& s, TBitmap& bitmap) {
    const int width = static_cast<int>(png_get_image_width(s.png, s.info));
    const int height = static_cast<int>(png_get_image_height(s.png, s.info));
    const bool oneBit = png_get_bit_depth(s.png, s.info) == 1 && png_get_color_type(s.png, s.info) == PNG_COLOR_TYPE_GRAY;
    const TPixelFormat format = oneBit ? pf1bit : png_get_channels(s.png, s.info) == 4 ? pf32bit : pf24bit;
    RequirePictureBytes(width, height, format == pf1bit ? 1 : format == pf32bit ? 32 : 24);
    bitmap.SetSize(0, 0);
    bitmap.SetPixelFormat(format);
    bitmap.SetSize(width, height);
    if (oneBit) SetBlackAndWhiteColors(bitmap);
}

bool ReadPng(TStream& stream, TBitmap& bitmap, bool infoOnly, TIParams* params) {
    auto s = std::make_unique<PngReadState>();
    s->stream = &stream;
    s->largestBlock = LargestBlockFor(stream);
    s->png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, StopOnError, IgnoreWarning, s.get(),
                                      LimitedMalloc, FreeBlock);
    if (!s->png) return false;
    s->info = png_create_info_struct(s->png);
    if (!s->info) return false;
    if (setjmp(png_jmpbuf(s->png))) return false;
    png_set_read_fn(s->png, &stream, ReadFromStream);
    png_read_info(s->png, s->info);
    if (params) {
        params->PngTransparent = false;
        RecordFileInfo(*s, *params);
    }
    const int passes = SetTransformations(*s);
    if (infoOnly) return true;
    PrepareBitmap(*s, bitmap);
    return ReadRows(*s, bitmap, passes, params);
}

bool ReadPngGuarded(TStream& stream, TBitmap& bitmap, bool infoOnly, TIParams* params) {
    return GuardedRead([&] { return ReadPng(stream, bitmap, infoOnly, params); });
}

}  // namespace

bool ReadPngStream(TStream& stream, TBitmap& bitmap, bool infoOnly, TIParams& params) {
    return ReadPngGuarded(stream, bitmap, infoOnly, &params);
}

bool ReadPngStreamPlain(TStream& stream, TBitmap& bitmap, bool infoOnly) {
    return ReadPngGuarded(stream, bitmap, infoOnly, nullptr);
}

bool ReadPngFromFile(const std::filesystem::path& fileName, TBitmap& bitmap, TIParams& params) {
    return GuardedRead([&] {
        TFileStream file(fileName, FileMode::OpenRead);
        return ReadPngStream(file, bitmap, false, params);
    });
}

}  // namespace vantrel
