#include "imaging/io/ie_codec_table.h"

#include <array>

#include "imaging/io/formats/camera_raw.h"
#include "imaging/io/formats/ie_bmp_codec.h"
#include "imaging/io/formats/ie_dcx_codec.h"
#include "imaging/io/formats/ie_gif_codec.h"
#include "imaging/io/formats/ie_ico_codec.h"
#include "imaging/io/formats/ie_jp2_codec.h"
#include "imaging/io/formats/ie_pcx_codec.h"
#include "imaging/io/formats/ie_pdf_writer.h"
#include "imaging/io/formats/ie_png_codec.h"
#include "imaging/io/formats/ie_pnm_codec.h"
#include "imaging/io/formats/ie_ps_writer.h"
#include "imaging/io/formats/ie_psd_codec.h"
#include "imaging/io/formats/ie_raw_pixels.h"
#include "imaging/io/formats/ie_tga_codec.h"
#include "imaging/io/formats/ie_wbmp_codec.h"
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
    table[ioftGIF] = {IEGIFCodecRead, IEGIFCodecWrite};
    // JPEG
    table[ioftJPEG] = {IEJPEGCodecRead, IEJPEGCodecWrite};
    // PCX
    table[ioftPCX] = {IEPCXCodecRead, IEPCXCodecWrite};
    // BMP
    table[ioftBMP] = {IEBMPCodecRead, IEBMPCodecWrite};
    // Icon
    table[ioftICO] = {IEICOCodecRead, IEICOCodecWrite};
    // Cursor: read only
    table[ioftCUR] = {IECURCodecRead, nullptr};
    // PNG
    table[ioftPNG] = {IEPNGCodecRead, IEPNGCodecWrite};
    // Targa
    table[ioftTGA] = {IETGACodecRead, IETGACodecWrite};
    // Portable anymap
    table[ioftPXM] = {IEPNMCodecRead, IEPNMCodecWrite};
    // JPEG 2000 file
    table[ioftJP2] = {IEJ2KCodecRead, IEJP2CodecWrite};
    // JPEG 2000 code stream
    table[ioftJ2K] = {IEJ2KCodecRead, IEJ2KCodecWrite};
    // WBMP
    table[ioftWBMP] = {IEWBMPCodecRead, IEWBMPCodecWrite};
    // PostScript: write only
    table[ioftPS] = {nullptr, IEPSCodecWrite};
    // PDF: write only
    table[ioftPDF] = {nullptr, IEPDFCodecWrite};
    // Multi-page PCX
    table[ioftDCX] = {IEDCXCodecRead, IEDCXCodecWrite};
    // Camera raw: read only
    table[ioftRAW] = {IERAWCodecRead, nullptr};
    // Headerless pixel data: read only
    table[ioftRawPixels] = {IERawPixelsCodecRead, nullptr};
    // PSD
    table[ioftPSD] = {IEPSDCodecRead, IEPSDCodecWrite};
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
