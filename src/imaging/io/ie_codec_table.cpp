/*
 * Holds the built-in formats as one constant table and answers lookups on it: by file type, by the
 * extension a save writes, and by file type for the reader and writer routines. The order of the
 * rows decides which format wins when two rows list the same extension. The codec entries are
 * copied once into a mutable array indexed by file type. A caller holding the reference
 * IECodecEntry returns can therefore swap routines without touching the constant rows.
 */
#include "imaging/io/ie_codec_table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>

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
#include "imaging/io/ie_jpeg_save_markers.h"
#include "imaging/io/ie_jpeg_writer.h"
#include "imaging/io/tiff/tiff_codec.h"
#include "imaging/io/tiff/tiff_writer.h"

namespace vantrel {
namespace {

using enum TIEHeaderRule;
using enum TIESaveFormats;
using enum TIELoadRoute;

// The registry's order: a file whose extension two rows list is read by the first.
constexpr TIEBuiltInFormat kBuiltInFormats[] = {
    // XIF files are read as TIFF but not written under that name.
    {ioftTIFF, "TIFF Bitmap", "TIF;TIFF;FAX;G3N;G3F;XIF", iepTIFF, {IETIFFCodecRead, IETIFFCodecWrite},
     {.HeaderTag = "TIFF", .LoadHeader = Required, .SaveExtensions = "TIF;TIFF;FAX;G3N;G3F"}},
    {ioftGIF, "CompuServe Bitmap", "GIF", iepGIF, {IEGIFCodecRead, IEGIFCodecWrite}, {.Load = GIFFrames}},
    {ioftJPEG, "JPEG Bitmap", "JPG;JPEG;JPE;JIF", iepJPEG, {IEJPEGCodecRead, IEJPEGCodecWrite},
     {.HeaderTag = "JFIF", .LoadHeader = Probed, .SaveFormats = RGB24OrBilevel, .PrepareSave = IEPrepareJPEGSaveMarkers}},
    {ioftPCX, "PaintBrush", "PCX", iepPCX, {IEPCXCodecRead, IEPCXCodecWrite},
     {.HeaderTag = "PCX2", .LoadHeader = PCX, .SaveFormats = RGB24OrBilevel}},
    {ioftBMP, "Windows Bitmap", "BMP;DIB;RLE", iepBMP, {IEBMPCodecRead, IEBMPCodecWrite}},
    {ioftICO, "Windows Icon", "ICO", 0, {IEICOCodecRead, IEICOCodecWrite}},
    {ioftCUR, "Windows Cursor", "CUR", 0, {IECURCodecRead, nullptr}},
    {ioftPNG, "Portable Network Graphics", "PNG", iepPNG, {IEPNGCodecRead, IEPNGCodecWrite}, {.AlphaToWriter = true}},
    // Metafiles are imported by TZozozUdIO, not by a codec.
    {ioftWMF, "Windows Metafile", "WMF", 0, {}, {.Load = Metafile}},
    {ioftEMF, "Enhanced Windows Metafile", "EMF", 0, {}, {.Load = Metafile}},
    // PIX files are read as Targa but not written under that name; WIN files are written only.
    {ioftTGA, "Targa Bitmap", "TGA;TARGA;VDA;ICB;VST;PIX", iepTGA, {IETGACodecRead, IETGACodecWrite},
     {.SaveFormats = RGB24OrBilevel, .AlphaToWriter = true, .SaveExtensions = "TGA;TARGA;VDA;ICB;VST;WIN"}},
    {ioftPXM, "Portable Pixmap, GrayMap, BitMap", "PXM;PPM;PGM;PBM", 0, {IEPNMCodecRead, IEPNMCodecWrite},
     {.SaveFormats = RGB24OrBilevelOrFileRGB48}},
    {ioftWBMP, "Wireless Bitmap", "WBMP", 0, {IEWBMPCodecRead, IEWBMPCodecWrite}},
    {ioftJP2, "JPEG2000", "JP2", iepJ2000, {IEJ2KCodecRead, IEJP2CodecWrite}, {.SaveFormats = RGB24OrBilevel}},
    {ioftJ2K, "JPEG2000 Code Stream", "J2K;JPC;J2C", iepJ2000, {IEJ2KCodecRead, IEJ2KCodecWrite},
     {.SaveFormats = RGB24OrBilevel}},
    {ioftPS, "PostScript Level 2", "PS;EPS", 0, {nullptr, IEPSCodecWrite}, {.Load = WriteOnly, .SaveFormats = RGB24OrBilevel}},
    {ioftPDF, "Adobe PDF", "PDF", 0, {nullptr, IEPDFCodecWrite}, {.Load = WriteOnly, .SaveFormats = RGB24OrBilevel}},
    {ioftDCX, "Multipage PCX", "DCX", 0, {IEDCXCodecRead, IEDCXCodecWrite}, {.SaveReplacesStream = true}},
    {ioftRAW, "Camera RAW", "CRW;CR2;NEF;RAW;PEF;RAF;X3F;BAY;ORF;SRF;MRW;DCR", 0, {IERAWCodecRead, nullptr},
     {.Load = CameraRaw}},
    {ioftPSD, "Photoshop PSD", "PSD", 0, {IEPSDCodecRead, IEPSDCodecWrite}, {.ViewLayers = true}},
    {ioftRawPixels, "", "", 0, {IERawPixelsCodecRead, nullptr}, {.ResolutionHandling = false}},
};

// Whether the ";"-separated upper-case list holds ext (lower or upper case, without dot).
bool ListsExtension(std::string_view list, std::string_view ext) {
    // An empty extension matches nothing. Each pass takes the text before the next ';' as one item
    // and then drops it together with its separator.
    while (!ext.empty()) {
        const std::string_view item = list.substr(0, list.find(';'));
        // Only ext is projected to upper case, and list items are compared as they stand, so the
        // lists must be upper case. Example: "tiff" against "TIF;TIFF" misses TIF by length, then
        // matches TIFF.
        if (item.size() == ext.size() &&
            std::ranges::equal(item, ext, {}, {}, [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }))
            return true;
        // No ';' was left, so this was the last item.
        if (item.size() == list.size()) return false;
        list.remove_prefix(item.size() + 1);
    }
    return false;
}

// The highest file type among the rows, computed at compile time, sizes the codec array so that
// every row's type is a valid index.
constexpr TIOFileType kLastFileType = std::ranges::max(kBuiltInFormats, {}, &TIEBuiltInFormat::FileType).FileType;

std::array<TIECodecEntry, kLastFileType + 1> BuiltInCodecs() {
    // The array is value-initialised, so numbers that no row claims keep a null reader and writer.
    std::array<TIECodecEntry, kLastFileType + 1> table{};
    for (const TIEBuiltInFormat& format : kBuiltInFormats) table[format.FileType] = format.Codec;
    return table;
}

}  // namespace

std::span<const TIEBuiltInFormat> IEBuiltInFormats() { return kBuiltInFormats; }

const TIEBuiltInFormat* IEFindBuiltInFormat(TIOFileType fileType) {
    // A linear search that answers the first row of that type.
    const auto found = std::ranges::find(kBuiltInFormats, fileType, &TIEBuiltInFormat::FileType);
    return found != std::end(kBuiltInFormats) ? found : nullptr;
}

const TIEBuiltInFormat* IEFindBuiltInFormatSavedAs(std::string_view ext) {
    // Only one dot is dropped, so "..png" still looks for ".png" and finds nothing.
    if (ext.starts_with('.')) ext.remove_prefix(1);
    for (const TIEBuiltInFormat& format : kBuiltInFormats) {
        // A row's SaveExtensions replaces its read list when set. So "xif" and "pix" find no
        // format, though TIFF and Targa read them, while "win" finds Targa.
        const std::string_view saved = format.EntryPoints.SaveExtensions.empty() ? format.Extensions
                                                                                 : format.EntryPoints.SaveExtensions;
        // Rows without a writer are passed over, such as Camera RAW, the cursor and the metafiles.
        // The first writing row in table order wins.
        if (format.Saves() && ListsExtension(saved, ext)) return &format;
    }
    return nullptr;
}

TIECodecEntry& IECodecEntry(TIOFileType fileType) {
    // The array is built on the first call, and every later call and every swap through the
    // returned reference acts on this same array.
    static std::array<TIECodecEntry, kLastFileType + 1> table = BuiltInCodecs();
    static TIECodecEntry none;
    if (fileType < 0 || fileType >= static_cast<TIOFileType>(table.size())) {
        // The spare entry is cleared on every out-of-range call, negative numbers included.
        // Whatever a caller wrote into it through an earlier reference therefore never reaches the
        // next caller.
        none = {};
        return none;
    }
    return table[fileType];
}

}  // namespace vantrel
