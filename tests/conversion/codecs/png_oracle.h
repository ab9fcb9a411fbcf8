/*
 * EncodePng turns a TOraclePng description into file bytes, and DecodePng turns bytes back into
 * one. Both do their I/O through callbacks on a MemoryIo buffer. A libpng error goes to
 * OracleFail, which long-jumps back to the setjmp in the calling function; that function frees the
 * libpng structs and returns an empty vector or nullopt. Warnings are dropped by OracleQuiet.
 */
#pragma once
#include <png.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

// Writes and reads PNG files in memory with libpng directly, the independent codec the
// program's PNG reader and writer are checked against.
namespace vantrel::testing {

// An empty palette, an empty trns or an unset pixelsPerMetre means that chunk is left out when
// encoding and was absent when decoding; texts are filled only by decoding.
struct TOraclePng {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    bool interlaced = false;
    std::vector<png_color> palette;
    std::vector<uint8_t> trns;
    std::optional<png_uint_32> pixelsPerMetre;
    std::vector<std::pair<std::string, std::string>> texts;
    // Decoded rows are png_get_rowbytes long. For encoding, the caller must size each row for the
    // width, depth and colour type.
    std::vector<std::vector<uint8_t>> rows;  // in the file's sample layout, top row first
};

namespace detail {
// Writing appends to bytes; reading consumes from position.
struct MemoryIo {
    std::vector<uint8_t> bytes;
    size_t position = 0;
};
inline void OracleWrite(png_structp png, png_bytep data, png_size_t n) {
    auto* io = static_cast<MemoryIo*>(png_get_io_ptr(png));
    io->bytes.insert(io->bytes.end(), data, data + n);
}
inline void OracleFlush(png_structp) {}
inline void OracleRead(png_structp png, png_bytep data, png_size_t n) {
    auto* io = static_cast<MemoryIo*>(png_get_io_ptr(png));
    // Reading past the end raises a libpng error, and OracleFail turns it into the jump, so a
    // truncated file decodes to nullopt.
    if (io->position + n > io->bytes.size()) png_error(png, "short");
    std::memcpy(data, io->bytes.data() + io->position, n);
    io->position += n;
}
inline void OracleQuiet(png_structp, png_const_charp) {}
// png_longjmp does not return, so libpng never continues after an error.
inline void OracleFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
}  // namespace detail

inline std::vector<uint8_t> EncodePng(const TOraclePng& p) {
    detail::MemoryIo io;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, detail::OracleFail, detail::OracleQuiet);
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero only when OracleFail jumps back here. It must be set before any
    // libpng call that can fail.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &io, detail::OracleWrite, detail::OracleFlush);
    png_set_IHDR(png, info, p.width, p.height, p.bitDepth, p.colorType,
                 p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, 0, 0);
    if (!p.palette.empty()) png_set_PLTE(png, info, p.palette.data(), static_cast<int>(p.palette.size()));
    // The tRNS chunk gets one alpha per palette entry, with no colour value.
    if (!p.trns.empty()) png_set_tRNS(png, info, p.trns.data(), static_cast<int>(p.trns.size()), nullptr);
    // The same density is used for x and y.
    if (p.pixelsPerMetre) png_set_pHYs(png, info, *p.pixelsPerMetre, *p.pixelsPerMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // With Adam7 this returns 7 passes and every row is given once per pass, with libpng taking
    // the pixels each pass needs; without interlacing there is one pass.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (const auto& row : p.rows) {
            // png_write_rows takes non-const row pointers.
            png_bytep r = const_cast<png_bytep>(row.data());
            png_write_rows(png, &r, 1);
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return io.bytes;
}

// Decodes a PNG with its chunks; rows in the file's own sample layout (not transformed).
inline std::optional<TOraclePng> DecodePng(const std::vector<uint8_t>& bytes) {
    detail::MemoryIo io{bytes, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, detail::OracleFail, detail::OracleQuiet);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    TOraclePng p;
    png_set_read_fn(png, &io, detail::OracleRead);
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &p.width, &p.height, &p.bitDepth, &p.colorType, &interlace, nullptr, nullptr);
    p.interlaced = interlace != PNG_INTERLACE_NONE;
    png_colorp plte = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &plte, &count)) p.palette.assign(plte, plte + count);
    png_bytep trns = nullptr;
    int trnsCount = 0;
    // The null check skips a tRNS chunk that has no alpha table.
    if (png_get_tRNS(png, info, &trns, &trnsCount, nullptr) && trns) p.trns.assign(trns, trns + trnsCount);
    png_uint_32 x = 0, y = 0;
    int unit = 0;
    // Only the x density is kept, and the unit is not checked.
    if (png_get_pHYs(png, info, &x, &y, &unit)) p.pixelsPerMetre = x;
    // Lets png_read_image de-interlace, so rows come back complete, top row first.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // No transforms are set, so the row size is the file's own sample layout.
    p.rows.assign(p.height, std::vector<uint8_t>(png_get_rowbytes(png, info)));
    std::vector<png_bytep> pointers;
    for (auto& row : p.rows) pointers.push_back(row.data());
    png_read_image(png, pointers.data());
    png_read_end(png, info);
    png_textp texts = nullptr;
    int textCount = 0;
    // Text is read after png_read_end, so text chunks after the image data are included as well.
    png_get_text(png, info, &texts, &textCount);
    for (int i = 0; i < textCount; ++i) p.texts.emplace_back(texts[i].key, texts[i].text);
    png_destroy_read_struct(&png, &info, nullptr);
    return p;
}

}  // namespace vantrel::testing
