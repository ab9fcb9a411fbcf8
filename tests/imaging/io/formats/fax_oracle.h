#pragma once
#include <tiffio.h>

#include <filesystem>
#include <string>

namespace vantrel::testing {

// libtiff's decoding of a CCITT stream (Group 4, or Group 3 two-dimensional), wrapped as the
// single strip of a bilevel TIFF whose 1 bits are black: the rows as decoded, or empty.
inline std::string DecodeFaxWithLibtiff(const std::filesystem::path& folder, const std::string& coded, int width,
                                        int height, bool group4) {
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
    const std::filesystem::path path = folder / "fax.tif";
    TIFF* out = TIFFOpen(path.c_str(), "w");
    if (out == nullptr) return {};
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, height);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(out, TIFFTAG_COMPRESSION, group4 ? COMPRESSION_CCITTFAX4 : COMPRESSION_CCITTFAX3);
    if (!group4) TIFFSetField(out, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_2DENCODING);
    TIFFWriteRawStrip(out, 0, const_cast<char*>(coded.data()), static_cast<tmsize_t>(coded.size()));
    TIFFClose(out);
    TIFF* in = TIFFOpen(path.c_str(), "r");
    if (in == nullptr) return {};
    std::string rows(static_cast<size_t>((width + 7) / 8) * static_cast<size_t>(height), '\0');
    const tmsize_t got = TIFFReadEncodedStrip(in, 0, rows.data(), static_cast<tmsize_t>(rows.size()));
    TIFFClose(in);
    return got == static_cast<tmsize_t>(rows.size()) ? rows : std::string();
}

}  // namespace vantrel::testing
