/*
 * Reads a PBM, PGM or PPM picture by buffering the whole stream in memory and walking it with a
 * byte cursor (at_). ReadImageInfo fills the buffer, parses the header with the shared PNM token
 * reader and sets kind_, maximum_, leastDataBytes_ and the cursor, so it must run before any row
 * is read. LoadFromStream sets up grey or RGB-to-BGR colours and checks that enough bytes remain.
 * It then sizes the bitmap and hands each scan line to ReadRow, which copies packed raw bitmaps,
 * packs plain bitmaps bit by bit, or reads grey and colour pixels sample by sample.
 */
#include "formats/readers/ppm_graphic.h"

#include <algorithm>

#include "coding/pnm_token_reader.h"
#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "formats/readers/stream_bounds.h"

namespace vantrel {

namespace {

constexpr std::string_view kPpmLabel = "PPM";
constexpr std::string_view kPnmLabel = "PBM, PGM or PPM";

bool IsSpace(uint8_t byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\v' || byte == '\f'; }
bool IsDigit(uint8_t byte) { return byte >= '0' && byte <= '9'; }

[[noreturn]] void RaiseReadError() { RaiseInvalidGraphicFmt(kStreamReadError, {kPpmLabel}); }

}  // namespace

// Ten bytes must be available, and only a 'P' followed by a digit from 1 to 6 is taken.
bool TPPMGraphic::AcceptsStream(TStream& stream) {
    uint8_t bytes[10];
    return PeekHeader(stream, bytes, 10) && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6';
}

// Raising at the end of the data lets every caller read without its own bounds check.
uint8_t TPPMGraphic::NextByte() {
    if (at_ >= data_.size()) RaiseReadError();
    return data_[at_++];
}

bool TPPMGraphic::SkipSpace() {
    while (at_ < data_.size()) {
        // A comment runs to the line end; that line-end byte is then passed over as white space on
        // the next turn.
        if (data_[at_] == '#') {
            while (at_ < data_.size() && data_[at_] != '\n' && data_[at_] != '\r') ++at_;
        } else if (IsSpace(data_[at_])) {
            ++at_;
        } else {
            return true;
        }
    }
    return false;
}

uint32_t TPPMGraphic::NextNumber() {
    // A sign or any other non-digit after the white space raises instead of reading as zero.
    if (!SkipSpace() || !IsDigit(data_[at_])) RaiseReadError();
    uint64_t value = 0;
    while (at_ < data_.size() && IsDigit(data_[at_])) {
        // Clamping at each step keeps the value from growing without bound: "4294967296" gives
        // 4294967295, and value times ten plus nine always fits in 64 bits.
        value = std::min<uint64_t>(value * 10 + (data_[at_++] - '0'), 0xFFFFFFFFu);
    }
    return static_cast<uint32_t>(value);
}

bool TPPMGraphic::ReadHeader() {
    // The header is parsed from a memory stream over the buffered bytes, so after Sync the
    // stream's position is where the pixel data starts in data_.
    TReadOnlyMemoryStream stream(data_.data(), static_cast<int64_t>(data_.size()));
    TPnmTokenReader reader(stream);
    PnmHeader header;
    const bool valid = ReadPnmHeader(reader, header) && header.MaximumValid();
    reader.Sync();
    at_ = static_cast<size_t>(stream.Position());
    if (!valid) return false;
    // The magic digit as a number, 1 to 6; plain kinds 1 to 3 are decimal text, raw kinds 4 to 6
    // are bytes.
    kind_ = header.kind - '0';
    maximum_ = static_cast<uint32_t>(header.maximum);
    leastDataBytes_ = PnmLeastDataBytes(header);
    // Raw data starts after exactly one white-space byte.
    if (header.Binary() && (at_ == 0 || !IsSpace(data_[at_ - 1]))) RaiseReadError();
    TImageProperties& properties = imageProperties_;
    properties.Width = static_cast<uint32_t>(header.width);
    properties.Height = static_cast<uint32_t>(header.height);
    const bool bitmap = header.Bitmap();
    properties.Compression = ckNone;
    // Pixmaps (kinds 3 and 6) have three samples; bitmaps and greymaps have one.
    properties.SamplesPerPixel = kind_ == 3 || kind_ == 6 ? 3 : 1;
    // Grey and colour samples are scaled to 8 bits by NextSample, so only bitmaps keep one bit.
    properties.BitsPerSample = bitmap ? 1 : 8;
    properties.Scheme = properties.SamplesPerPixel == 3 ? schRGB : schIndexed;
    properties.BitsPerPixel = static_cast<uint8_t>(properties.SamplesPerPixel * properties.BitsPerSample);
    return true;
}

bool TPPMGraphic::ReadImageInfo(TStream& stream, uint32_t imageIndex) {
    TGraphicQxGraphic::ReadImageInfo(stream, imageIndex);
    // The rest of the stream is buffered, so the row reads that follow work only from memory.
    data_ = ReadToEnd(stream);
    return ReadHeader();
}

// One sample scaled from the header's maximum to 8 bits; values above the maximum count as it.
uint8_t TPPMGraphic::NextSample() {
    uint32_t value = 0;
    // Raw samples are one byte, or two big-endian bytes when the maximum is above 255.
    if (kind_ <= 3) {
        value = NextNumber();
    } else {
        value = NextByte();
        if (maximum_ > 255) value = value << 8 | NextByte();
    }
    // Rounded scaling to 0..255: with maximum 15, value 7 gives (1785 + 7) / 15 = 119; with
    // maximum 255 every value comes back unchanged.
    return static_cast<uint8_t>((std::min(value, maximum_) * 255 + maximum_ / 2) / maximum_);
}

void TPPMGraphic::ReadRow(uint8_t* target) {
    const uint32_t width = imageProperties_.Width;
    if (kind_ == 4) {
        // Raw bitmaps are already packed eight pixels a byte, first pixel in the top bit, as the
        // 1-bit row is, so a width of 10 copies 2 bytes.
        const size_t bytes = (size_t{width} + 7) / 8;
        if (data_.size() - at_ < bytes) RaiseReadError();
        std::copy_n(data_.begin() + static_cast<ptrdiff_t>(at_), bytes, target);
        at_ += bytes;
    } else if (kind_ == 1) {
        // One digit per pixel, blanks or not.
        std::fill_n(target, (size_t{width} + 7) / 8, 0);
        for (uint32_t x = 0; x < width; ++x) {
            if (!SkipSpace()) RaiseReadError();
            // An odd digit ('1') sets the pixel's bit, counted from the top: x = 9 sets mask 0x40
            // in byte 1.
            if (NextByte() & 1) target[x / 8] = static_cast<uint8_t>(target[x / 8] | 0x80 >> (x % 8));
        }
    } else if (imageProperties_.SamplesPerPixel == 1) {
        for (uint32_t x = 0; x < width; ++x) target[x] = NextSample();
    } else {
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t red = NextSample(), green = NextSample(), blue = NextSample();
            // Samples arrive red, green, blue and are stored in reverse for the BGR target.
            target[3 * x] = blue;
            target[3 * x + 1] = green;
            target[3 * x + 2] = red;
        }
    }
}

void TPPMGraphic::LoadFromStream(TStream& stream) {
    BeginLoad(stream);
    // A header the reader refuses is reported under all three format names.
    if (!ReadImageInfo(stream, 0)) RaiseInvalidGraphicFmt(kInvalidImageFormat, {kPnmLabel});
    const TImageProperties& properties = imageProperties_;
    if (properties.Width == 0 || properties.Height == 0) RaiseInvalidGraphicFmt(kInvalidImageFormat, {kPnmLabel});
    LoadProgress progress(*this, kTransfering);
    TColorManager& colors = ColorManager();
    const bool colour = properties.SamplesPerPixel == 3;
    colors.SetSourceScheme(colour ? schRGB : schGray);
    colors.SetTargetScheme(colour ? schBGR : schGray);
    colors.SetSourceSamples(properties.SamplesPerPixel);
    colors.SetTargetSamples(properties.SamplesPerPixel);
    colors.SetSourceBits(properties.BitsPerSample);
    colors.SetTargetBits(properties.BitsPerSample);
    // The data must be able to hold the picture before the bitmap is made for it: a file that
    // cannot would fail on its rows anyway.
    if (leastDataBytes_ > static_cast<int64_t>(data_.size() - at_)) RaiseReadError();
    SizeForTarget(properties.Width, properties.Height);
    // Grey and bitmap rows hold palette indices, so they need a grey palette; the flag is true
    // only for 1-bit pictures.
    if (!colour) SetPalette(colors.MakeGrayPalette(properties.BitsPerSample == 1));
    for (uint32_t y = 0; y < properties.Height; ++y) {
        ReadRow(ScanLine(static_cast<int>(y)));
        progress.RowDone(y, properties.Height);
    }
    // The buffer is released once the last row is stored.
    data_.clear();
}

}  // namespace vantrel
