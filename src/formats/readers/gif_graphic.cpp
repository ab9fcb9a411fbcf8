/*
 * Reads the first image of a GIF file into an 8-bit indexed bitmap. ReadImageInfo parses the
 * header, screen descriptor and first image descriptor to fill the properties. LoadFromStream then
 * rewinds to the screen descriptor and reads the global table and any local colour table. It
 * gathers the image's sub-blocks into one buffer, LZW-decodes it into pixels in stored row order,
 * and copies those rows into the bitmap, reordering interlaced ones. Each step starts wherever the
 * previous one left the shared stream position.
 */
#include "formats/readers/gif_graphic.h"

#include <cctype>

#include "coding/little_endian.h"
#include "formats/decoders/lzw_decoders.h"
#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "formats/readers/indexed_colors.h"
#include "formats/readers/stream_bounds.h"

namespace vantrel {

namespace {

constexpr std::string_view kGifLabel = "GIF";
constexpr int64_t kGifHeaderSize = 6;
constexpr int64_t kScreenSize = 7;
constexpr int64_t kDescriptorSize = 9;

[[noreturn]] void RaiseInvalidGif() { RaiseInvalidGraphicFmt(kInvalidImageFormat, {kGifLabel}); }

// The three letters are compared without regard to case; the version digits are checked in
// ReadImageInfo.
bool IsGifHeader(const uint8_t* bytes) {
    return std::toupper(bytes[0]) == 'G' && std::toupper(bytes[1]) == 'I' && std::toupper(bytes[2]) == 'F';
}

// Next byte of the stream, or -1 at its end.
int NextByte(TStream& stream) {
    uint8_t byte = 0;
    return stream.Read(&byte, 1) == 1 ? byte : -1;
}

// Passes over sub-blocks up to their terminator (or the end of the stream).
void SkipSubBlocks(TStream& stream) {
    // A zero length or the end of the stream ends the loop.
    for (int length = NextByte(stream); length > 0; length = NextByte(stream)) stream.Seek(length, SeekOrigin::Current);
}

// The bitmap row of the n-th stored row of an interlaced image: the rows of every eighth row
// from 0, every eighth from 4, every fourth from 2, then every second from 1.
uint32_t InterlacedRow(uint32_t n, uint32_t height) {
    // Example for 10 rows: pass1 = 2 (rows 0, 8), pass2 = 1 (row 4), pass3 = 2 (rows 2, 6), and
    // the rest are 1, 3, 5, 7, 9. Stored row 3 falls in the third pass and gives bitmap row 2.
    const uint32_t pass1 = (height + 7) / 8, pass2 = (height + 3) / 8, pass3 = (height + 1) / 4;
    if (n < pass1) return n * 8;
    n -= pass1;
    if (n < pass2) return 4 + n * 8;
    n -= pass2;
    if (n < pass3) return 2 + n * 4;
    return 1 + (n - pass3) * 2;
}

}  // namespace

bool TGIFGraphic::AcceptsStream(TStream& stream) {
    uint8_t bytes[22];
    return PeekHeader(stream, bytes, 22) && IsGifHeader(bytes);
}

bool TGIFGraphic::FindImage(TStream& stream) {
    // Returns true with the stream just past a 0x2C byte, at the image descriptor; a 0x3B byte or
    // the end of the stream gives false. Bytes other than 0x21 are passed over one at a time.
    for (int byte = NextByte(stream); byte >= 0; byte = NextByte(stream)) {
        if (byte == 0x2C) return true;
        if (byte == 0x3B) return false;
        if (byte != 0x21) continue;
        const int label = NextByte(stream);
        if (label == 0x01 || label == 0xF9) {
            // A first block of the size its size byte gives, then sub-blocks.
            const int size = NextByte(stream);
            if (size > 0) stream.Seek(size, SeekOrigin::Current);
            SkipSubBlocks(stream);
        } else if (label == 0xFE || label == 0xFF) {
            // These labels have only sub-blocks; after any other label the byte-by-byte scan
            // simply goes on.
            SkipSubBlocks(stream);
        }
    }
    return false;
}

bool TGIFGraphic::ReadImageInfo(TStream& stream, uint32_t imageIndex) {
    TGraphicQxGraphic::ReadImageInfo(stream, imageIndex);
    uint8_t header[kGifHeaderSize + kScreenSize];
    // Reads the header and the screen descriptor together, 13 bytes.
    if (stream.Read(header, sizeof header) != int64_t{sizeof header} || !IsGifHeader(header)) return false;
    if (!std::isdigit(header[3]) || !std::isdigit(header[4])) return false;
    TImageProperties& properties = imageProperties_;
    // The two version digits are read as a number: "89" gives 89.
    properties.Version = uint32_t(header[3] - '0') * 10 + uint32_t(header[4] - '0');
    properties.Scheme = schIndexed;
    properties.SamplesPerPixel = 1;
    properties.BitsPerSample = 8;
    properties.Compression = ckLZW;
    const uint8_t flags = header[10];
    if ((flags & 0x80) != 0) {
        properties.BitsPerSample = static_cast<uint8_t>((flags & 7) + 1);
        // Skips the global table of 3 × (2 << n) bytes, for example 768 bytes for n = 7.
        stream.Seek(3 * (int64_t{2} << (flags & 7)), SeekOrigin::Current);
    }
    if (FindImage(stream)) {
        uint8_t descriptor[kDescriptorSize];
        if (stream.Read(descriptor, kDescriptorSize) != kDescriptorSize) return false;
        const uint16_t width = GetLE16(descriptor + 4), height = GetLE16(descriptor + 6);
        // A zero in the descriptor falls back to the screen's width or height.
        properties.Width = width != 0 ? width : GetLE16(header + 6);
        properties.Height = height != 0 ? height : GetLE16(header + 8);
        properties.LocalColorTable = (descriptor[8] & 0x80) != 0;
        // A local table's size replaces the global table's bit count.
        if (properties.LocalColorTable) properties.BitsPerSample = static_cast<uint8_t>((descriptor[8] & 7) + 1);
        properties.Interlaced = (descriptor[8] & 0x40) != 0;
    }
    properties.BitsPerPixel = properties.BitsPerSample;
    return true;
}

void TGIFGraphic::ReadColorTable(TStream& stream, uint8_t sizeCode) {
    // Size code 0 gives 2 entries and 7 gives 256. A local table read after the global one
    // replaces it.
    const uint32_t entries = uint32_t{2} << (sizeCode & 7);
    std::vector<uint8_t> table(3 * entries);
    stream.ReadBuffer(table.data(), static_cast<int64_t>(table.size()));
    const uint8_t* data[] = {table.data()};
    SetPalette(ColorManager().MakeColorPalette(data, pdfBytes3, entries, false));
}

std::vector<uint8_t> TGIFGraphic::ReadSubBlocks(TStream& stream) {
    std::vector<uint8_t> data;
    for (int length = NextByte(stream); length > 0; length = NextByte(stream)) {
        const size_t at = data.size();
        data.resize(at + static_cast<size_t>(length));
        // Data cut short by the end of the file keeps what is there.
        const int64_t read = stream.Read(data.data() + at, length);
        data.resize(at + static_cast<size_t>(read));
        if (read < length) break;
    }
    return data;
}

void TGIFGraphic::LoadFromStream(TStream& stream) {
    BeginLoad(stream);
    if (!ReadImageInfo(stream, 0)) RaiseInvalidGif();
    const TImageProperties& properties = imageProperties_;
    if (properties.Width == 0 || properties.Height == 0) RaiseInvalidGif();
    // ReadImageInfo left the stream past the image descriptor, so the load rewinds to the screen
    // descriptor and walks the file again.
    stream.SetPosition(streamBase_ + kGifHeaderSize);
    std::vector<uint8_t> pixels;
    {
        // The enclosing braces end this progress report before the transfer report begins.
        LoadProgress loading(*this, kLoadingData);
        TColorManager& colors = ColorManager();
        UseIndexedColors(colors);
        SizeForTarget(properties.Width, properties.Height);
        uint8_t screen[kScreenSize];
        stream.ReadBuffer(screen, kScreenSize);
        if ((screen[4] & 0x80) != 0) ReadColorTable(stream, screen[4]);
        FindImage(stream);
        uint8_t descriptor[kDescriptorSize];
        stream.ReadBuffer(descriptor, kDescriptorSize);
        if ((descriptor[8] & 0x80) != 0) ReadColorTable(stream, descriptor[8]);
        // A missing code size byte (-1) reaches the decoder as 0.
        const int codeSize = NextByte(stream);
        const std::vector<uint8_t> packed = ReadSubBlocks(stream);
        // Zero-filled, so pixels the data does not reach keep index 0.
        pixels.assign(size_t{properties.Width} * properties.Height, 0);
        TGIFLZWDecoder decoder(static_cast<uint8_t>(std::max(codeSize, 0)));
        const uint8_t* source = packed.data();
        uint8_t* dest = pixels.data();
        decoder.Decode(source, dest, static_cast<int32_t>(std::min<size_t>(packed.size(), INT32_MAX)),
                       static_cast<int32_t>(pixels.size()));
    }
    LoadProgress progress(*this, kTransfering);
    for (uint32_t n = 0; n < properties.Height; ++n) {
        // Decoded rows arrive in stored order; interlaced rows go to the bitmap row InterlacedRow
        // gives.
        const uint32_t y = properties.Interlaced ? InterlacedRow(n, properties.Height) : n;
        std::copy_n(pixels.data() + size_t{n} * properties.Width, properties.Width, ScanLine(static_cast<int>(y)));
        progress.RowDone(n, properties.Height);
    }
}

}  // namespace vantrel
