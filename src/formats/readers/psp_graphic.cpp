/*
 * Reads a PSP picture. ReadImageInfo takes the file header and the attributes block into the image
 * properties. LoadFromStream then walks the top-level blocks, where palette blocks set the palette
 * and the first layer bank with a raster layer supplies the pixels. Every block header yields an
 * end offset, and RequireBefore checks each read against the end of the enclosing block, so
 * nothing is read past a block. A raster layer's channel blocks are unpacked into up to four
 * zero-filled planes indexed by channel type, which the colour manager combines row by row.
 * Version 3 files have longer block headers and a different layer header layout.
 */
#include "formats/readers/psp_graphic.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "coding/little_endian.h"
#include "formats/decoders/lz77_decoder.h"
#include "formats/decoders/run_length_decoders.h"
#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "formats/readers/stream_bounds.h"

namespace vantrel {

namespace {

constexpr std::string_view kPspLabel = "PSP";
constexpr std::string_view kPspSignature = "Paint Shop Pro Image File";
// The signature begins the header; the 16-bit version lies at offset 32.
constexpr int64_t kFileHeaderSize = 36;
constexpr size_t kVersionOffset = 32;
constexpr uint16_t kFirstVersion = 3;
// Every block header begins with this byte.
constexpr uint8_t kBlockMarker = 0x7E;
constexpr uint16_t kAttributesBlock = 0;
constexpr uint16_t kPaletteBlock = 2;
constexpr uint16_t kLayerBankBlock = 3;
constexpr uint16_t kLayerBlock = 4;
// Fields read: width at 0, height at 4, resolution (double) at 8, unit at 16, compression at 17,
// depth at 19 and the grey flag at 27.
constexpr int64_t kAttributesSize = 42;
constexpr int64_t kVersion3NameSize = 256;
// Includes the layer-type byte, which comes first in it.
constexpr int64_t kLayerInfoSize = 115;
// Packed size, unpacked size, two skipped bytes, then the channel type.
constexpr int64_t kChannelInfoSize = 12;
constexpr uint32_t kMaxPspPaletteEntries = 256;
constexpr uint16_t kCompositeChannel = 0;
constexpr uint16_t kBlueChannel = 3;
constexpr uint8_t kCentimetreUnit = 2;

[[noreturn]] void RaiseInvalidPsp() { RaiseInvalidGraphicFmt(kInvalidImageFormat, {kPspLabel}); }

bool IsPspHeader(const uint8_t* bytes) {
    // The signature is compared case-insensitively, then the version must be at least 3.
    for (size_t i = 0; i < kPspSignature.size(); ++i) {
        if (std::tolower(bytes[i]) != std::tolower(static_cast<unsigned char>(kPspSignature[i]))) return false;
    }
    return GetLE16(bytes + kVersionOffset) >= kFirstVersion;
}

// Raises unless count bytes from the stream's position end by limit.
void RequireBefore(TStream& stream, int64_t limit, int64_t count) {
    // Comparing against limit minus position keeps large counts from overflowing, and negative
    // counts are refused.
    if (count < 0 || count > limit - stream.Position()) RaiseInvalidPsp();
}

uint16_t ReadLE16(TStream& stream) {
    uint8_t bytes[2];
    stream.ReadBuffer(bytes, 2);
    return GetLE16(bytes);
}

uint32_t ReadLE32(TStream& stream) {
    uint8_t bytes[4];
    stream.ReadBuffer(bytes, 4);
    return GetLE32(bytes);
}

// Codes 0 to 3 are known; any other becomes ckUnknown, which LoadFromStream refuses, as it does
// JPEG.
TCompressionKind CompressionOf(uint16_t code) {
    switch (code) {
        case 0: return ckNone;
        case 1: return ckRLE;
        case 2: return ckLZ77;
        case 3: return ckJPEG;
        default: return ckUnknown;
    }
}

// The channel's compressed bytes unpacked into plane, which keeps zeros where the data ends early.
void UnpackChannel(TCompressionKind compression, const std::vector<uint8_t>& packed, std::vector<uint8_t>& plane,
                   uint32_t unpackedSize) {
    // The output is bounded by the plane: an unpacked size of 5000 with a 4000-byte plane writes
    // at most 4000 bytes.
    const auto size = static_cast<uint32_t>(std::min<uint64_t>(unpackedSize, plane.size()));
    if (compression == ckNone) {
        // Raw data copies the smaller of the plane bound and the packed bytes.
        std::copy_n(packed.begin(), std::min<size_t>(size, packed.size()), plane.begin());
        return;
    }
    std::unique_ptr<TDecoder> decoder;
    if (compression == ckRLE) {
        decoder = std::make_unique<TPSPRLEDecoder>();
    } else {
        // LoadFromStream refuses JPEG and unknown compression, so this branch is reached only for
        // LZ77.
        decoder = std::make_unique<TLZ77Decoder>(4, false);
    }
    const uint8_t* source = packed.data();
    uint8_t* dest = plane.data();
    decoder->DecodeInit();
    decoder->Decode(source, dest, static_cast<int32_t>(packed.size()), static_cast<int32_t>(size));
    decoder->DecodeEnd();
}

}  // namespace

bool TPSPGraphic::AcceptsStream(TStream& stream) {
    uint8_t bytes[kFileHeaderSize];
    return PeekHeader(stream, bytes, kFileHeaderSize) && IsPspHeader(bytes);
}

// Version 3 block headers take 14 bytes, later ones 10; in both the length is the last four bytes.
int64_t TPSPGraphic::BlockHeaderSize() const { return imageProperties_.Version == kFirstVersion ? 14 : 10; }

bool TPSPGraphic::ReadBlockHeader(TStream& stream, int64_t limit, TBlock& block) const {
    const int64_t headerSize = BlockHeaderSize();
    RequireBefore(stream, limit, headerSize);
    uint8_t bytes[14];
    stream.ReadBuffer(bytes, headerSize);
    // A block without the marker gives false, with the stream already moved past the header bytes.
    if (bytes[0] != kBlockMarker) return false;
    block.Identifier = GetLE16(bytes + 4);
    const uint32_t length = GetLE32(bytes + headerSize - 4);
    // The length is checked before End is set, so End never lies beyond limit.
    RequireBefore(stream, limit, length);
    block.End = stream.Position() + length;
    return true;
}

bool TPSPGraphic::ReadImageInfo(TStream& stream, uint32_t imageIndex) {
    TGraphicQxGraphic::ReadImageInfo(stream, imageIndex);
    uint8_t header[kFileHeaderSize];
    if (stream.Read(header, kFileHeaderSize) != kFileHeaderSize || !IsPspHeader(header)) return false;
    TImageProperties& properties = imageProperties_;
    properties.Version = GetLE16(header + kVersionOffset);
    TBlock attributes;
    // The first block must be the attributes block.
    if (!ReadBlockHeader(stream, stream.Size(), attributes) || attributes.Identifier != kAttributesBlock) return false;
    if (properties.Version > kFirstVersion) {
        RequireBefore(stream, attributes.End, 4);
        stream.Seek(4, SeekOrigin::Current);
    }
    RequireBefore(stream, attributes.End, kAttributesSize);
    uint8_t bytes[kAttributesSize];
    stream.ReadBuffer(bytes, kAttributesSize);
    properties.Width = GetLE32(bytes);
    properties.Height = GetLE32(bytes + 4);
    double resolution = 0;
    // Copied byte by byte because the double is unaligned in the buffer; it is read in native byte
    // order.
    std::memcpy(&resolution, bytes + 8, sizeof resolution);
    // Per-centimetre values become per inch: 100 becomes 254.
    if (bytes[16] == kCentimetreUnit) resolution *= 2.54;
    properties.XResolution = static_cast<float>(resolution);
    properties.YResolution = properties.XResolution;
    properties.Compression = CompressionOf(GetLE16(bytes + 17));
    const uint16_t depth = GetLE16(bytes + 19);
    // Depth 24 is RGB at 8 bits a sample; any other depth is one sample, grey when byte 27 is set,
    // otherwise indexed.
    if (depth == 24) {
        properties.BitsPerSample = 8;
        properties.SamplesPerPixel = 3;
        properties.Scheme = schRGB;
    } else {
        // Clamped so the 8-bit field cannot wrap; LoadFromStream accepts only 1, 4 and 8.
        properties.BitsPerSample = static_cast<uint8_t>(std::min<uint16_t>(depth, 255));
        properties.SamplesPerPixel = 1;
        properties.Scheme = bytes[27] != 0 ? schGray : schIndexed;
    }
    properties.BitsPerPixel = static_cast<uint8_t>(std::min(properties.BitsPerSample * properties.SamplesPerPixel, 255));
    // Fields after those read are passed over by jumping to the block end.
    stream.SetPosition(attributes.End);
    return true;
}

void TPSPGraphic::ConfigureColors(bool withAlpha) {
    const TImageProperties& properties = imageProperties_;
    TColorManager& colors = ColorManager();
    // With alpha, RGB pictures use four samples on both sides.
    const uint8_t samples = withAlpha ? 4 : properties.SamplesPerPixel;
    colors.SourceOptions = 0;
    colors.SetSourceBits(properties.BitsPerSample);
    colors.SetTargetBits(properties.BitsPerSample);
    colors.SetSourceSamples(samples);
    colors.SetTargetSamples(samples);
    // RGB becomes BGR (BGRA with alpha); grey and indexed keep the same scheme on both sides.
    if (properties.Scheme == schRGB) {
        colors.SetSourceScheme(withAlpha ? schRGBA : schRGB);
        colors.SetTargetScheme(withAlpha ? schBGRA : schBGR);
    } else {
        colors.SetSourceScheme(properties.Scheme);
        colors.SetTargetScheme(properties.Scheme);
    }
}

void TPSPGraphic::ReadPalette(TStream& stream, const TBlock& block) {
    if (imageProperties_.Version > kFirstVersion) {
        RequireBefore(stream, block.End, 4);
        stream.Seek(4, SeekOrigin::Current);
    }
    RequireBefore(stream, block.End, 4);
    // At most 256 entries of 4 bytes: a count of 1000 reads 256 entries, 1024 bytes.
    const uint32_t count = std::min(ReadLE32(stream), kMaxPspPaletteEntries);
    RequireBefore(stream, block.End, int64_t{count} * 4);
    std::vector<uint8_t> entries(size_t{count} * 4);
    stream.ReadBuffer(entries.data(), static_cast<int64_t>(entries.size()));
    const uint8_t* data[] = {entries.data()};
    SetPalette(ColorManager().MakeColorPalette(data, pdfBytes4, count, true));
}

void TPSPGraphic::ReadChannel(TStream& stream, const TBlock& layer, std::array<std::vector<uint8_t>, 4>& planes) const {
    TBlock channel;
    // The channel block must lie inside the layer block.
    if (!ReadBlockHeader(stream, layer.End, channel)) RaiseInvalidPsp();
    if (imageProperties_.Version > kFirstVersion) {
        RequireBefore(stream, channel.End, 4);
        stream.Seek(4, SeekOrigin::Current);
    }
    RequireBefore(stream, channel.End, kChannelInfoSize);
    const uint32_t packedSize = ReadLE32(stream);
    const uint32_t unpackedSize = ReadLE32(stream);
    stream.Seek(2, SeekOrigin::Current);
    const uint16_t channelType = ReadLE16(stream);
    // The packed data must fit in the channel block before it is read.
    RequireBefore(stream, channel.End, packedSize);
    // The channel type picks the plane; types above 3 are passed over unread.
    if (channelType <= kBlueChannel) {
        std::vector<uint8_t> packed(packedSize);
        stream.ReadBuffer(packed.data(), packedSize);
        UnpackChannel(imageProperties_.Compression, packed, planes[channelType], unpackedSize);
    }
    // Jumping to the block end passes over anything after the data, read or not.
    stream.SetPosition(channel.End);
}

void TPSPGraphic::ReadLayer(TStream& stream, const TBlock& layer, uint16_t channelCount) {
    const TImageProperties& properties = imageProperties_;
    // Only RGB layers with more than three channels take a fourth sample, so the colours and
    // bitmap set up by LoadFromStream are redone for four samples.
    const bool withAlpha = properties.Scheme == schRGB && channelCount > 3;
    if (withAlpha) {
        ConfigureColors(true);
        SizeForTarget(properties.Width, properties.Height);
    }
    // rowStride_ is set by LoadFromStream from the depth: an 8-bit picture 100 wide and 50 high
    // gives 5000-byte planes.
    const size_t planeSize = rowStride_ * properties.Height;
    std::array<std::vector<uint8_t>, 4> planes;
    {
        LoadProgress loading(*this, kLoadingData);
        // Planes start at zero, so channels a layer lacks, or data that ends early, read as zero.
        for (std::vector<uint8_t>& plane : planes) plane.assign(planeSize, 0);
        for (uint16_t c = 0; c < channelCount; ++c) ReadChannel(stream, layer, planes);
    }
    LoadProgress progress(*this, kTransfering);
    // Grey and indexed pictures take only the composite plane (type 0).
    const bool singlePlane = properties.Scheme != schRGB;
    for (uint32_t y = 0; y < properties.Height; ++y) {
        const size_t at = y * rowStride_;
        const uint8_t* composite = planes[kCompositeChannel].data() + at;
        // Channel types 1 to 3 are handed over as the three colour samples, with the composite
        // plane as the fourth when alpha is used.
        const uint8_t* colourPlanes[] = {planes[1].data() + at, planes[2].data() + at, planes[3].data() + at, composite};
        const std::span<const uint8_t* const> sources =
            singlePlane ? std::span<const uint8_t* const>(&composite, 1) : std::span<const uint8_t* const>(colourPlanes, withAlpha ? 4 : 3);
        ColorManager().ConvertRow(sources, ScanLine(static_cast<int>(y)), properties.Width, 255);
        progress.RowDone(y, properties.Height);
    }
}

bool TPSPGraphic::ReadLayerBank(TStream& stream, const TBlock& bank) {
    const bool version3 = imageProperties_.Version == kFirstVersion;
    TBlock layer;
    // Walks layer blocks until the bank ends, a header lacks the marker, or a block of another
    // kind appears.
    while (stream.Position() < bank.End && ReadBlockHeader(stream, bank.End, layer) &&
           layer.Identifier == kLayerBlock) {
        uint8_t layerType = 0;
        uint16_t channelCount = 0;
        if (version3) {
            // Version 3 layout: a 256-byte name, the type byte, the rest of the layer info, a word
            // passed over, then the channel count.
            RequireBefore(stream, layer.End, kVersion3NameSize + kLayerInfoSize + 4);
            stream.Seek(kVersion3NameSize, SeekOrigin::Current);
            stream.ReadBuffer(&layerType, 1);
            stream.Seek(kLayerInfoSize - 1, SeekOrigin::Current);
            ReadLE16(stream);
            channelCount = ReadLE16(stream);
        } else {
            // Later versions give the layer header's own length, counted from its start, and a
            // length-prefixed name followed by the type byte.
            const int64_t headerStart = stream.Position();
            RequireBefore(stream, layer.End, 6);
            const uint32_t headerLength = ReadLE32(stream);
            const uint16_t nameLength = ReadLE16(stream);
            RequireBefore(stream, layer.End, int64_t{nameLength} + kLayerInfoSize);
            stream.Seek(nameLength, SeekOrigin::Current);
            stream.ReadBuffer(&layerType, 1);
            // The header length must stay inside the layer before the stream jumps past it.
            if (headerLength > static_cast<uint64_t>(layer.End - headerStart)) RaiseInvalidPsp();
            stream.SetPosition(headerStart + headerLength);
            const int64_t bitmapInfoStart = stream.Position();
            RequireBefore(stream, layer.End, 8);
            // The bitmap info that follows has its own length, a word passed over, and then the
            // channel count.
            const uint32_t bitmapInfoLength = ReadLE32(stream);
            ReadLE16(stream);
            channelCount = ReadLE16(stream);
            if (bitmapInfoLength > static_cast<uint64_t>(layer.End - bitmapInfoStart)) RaiseInvalidPsp();
            stream.SetPosition(bitmapInfoStart + bitmapInfoLength);
        }
        // Version 3 knows raster layers as type 0; later versions add floating raster layers (1).
        if (layerType == 0 || (!version3 && layerType == 1)) {
            ReadLayer(stream, layer, channelCount);
            // Only the first raster layer is drawn.
            return true;
        }
        // Other layer types are passed over whole.
        stream.SetPosition(layer.End);
    }
    return false;
}

void TPSPGraphic::LoadFromStream(TStream& stream) {
    BeginLoad(stream);
    // A stream of exactly the header size is refused as well, since the attributes block must
    // follow it.
    if (BytesLeft(stream) <= kFileHeaderSize || !ReadImageInfo(stream, 0)) RaiseInvalidPsp();
    const TImageProperties& properties = imageProperties_;
    if (properties.Width == 0 || properties.Height == 0) RaiseInvalidPsp();
    if (properties.Compression == ckJPEG || properties.Compression == ckUnknown) {
        RaiseInvalidGraphicFmt(kNotSupported, {kCompressionSchemePhrase, kPspLabel});
    }
    {
        LoadProgress preparing(*this, kPreparing);
        switch (properties.BitsPerSample) {
            // Plane row bytes: 1 bit gives (width + 7) / 8, so width 10 gives 2; 4 bits give width
            // / 2 + 1, so width 10 gives 6 and 9 gives 5; 8 bits give width.
            case 1: rowStride_ = (size_t{properties.Width} + 7) / 8; break;
            case 4: rowStride_ = size_t{properties.Width} / 2 + 1; break;
            case 8: rowStride_ = properties.Width; break;
            // Any other depth, including the 24-bit RGB depth whose BitsPerSample is 8, has been
            // turned into one of these three or is refused here.
            default: RaiseInvalidGraphicFmt(kInvalidColorFormat, {kPspLabel});
        }
        ConfigureColors(false);
        SizeForTarget(properties.Width, properties.Height);
        // Grey pictures get a palette here, while indexed ones take theirs from a palette block.
        if (properties.Scheme == schGray) SetPalette(ColorManager().MakeGrayPalette(false));
    }
    // The blocks after the attributes: palettes and layer banks count, the others are passed over.
    bool loaded = false;
    TBlock block;
    // Stops when too few bytes remain for a header or a header lacks the marker.
    while (BytesLeft(stream) >= BlockHeaderSize() && ReadBlockHeader(stream, stream.Size(), block)) {
        if (block.Identifier == kPaletteBlock) ReadPalette(stream, block);
        // Once a bank has given a raster layer, later banks are passed over.
        if (block.Identifier == kLayerBankBlock && !loaded) loaded = ReadLayerBank(stream, block);
        // Each block is left at its end, however much of it was read.
        stream.SetPosition(block.End);
    }
    // A file without a raster layer has no picture to show.
    if (!loaded) RaiseInvalidPsp();
}

}  // namespace vantrel
