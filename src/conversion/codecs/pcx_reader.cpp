#include <algorithm>
#include <array>
#include <vector>

#include "coding/bgr_triple.h"
#include "conversion/codecs/bit_routines.h"
#include "conversion/codecs/black_and_white.h"
#include "coding/little_endian.h"
#include "conversion/codecs/pcx_codec.h"
#include "coding/pcx_run_length.h"
#include "platform/guarded_read.h"
#include "platform/picture_limits.h"
#include "platform/read_cut_short.h"

namespace vantrel {

namespace {

constexpr int64_t kHeaderSize = 128;
constexpr int64_t kPaletteSize = 768;

struct PcxHeader {
    uint8_t manufacturer = 0;
    uint8_t encoding = 0;
    uint8_t bitsPerPixel = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::array<TBgrTriple, 16> palette16{};
    uint8_t planes = 0;
    int32_t bytesPerLine = 0;

    bool Is(int planeCount, int bits) const { return planes == planeCount && bitsPerPixel == bits; }
    // A colour index of up to 4 bits: packed in one plane, or one bit in each of up to 4 planes.
    bool IndexesPalette16() const {
        return Is(1, 2) || Is(1, 4) || (bitsPerPixel == 1 && planes >= 2 && planes <= 4);
    }
    bool Supported() const { return Is(1, 8) || Is(1, 1) || Is(3, 8) || IndexesPalette16(); }
    bool HasPalette256() const { return Is(1, 8); }
};

PcxHeader ParseHeader(const uint8_t* b) {
    PcxHeader h;
    h.manufacturer = b[0];
    h.encoding = b[2];
    h.bitsPerPixel = b[3];
    h.width = int32_t{GetLE16(b + 8)} - GetLE16(b + 4) + 1;
    h.height = int32_t{GetLE16(b + 10)} - GetLE16(b + 6) + 1;
    for (int i = 0; i < 16; ++i) h.palette16[i] = TBgrTriple{b[16 + 3 * i + 2], b[16 + 3 * i + 1], b[16 + 3 * i]};
    h.planes = b[65];
    h.bytesPerLine = GetLE16(b + 66);
    return h;
}

bool Consistent(const PcxHeader& h, int64_t size) {
    if (h.manufacturer != 10 || h.bitsPerPixel > 8 || h.encoding > 1 || !h.Supported()) return false;
    if (h.width <= 0 || h.height <= 0) return false;
    if (int64_t{h.bytesPerLine} * 8 < int64_t{h.width} * h.bitsPerPixel) return false;
    return size >= kHeaderSize + (h.HasPalette256() ? kPaletteSize : 0);
}

// One-plane bitmaps take the first two colours of the header, unless the writer left them
// black: then they are black and white.
void SetOneBitColours(TBitmap& bitmap, const PcxHeader& h) {
    if (h.palette16[0] == TBgrTriple{} && h.palette16[1] == TBgrTriple{}) return SetBlackAndWhiteColors(bitmap);
    RGBQUAD colours[2];
    for (int i = 0; i < 2; ++i) colours[i] = RGBQUAD{h.palette16[i].Blue, h.palette16[i].Green, h.palette16[i].Red, 0};
    bitmap.SetColors(colours);
}

void PutColour(uint8_t* row, int x, const TBgrTriple& c) {
    row[3 * x] = c.Blue;
    row[3 * x + 1] = c.Green;
    row[3 * x + 2] = c.Red;
}

// The palette index of pixel x: packed bits from the most significant end of a byte in one
// plane, or bit x of every plane with the first plane as the lowest bit.
int Palette16Index(const PcxHeader& h, const uint8_t* planes, int x) {
    if (h.planes == 1) {
        const int64_t bit = int64_t{x} * h.bitsPerPixel;
        return (planes[bit / 8] >> (8 - h.bitsPerPixel - bit % 8)) & ((1 << h.bitsPerPixel) - 1);
    }
    int index = 0;
    for (int plane = 0; plane < h.planes; ++plane) index |= GetBitInRow(planes + plane * h.bytesPerLine, x) << plane;
    return index;
}

void DecodeRow(const PcxHeader& h, const std::array<TBgrTriple, 256>& palette256, const std::vector<uint8_t>& planes,
               uint8_t* row) {
    const uint8_t* p0 = planes.data();
    const int64_t bpl = h.bytesPerLine;
    for (int x = 0; x < h.width; ++x) {
        if (h.Is(1, 8)) {
            PutColour(row, x, palette256[p0[x]]);
        } else if (h.Is(3, 8)) {
            PutColour(row, x, TBgrTriple{p0[2 * bpl + x], p0[bpl + x], p0[x]});
        } else {
            PutColour(row, x, h.palette16[Palette16Index(h, p0, x)]);
        }
    }
}

bool ReadPcx(TStream& stream, TBitmap& bitmap, int64_t size, bool infoOnly) {
    const int64_t start = stream.Position();
    uint8_t headerBytes[kHeaderSize];
    if (size < kHeaderSize || stream.Read(headerBytes, kHeaderSize) != kHeaderSize) return false;
    const PcxHeader h = ParseHeader(headerBytes);
    if (!Consistent(h, size)) return false;
    std::array<TBgrTriple, 256> palette256{};
    if (h.HasPalette256()) {
        uint8_t raw[kPaletteSize];
        stream.SetPosition(start + size - kPaletteSize);
        if (stream.Read(raw, kPaletteSize) != kPaletteSize) return false;
        for (int i = 0; i < 256; ++i) palette256[i] = TBgrTriple{raw[3 * i + 2], raw[3 * i + 1], raw[3 * i]};
        stream.SetPosition(start + kHeaderSize);
    }
    const bool oneBit = h.Is(1, 1);
    if (!PictureBytes(h.width, h.height, oneBit ? 1 : 24)) return false;
    // The data needs at most two bytes for every byte of the picture.
    const int64_t dataBytes = std::min(size - kHeaderSize, 2 * int64_t{h.bytesPerLine} * h.planes * h.height + 2);
    std::vector<uint8_t> data(static_cast<size_t>(dataBytes));
    data.resize(static_cast<size_t>(std::max<int64_t>(0, stream.Read(data.data(), dataBytes))));
    if (infoOnly) return true;
    bitmap.SetSize(1, 1);
    bitmap.SetPixelFormat(oneBit ? pf1bit : pf24bit);
    if (oneBit) SetOneBitColours(bitmap, h);
    bitmap.SetSize(h.width, h.height);
    TPcxRowDecoder decoder(data, h.encoding == 1);
    std::vector<uint8_t> planes(static_cast<size_t>(h.bytesPerLine) * h.planes);
    for (int y = 0; y < h.height; ++y) {
        decoder.DecodePlaneRows(planes, h.bytesPerLine);
        if (oneBit) {
            std::copy_n(planes.data(), (h.width + 7) / 8, bitmap.ScanLine(y));
        } else {
            DecodeRow(h, palette256, planes, bitmap.ScanLine(y));
        }
    }
    if (decoder.PlanesCleared() || decoder.ReadPastEnd()) LastReadCutShort() = true;
    return true;
}

}  // namespace

bool ReadPcxStream(TStream& stream, TBitmap& bitmap, int64_t size, bool infoOnly) {
    return GuardedRead([&] { return ReadPcx(stream, bitmap, size, infoOnly); });
}

}  // namespace vantrel
