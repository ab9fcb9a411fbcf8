/*
 * Recognizes SGI headers and loads their channel planes into the bitmap at 8 bits per sample.
 * ReadImageInfo fills imageProperties_ from the first 512 bytes. LoadFromStream then configures
 * the colour manager and, for run-length files, reads the start and length tables and creates
 * decoder_; only after that does it call ReadChannelRow. Channels are stored as whole planes, so
 * each pixel row gathers one row from every plane before ConvertRow merges them.
 */
#include "formats/readers/sgi_graphic.h"

#include <algorithm>

#include "formats/decoders/run_length_decoders.h"
#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "formats/readers/big_endian.h"
#include "formats/readers/stream_bounds.h"

namespace vantrel {

namespace {

constexpr std::string_view kSgiLabel = "sgi, bw or rgb(a)";
constexpr int64_t kSgiHeaderSize = 512;
constexpr uint16_t kSgiMagic = 474;

struct SgiHeader {
    uint16_t Magic;
    uint8_t Storage, BytesPerSample;
    uint16_t Dimension, Width, Height;
    uint8_t Channels;

    explicit SgiHeader(const uint8_t* b)
        : Magic(GetBE16(b)), Storage(b[2]), BytesPerSample(b[3]), Dimension(GetBE16(b + 4)), Width(GetBE16(b + 6)),
          Height(GetBE16(b + 8)), Channels(b[11]) {}

    bool Valid() const {
        return Magic == kSgiMagic && (BytesPerSample == 1 || BytesPerSample == 2) && Dimension >= 1 && Dimension <= 3;
    }
};

[[noreturn]] void RaiseInvalidSgi() { RaiseInvalidGraphicFmt(kInvalidImageFormat, {kSgiLabel}); }

}  // namespace

bool TSGIGraphic::AcceptsStream(TStream& stream) {
    uint8_t bytes[kSgiHeaderSize];
    return PeekHeader(stream, bytes, kSgiHeaderSize) && SgiHeader(bytes).Valid();
}

bool TSGIGraphic::ReadImageInfo(TStream& stream, uint32_t imageIndex) {
    TGraphicQxGraphic::ReadImageInfo(stream, imageIndex);
    uint8_t bytes[kSgiHeaderSize];
    if (stream.Read(bytes, kSgiHeaderSize) != kSgiHeaderSize) return false;
    const SgiHeader header(bytes);
    TImageProperties& properties = imageProperties_;
    properties.Flags = ifBigEndian;
    properties.BitsPerSample = static_cast<uint8_t>(8 * header.BytesPerSample);
    properties.Width = header.Width;
    properties.Height = header.Height;
    properties.SamplesPerPixel = header.Channels;
    // Counts below three are marked indexed here; LoadFromStream reads such pictures as grey from
    // their first channel.
    properties.Scheme = header.Channels == 3 ? schRGB : header.Channels == 4 ? schRGBA : schIndexed;
    properties.BitsPerPixel = static_cast<uint8_t>(properties.BitsPerSample * header.Channels);
    properties.Compression = header.Storage == 1 ? ckRLE : ckNone;
    // The properties are filled before this test, so they are set even for a file that is then
    // refused.
    return header.Valid() && header.Width != 0 && header.Height != 0 && header.Channels >= 1 && header.Channels <= 4;
}

void TSGIGraphic::ReadRowTables(TStream& stream) {
    // Each table holds one entry per row per channel, in channel-major order. With height 100 and
    // 3 channels there are 300 entries: the starts fill the first 1200 bytes and the lengths the
    // next 1200.
    const uint64_t entries = uint64_t{imageProperties_.Height} * imageProperties_.SamplesPerPixel;
    RequireInStream(stream, streamBase_, kSgiHeaderSize, 8 * entries, kSgiLabel);
    std::vector<uint8_t> tables(8 * entries);
    stream.SetPosition(streamBase_ + kSgiHeaderSize);
    stream.ReadBuffer(tables.data(), static_cast<int64_t>(tables.size()));
    rowStarts_.resize(entries);
    rowLengths_.resize(entries);
    for (size_t i = 0; i < entries; ++i) {
        rowStarts_[i] = GetBE32(&tables[4 * i]);
        rowLengths_[i] = GetBE32(&tables[4 * (entries + i)]);
    }
}

void TSGIGraphic::ReadChannelRow(TStream& stream, uint32_t row, uint32_t channel, std::vector<uint8_t>& samples) {
    const TImageProperties& properties = imageProperties_;
    // Entries run channel by channel, so row 5 of channel 1 in a 100-row picture is entry 105,
    // both in the tables and in the plain layout.
    const size_t entry = row + size_t{channel} * properties.Height;
    if (properties.Compression != ckRLE) {
        // Plain files hold every plane back to back after the header: with 128-byte rows, entry 12
        // starts at 512 + 1536. LoadFromStream checks this whole area once.
        stream.SetPosition(streamBase_ + kSgiHeaderSize + static_cast<int64_t>(entry * samples.size()));
        stream.ReadBuffer(samples.data(), static_cast<int64_t>(samples.size()));
        return;
    }
    // Each run-length row is checked on its own, since its start and length come from the file.
    RequireInStream(stream, streamBase_, rowStarts_[entry], rowLengths_[entry], kSgiLabel);
    // packed_ is kept across rows so its storage is reused; the output is zeroed so that a short
    // row decodes to black.
    packed_.resize(rowLengths_[entry]);
    stream.SetPosition(streamBase_ + rowStarts_[entry]);
    stream.ReadBuffer(packed_.data(), static_cast<int64_t>(packed_.size()));
    std::fill(samples.begin(), samples.end(), 0);
    const uint8_t* source = packed_.data();
    uint8_t* dest = samples.data();
    decoder_->Decode(source, dest, static_cast<int32_t>(std::min<size_t>(packed_.size(), INT32_MAX)),
                     static_cast<int32_t>(samples.size()));
}

void TSGIGraphic::LoadFromStream(TStream& stream) {
    BeginLoad(stream);
    if (!ReadImageInfo(stream, 0)) RaiseInvalidSgi();
    const TImageProperties& properties = imageProperties_;
    const uint32_t channels = properties.SamplesPerPixel;
    const size_t rowBytes = size_t{properties.Width} * (properties.BitsPerSample / 8);
    // When this is false, only the first plane is allocated and read.
    const bool colour = channels >= 3;
    {
        LoadProgress preparing(*this, kPreparing);
        TColorManager& colors = ColorManager();
        colors.SourceOptions = optByteSwap;
        colors.SetSourceBits(properties.BitsPerSample);
        colors.SetTargetBits(8);
        // Grey pictures convert only their first channel.
        colors.SetSourceSamples(colour ? properties.SamplesPerPixel : 1);
        colors.SetTargetSamples(colour ? properties.SamplesPerPixel : 1);
        colors.SetSourceScheme(colour ? properties.Scheme : schGray);
        colors.SetTargetScheme(channels == 3 ? schBGR : channels == 4 ? schBGRA : schGray);
        if (properties.Compression == ckRLE) {
            ReadRowTables(stream);
            decoder_ = std::make_unique<TSGIRLEDecoder>(properties.BitsPerSample);
        } else {
            RequireInStream(stream, streamBase_, kSgiHeaderSize, uint64_t{rowBytes} * properties.Height * channels, kSgiLabel);
        }
        SizeForTarget(properties.Width, properties.Height);
        if (!colour) SetPalette(colors.MakeGrayPalette(false));
    }
    LoadProgress progress(*this, kTransfering);
    std::vector<std::vector<uint8_t>> planes(colour ? channels : 1, std::vector<uint8_t>(rowBytes));
    std::vector<const uint8_t*> sources;
    for (const auto& plane : planes) sources.push_back(plane.data());
    for (uint32_t row = 0; row < properties.Height; ++row) {
        for (uint32_t channel = 0; channel < planes.size(); ++channel) ReadChannelRow(stream, row, channel, planes[channel]);
        // Row 0 in the file is the bottom of the picture, so it fills the last scan line.
        const auto y = static_cast<int>(properties.Height - 1 - row);
        ColorManager().ConvertRow(sources, ScanLine(y), properties.Width, 255);
        progress.RowDone(row, properties.Height);
    }
    // The decoder is dropped after the load; the next run-length load creates a new one for its
    // sample size.
    decoder_.reset();
}

}  // namespace vantrel
