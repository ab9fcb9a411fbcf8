/*
 * Reads PCX pictures into a bitmap. AcceptsStream and ReadImageInfo judge the header.
 * LoadFromStream reads the header again from the stream's base, checks the plane layout, sets up
 * the colour manager, sizes the bitmap and builds the palette. It then decodes every remaining
 * byte into a zeroed buffer of Planes x BytesPerLine bytes per row and converts it row by row.
 * Four 1-bit planes bypass the colour manager and are merged into 4-bit pixels by CombinePlanes;
 * three or four 8-bit planes become BGR.
 */
#include "formats/readers/pcx_graphic.h"

#include <algorithm>
#include <optional>

#include "coding/pcx_header.h"
#include "formats/decoders/run_length_decoders.h"
#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "formats/readers/stream_bounds.h"
#include "platform/graphics/default_palettes.h"
#include "platform/picture_limits.h"

namespace vantrel {

namespace {

constexpr std::string_view kPcxLabel = "PCX";
constexpr int64_t kTrailingPaletteSize = 769;  // the byte 12, then 256 red, green, blue entries

// The header at the stream's position, read without moving it; none for a stream too short.
std::optional<TPcxHeader> PeekPcxHeader(TStream& stream) {
    uint8_t bytes[kPcxHeaderSize];
    if (!PeekHeader(stream, bytes, kPcxHeaderSize)) return std::nullopt;
    return ParsePcxHeader(bytes);
}

// The header at the stream's position; none for a stream too short.
std::optional<TPcxHeader> ReadPcxHeader(TStream& stream) {
    uint8_t bytes[kPcxHeaderSize];
    if (stream.Read(bytes, kPcxHeaderSize) != kPcxHeaderSize) return std::nullopt;
    return ParsePcxHeader(bytes);
}

[[noreturn]] void RaiseInvalidPcx() { RaiseInvalidGraphicFmt(kInvalidImageFormat, {kPcxLabel}); }

// Four 1-bit planes of a row into 4-bit pixels, the first pixel of each byte in the high nibble.
void CombinePlanes(const TPcxHeader& header, const uint8_t* row, uint32_t width, uint8_t* target) {
    // The packed row is cleared first because pixels are ORed in. Width 5 takes (5 x 4 + 7) / 8 =
    // 3 bytes, and the last byte's low nibble stays 0.
    std::fill_n(target, (size_t{width} * 4 + 7) / 8, 0);
    for (uint32_t x = 0; x < width; ++x) {
        const int nibble = PcxPixelIndex(header, row, x);
        target[x / 2] = static_cast<uint8_t>(target[x / 2] | (x % 2 == 0 ? nibble << 4 : nibble));
    }
}

}  // namespace

bool TPCXGraphic::AcceptsStream(TStream& stream) {
    const std::optional<TPcxHeader> peeked = PeekPcxHeader(stream);
    if (!peeked) return false;
    const TPcxHeader& header = *peeked;
    // Only manufacturer bytes 10 and 12, versions 0, 2, 3 and 5, and encodings 0 (plain) and 1
    // (run-length) are accepted.
    const bool version = header.Version == 0 || header.Version == 2 || header.Version == 3 || header.Version == 5;
    return (header.Manufacturer == 10 || header.Manufacturer == 12) && version && header.Encoding <= 1;
}

bool TPCXGraphic::ReadImageInfo(TStream& stream, uint32_t imageIndex) {
    TGraphicQxGraphic::ReadImageInfo(stream, imageIndex);
    const std::optional<TPcxHeader> read = ReadPcxHeader(stream);
    if (!read) return false;
    const TPcxHeader& header = *read;
    TImageProperties& properties = imageProperties_;
    // Negative header sizes count as 0, which LoadFromStream rejects.
    properties.Width = static_cast<uint32_t>(std::max(header.Width, 0));
    properties.Height = static_cast<uint32_t>(std::max(header.Height, 0));
    properties.SamplesPerPixel = header.Planes;
    properties.BitsPerSample = header.BitsPerPlane;
    // Planes times bits per plane: four 1-bit planes give 4 and three 8-bit planes give 24. Up to
    // 8 counts as indexed.
    properties.BitsPerPixel = static_cast<uint8_t>(header.Planes * header.BitsPerPlane);
    properties.Scheme = header.Planes * header.BitsPerPlane <= 8 ? schIndexed : schRGB;
    properties.Compression = header.Encoding == 1 ? ckRLE : ckNone;
    properties.XResolution = header.XResolution;
    properties.YResolution = header.YResolution;
    // Manufacturer bytes 10 and 205 make the result true; the fields above are set either way.
    return header.Manufacturer == 10 || header.Manufacturer == 205;
}

void TPCXGraphic::MakePalette(TStream& stream, const TPcxHeader& header) {
    TColorManager& colors = ColorManager();
    const TPixelFormat format = PixelFormat();
    // True colour needs no palette.
    if (format == pf24bit) return;
    // For version 3, every format except 1-bit takes the built-in default palette.
    if (header.Version == 3 && format != pf1bit) {
        SetColors(DefaultPalette(4));
    } else if (format == pf1bit || (format == pf4bit && header.PaletteInfo == 2)) {
        SetPalette(colors.MakeGrayPalette(false));
    } else if (format == pf4bit) {
        // Any other 4-bit picture uses the header's 16 three-byte entries.
        const uint8_t* map[] = {header.Palette16.data()};
        SetPalette(colors.MakeColorPalette(map, pdfBytes3, 16, false));
    } else if (BytesLeft(stream) >= kTrailingPaletteSize) {
        const int64_t position = stream.Position();
        stream.Seek(-kTrailingPaletteSize, SeekOrigin::End);
        uint8_t palette[kTrailingPaletteSize];
        stream.ReadBuffer(palette, kTrailingPaletteSize);
        stream.SetPosition(position);
        const uint8_t* map[] = {palette + 1};
        if (palette[0] == 12) {
            SetPalette(colors.MakeColorPalette(map, pdfBytes3, 256, false));
        } else if (header.PaletteInfo == 2) {
            SetPalette(colors.MakeGrayPalette(false));
        }
    } else if (header.PaletteInfo == 2) {
        SetPalette(colors.MakeGrayPalette(false));
    }
}

// The rows of all planes, unpacked; rows the data does not reach stay 0.
std::vector<uint8_t> TPCXGraphic::ReadPixelData(TStream& stream, size_t rowSize) {
    // The planes' rows may be longer than the pixels need; their bytes count against the limits.
    RequirePictureBytes(static_cast<int64_t>(rowSize), imageProperties_.Height, 8);
    // Everything after the header is read. For 8-bit pictures the last 769 bytes are cut off
    // whenever present, whatever their first byte, so a trailing palette is never taken as pixels.
    std::vector<uint8_t> data = ReadToEnd(stream);
    if (PixelFormat() == pf8bit && data.size() >= kTrailingPaletteSize) data.resize(data.size() - kTrailingPaletteSize);
    // The buffer is zero-filled, so rows that short data never reaches stay 0. For example, three
    // planes of 640 bytes and 480 rows give 1920 x 480 = 921600 bytes.
    std::vector<uint8_t> rows(rowSize * imageProperties_.Height, 0);
    if (imageProperties_.Compression == ckRLE) {
        TPCXRLEDecoder decoder;
        const uint8_t* source = data.data();
        uint8_t* dest = rows.data();
        // The decoder takes int32 lengths, so the input length is clamped to INT32_MAX; the output
        // is bounded by the buffer's size.
        decoder.Decode(source, dest, static_cast<int32_t>(std::min<size_t>(data.size(), INT32_MAX)),
                       static_cast<int32_t>(rows.size()));
    } else {
        // Uncompressed data is copied only as far as both buffers reach.
        std::copy_n(data.begin(), std::min(data.size(), rows.size()), rows.begin());
    }
    return rows;
}

void TPCXGraphic::LoadFromStream(TStream& stream) {
    BeginLoad(stream);
    if (!ReadImageInfo(stream, 0)) RaiseInvalidPcx();
    const TImageProperties& properties = imageProperties_;
    // ReadImageInfo keeps no header, so the header is read again from the base. This leaves the
    // stream right after it for MakePalette and ReadPixelData.
    stream.SetPosition(streamBase_);
    uint8_t headerBytes[kPcxHeaderSize];
    stream.ReadBuffer(headerBytes, kPcxHeaderSize);
    const TPcxHeader header = *ParsePcxHeader(headerBytes);
    const uint8_t bits = header.BitsPerPlane;
    // Zero sizes are rejected, as are bit depths per plane other than 1, 2, 4 and 8.
    if (properties.Width == 0 || properties.Height == 0 || (bits != 1 && bits != 2 && bits != 4 && bits != 8)) {
        RaiseInvalidPcx();
    }
    // Indexed pixels in one plane or in four 1-bit planes; true colour in three 8-bit planes,
    // and in four, whose last (alpha, as some writers add) is ignored.
    const bool fourPlanes = header.Planes == 4 && bits == 1;
    const bool trueColour = (header.Planes == 3 || header.Planes == 4) && bits == 8;
    if (header.Planes != 1 && !fourPlanes && !trueColour) RaiseInvalidGraphicFmt(kInvalidColorFormat, {kPcxLabel});
    const uint8_t samples = trueColour ? 3 : header.Planes;
    // Each plane's row must hold the row's pixels.
    if (uint64_t{header.BytesPerLine} * 8 < uint64_t{properties.Width} * bits) RaiseInvalidPcx();
    std::vector<uint8_t> rows;
    {
        LoadProgress preparing(*this, kPreparing);
        TColorManager& colors = ColorManager();
        const bool indexed = properties.Scheme == schIndexed;
        colors.SourceOptions = 0;
        colors.SetSourceScheme(properties.Scheme);
        colors.SetSourceBits(bits);
        colors.SetSourceSamples(samples);
        colors.SetTargetScheme(indexed ? schIndexed : schBGR);
        // 2-bit pixels in one plane widen to 4-bit targets; other depths keep their width.
        colors.SetTargetBits(properties.BitsPerPixel == 2 ? 4 : bits);
        colors.SetTargetSamples(samples);
        // CombinePlanes, not the colour manager, merges four 1-bit planes, so the 4-bit bitmap is
        // sized here after its bytes are checked against the picture limits.
        if (fourPlanes) {
            RequirePictureBytes(properties.Width, properties.Height, 4);
            SetPixelFormat(pf4bit);
            SetSize(static_cast<int>(properties.Width), static_cast<int>(properties.Height));
        } else {
            SizeForTarget(properties.Width, properties.Height);
        }
        // The palette comes after sizing because MakePalette goes by the bitmap's pixel format.
        MakePalette(stream, header);
        rows = ReadPixelData(stream, size_t{header.Planes} * header.BytesPerLine);
    }
    LoadProgress progress(*this, kTransfering);
    // Each row holds its planes one after another, BytesPerLine bytes each.
    const size_t rowSize = size_t{header.Planes} * header.BytesPerLine;
    for (uint32_t y = 0; y < properties.Height; ++y) {
        const uint8_t* row = rows.data() + y * rowSize;
        uint8_t* target = ScanLine(static_cast<int>(y));
        if (fourPlanes) {
            CombinePlanes(header, row, properties.Width, target);
        } else if (PixelFormat() == pf24bit) {
            // The red, green and blue planes come in that order; a fourth plane is passed over.
            const uint8_t* planes[] = {row, row + header.BytesPerLine, row + 2 * header.BytesPerLine};
            ColorManager().ConvertRow(planes, target, properties.Width, 255);
        } else {
            const uint8_t* source[] = {row};
            ColorManager().ConvertRow(source, target, properties.Width, 255);
        }
        progress.RowDone(y, properties.Height);
    }
}

}  // namespace vantrel
