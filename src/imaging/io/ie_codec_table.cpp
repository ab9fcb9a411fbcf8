#include "imaging/io/ie_codec_table.h"

#include <array>

#include "imaging/io/formats/ie_pdf_writer.h"
#include "imaging/io/formats/ie_ps_writer.h"
#include "imaging/io/ie_jpeg_reader.h"
#include "imaging/io/ie_jpeg_writer.h"
#include "imaging/io/tiff/tiff_codec.h"
#include "imaging/io/tiff/tiff_writer.h"

namespace vantrel {
namespace {

// One row per built-in format, in file-type order. A codec fills its own row.
std::array<TIECodecEntry, ioftPSD + 1> BuiltInCodecs() {
    std::array<TIECodecEntry, ioftPSD + 1> table{};
    // TIFF
    table[ioftTIFF] = {IETIFFCodecRead, IETIFFCodecWrite};
    // GIF
    table[ioftGIF] = {nullptr, nullptr};
    // JPEG
    table[ioftJPEG] = {IEJPEGCodecRead, IEJPEGCodecWrite};
    // PCX
    table[ioftPCX] = {nullptr, nullptr};
    // BMP
    table[ioftBMP] = {nullptr, nullptr};
    // Icon
    table[ioftICO] = {nullptr, nullptr};
    // Cursor: read only
    table[ioftCUR] = {nullptr, nullptr};
    // PNG
    table[ioftPNG] = {nullptr, nullptr};
    // Targa
    table[ioftTGA] = {nullptr, nullptr};
    // Portable anymap
    table[ioftPXM] = {nullptr, nullptr};
    // JPEG 2000 file
    table[ioftJP2] = {nullptr, nullptr};
    // JPEG 2000 code stream
    table[ioftJ2K] = {nullptr, nullptr};
    // WBMP
    table[ioftWBMP] = {nullptr, nullptr};
    // PostScript: write only
    table[ioftPS] = {nullptr, IEPSCodecWrite};
    // PDF: write only
    table[ioftPDF] = {nullptr, IEPDFCodecWrite};
    // Multi-page PCX
    table[ioftDCX] = {nullptr, nullptr};
    // Camera raw: read only
    table[ioftRAW] = {nullptr, nullptr};
    // Headerless pixel data: read only
    table[ioftRawPixels] = {nullptr, nullptr};
    // PSD
    table[ioftPSD] = {nullptr, nullptr};
    return table;
}

}  // namespace

TIECodecEntry& IECodecEntry(TIOFileType fileType) {
    static std::array<TIECodecEntry, ioftPSD + 1> table = BuiltInCodecs();
    static TIECodecEntry none;
    if (fileType < 0 || fileType >= static_cast<TIOFileType>(table.size())) {
        none = {};
        return none;
    }
    return table[fileType];
}

}  // namespace vantrel
