/*
 * Reads the merged image of a PSD file. ReadImageInfo takes the 26-byte header into the image
 * properties, passes over the three length-prefixed sections and reads the compression word.
 * LoadFromStream checks depth, scheme and channel count, then rewinds to just after the header and
 * walks the same sections again, this time reading the palette from the colour mode data.
 * ReadPlanes then returns each used channel as a whole plane, raw or PackBits row by row. Each
 * scan line is made by handing the colour manager one row from every plane.
 */
#include "formats/readers/psd_graphic.h"

#include <algorithm>

#include "formats/decoders/run_length_decoders.h"
#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "formats/readers/big_endian.h"
#include "formats/readers/stream_bounds.h"

namespace vantrel {

namespace {

constexpr std::string_view kPsdLabel = "PSD or PDD";
// Offsets used below: channels at 12, height at 14, width at 18, depth at 22 and colour mode at
// 24, all big-endian.
constexpr int64_t kPsdHeaderSize = 26;
constexpr uint32_t kMaxPsdPaletteEntries = 256;

[[noreturn]] void RaiseInvalidPsd() { RaiseInvalidGraphicFmt(kInvalidImageFormat, {kPsdLabel}); }

bool IsPsdHeader(const uint8_t* bytes) {
    // Besides the signature, the version word must be 1; any other version is refused.
    return bytes[0] == '8' && bytes[1] == 'B' && bytes[2] == 'P' && bytes[3] == 'S' && GetBE16(bytes + 4) == 1;
}

// Modes 0, 1 and 8 are grey, 2 indexed, 3 and 7 RGB with a fourth sample unless there are exactly
// three channels, 4 CMYK, 9 Lab; any other mode gives schNone, which ChannelsUsed refuses.
TSchemeCode SchemeOfMode(uint16_t mode, uint32_t channels) {
    switch (mode) {
        case 0:
        case 1:
        case 8: return schGray;
        case 2: return schIndexed;
        case 3:
        case 7: return channels == 3 ? schRGB : schRGBA;
        case 4: return schCMYK;
        case 9: return schCIELab;
        default: return schNone;
    }
}

uint32_t ReadBE32(TStream& stream) {
    uint8_t bytes[4];
    stream.ReadBuffer(bytes, 4);
    return GetBE32(bytes);
}

// Passes over a section given by its 32-bit length, after checking that it lies in the stream.
void SkipSection(TStream& stream) {
    const uint32_t length = ReadBE32(stream);
    // The length is checked against the stream before seeking, so a bad length raises instead of
    // moving past the end.
    RequireInStream(stream, stream.Position(), 0, length, kPsdLabel);
    stream.Seek(length, SeekOrigin::Current);
}

}  // namespace

bool TPSDGraphic::AcceptsStream(TStream& stream) {
    uint8_t bytes[kPsdHeaderSize];
    return PeekHeader(stream, bytes, kPsdHeaderSize) && IsPsdHeader(bytes);
}

bool TPSDGraphic::ReadImageInfo(TStream& stream, uint32_t imageIndex) {
    TGraphicQxGraphic::ReadImageInfo(stream, imageIndex);
    uint8_t bytes[kPsdHeaderSize];
    // A short read or a wrong signature gives false without raising.
    if (stream.Read(bytes, kPsdHeaderSize) != kPsdHeaderSize || !IsPsdHeader(bytes)) return false;
    TImageProperties& properties = imageProperties_;
    const uint16_t channels = GetBE16(bytes + 12);
    const uint16_t mode = GetBE16(bytes + 24);
    // Only mode 0 (bitmap) is flagged min-is-white.
    properties.Flags = ifBigEndian | (mode == 0 ? ifMinIsWhite : 0);
    properties.Height = GetBE32(bytes + 14);
    properties.Width = GetBE32(bytes + 18);
    // Clamped so the 8-bit field cannot wrap: a depth of 300 becomes 255 and is then refused by
    // LoadFromStream.
    properties.BitsPerSample = static_cast<uint8_t>(std::min<uint16_t>(GetBE16(bytes + 22), 255));
    properties.Channels = static_cast<uint8_t>(std::min<uint16_t>(channels, 255));
    // At most four samples are converted, while Channels keeps the full count, which the PackBits
    // row table needs.
    properties.SamplesPerPixel = static_cast<uint8_t>(std::min<uint16_t>(channels, 4));
    properties.BitsPerPixel = static_cast<uint8_t>(std::min(properties.SamplesPerPixel * properties.BitsPerSample, 255));
    properties.Scheme = SchemeOfMode(mode, channels);
    // Passes over the colour mode data, image resources and layer and mask sections; the
    // compression word follows them.
    for (int section = 0; section < 3; ++section) SkipSection(stream);
    uint8_t compression[2];
    stream.ReadBuffer(compression, 2);
    // Only code 1 means PackBits; every other code is read as raw data.
    properties.Compression = GetBE16(compression) == 1 ? ckPackBits : ckNone;
    return true;
}

uint32_t TPSDGraphic::ChannelsUsed() const {
    const TImageProperties& properties = imageProperties_;
    // Grey and indexed pictures use one channel.
    uint32_t needed = 1;
    switch (properties.Scheme) {
        case schRGB:
        case schCIELab: needed = 3; break;
        case schRGBA:
        case schCMYK: needed = 4; break;
        case schNone: RaiseInvalidGraphicFmt(kInvalidColorFormat, {kPsdLabel});
        default: break;
    }
    // An RGB picture with a fourth sample needs four channels, so such a file with only two
    // channels raises here.
    if (properties.Channels < needed) RaiseInvalidGraphicFmt(kInvalidColorFormat, {kPsdLabel});
    return needed;
}

void TPSDGraphic::ConfigureColors() {
    const TImageProperties& properties = imageProperties_;
    TColorManager& colors = ColorManager();
    const uint32_t channels = ChannelsUsed();
    TSchemeCode target = properties.Scheme;
    uint8_t targetSamples = static_cast<uint8_t>(channels);
    // Samples are big-endian, so byte swapping is asked for at every depth.
    colors.SourceOptions = optByteSwap;
    switch (properties.Scheme) {
        case schRGB: target = schBGR; break;
        case schRGBA: target = schBGRA; break;
        case schCMYK:
            target = schBGR;
            // CMYK has four source samples but three BGR target samples.
            targetSamples = 3;
            break;
        case schCIELab:
            target = schBGR;
            colors.SourceOptions |= optLabScaledL | optLabOffsetAB;
            break;
        default: break;
    }
    colors.SetSourceBits(properties.BitsPerSample);
    // 16-bit samples are reduced to 8 bits; 1- and 8-bit samples keep their depth.
    colors.SetTargetBits(properties.BitsPerSample == 16 ? 8 : properties.BitsPerSample);
    colors.SetSourceSamples(static_cast<uint8_t>(channels));
    colors.SetTargetSamples(targetSamples);
    colors.SetSourceScheme(properties.Scheme);
    colors.SetTargetScheme(target);
}

void TPSDGraphic::ReadColorModeData(TStream& stream) {
    const uint32_t length = ReadBE32(stream);
    RequireInStream(stream, stream.Position(), 0, length, kPsdLabel);
    if (imageProperties_.Scheme == schIndexed) {
        std::vector<uint8_t> data(length);
        stream.ReadBuffer(data.data(), length);
        // The palette is three equal planes one after another: 768 bytes give three 256-byte
        // planes and 256 entries.
        const uint32_t planeSize = length / 3;
        const uint8_t* planes[] = {data.data(), data.data() + planeSize, data.data() + 2 * planeSize};
        // At most 256 entries; shorter data gives fewer, and a length under 3 gives none.
        SetPalette(ColorManager().MakeColorPalette(planes, pdfBytePlanes, std::min(planeSize, kMaxPsdPaletteEntries), false));
        return;
    }
    stream.Seek(length, SeekOrigin::Current);
    if (imageProperties_.Scheme == schGray) {
        // The min-is-white flag set from mode 0 is passed on to the grey palette.
        SetPalette(ColorManager().MakeGrayPalette((imageProperties_.Flags & ifMinIsWhite) != 0));
    }
}

std::vector<uint8_t> TPSDGraphic::ReadPlanes(TStream& stream, uint32_t channels, size_t rowBytes) {
    const uint32_t height = imageProperties_.Height;
    // One row per used channel per picture row: 3 channels and height 100 give 300 rows.
    const uint64_t rows = uint64_t{channels} * height;
    if (imageProperties_.Compression == ckNone) {
        // Raw data holds the used channels first, so only they are read and any further channels
        // stay unread.
        RequireInStream(stream, stream.Position(), 0, rows * rowBytes, kPsdLabel);
        std::vector<uint8_t> planes(rows * rowBytes);
        stream.ReadBuffer(planes.data(), static_cast<int64_t>(planes.size()));
        return planes;
    }
    // A table of packed row lengths for every channel, then the rows, channel after channel.
    const uint64_t tableRows = uint64_t{imageProperties_.Channels} * height;
    RequireInStream(stream, stream.Position(), 0, 2 * tableRows, kPsdLabel);
    std::vector<uint8_t> table(2 * tableRows);
    stream.ReadBuffer(table.data(), static_cast<int64_t>(table.size()));
    uint64_t packedSize = 0;
    // Only the used channels' rows are summed, since their packed data comes first.
    for (uint64_t row = 0; row < rows; ++row) packedSize += GetBE16(&table[2 * row]);
    RequireInStream(stream, stream.Position(), 0, packedSize, kPsdLabel);
    std::vector<uint8_t> packed(packedSize);
    stream.ReadBuffer(packed.data(), static_cast<int64_t>(packed.size()));
    std::vector<uint8_t> planes(rows * rowBytes, 0);
    TPackbitsRLEDecoder decoder;
    size_t at = 0;
    for (uint64_t row = 0; row < rows; ++row) {
        const uint16_t length = GetBE16(&table[2 * row]);
        const uint8_t* source = packed.data() + at;
        uint8_t* dest = planes.data() + row * rowBytes;
        // Each row starts at its own offset in the packed data, so a row that decodes short or
        // long does not shift the next one.
        decoder.Decode(source, dest, length, static_cast<int32_t>(rowBytes));
        at += length;
    }
    return planes;
}

void TPSDGraphic::LoadFromStream(TStream& stream) {
    BeginLoad(stream);
    // The header must fit in what is left of the stream before it is read.
    if (BytesLeft(stream) < kPsdHeaderSize || !ReadImageInfo(stream, 0)) RaiseInvalidPsd();
    const TImageProperties& properties = imageProperties_;
    const uint8_t bits = properties.BitsPerSample;
    if (properties.Width == 0 || properties.Height == 0 || (bits != 1 && bits != 8 && bits != 16)) RaiseInvalidPsd();
    const uint32_t channels = ChannelsUsed();
    if (bits == 1 && properties.Scheme != schGray) RaiseInvalidGraphicFmt(kInvalidColorFormat, {kPsdLabel});
    // Bytes per plane row: width 10 takes 2 bytes at 1 bit and 20 bytes at 16 bits.
    const size_t rowBytes = (size_t{properties.Width} * bits + 7) / 8;
    // ReadImageInfo has already passed the sections, so the stream returns to just after the
    // header, relative to streamBase_.
    stream.SetPosition(streamBase_ + kPsdHeaderSize);
    std::vector<uint8_t> planes;
    {
        LoadProgress preparing(*this, kPreparing);
        ConfigureColors();
        SizeForTarget(properties.Width, properties.Height);
        ReadColorModeData(stream);
        SkipSection(stream);
        SkipSection(stream);
        // The compression word was read by ReadImageInfo.
        stream.Seek(2, SeekOrigin::Current);
        planes = ReadPlanes(stream, channels, rowBytes);
    }
    // CMYK files store inverted ink values.
    if (properties.Scheme == schCMYK) {
        // Inverting every byte also inverts 16-bit values: each byte becomes 255 minus itself, so
        // the whole value v becomes 65535 minus v.
        for (uint8_t& value : planes) value = static_cast<uint8_t>(255 - value);
    }
    LoadProgress progress(*this, kTransfering);
    const size_t planeSize = rowBytes * properties.Height;
    std::vector<const uint8_t*> sources(channels);
    for (uint32_t y = 0; y < properties.Height; ++y) {
        // Row y of plane c starts at c * planeSize + y * rowBytes.
        for (uint32_t c = 0; c < channels; ++c) sources[c] = planes.data() + c * planeSize + y * rowBytes;
        ColorManager().ConvertRow(sources, ScanLine(static_cast<int>(y)), properties.Width, 255);
        progress.RowDone(y, properties.Height);
    }
}

}  // namespace vantrel
