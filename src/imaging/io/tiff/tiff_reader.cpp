/*
 * Reads one image of a TIFF stream into a bitmap and fills the parameter set from its tags. The
 * steps run in a fixed order: header, selected directory, a check that no tag value lies past the
 * stream's end, tag values into TTIFFVars, metadata, params, Exif tags and resolution, then the
 * size, thumbnail and LZW checks. TagsOnly returns at that point. Old-style JPEG takes its own
 * decoder; other pictures get a pixel layout, size limits and a data-worth check before
 * DecodePixels. Each refusal sets request.Aborting and returns before the bitmap is allocated, and
 * orientation is applied last when TIFFAdjustOrientation asks for it.
 */
#include "imaging/io/tiff/tiff_reader.h"

#include <array>
#include <string>

#include "coding/lzw_hooks.h"
#include "coding/picture_data_worth.h"
#include "imaging/io/ie_length_units.h"
#include "imaging/io/ie_upright_params.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/tiff/tiff_block_reader.h"
#include "imaging/io/tiff/tiff_color_map.h"
#include "imaging/io/tiff/tiff_directory_reader.h"
#include "imaging/io/tiff/tiff_exif_tags.h"
#include "imaging/io/tiff/tiff_jpeg_block.h"
#include "imaging/io/tiff/tiff_metadata_tags.h"
#include "imaging/io/tiff/tiff_old_jpeg.h"
#include "imaging/io/tiff/tiff_pixel_layout.h"
#include "imaging/io/tiff/tiff_row_converter.h"
#include "imaging/io/tiff/tiff_row_decoder.h"
#include "imaging/io/tiff/tiff_vars.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"
#include "imaging/model/ie_imaging_annot.h"
#include "imaging/model/ie_mask.h"
#include "imaging/proc/ie_exif_orientation.h"
#include "imaging/model/saturated_int.h"
#include "platform/picture_limits.h"
#include "platform/read_warnings.h"

namespace vantrel {

namespace {

constexpr uint16_t kTagXmp = 700;
constexpr uint16_t kTagIptc = 33723;
constexpr uint16_t kTagIccProfile = 34675;
// ResolutionUnit value 3 is centimetres in TIFF. Any other unit is treated as inches.
constexpr int32_t kCentimetreUnit = 3;
// ExtraSamples values from TIFF: 1 is associated (premultiplied) alpha and 2 is unassociated
// alpha.
constexpr int32_t kAssociatedAlpha = 1;
constexpr int32_t kUnassociatedAlpha = 2;
// With request.ExifThumbnail, a directory wider or taller than this is refused.
constexpr int32_t kLargestThumbnailSide = 400;

// The header at the stream's position: byte order and first directory offset.
bool ReadHeader(TStream& stream, bool& intel, uint32_t& firstOffset) {
    std::array<uint8_t, 8> header{};
    // A stream shorter than 8 bytes, or without an II or MM mark, is not a TIFF header.
    if (stream.Read(header.data(), 8) != 8) return false;
    if (header[0] == 'I' && header[1] == 'I') {
        intel = true;
    } else if (header[0] == 'M' && header[1] == 'M') {
        intel = false;
    } else {
        return false;
    }
    // Bytes 4 to 7 are read in the file's byte order. In an II file, 08 00 00 00 gives 8; in an MM
    // file, 00 00 00 08 gives 8.
    firstOffset = intel ? uint32_t(header[4]) | uint32_t(header[5]) << 8 | uint32_t(header[6]) << 16 |
                              uint32_t(header[7]) << 24
                        : uint32_t(header[7]) | uint32_t(header[6]) << 8 | uint32_t(header[5]) << 16 |
                              uint32_t(header[4]) << 24;
    return true;
}

// Why the directory of the image asked for was not read: a file cut short before its first
// directory (or without one), or one with fewer images.
std::string MissingDirectoryReason(int32_t imageCount, int32_t index) {
    if (imageCount == 0) return "the TIFF has no image directory within the file";
    // The index is zero-based but shown one-based. Asking for index 2 of a file with 2 images
    // gives "holds 2 images, not image 3".
    return "the TIFF holds " + std::to_string(imageCount) + " images, not image " + std::to_string(index + 1);
}

std::string ValuePastEndReason(const TTIFFTagEntry& entry) {
    return "the value of TIFF tag " + std::to_string(entry.Tag) + " lies past the end of the file";
}

std::string BlockDataFarTooShortReason(const TTIFFBlockData& data) {
    return "the strips or tiles in the file could fill " + std::to_string(data.FillableBytes) + " bytes of the " +
           std::to_string(data.PictureBytes) + " the picture needs";
}

uint8_t CompressionChoice(const TTIFFVars& vars) {
    switch (vars.Compression) {
        case tcNone: return ioTIFF_UNCOMPRESSED;
        case tcModifiedHuffman: return ioTIFF_CCITT1D;
        // Group 3 is reported as 2D or 1D by the two-dimensional bit of T4Options.
        case tcGroup3: return (vars.T4Options & kT4TwoDimensional) != 0 ? ioTIFF_G3FAX2D : ioTIFF_G3FAX1D;
        case tcGroup4: return ioTIFF_G4FAX;
        case tcLzw: return ioTIFF_LZW;
        case tcOldJpeg: return ioTIFF_OLDJPEG;
        case tcJpeg: return ioTIFF_JPEG;
        case tcPackBits: return ioTIFF_PACKBITS;
        default: return ioTIFF_UNKNOWN;
    }
}

void ReadMetadata(const TTIFFDirectory& directory, TIOParamsVals& params) {
    // IPTC is commonly stored as LONG values: its length is the count times the type's size.
    const std::vector<uint8_t> iptc = IETIFFGetValueBytes(directory, kTagIptc);
    // IPTC, XMP and annotations are cleared first, so values left from an earlier read do not
    // survive when this directory lacks them. The ICC profile is only loaded when present.
    params.IPTCInfoList.Clear();
    if (!iptc.empty()) params.IPTCInfoList.LoadFromBuffer(iptc.data(), static_cast<int>(iptc.size()));
    params.XMPPacket.clear();
    const int32_t xmp = IETIFFFindTag(directory, kTagXmp);
    if (xmp >= 0) {
        const uint16_t type = directory.Tags[static_cast<size_t>(xmp)].DataType;
        const std::vector<uint8_t> packet = IETIFFGetRawData(directory, kTagXmp);
        // XMP stored under any type but BYTE or UNDEFINED is dropped, which leaves the packet
        // empty.
        if (type == kExifByte || type == kExifUndefined) params.XMPPacket.assign(packet.begin(), packet.end());
    }
    const std::vector<uint8_t> annot = IETIFFGetRawData(directory, kTIFFTagImagingAnnot);
    if (params.ImagingAnnot() != nullptr) params.ImagingAnnot()->Clear();
    if (!annot.empty()) params.GetImagingAnnot().LoadFromBuffer(annot);
    const std::vector<uint8_t> icc = IETIFFGetRawData(directory, kTagIccProfile);
    if (!icc.empty()) params.GetInputICC().LoadFromBuffer(icc.data(), static_cast<int>(icc.size()));
}

void FillParams(const TTIFFVars& vars, const std::vector<TBGRPixel>& colorMap, int32_t imageCount,
                TIOParamsVals& params) {
    params.BitsPerSample = vars.BitsPerSample;
    params.SamplesPerPixel = vars.SamplesPerPixel;
    params.Width = vars.ImageWidth;
    params.Height = vars.ImageLength;
    params.SetImageCount(imageCount);
    params.SetTIFFOrientation(vars.Orientation);
    params.TIFFCompression = CompressionChoice(vars);
    // Photometric codes 0 to 6 are copied as they are, and CIELab (8) maps to ioTIFF_CIELAB. Any
    // other code leaves TIFFPhotometric as it was.
    if (vars.Photometric <= 6) params.TIFFPhotometric = static_cast<uint8_t>(vars.Photometric);
    if (vars.Photometric == tpCieLab) params.TIFFPhotometric = ioTIFF_CIELAB;
    params.TIFFPlanarConfig = vars.PlanarConfig;
    params.TIFFDocumentName = vars.DocumentName;
    params.TIFFImageDescription = vars.ImageDescription;
    params.TIFFPageName = vars.PageName;
    params.TIFFPageNumber = vars.PageNumber;
    params.TIFFPageCount = vars.PageCount;
    params.TIFFFillOrder = vars.FillOrder;
    params.ColorMap = colorMap;
    params.ColorMapCount = static_cast<int32_t>(colorMap.size());
}

// Pixels per inch from a resolution value and its unit (the library default for none);
// positions in pixels at the picture's resolution.
void FillResolution(const TTIFFVars& vars, TIOParamsVals& params) {
    // For example, 100 pixels per centimetre times kCentimetresPerInch gives 254 dpi.
    const double factor = vars.ResolutionUnit == kCentimetreUnit ? kCentimetresPerInch : 1.0;
    const auto dpiX = SaturatedTrunc(vars.XResolution * factor);
    const auto dpiY = SaturatedTrunc(vars.YResolution * factor);
    // A zero or negative result, such as from missing resolution tags, falls back to the library
    // default.
    params.SetDpiX(dpiX > 0 ? dpiX : IEDefaultResolution().X);
    params.SetDpiY(dpiY > 0 ? dpiY : IEDefaultResolution().Y);
    // Positions are stored in resolution units; pixels = units x pixels per unit.
    params.TIFFXPos = SaturatedTrunc(vars.XPosition * vars.XResolution);
    params.TIFFYPos = SaturatedTrunc(vars.YPosition * vars.YResolution);
}

// Turns the picture upright, and its alpha mask the same way so that it still fits the picture.
void ApplyOrientation(TIEBitmap& bitmap, TIEMask* alphaMask, int32_t orientation) {
    IEApplyExifOrientation(bitmap, orientation);
    if (!alphaMask) return;
    TIEBitmap mask;
    // The mask is turned through a temporary bitmap, since the orientation routine works on
    // bitmaps.
    mask.CopyFromTIEMask(alphaMask);
    IEApplyExifOrientation(mask, orientation);
    mask.CopyToTIEMask(*alphaMask);
}

bool HasAlpha(const TTIFFVars& vars, const TTIFFPixelLayout& layout) {
    // Alpha needs a layout alpha sample plus one of three conditions: ExtraSamples marking alpha,
    // RGB data, or 8-bit samples.
    return layout.AlphaSample >= 0 &&
           (vars.ExtraSamples == kAssociatedAlpha || vars.ExtraSamples == kUnassociatedAlpha ||
            vars.Photometric == tpRgb || vars.BitsPerSample == 8);
}

void DecodePixels(const TTIFFVars& vars, const TTIFFPixelLayout& layout, std::vector<TBGRPixel> colorMap,
                  TStream& stream, int64_t baseOffset, TTiffLzwDecoder lzw, const TTIFFReadRequest& request,
                  TIEBitmap& bitmap, std::unique_ptr<TIEMask>& alphaMask, TIOParamsVals& params) {
    TIEMask* mask = nullptr;
    // A mask is prepared when the caller passed one in or the file has alpha, unless alpha is
    // ignored. A passed-in mask is reused and reallocated to the picture's size.
    if (!request.IgnoreAlpha && (alphaMask || HasAlpha(vars, layout))) {
        if (!alphaMask) alphaMask = std::make_unique<TIEMask>();
        alphaMask->AllocateBits(vars.ImageWidth, vars.ImageLength, 8);
        // The mask starts fully opaque, so pixels no row reaches stay opaque.
        alphaMask->Fill(255);
        alphaMask->Full = true;  // cleared by the first alpha sample below 255
        mask = alphaMask.get();
    }
    bitmap.Allocate(vars.ImageWidth, vars.ImageLength, layout.Format);
    if (layout.Format == ie8p) {
        // Only ie8p keeps the file's palette in the bitmap, and at most 256 entries are copied.
        for (size_t i = 0; i < colorMap.size() && i < 256; ++i) bitmap.SetPaletteEntry(static_cast<int>(i), colorMap[i].Packed());
    }
    // colorMap is moved into the converter here, so it must not be used after this line.
    TTIFFRowConverter converter(vars, layout, std::move(colorMap), mask, &params);
    TTIFFBlockSource source{stream, baseOffset, vars, lzw, request.Aborting, request.Progress};
    IETIFFReadBlocks(source, converter, bitmap);
}

}  // namespace

void IEReadTIFFStream(TIEBitmap& bitmap, TStream& stream, int32_t& imageCount, TIOParamsVals& params,
                      const TTIFFReadRequest& request, std::unique_ptr<TIEMask>& alphaMask) {
    imageCount = 0;
    // With OffsetsFromPosition, every file offset is read relative to where the TIFF starts in the
    // stream.
    const int64_t baseOffset = request.OffsetsFromPosition ? stream.Position() : 0;
    TTIFFDirectory directory;
    uint32_t firstOffset = 0;
    if (!ReadHeader(stream, directory.IntelOrder, firstOffset)) {
        request.Aborting = true;
        return;
    }
    directory.Stream = &stream;
    directory.BaseOffset = baseOffset;
    // A first-directory offset of 0 means the file has no image directory at all.
    if (firstOffset == 0 || !IETIFFReadDirectory(params.TIFFImageIndex, firstOffset, directory, imageCount)) {
        NoteReadRefusal(MissingDirectoryReason(imageCount, params.TIFFImageIndex));
        request.Aborting = true;
        return;
    }

    // A value the stream does not hold would read as the tag's default (1 bit per sample, a
    // grey colour map...) and decode the strips as another picture: the file is damaged.
    if (const TTIFFTagEntry* entry = IETIFFFirstEntryPastEnd(directory)) {
        NoteReadRefusal(ValuePastEndReason(*entry));
        request.Aborting = true;
        return;
    }
    TTIFFVars vars;
    if (!IETIFFReadVars(directory, vars)) {
        request.Aborting = true;
        return;
    }
    // A bilevel picture that claims RGB is taken as WhiteIsZero.
    if (vars.SamplesPerPixel == 1 && vars.BitsPerSample == 1 && vars.Compression >= tcNone &&
        vars.Compression <= tcGroup4 && vars.Photometric == tpRgb) {
        vars.Photometric = tpWhiteIsZero;
    }
    ReadMetadata(directory, params);
    std::vector<TBGRPixel> colorMap = IETIFFReadColorMap(directory, vars.BitsPerSample);
    // FillParams runs before the size checks, so params are filled even for a picture refused
    // below.
    FillParams(vars, colorMap, imageCount, params);
    IETIFFReadExifTags(directory, params);
    FillResolution(vars, params);
    const bool thumbnailTooLarge = vars.ImageWidth > kLargestThumbnailSide || vars.ImageLength > kLargestThumbnailSide;
    const bool sized = vars.ImageWidth > 0 && vars.ImageLength > 0;
    // An unsized picture is refused, except an old-style JPEG Exif thumbnail, which takes its JPEG
    // size. A 640×480 thumbnail is refused because one side exceeds 400.
    if ((!sized && !(request.ExifThumbnail && IETIFFIsOldJpeg(vars))) || (request.ExifThumbnail && thumbnailTooLarge)) {
        request.Aborting = true;
        return;
    }
    // A decoder set in params takes precedence over the library hook. LZW data with neither is
    // refused.
    const TTiffLzwDecoder lzw = params.TIFFLZWDecompress != nullptr ? params.TIFFLZWDecompress : TiffLzwDecodeHook;
    if (vars.Compression == tcLzw && lzw == nullptr) {
        request.Aborting = true;
        return;
    }
    // TagsOnly stops here, after every parameter is filled and before any pixel is touched.
    if (request.TagsOnly) return;
    if (IETIFFIsOldJpeg(vars)) {
        // The size limit can only be checked when the directory gives a size; otherwise the JPEG
        // data sets it.
        if (sized) RequirePictureBytes(vars.ImageWidth, vars.ImageLength, IEBitCountOf(ie24RGB));
        IETIFFReadOldJpeg(stream, baseOffset, vars, bitmap, request.Aborting);
        if (params.TIFFAdjustOrientation) {
            IEApplyExifOrientation(bitmap, vars.Orientation);
            IERecordTurnedUpright(params, vars.Orientation);
        }
        return;
    }

    // JPEG data comes out of the JPEG reader as 24-bit colour, unless its components are the
    // file's samples.
    const bool jpegColour = vars.Compression == tcJpeg && !IETIFFJpegDeliversSamples(vars);
    const std::optional<TTIFFPixelLayout> layout = jpegColour
                                                       ? TTIFFPixelLayout{ie24RGB, TTIFFSampleKind::Rgb, false, -1}
                                                       : IETIFFPixelLayout(vars, params.NativePixelFormat);
    if (!layout || !IETIFFBlocksReadable(vars)) {
        request.Aborting = true;
        return;
    }
    // Two limits apply: the whole picture in its target format, then one strip or tile at its raw
    // bit depth. For example, a 256×256 tile with 3 samples of 8 bits is bounded as a 24-bit
    // 256×256 picture.
    RequirePictureBytes(vars.ImageWidth, vars.ImageLength, IEBitCountOf(layout->Format));
    // The decompressed samples of one strip or tile are bounded like a picture of its size.
    RequirePictureBytes(vars.IsTiled() ? vars.TileWidth : vars.ImageWidth,
                        vars.IsTiled() ? vars.TileLength : vars.RowsPerStrip, vars.SamplesPerPixel * vars.BitsPerSample);
    // What a load costs follows the data present, not the sides the directory claims.
    const TTIFFBlockData blockData = IETIFFBlockDataInStream(vars, stream.Size(), baseOffset);
    if (!DataWorthThePicture(blockData.FillableBytes, blockData.PictureBytes)) {
        NoteReadRefusal(BlockDataFarTooShortReason(blockData));
        request.Aborting = true;
        return;
    }
    // A palette picture without a ColorMap tag gets a grey ramp for its bit depth.
    if (layout->Kind == TTIFFSampleKind::Palette && colorMap.empty()) colorMap = IETIFFGreyRamp(vars.BitsPerSample);
    DecodePixels(vars, *layout, std::move(colorMap), stream, baseOffset, lzw, request, bitmap, alphaMask, params);
    if (params.TIFFAdjustOrientation) {
        // The alpha mask is turned with the picture so their pixels still match.
        ApplyOrientation(bitmap, alphaMask.get(), vars.Orientation);
        IERecordTurnedUpright(params, vars.Orientation);
    }
}

}  // namespace vantrel
