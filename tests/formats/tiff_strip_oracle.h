#pragma once
#include <tiffio.h>

#include <functional>
#include <string>
#include <vector>

#include "support/oracle_tools.h"
#include "support/temp_folder.h"

// Strips that tiffcp writes, read back with libtiff: the packed bytes and libtiff's decoding of
// them, the independent result the decoders are checked against.
namespace vantrel::testing {

struct TOraclePicture {
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t samples = 1;
    uint16_t bits = 8;
    uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    std::vector<uint8_t> rows;  // top row first, libtiff's scanline layout
};

struct TOracleStrip {
    std::vector<uint8_t> packed;
    std::vector<uint8_t> decoded;
    std::vector<uint8_t> jpegTables;
    uint32_t rowsPerStrip = 0;
    uint16_t photometric = 0;
    uint16_t subsampling[2] = {1, 1};
};

// A picture of stripes, steps and a diagonal, so that every coder meets runs, repeats and noise.
inline TOraclePicture PatternPicture(uint32_t width, uint32_t height, uint16_t samples, uint16_t bits,
                                     uint16_t photometric) {
    TOraclePicture picture{width, height, samples, bits, photometric, {}};
    const size_t rowBytes = (size_t{width} * samples * bits + 7) / 8;
    picture.rows.resize(rowBytes * height);
    for (uint32_t y = 0; y < height; ++y) {
        for (size_t i = 0; i < rowBytes; ++i) {
            const uint32_t x = static_cast<uint32_t>(i);
            uint8_t value = static_cast<uint8_t>((x / 7 + y / 3) % 4 * 60 + (x == y ? 15 : 0));
            if (bits == 1) value = static_cast<uint8_t>((x + y / 4) % 5 == 0 ? 0xFF : (x * 8 == y ? 0x0F : 0x00));
            picture.rows[y * rowBytes + i] = value;
        }
        // The bits past the last pixel of a row are 0, as coders that code pixels give them back.
        const size_t usedBits = size_t{width} * samples * bits % 8;
        if (usedBits != 0) picture.rows[y * rowBytes + rowBytes - 1] &= static_cast<uint8_t>(0xFF00 >> usedBits);
    }
    return picture;
}

// Writes the picture as a TIFF with the compression, has tiffcp copy it with the options (none:
// the written file itself is read), and reads the first strip. Empty when a tool fails.
inline TOracleStrip TiffcpStrip(const TOraclePicture& picture, const std::string& tiffcpOptions,
                                uint16_t compression = COMPRESSION_NONE) {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    const TempFolder folder;
    const auto plain = folder / "plain.tif";
    const auto copied = folder / "copied.tif";
    TOracleStrip strip;
    if (TIFF* out = TIFFOpen(plain.c_str(), "w")) {
        TIFFSetField(out, TIFFTAG_IMAGEWIDTH, picture.width);
        TIFFSetField(out, TIFFTAG_IMAGELENGTH, picture.height);
        TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, picture.samples);
        TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, picture.bits);
        TIFFSetField(out, TIFFTAG_PHOTOMETRIC, picture.photometric);
        TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(out, TIFFTAG_COMPRESSION, compression);
        TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, picture.height);
        const size_t rowBytes = picture.rows.size() / picture.height;
        for (uint32_t y = 0; y < picture.height; ++y) {
            TIFFWriteScanline(out, const_cast<uint8_t*>(&picture.rows[y * rowBytes]), y, 0);
        }
        TIFFClose(out);
    }
    const std::string command = "tiffcp " + tiffcpOptions + " -r " + std::to_string(picture.height) + " " +
                                plain.string() + " " + copied.string();
    const bool copy = !tiffcpOptions.empty();
    if (!copy || RunTool(command)) {
        if (TIFF* in = TIFFOpen((copy ? copied : plain).c_str(), "r")) {
            TIFFGetFieldDefaulted(in, TIFFTAG_ROWSPERSTRIP, &strip.rowsPerStrip);
            TIFFGetField(in, TIFFTAG_PHOTOMETRIC, &strip.photometric);
            TIFFGetFieldDefaulted(in, TIFFTAG_YCBCRSUBSAMPLING, &strip.subsampling[0], &strip.subsampling[1]);
            strip.packed.resize(static_cast<size_t>(TIFFRawStripSize(in, 0)));
            TIFFReadRawStrip(in, 0, strip.packed.data(), static_cast<tmsize_t>(strip.packed.size()));
            uint32_t tableSize = 0;
            void* tables = nullptr;
            if (TIFFGetField(in, TIFFTAG_JPEGTABLES, &tableSize, &tables) && tables != nullptr) {
                const auto* bytes = static_cast<const uint8_t*>(tables);
                strip.jpegTables.assign(bytes, bytes + tableSize);
            }
            // Colour JPEG strips come back as RGB, not as the stored YCbCr.
            TIFFSetField(in, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
            strip.decoded.resize(static_cast<size_t>(TIFFStripSize(in)));
            TIFFReadEncodedStrip(in, 0, strip.decoded.data(), static_cast<tmsize_t>(strip.decoded.size()));
            TIFFClose(in);
        }
    }
    return strip;
}

}  // namespace vantrel::testing
