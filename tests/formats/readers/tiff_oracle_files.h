/*
 * Builds TIFF test files with libtiff and reads them back through libtiff, so reader tests have an
 * independent decoding to compare with. TTiffWriteOrder holds the fields to write, PatternRows
 * makes the row bytes from it, WriteOracleTiff writes those rows as contiguous scanlines under the
 * order's tags, and LibtiffPixels decodes a file to RGBA. Both functions that open a file first
 * clear libtiff's global error and warning handlers, so a refused file fails quietly through the
 * return value.
 */
#pragma once
#include <tiffio.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/readers/bitmap_pixels.h"

namespace vantrel::testing {

// What libtiff is asked to write: the fields of a one-strip (or RowsPerStrip-strip) picture.
struct TTiffWriteOrder {
    uint32_t width = 13;
    uint32_t height = 9;
    uint16_t samples = 1;
    uint16_t bits = 8;
    uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    uint16_t compression = COMPRESSION_NONE;
    uint32_t rowsPerStrip = 0;  // 0: one strip
    uint16_t extraSample = 0;   // written as ExtraSamples when not 0 (1 associated, 2 unassociated)
    uint16_t predictor = 0;
};

// Pixels that change in every sample and row, covering the sample's whole range.
inline std::vector<uint8_t> PatternRows(const TTiffWriteOrder& order) {
    // Bytes per row round a partial byte up: 13 pixels of one 8-bit sample give 13 bytes, of one
    // 1-bit sample (13 + 7) / 8 = 2.
    const size_t rowBytes = (size_t{order.width} * order.samples * order.bits + 7) / 8;
    std::vector<uint8_t> rows(rowBytes * order.height);
    for (size_t y = 0; y < order.height; ++y) {
        for (size_t i = 0; i < rowBytes; ++i) rows[y * rowBytes + i] = static_cast<uint8_t>(i * 37 + y * 71 + (i * y) % 5);
    }
    return rows;
}

// Writes the pattern with libtiff; a palette picture gets a colour map of distinct colours.
inline bool WriteOracleTiff(const std::filesystem::path& path, const TTiffWriteOrder& order) {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    TIFF* out = TIFFOpen(path.c_str(), "w");
    if (out == nullptr) return false;
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, order.width);
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, order.height);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, order.samples);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, order.bits);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, order.photometric);
    TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(out, TIFFTAG_COMPRESSION, order.compression);
    // A RowsPerStrip of 0 becomes the height, so the default 9 rows all go into one strip.
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, order.rowsPerStrip == 0 ? order.height : order.rowsPerStrip);
    if (order.predictor != 0) TIFFSetField(out, TIFFTAG_PREDICTOR, order.predictor);
    // ExtraSamples takes a count and an array; here the count is 1 and the array is the single
    // field.
    if (order.extraSample != 0) TIFFSetField(out, TIFFTAG_EXTRASAMPLES, 1, &order.extraSample);
    if (order.photometric == PHOTOMETRIC_PALETTE) {
        // A palette has one entry per index value, 256 for 8 bits; each channel's 0..255 is scaled
        // by 257 to fill libtiff's 16-bit range, so 255 becomes 65535.
        const size_t entries = size_t{1} << order.bits;
        std::vector<uint16_t> red(entries), green(entries), blue(entries);
        for (size_t i = 0; i < entries; ++i) {
            red[i] = static_cast<uint16_t>((i * 97 % 256) * 257);
            // The % binds before the subtraction, so green stays within 0..255.
            green[i] = static_cast<uint16_t>((255 - i * 31 % 256) * 257);
            blue[i] = static_cast<uint16_t>((i * 13 % 256) * 257);
        }
        TIFFSetField(out, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    std::vector<uint8_t> rows = PatternRows(order);
    // Every row has the same length, so the pattern's size divided by the height gives it back.
    const size_t rowBytes = rows.size() / order.height;
    bool written = true;
    // The && short-circuits: after the first failed scanline no later row is written, yet the file
    // is still closed.
    for (uint32_t y = 0; y < order.height; ++y) written = written && TIFFWriteScanline(out, &rows[y * rowBytes], y, 0) == 1;
    TIFFClose(out);
    return written;
}

// libtiff's own reading of the first image, top row first; empty when libtiff refuses it.
inline std::vector<TRgba> LibtiffPixels(const std::filesystem::path& path) {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    TIFF* in = TIFFOpen(path.c_str(), "r");
    if (in == nullptr) return {};
    uint32_t width = 0, height = 0;
    TIFFGetField(in, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(in, TIFFTAG_IMAGELENGTH, &height);
    // One packed 32-bit value per pixel; a failed read leaves pixels empty, since nothing is
    // pushed.
    std::vector<uint32_t> raster(size_t{width} * height);
    std::vector<TRgba> pixels;
    // ORIENTATION_TOPLEFT makes libtiff fill the raster top row first.
    if (TIFFReadRGBAImageOriented(in, width, height, raster.data(), ORIENTATION_TOPLEFT, 0)) {
        for (const uint32_t p : raster) {
            pixels.push_back(TRgba{uint8_t(TIFFGetR(p)), uint8_t(TIFFGetG(p)), uint8_t(TIFFGetB(p)), uint8_t(TIFFGetA(p))});
        }
    }
    TIFFClose(in);
    return pixels;
}

}  // namespace vantrel::testing
