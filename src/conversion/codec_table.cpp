/*
 * Holds the one table of picture formats and the lookups over it. Each row ties a format's
 * extensions, content test, reader and writer to how the program presents it. Readers that take no
 * parameters are wrapped to fit the common reader type. Compile-time checks keep the written
 * formats at the front, in the order of TOutputFormat, so an output format's value indexes its
 * row. FindCodecReading matches by extension and FindCodecByContent by the file's first bytes;
 * each returns the first matching row in table order.
 */
#include "conversion/codec_table.h"

#include <algorithm>
#include <array>

#include "conversion/codecs/content_tests.h"
#include "conversion/codecs/jpeg_codec.h"
#include "conversion/load_image.h"
#include "conversion/output_format_writers.h"
#include "conversion/output_formats.h"

namespace vantrel {

namespace {

// Adapts a reader without parameters to TFileReader by ignoring the params pointer, so nothing
// from the file is recorded for the writer.
template <bool (*Load)(const std::string& fileName, TBitmap& bitmap)>
bool WithoutParams(const std::string& fileName, TBitmap& bitmap, TIParams*) {
    return Load(fileName, bitmap);
}

// Both metafile writers call WriteMetafileFile and differ only in its last argument: false here,
// true for EMF.
bool WriteWmfFile(TBitmap& bitmap, const std::string& fileName, TIParams& params) {
    return WriteMetafileFile(bitmap, fileName, params, false);
}

bool WriteEmfFile(TBitmap& bitmap, const std::string& fileName, TIParams& params) {
    return WriteMetafileFile(bitmap, fileName, params, true);
}

using Extensions = std::string_view[];

// Extensions are lower case with their dot, because FindCodecReading compares them exactly; no
// extension appears in two rows.
constexpr Extensions kBmp = {".bmp", ".dib", ".rle"};
constexpr Extensions kJpeg = {".jpg", ".jpeg", ".jpe"};
constexpr Extensions kGif = {".gif"};
constexpr Extensions kPng = {".png"};
constexpr Extensions kTiff = {".tif", ".tiff"};
constexpr Extensions kPcx = {".pcx"};
constexpr Extensions kTga = {".tga", ".targa", ".vda", ".icb", ".vst", ".win"};
constexpr Extensions kWmf = {".wmf"};
constexpr Extensions kEmf = {".emf"};
constexpr Extensions kIco = {".ico"};
constexpr Extensions kWbmp = {".wbmp"};
constexpr Extensions kPnm = {".pxm", ".ppm", ".pgm", ".pbm"};
constexpr Extensions kCameraRaw = {".crw", ".nef", ".cr2", ".raw", ".pef", ".raf",
                                   ".x3f", ".bay", ".orf", ".srf", ".mrw", ".dcr"};

using enum TSourceLoad;

// Content tests run in this order. Those with a magic number accept no other row's files (the
// fuzz entry "content_tests" checks it); TGA without its footer and WBMP have none, and a file
// that looks like both is read as TGA.
//
// Type name, switch, extension written, extensions read, content test, reader, writer,
// load mode, read for the picture classes, fuzz entry; an output format's face: display name,
// menu caption, menu action, file-manager caption, settings section, options page.
constexpr TCodecRow kCodecs[] = {
    {"BMP", "-tobmp", ".bmp", kBmp, IsBmpStream, WithoutParams<LoadBitmapFile>, WriteBmpFile,
     Image, false, "bmp",
     {"Windows Bitmaps", "Convert to &BMP", "meu_batch_tobmp", "Convert to BMP", "Bitmap", true}},
    {"JPG", "-tojpg", ".jpg", kJpeg, IsJpegStream, LoadJpegFile, WriteJpegFile,
     ImageWithParams, false, "jpeg",
     {"JPEG Image File", "Convert to &JPG", "meu_batch_tojpg", "Convert to JPEG", "JPEG", true}},
    {"GIF", "-togif", ".gif", kGif, IsGifStream, LoadGifFile, WriteGifFile,
     Image, false, "gif",
     {"CompuServe GIF Image", "Convert to &GIF", "meu_batch_togif", "Convert to GIF", "GIF", true}},
    {"PNG", "-topng", ".png", kPng, IsPngStream, LoadPngFile, WritePngFile,
     Image, false, "png",
     {"Portable Network Graphic", "Convert to &PNG", "meu_batch_topng", "Convert to PNG", "Png", true}},
    {"TIF", "-totif", ".tif", kTiff, IsTiffStream, WithoutParams<LoadTiffFile>, WriteTiffFile,
     Image, false, "imaging_tiff",
     {"TIFF file", "Convert to &TIF", "meu_batch_totif", "Convert to TIF", "TIF", true}},
    {"PCX", "-topcx", ".pcx", kPcx, IsPcxStream, WithoutParams<LoadPcxFile>, WritePcxFile,
     Image, false, "pcx",
     {"ZSoft PC Paintbrush", "Convert to PC&X", "meu_batch_topcx", "Convert to PCX", "PCX", true}},
    {"TGA", "-totga", ".tga", kTga, IsTgaStream, WithoutParams<LoadTgaFile>, WriteTgaFile,
     Image, false, "tga",
     {"Truevision Targa", "Convert to TG&A", "meu_batch_totga", "Convert to TGA", "TGA", true}},
    {"WMF", "-towmf", ".wmf", kWmf, IsWmfStream, WithoutParams<LoadMetafileToBitmap>, WriteWmfFile,
     Image, false, "metafile",
     {"Windows Metafiles", "Convert to &WMF", "meu_batch_towmf", "Convert to WMF", "", false}},
    {"EMF", "-toemf", ".emf", kEmf, IsEmfStream, WithoutParams<LoadMetafileToBitmap>, WriteEmfFile,
     Image, false, "metafile",
     {"Windows Enhanced Metafiles", "Convert to &EMF", "meu_batch_toemf", "Convert to EMF", "", false}},
    {"ICO", "-toico", ".ico", kIco, IsIcoStream, WithoutParams<LoadIconToBitmap>, WriteIcoFile,
     Image, false, "ico",
     {"Windows Icons", "Convert to &ICO", "meu_batch_toico", "Convert to ICO", "ICON", true}},
    {"WBMP", "-towbmp", ".wbmp", kWbmp, IsWbmpStream, WithoutParams<LoadWbmpFile>, WriteWbmpFile,
     Image, true, "wbmp",
     {"WBMP", "Convert to WB&MP", "meu_batch_toWBMP", "Convert to WBMP", "WBMP", true}},
    {"PNM", "", "", kPnm, IsPnmFileStream, WithoutParams<LoadPnmFile>, nullptr,
     Image, false, "pnm"},
    {"Camera raw", "", "", kCameraRaw, IsCameraRawStream, WithoutParams<LoadRawToGraphic>,
     nullptr, Image, true, "camera_raw"},
};

// The output formats come first, in the order of TOutputFormat, and no other row is written.
constexpr bool OutputFormatsLead() {
    // A row counts as written when it has both an output switch and a writer; the PNM and camera
    // raw rows have neither.
    const auto written = [](const TCodecRow& row) { return !row.Switch.empty() && row.Write != nullptr; };
    // All of the first kOutputFormatCount rows must be written and no later row may be, so a
    // TOutputFormat value used as an index lands on a written row.
    return std::ranges::all_of(std::span(kCodecs).first(kOutputFormatCount), written) &&
           std::ranges::none_of(std::span(kCodecs).subspan(kOutputFormatCount), written);
}
static_assert(OutputFormatsLead());
// WBMP is the last output format: its value plus one is the count, and the row at its index must
// be WBMP, which pins the end of the table's order to the enum.
static_assert(static_cast<int32_t>(TOutputFormat::Wbmp) + 1 == kOutputFormatCount);
static_assert(kCodecs[static_cast<int32_t>(TOutputFormat::Wbmp)].TypeName == "WBMP");

}  // namespace

std::span<const TCodecRow> CodecTable() { return kCodecs; }

// Searches rows in table order for ext among each row's read extensions; the match is exact, so
// ext must already be lower case with its dot.
const TCodecRow* FindCodecReading(std::string_view ext) {
    const auto found = std::ranges::find_if(kCodecs, [&](const TCodecRow& row) {
        return std::ranges::find(row.ReadExtensions, ext) != row.ReadExtensions.end();
    });
    return found == std::end(kCodecs) ? nullptr : &*found;
}

// Tries each content test in table order and returns the first that accepts, so order settles
// ambiguous files: TGA, tested before WBMP, wins a file both accept. Each test keeps the stream
// position, so the next test sees the same first bytes.
const TCodecRow* FindCodecByContent(TStream& stream) {
    const auto found = std::ranges::find_if(
        kCodecs, [&](const TCodecRow& row) { return row.IsFormatStream != nullptr && row.IsFormatStream(stream); });
    return found == std::end(kCodecs) ? nullptr : &*found;
}

}  // namespace vantrel
