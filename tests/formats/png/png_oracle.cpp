/*
 * Decodes and encodes PNG files in memory with libpng, so tests can check the picture class
 * against a separate implementation. Decode feeds libpng from a byte cursor, records the stored
 * tRNS values and header fields, then asks libpng to convert every pixel to 8-bit RGB rows. Encode
 * writes a request's rows with one forced filter into a growing vector. Both catch libpng errors
 * with setjmp, and the public wrappers turn a failure into an empty optional or an empty vector.
 */
#include "formats/png/png_oracle.h"

#include <png.h>

#include <cstring>

namespace vantrel::png_test {

namespace {

// Read cursor over a buffer the caller keeps alive; position stays at or below size because each
// read is checked first.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t position;
};

void ReadFromMemory(png_structp png, png_bytep target, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // The subtraction cannot wrap because position never exceeds size; png_error does not return
    // but jumps to the setjmp in Decode.
    if (count > reader->size - reader->position) png_error(png, "read past end");
    std::memcpy(target, reader->data + reader->position, count);
    reader->position += count;
}

// Passed as the warning callback, so libpng's warnings are dropped.
void Silent(png_structp, png_const_charp) {}

// No C++ object lives in this frame: libpng's errors jump out of it.
bool Decode(const uint8_t* data, size_t size, PngDecode* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Silent);
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{data, size, 0};
    // Any libpng error, including a read past the end, lands here; out may already be partly
    // filled.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    png_color_16p colour = nullptr;
    // tRNS is taken from the chunk as stored, before the transforms below change the layout; for
    // grey images the colour is not recorded.
    if (png_get_tRNS(png, info, &alpha, &alphaCount, &colour) != 0) {
        if (alpha && alphaCount > 0) out->TrnsAlpha.assign(alpha, alpha + alphaCount);
        if (colour && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB) {
            out->TrnsRgb = std::array<uint16_t, 3>{colour->red, colour->green, colour->blue};
        }
    }
    out->Width = static_cast<int>(png_get_image_width(png, info));
    out->Height = static_cast<int>(png_get_image_height(png, info));
    out->Interlace = png_get_interlace_type(png, info);
    // Palette and low-bit grey expand to 8-bit channels, 16-bit samples drop to 8, alpha
    // (including alpha made from tRNS) is removed, and grey becomes RGB, so every row is width × 3
    // bytes.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    // Lets png_read_image merge all Adam7 passes into whole rows.
    png_set_interlace_handling(png);
    // Required so libpng applies the transforms above to the row layout before reading.
    png_read_update_info(png, info);
    // Three bytes per pixel: a 6 × 4 picture needs 72 bytes.
    out->Rgb.resize(static_cast<size_t>(out->Width) * 3 * static_cast<size_t>(out->Height));
    out->Rows.resize(static_cast<size_t>(out->Height));
    // Each row pointer aims into Rgb, so png_read_image fills Rgb in place; Rgb must not be
    // resized after this.
    for (int y = 0; y < out->Height; ++y) out->Rows[y] = &out->Rgb[static_cast<size_t>(y) * out->Width * 3];
    png_read_image(png, out->Rows.data());
    // Reads the chunks after the image data up to IEND, so a damaged tail still fails the decode.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t count) {
    auto* target = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    target->insert(target->end(), data, data + count);
}

void FlushNothing(png_structp) {}

// FilterType must lie from 0 to 4, since it indexes the filter table below.
bool Encode(const PngEncodeRequest* request, png_bytepp rows, std::vector<uint8_t>* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Silent);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // Bytes are appended to out as libpng produces them; on failure the caller clears the partial
    // output.
    png_set_write_fn(png, out, WriteToVector, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(request->Width), static_cast<png_uint_32>(request->Height),
                 request->BitDepth, request->ColorType,
                 request->Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (request->ColorType == PNG_COLOR_TYPE_PALETTE) {
        // Palette holds packed RGB triples read as png_color; 48 bytes give 16 entries and a
        // trailing partial triple is ignored.
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(request->Palette.data()),
                     static_cast<int>(request->Palette.size() / 3));
    }
    static constexpr int kFilterFlags[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG,
                                           PNG_FILTER_PAETH};
    // One filter flag forces the same filter type on every row.
    png_set_filter(png, 0, kFilterFlags[request->FilterType]);
    png_write_info(png, info);
    // Set after the header is written so png_write_image emits all seven passes from the whole
    // rows.
    if (request->Interlaced) png_set_interlace_handling(png);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::optional<PngDecode> DecodeWithLibpng(const std::vector<uint8_t>& file) {
    PngDecode result;
    // The header as stored: libpng's info reports the transformed layout after reading.
    if (file.size() >= 26) {
        result.BitDepth = file[24];
        result.ColorType = file[25];
    }
    if (!Decode(file.data(), file.size(), &result)) return std::nullopt;
    return result;
}

std::vector<uint8_t> EncodeWithLibpng(const PngEncodeRequest& request) {
    // Every row is taken to hold the same byte count: 72 samples over 4 rows give 18 bytes per
    // row.
    const size_t rowBytes = request.Samples.size() / static_cast<size_t>(request.Height);
    std::vector<png_bytep> rows;
    // Copied because libpng takes non-const row pointers.
    std::vector<uint8_t> samples = request.Samples;
    for (int y = 0; y < request.Height; ++y) rows.push_back(samples.data() + y * rowBytes);
    std::vector<uint8_t> file;
    if (!Encode(&request, rows.data(), &file)) file.clear();
    return file;
}

}  // namespace vantrel::png_test
