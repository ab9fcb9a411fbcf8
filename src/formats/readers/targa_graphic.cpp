#include "formats/readers/targa_graphic.h"

#include <algorithm>
#include <vector>

#include "coding/little_endian.h"
#include "coding/tga_header.h"
#include "formats/decoders/run_length_decoders.h"
#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "formats/readers/stream_bounds.h"

namespace vantrel {

namespace {

constexpr std::string_view kTargaLabel = "Targa";
constexpr uint32_t kMaxPaletteEntries = 256;

bool IsGrey(const TTgaHeader& h) { return h.ImageType == 3 || h.ImageType == 11; }
bool IsRunLength(const TTgaHeader& h) { return h.ImageType >= 9 && h.ImageType <= 11; }

// The header at the stream's position, read past.
TTgaHeader ReadTargaHeader(TStream& stream) {
    uint8_t bytes[kTgaHeaderSize];
    stream.ReadBuffer(bytes, kTgaHeaderSize);
    return *ParseTgaHeader(bytes);
}

bool IsTargaDepth(uint8_t depth) { return depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32; }
bool IsImageType(uint8_t type) { return (type >= 1 && type <= 3) || (type >= 9 && type <= 11); }

[[noreturn]] void RaiseInvalidTarga() { RaiseInvalidGraphicFmt(kInvalidImageFormat, {kTargaLabel}); }

// The palette of 15- and 16-bit colour-map entries.
TLogicalPalette FiveBitPalette(const std::vector<uint8_t>& map, uint32_t entries) {
    TLogicalPalette palette;
    for (uint32_t i = 0; i < entries; ++i) {
        const TBgrTriple c = TgaFiveBitColour(GetLE16(&map[2 * i]));
        palette.Entries.push_back(PALETTEENTRY{c.Red, c.Green, c.Blue, 0});
    }
    return palette;
}

// Bytes per pixel of the Targa file the bitmap is written as, after the copy's conversion.
uint8_t TargaBytesPerPixel(TPixelFormat format) {
    switch (format) {
        case pf8bit: return 1;
        case pf15bit: return 2;
        case pf32bit: return 4;
        default: return 3;
    }
}

constexpr int kMaxTargaSide = 0xFFFF;
constexpr std::string_view kTargaTooLarge = "Cannot save image. Targa files hold at most 65535 pixels per side.";

// Brings the copy to a pixel format Targa stores and answers its bytes per pixel.
uint8_t PrepareForTarga(TBitmap& copy) {
    switch (copy.PixelFormat()) {
        case pf1bit:
        case pf4bit: copy.SetPixelFormat(pf8bit); break;
        case pf16bit: copy.SetPixelFormat(pf15bit); break;
        case pf8bit:
        case pf15bit:
        case pf24bit:
        case pf32bit: break;
        default: copy.SetPixelFormat(pf24bit); break;
    }
    return TargaBytesPerPixel(copy.PixelFormat());
}

// The header, top row first, and for 8-bit pixels the 256-entry colour map.
void WriteTargaHeader(TStream& stream, const TBitmap& copy, uint8_t pixelBytes) {
    const bool mapped = pixelBytes == 1;
    TTgaHeader header;
    header.ColorMapType = mapped ? 1 : 0;
    header.ImageType = mapped ? 9 : 10;
    // The map's size is written for true-colour pictures too.
    header.MapLength = 256;
    header.MapEntrySize = 24;
    header.Width = static_cast<uint16_t>(copy.Width());
    header.Height = static_cast<uint16_t>(copy.Height());
    header.Depth = static_cast<uint8_t>(pixelBytes * 8);
    header.Descriptor = 0x20;
    stream.WriteBuffer(EncodeTgaHeader(header).data(), kTgaHeaderSize);
    if (!mapped) return;
    std::vector<uint8_t> map(3 * 256, 0);
    const auto colors = copy.Colors();
    for (size_t i = 0; i < std::min<size_t>(colors.size(), 256); ++i) {
        map[3 * i] = colors[i].rgbBlue;
        map[3 * i + 1] = colors[i].rgbGreen;
        map[3 * i + 2] = colors[i].rgbRed;
    }
    stream.WriteBuffer(map.data(), static_cast<int64_t>(map.size()));
}

}  // namespace

bool TTargaGraphic::AcceptsStream(TStream& stream) {
    uint8_t bytes[kTgaHeaderSize];
    if (!PeekHeader(stream, bytes, kTgaHeaderSize)) return false;
    const TTgaHeader header = *ParseTgaHeader(bytes);
    const uint8_t entry = header.MapEntrySize;
    const bool entrySize = entry == 15 || entry == 16 || entry == 24 || entry == 32;
    return IsImageType(header.ImageType) && header.ColorMapType <= 1 && entrySize && IsTargaDepth(header.Depth);
}

bool TTargaGraphic::ReadImageInfo(TStream& stream, uint32_t imageIndex) {
    TGraphicQxGraphic::ReadImageInfo(stream, imageIndex);
    const TTgaHeader header = ReadTargaHeader(stream);
    TImageProperties& properties = imageProperties_;
    properties.Width = header.Width;
    properties.Height = header.Height;
    properties.BitsPerSample = 8;
    switch (header.Depth) {
        case 8:
            properties.Scheme = IsGrey(header) ? schGray : schIndexed;
            properties.SamplesPerPixel = 1;
            break;
        case 15:
        case 16:
            if (IsGrey(header)) {
                // A grey and an alpha byte: the grey is the picture.
                properties.Scheme = schGray;
                properties.SamplesPerPixel = 1;
                break;
            }
            properties.Scheme = schRGB;
            properties.BitsPerSample = 5;
            properties.SamplesPerPixel = 3;
            break;
        case 24:
            properties.Scheme = schRGB;
            properties.SamplesPerPixel = 3;
            break;
        case 32:
            properties.Scheme = schRGBA;
            properties.SamplesPerPixel = 4;
            properties.HasAlpha = true;
            break;
        default: break;
    }
    properties.BitsPerPixel = static_cast<uint8_t>(properties.BitsPerSample * properties.SamplesPerPixel);
    properties.Compression = IsRunLength(header) ? ckRLE : ckNone;
    return true;
}

void TTargaGraphic::ReadColorMap(TStream& stream, const TTgaHeader& header) {
    const uint8_t mapType = header.ColorMapType;
    const uint16_t mapLength = header.MapLength;
    const uint8_t entrySize = header.MapEntrySize;
    if (IsGrey(header)) {
        // A grey file's map, if any, is passed over.
        if (mapType == 1) stream.Seek(int64_t{mapLength} * ((entrySize + 7) / 8), SeekOrigin::Current);
        SetPalette(ColorManager().MakeGrayPalette(false));
        return;
    }
    if (mapType != 1) return;
    if (entrySize != 15 && entrySize != 16 && entrySize != 24 && entrySize != 32) {
        RaiseInvalidGraphicFmt(kInvalidPalette, {kTargaLabel});
    }
    const auto entryBytes = static_cast<uint32_t>(header.MapEntryBytes());
    RequireInStream(stream, stream.Position(), 0, uint64_t{mapLength} * entryBytes, kTargaLabel);
    // The map's first entry is colour FirstMapIndex; the colours before it stay black.
    const size_t first = std::min<size_t>(header.FirstMapIndex, kMaxPaletteEntries);
    std::vector<uint8_t> map((first + mapLength) * entryBytes, 0);
    stream.ReadBuffer(map.data() + first * entryBytes, int64_t{mapLength} * entryBytes);
    // The bitmap holds 256 colours; entries past them are read over.
    const auto entries = static_cast<uint32_t>(std::min<size_t>(first + mapLength, kMaxPaletteEntries));
    if (entryBytes == 2) {
        SetPalette(FiveBitPalette(map, entries));
    } else {
        const uint8_t* data[] = {map.data()};
        SetPalette(ColorManager().MakeColorPalette(data, entryBytes == 3 ? pdfBytes3 : pdfBytes4, entries, true));
    }
}

// Targa rows are in the bitmap's byte order already, but for the grey pixels that come with an
// alpha byte, which is dropped. Run-length packets may cross row ends, so the whole image is
// decoded as one run of pixels.
void TTargaGraphic::ReadRows(TStream& stream, const TTgaHeader& header) {
    const TImageProperties& properties = imageProperties_;
    const auto pixelBytes = static_cast<uint32_t>(header.PixelBytes());
    const size_t rowSize = size_t{properties.Width} * pixelBytes;
    std::vector<uint8_t> pixels;
    if (properties.Compression == ckRLE) {
        const std::vector<uint8_t> packed = ReadToEnd(stream);
        pixels.assign(rowSize * properties.Height, 0);
        TTargaRLEDecoder decoder(pixelBytes * 8);
        const uint8_t* source = packed.data();
        uint8_t* dest = pixels.data();
        decoder.Decode(source, dest, static_cast<int32_t>(std::min<size_t>(packed.size(), INT32_MAX)),
                       static_cast<int32_t>(size_t{properties.Width} * properties.Height));
    } else {
        RequireInStream(stream, stream.Position(), 0, uint64_t{rowSize} * properties.Height, kTargaLabel);
        pixels.resize(rowSize * properties.Height);
        stream.ReadBuffer(pixels.data(), static_cast<int64_t>(pixels.size()));
    }
    LoadProgress progress(*this, kTransfering);
    const bool greyWithAlpha = IsGrey(header) && pixelBytes == 2;
    for (uint32_t i = 0; i < properties.Height; ++i) {
        const uint32_t y = header.TopDown() ? i : properties.Height - 1 - i;
        const uint8_t* stored = pixels.data() + i * rowSize;
        uint8_t* row = ScanLine(static_cast<int>(y));
        if (greyWithAlpha) {
            for (uint32_t x = 0; x < properties.Width; ++x) row[x] = stored[2 * x];
        } else {
            std::copy_n(stored, rowSize, row);
        }
        progress.RowDone(i, properties.Height);
    }
}

void TTargaGraphic::LoadFromStream(TStream& stream) {
    BeginLoad(stream);
    if (BytesLeft(stream) < kTgaHeaderSize) RaiseInvalidTarga();
    ReadImageInfo(stream, 0);
    stream.SetPosition(streamBase_);
    const TTgaHeader header = ReadTargaHeader(stream);
    if (!IsImageType(header.ImageType) || !IsTargaDepth(header.Depth)) RaiseInvalidTarga();
    if (header.Width == 0 || header.Height == 0) RaiseInvalidTarga();
    RequireInStream(stream, stream.Position(), header.IdLength, 0, kTargaLabel);
    stream.Seek(header.IdLength, SeekOrigin::Current);
    {
        LoadProgress preparing(*this, kPreparing);
        TColorManager& colors = ColorManager();
        colors.SourceOptions = 0;
        colors.SetSourceSamples(imageProperties_.SamplesPerPixel);
        colors.SetTargetSamples(imageProperties_.SamplesPerPixel);
        colors.SetSourceScheme(imageProperties_.Scheme);
        colors.SetTargetScheme(schBGR);
        colors.SetSourceBits(imageProperties_.BitsPerSample);
        colors.SetTargetBits(imageProperties_.BitsPerSample);
        SizeForTarget(header.Width, header.Height);
        ReadColorMap(stream, header);
    }
    ReadRows(stream, header);
}

// Writes a copy, so that the caller's 1- and 4-bit pictures and 5-6-5 pixels stay as they are.
void TTargaGraphic::SaveToStream(TStream& stream) const {
    if (Empty()) return;
    // The header holds each side in 16 bits.
    if (Width() > kMaxTargaSide || Height() > kMaxTargaSide) RaiseInvalidGraphic(kTargaTooLarge);
    // Progress reports name the picture as their sender; saving changes nothing in it.
    auto& reporter = const_cast<TTargaGraphic&>(*this);
    TBitmap copy;
    uint8_t pixelBytes = 0;
    {
        LoadProgress preparing(reporter, kPreparing, Width());
        copy.Assign(*this);
        pixelBytes = PrepareForTarga(copy);
        WriteTargaHeader(stream, copy, pixelBytes);
    }
    LoadProgress progress(reporter, kTransfering, copy.Width());
    const auto width = static_cast<uint32_t>(copy.Width());
    TTargaRLEDecoder encoder(pixelBytes * 8u);
    // A packet header per pixel at worst: twice the row size holds any row.
    std::vector<uint8_t> packets(2 * size_t{width} * pixelBytes);
    for (int y = 0; y < copy.Height(); ++y) {
        uint32_t stored = 0;
        encoder.Encode(copy.ScanLine(y), packets.data(), width, stored);
        stream.WriteBuffer(packets.data(), stored);
        progress.RowDone(static_cast<uint32_t>(y), static_cast<uint32_t>(copy.Height()));
    }
}

}  // namespace vantrel
