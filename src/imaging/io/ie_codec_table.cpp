#include "imaging/io/ie_codec_table.h"

#include <algorithm>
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
#include "imaging/io/ie_file_format_registry.h"
#include "imaging/io/ie_jpeg_reader.h"
#include "imaging/io/ie_jpeg_writer.h"
#include "imaging/io/tiff/tiff_codec.h"
#include "imaging/io/tiff/tiff_writer.h"

namespace vantrel {
namespace {

// The registry's order: a file whose extension two rows list is read by the first.
constexpr TIEBuiltInFormat kBuiltInFormats[] = {
    {ioftTIFF, "TIFF Bitmap", "TIF;TIFF;FAX;G3N;G3F;XIF", iepTIFF, {IETIFFCodecRead, IETIFFCodecWrite}},
    {ioftGIF, "CompuServe Bitmap", "GIF", iepGIF, {IEGIFCodecRead, IEGIFCodecWrite}},
    {ioftJPEG, "JPEG Bitmap", "JPG;JPEG;JPE;JIF", iepJPEG, {IEJPEGCodecRead, IEJPEGCodecWrite}},
    {ioftPCX, "PaintBrush", "PCX", iepPCX, {IEPCXCodecRead, IEPCXCodecWrite}},
    {ioftBMP, "Windows Bitmap", "BMP;DIB;RLE", iepBMP, {IEBMPCodecRead, IEBMPCodecWrite}},
    {ioftICO, "Windows Icon", "ICO", 0, {IEICOCodecRead, IEICOCodecWrite}},
    {ioftCUR, "Windows Cursor", "CUR", 0, {IECURCodecRead, nullptr}},
    {ioftPNG, "Portable Network Graphics", "PNG", iepPNG, {IEPNGCodecRead, IEPNGCodecWrite}},
    // Metafiles are imported by TZozozUdIO, not by a codec.
    {ioftWMF, "Windows Metafile", "WMF", 0, {}},
    {ioftEMF, "Enhanced Windows Metafile", "EMF", 0, {}},
    {ioftTGA, "Targa Bitmap", "TGA;TARGA;VDA;ICB;VST;PIX", iepTGA, {IETGACodecRead, IETGACodecWrite}},
    {ioftPXM, "Portable Pixmap, GrayMap, BitMap", "PXM;PPM;PGM;PBM", 0, {IEPNMCodecRead, IEPNMCodecWrite}},
    {ioftWBMP, "Wireless Bitmap", "WBMP", 0, {IEWBMPCodecRead, IEWBMPCodecWrite}},
    {ioftJP2, "JPEG2000", "JP2", iepJ2000, {IEJ2KCodecRead, IEJP2CodecWrite}},
    {ioftJ2K, "JPEG2000 Code Stream", "J2K;JPC;J2C", iepJ2000, {IEJ2KCodecRead, IEJ2KCodecWrite}},
    {ioftPS, "PostScript Level 2", "PS;EPS", 0, {nullptr, IEPSCodecWrite}},
    {ioftPDF, "Adobe PDF", "PDF", 0, {nullptr, IEPDFCodecWrite}},
    {ioftDCX, "Multipage PCX", "DCX", 0, {IEDCXCodecRead, IEDCXCodecWrite}},
    {ioftRAW, "Camera RAW", "CRW;CR2;NEF;RAW;PEF;RAF;X3F;BAY;ORF;SRF;MRW;DCR", 0, {IERAWCodecRead, nullptr}},
    {ioftPSD, "Photoshop PSD", "PSD", 0, {IEPSDCodecRead, IEPSDCodecWrite}},
    {ioftRawPixels, "", "", 0, {IERawPixelsCodecRead, nullptr}},
};

constexpr TIOFileType kLastFileType = std::ranges::max(kBuiltInFormats, {}, &TIEBuiltInFormat::FileType).FileType;

std::array<TIECodecEntry, kLastFileType + 1> BuiltInCodecs() {
    std::array<TIECodecEntry, kLastFileType + 1> table{};
    for (const TIEBuiltInFormat& format : kBuiltInFormats) table[format.FileType] = format.Codec;
    return table;
}

}  // namespace

std::span<const TIEBuiltInFormat> IEBuiltInFormats() { return kBuiltInFormats; }

TIECodecEntry& IECodecEntry(TIOFileType fileType) {
    static std::array<TIECodecEntry, kLastFileType + 1> table = BuiltInCodecs();
    static TIECodecEntry none;
    if (fileType < 0 || fileType >= static_cast<TIOFileType>(table.size())) {
        none = {};
        return none;
    }
    return table[fileType];
}

}  // namespace vantrel
