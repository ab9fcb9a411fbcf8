/*
 * Recognizes RLA headers and loads RGB pictures with at most one matte channel into the bitmap.
 * ReadImageInfo parses the fixed 740-byte header into imageProperties_, and LoadFromStream, which
 * relies on those properties, reads the per-row offset table after the header. For each row it
 * seeks to that row's offset and decodes one run-length channel after another into planes, which
 * ConvertRow then merges into a scan line.
 */
#include "formats/readers/rla_graphic.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "formats/decoders/run_length_decoders.h"
#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "formats/readers/big_endian.h"
#include "formats/readers/stream_bounds.h"

namespace vantrel {

namespace {

constexpr std::string_view kRlaLabel = "RLA";
constexpr int64_t kRlaHeaderSize = 740;
constexpr float kDisplayGamma = 2.2f;

// A text field of the header, lower-cased, up to its first NUL.
std::string TextField(const uint8_t* bytes, size_t size) {
    std::string text;
    // Lower-casing lets "RGB" and "rgb" compare the same; a field without a NUL ends after size
    // bytes.
    for (size_t i = 0; i < size && bytes[i] != 0; ++i) text += static_cast<char>(std::tolower(bytes[i]));
    return text;
}

bool IsRlaHeader(const uint8_t* bytes) {
    const std::string space = TextField(bytes + 580, 32);
    return GetBE16(bytes + 26) == 0xFFFE && (space == "rgb" || space == "xyz");
}

// The gamma text as a number; 1.0 when it is none.
float GammaOf(const uint8_t* bytes) {
    std::string text = TextField(bytes + 28, 16);
    // Leading spaces are stripped because std::from_chars does not skip whitespace; text that
    // fails to parse, or a gamma of zero or less, yields 1.0, which LoadFromStream treats as no
    // correction.
    text.erase(0, text.find_first_not_of(' '));
    float gamma = 1.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), gamma);
    return error == std::errc{} && gamma > 0 ? gamma : 1.0f;
}

[[noreturn]] void RaiseInvalidRla() { RaiseInvalidGraphicFmt(kInvalidImageFormat, {kRlaLabel}); }

}  // namespace

bool TRLAGraphic::AcceptsStream(TStream& stream) {
    uint8_t bytes[kRlaHeaderSize];
    return PeekHeader(stream, bytes, kRlaHeaderSize) && IsRlaHeader(bytes);
}

bool TRLAGraphic::ReadImageInfo(TStream& stream, uint32_t imageIndex) {
    TGraphicQxGraphic::ReadImageInfo(stream, imageIndex);
    uint8_t bytes[kRlaHeaderSize];
    if (stream.Read(bytes, kRlaHeaderSize) != kRlaHeaderSize || !IsRlaHeader(bytes)) return false;
    // XYZ pictures have no converter.
    if (TextField(bytes + 580, 32) != "rgb") return false;
    TImageProperties& properties = imageProperties_;
    const auto left = static_cast<int16_t>(GetBE16(bytes + 8)), right = static_cast<int16_t>(GetBE16(bytes + 10));
    const auto bottom = static_cast<int16_t>(GetBE16(bytes + 12)), top = static_cast<int16_t>(GetBE16(bytes + 14));
    const uint16_t colorChannels = GetBE16(bytes + 20), matteChannels = GetBE16(bytes + 22);
    properties.Flags = ifBigEndian;
    // ReadImageInfo returns true only for three colour channels with at most one matte, so a
    // loaded picture has 3 or 4 samples; the clamps keep other header values within the byte
    // fields.
    properties.SamplesPerPixel = static_cast<uint8_t>(std::min<uint16_t>(colorChannels, 255) + (matteChannels == 1 ? 1 : 0));
    properties.BitsPerSample = bytes[659];
    properties.BitsPerPixel = static_cast<uint8_t>(std::min(properties.SamplesPerPixel * properties.BitsPerSample, 255));
    properties.Scheme = matteChannels == 0 ? schRGB : schRGBA;
    properties.FileGamma = GammaOf(bytes);
    properties.Compression = ckRLE;
    properties.Width = right >= left ? static_cast<uint32_t>(right - left + 1) : 0;
    properties.Height = static_cast<uint32_t>(std::abs(bottom - top) + 1);
    properties.BottomUp = bottom < top;
    return colorChannels == 3 && matteChannels <= 1;
}

void TRLAGraphic::ReadChannel(TStream& stream, std::vector<uint8_t>& samples) {
    uint8_t lengthBytes[2];
    stream.ReadBuffer(lengthBytes, 2);
    const uint16_t length = GetBE16(lengthBytes);
    // The two-byte length is checked against the stream before the packed buffer is allocated and
    // read.
    RequireInStream(stream, stream.Position(), 0, length, kRlaLabel);
    std::vector<uint8_t> packed(length);
    stream.ReadBuffer(packed.data(), length);
    // Zeroing first means a channel whose runs end early leaves black samples rather than the
    // previous row's.
    std::fill(samples.begin(), samples.end(), 0);
    TRLADecoder decoder;
    const uint8_t* source = packed.data();
    uint8_t* dest = samples.data();
    decoder.Decode(source, dest, length, static_cast<int32_t>(samples.size()));
}

void TRLAGraphic::LoadFromStream(TStream& stream) {
    BeginLoad(stream);
    if (!ReadImageInfo(stream, 0)) RaiseInvalidRla();
    TImageProperties& properties = imageProperties_;
    const uint8_t bits = properties.BitsPerSample;
    if (properties.Width == 0 || (bits != 8 && bits != 16)) RaiseInvalidGraphicFmt(kInvalidColorFormat, {kRlaLabel});
    LoadProgress progress(*this, kTransfering);
    TColorManager& colors = ColorManager();
    const uint8_t samples = properties.SamplesPerPixel;
    colors.SourceOptions = optByteSwap;
    colors.SetSourceSamples(samples);
    colors.SetTargetSamples(samples);
    colors.SetSourceBits(bits);
    colors.SetTargetBits(8);
    colors.SetSourceScheme(properties.Scheme);
    colors.SetTargetScheme(properties.Scheme == schRGBA ? schBGRA : schBGR);
    // The pixels were made for the file's gamma: a file made for the display's shows as stored.
    if (properties.FileGamma != 1.0f) {
        // A gamma within 0.01 of 2.2 is only flagged as applied; any other gamma except 1.0, such
        // as 1.8, is also corrected.
        if (std::abs(properties.FileGamma - kDisplayGamma) > 0.01f) {
            colors.SetGamma(1.0f / properties.FileGamma, kDisplayGamma);
            colors.TargetOptions |= optApplyGamma;
        }
        properties.Flags |= ifGammaApplied;
    }
    // The table holds four bytes per row and directly follows the header; each entry is a row's
    // start counted from streamBase_.
    RequireInStream(stream, streamBase_, kRlaHeaderSize, 4 * uint64_t{properties.Height}, kRlaLabel);
    SizeForTarget(properties.Width, properties.Height);
    std::vector<uint8_t> table(4 * size_t{properties.Height});
    stream.ReadBuffer(table.data(), static_cast<int64_t>(table.size()));
    // There is one plane per sample, each holding Width samples of bits/8 bytes; the planes are
    // never resized, so the pointers in sources stay valid while ReadChannel refills them.
    std::vector<std::vector<uint8_t>> planes(samples, std::vector<uint8_t>(size_t{properties.Width} * (bits / 8)));
    std::vector<const uint8_t*> sources;
    for (const auto& plane : planes) sources.push_back(plane.data());
    for (uint32_t i = 0; i < properties.Height; ++i) {
        const uint32_t offset = GetBE32(&table[4 * i]);
        // A count of 0 checks only that the row starts inside the stream; ReadChannel checks each
        // channel's length itself.
        RequireInStream(stream, streamBase_, offset, 0, kRlaLabel);
        stream.SetPosition(streamBase_ + offset);
        for (auto& plane : planes) ReadChannel(stream, plane);
        const uint32_t y = properties.BottomUp ? properties.Height - 1 - i : i;
        colors.ConvertRow(sources, ScanLine(static_cast<int>(y)), properties.Width, 255);
        progress.RowDone(i, properties.Height);
    }
}

}  // namespace vantrel
