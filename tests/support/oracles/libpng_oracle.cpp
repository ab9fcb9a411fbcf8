/*
 * Reads and writes PNG data in memory through libpng, as an independent check for tests. Each
 * helper builds a libpng read or write struct whose error callback long-jumps back to a setjmp in
 * that same helper, which then frees the structs and reports false. The public wrappers turn that
 * false into an empty vector or no value. Input comes from a MemoryReader cursor over the caller's
 * bytes, and output is appended to a vector. One decoding path keeps the file's own rows and
 * chunks; the other asks libpng to convert samples to 8-bit RGB or RGBA.
 */
#include "support/oracles/libpng_oracle.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace vantrel::testing {

namespace {

// Cursor for ReadFromMemory: position is the index of the next unread byte and never passes size.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t position;
};

void ReadFromMemory(png_structp png, png_bytep target, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // position never exceeds size, so the subtraction cannot wrap. A request past the end goes
    // through png_error to Fail, which jumps back to the caller's setjmp instead of copying.
    if (count > reader->size - reader->position) png_error(png, "read past end");
    std::memcpy(target, reader->data + reader->position, count);
    reader->position += count;
}

// Appends each block libpng emits, so the vector ends up holding the whole file in order.
void WriteToVector(png_structp png, png_bytep data, png_size_t count) {
    auto* target = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    target->insert(target->end(), data, data + count);
}

void FlushNothing(png_structp) {}
void Silent(png_structp, png_const_charp) {}
// libpng requires that its error callback never return, so Fail long-jumps to the jump buffer set
// by the helper that made the struct. Warnings go to Silent and are dropped.
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

png_structp NewReader() { return png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Silent); }
png_structp NewWriter() { return png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Silent); }

// The chunks and raw rows of the file into the picture; libpng's errors jump out of it.
bool DecodeChunks(const std::vector<uint8_t>& bytes, TOraclePng* p) {
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    png_structp png = NewReader();
    png_infop info = png_create_info_struct(png);
    // The setjmp must come before any libpng call that can fail. A later error resumes here with a
    // non-zero value, and the structs are freed before reporting false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &p->width, &p->height, &p->bitDepth, &p->colorType, &interlace, nullptr, nullptr);
    p->interlaced = interlace != PNG_INTERLACE_NONE;
    png_colorp plte = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &plte, &count)) p->palette.assign(plte, plte + count);
    png_bytep trns = nullptr;
    int trnsCount = 0;
    // Only the alpha bytes of tRNS are kept; a grey or RGB key colour is not stored in the
    // picture.
    if (png_get_tRNS(png, info, &trns, &trnsCount, nullptr) && trns) p->trns.assign(trns, trns + trnsCount);
    png_uint_32 x = 0, y = 0;
    int unit = 0;
    // Only the horizontal density is kept. EncodeChunks writes it back for both axes.
    if (png_get_pHYs(png, info, &x, &y, &unit)) p->pixelsPerMetre = x;
    // Set before png_read_update_info so that png_read_image fills whole rows from all seven Adam7
    // passes, rather than handing back one pass.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row size is read after png_read_update_info, when it reflects the interlace handling. No
    // sample transforms are set, so rows stay in the file's bit depth and colour type.
    p->rows.assign(p->height, std::vector<uint8_t>(png_get_rowbytes(png, info)));
    std::vector<png_bytep> pointers;
    for (auto& row : p->rows) pointers.push_back(row.data());
    png_read_image(png, pointers.data());
    // Text chunks can follow the image data, so they are read only after png_read_end.
    png_read_end(png, info);
    png_textp texts = nullptr;
    int textCount = 0;
    png_get_text(png, info, &texts, &textCount);
    for (int i = 0; i < textCount; ++i) p->texts.emplace_back(texts[i].key, texts[i].text);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool EncodeChunks(const TOraclePng& p, std::vector<uint8_t>* out) {
    png_structp png = NewWriter();
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, WriteToVector, FlushNothing);
    png_set_IHDR(png, info, p.width, p.height, p.bitDepth, p.colorType,
                 p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, 0, 0);
    if (!p.palette.empty()) png_set_PLTE(png, info, p.palette.data(), static_cast<int>(p.palette.size()));
    if (!p.trns.empty()) png_set_tRNS(png, info, p.trns.data(), static_cast<int>(p.trns.size()), nullptr);
    if (p.pixelsPerMetre) png_set_pHYs(png, info, *p.pixelsPerMetre, *p.pixelsPerMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // Answers 7 for Adam7 and 1 otherwise. Every pass is fed all rows, and libpng takes from each
    // row only the pixels that belong to the current pass.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (const auto& row : p.rows) {
            png_bytep r = const_cast<png_bytep>(row.data());
            png_write_rows(png, &r, 1);
        }
    }
    // No info is passed here, so chunks placed after the image data are not written.
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The samples a decoding gives: 8-bit RGB with any alpha dropped (transparency chunks applied
// first), or 8-bit RGBA with the file's own alpha channel or opaque (transparency chunks left out).
enum class SampleLayout { Rgb, Rgba };

// Asks libpng for 8-bit samples of the layout; answers the samples per pixel.
size_t ExpandTo(png_structp png, SampleLayout layout) {
    // png_set_expand turns palettes and low-depth grey into 8-bit samples and tRNS into an alpha
    // channel, and png_set_strip_alpha then drops every alpha channel. Transparency therefore only
    // changes nothing, not the colours.
    if (layout == SampleLayout::Rgb) {
        png_set_expand(png);
        png_set_strip_alpha(png);
    } else {
        // Palette expansion without tRNS and a 0xFF filler after each pixel that has no alpha. The
        // result is four bytes per pixel, and the file's own alpha channel survives.
        png_set_palette_to_rgb(png);
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    // 16-bit samples keep their high byte, and grey is copied into R, G and B, so both layouts end
    // as 8-bit colour.
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    // With 8-bit output, the samples per pixel times the width gives the byte length of a row. For
    // example, RGBA at width 10 gives 4 × 10 = 40.
    return layout == SampleLayout::Rgb ? 3 : 4;
}

// No C++ object lives in this frame: libpng's errors jump out of it.
bool DecodeSamples(const uint8_t* data, size_t size, SampleLayout layout, PngDecode* out) {
    png_structp png = NewReader();
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{data, size, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    png_color_16p colour = nullptr;
    // tRNS is read before the transforms are set. TrnsRgb is filled only for RGB images, while
    // TrnsAlpha takes whatever alpha bytes the chunk gives.
    if (png_get_tRNS(png, info, &alpha, &alphaCount, &colour) != 0) {
        if (alpha && alphaCount > 0) out->TrnsAlpha.assign(alpha, alpha + alphaCount);
        if (colour && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB) {
            out->TrnsRgb = std::array<uint16_t, 3>{colour->red, colour->green, colour->blue};
        }
    }
    out->Width = static_cast<int>(png_get_image_width(png, info));
    out->Height = static_cast<int>(png_get_image_height(png, info));
    out->Interlace = png_get_interlace_type(png, info);
    const size_t rowBytes = ExpandTo(png, layout) * static_cast<size_t>(out->Width);
    // The transforms take effect only from this call on, so ExpandTo must run before it.
    png_read_update_info(png, info);
    out->Rgb.resize(rowBytes * static_cast<size_t>(out->Height));
    out->Rows.resize(static_cast<size_t>(out->Height));
    // Rows points into Rgb, so Rgb must not be resized after this loop while Rows is used.
    for (int y = 0; y < out->Height; ++y) out->Rows[y] = &out->Rgb[static_cast<size_t>(y) * rowBytes];
    png_read_image(png, out->Rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool EncodeFiltered(const PngEncodeRequest* request, png_bytepp rows, std::vector<uint8_t>* out) {
    png_structp png = NewWriter();
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, WriteToVector, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(request->Width), static_cast<png_uint_32>(request->Height),
                 request->BitDepth, request->ColorType,
                 request->Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette holds packed R, G, B bytes, which are read here as png_color entries, one per
    // triple. For example, 12 bytes give 4 entries.
    if (request->ColorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(request->Palette.data()),
                     static_cast<int>(request->Palette.size() / 3));
    }
    static constexpr int kFilterFlags[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG,
                                           PNG_FILTER_PAETH};
    // A single filter flag makes libpng use that filter type on every row, indexed by FilterType 0
    // to 4.
    png_set_filter(png, 0, kFilterFlags[request->FilterType]);
    png_write_info(png, info);
    // Called after png_write_info so that png_write_image emits the seven Adam7 passes from the
    // full rows.
    if (request->Interlaced) png_set_interlace_handling(png);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const TOraclePng& picture) {
    std::vector<uint8_t> file;
    // A half-written file is cleared, so failure always answers an empty vector.
    if (!EncodeChunks(picture, &file)) file.clear();
    return file;
}

std::optional<TOraclePng> DecodePng(const std::vector<uint8_t>& bytes) {
    TOraclePng picture;
    if (!DecodeChunks(bytes, &picture)) return std::nullopt;
    return picture;
}

std::optional<PngDecode> DecodeWithLibpng(const std::vector<uint8_t>& file) {
    PngDecode result;
    // The header as stored: libpng's info reports the transformed layout after reading.
    if (file.size() >= 26) {
        // In a PNG file, bytes 24 and 25 are the IHDR bit depth and colour type. They follow the
        // 8-byte signature, the chunk length and type, and the width and height.
        result.BitDepth = file[24];
        result.ColorType = file[25];
    }
    if (!DecodeSamples(file.data(), file.size(), SampleLayout::Rgb, &result)) return std::nullopt;
    return result;
}

std::vector<uint8_t> DecodeRgbaWithLibpng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    PngDecode decoded;
    if (!DecodeSamples(bytes.data(), bytes.size(), SampleLayout::Rgba, &decoded)) return {};
    // In the RGBA layout, the Rgb vector holds four bytes per pixel.
    return decoded.Rgb;
}

std::vector<uint8_t> EncodeWithLibpng(const PngEncodeRequest& request) {
    // Rows are taken as equal slices of Samples. For example, 60 bytes at height 5 give 12 bytes
    // per row.
    const size_t rowBytes = request.Samples.size() / static_cast<size_t>(request.Height);
    std::vector<png_bytep> rows;
    // Copied because libpng takes non-const row pointers.
    std::vector<uint8_t> samples = request.Samples;
    for (int y = 0; y < request.Height; ++y) rows.push_back(samples.data() + y * rowBytes);
    std::vector<uint8_t> file;
    if (!EncodeFiltered(&request, rows.data(), &file)) file.clear();
    return file;
}

}  // namespace vantrel::testing
