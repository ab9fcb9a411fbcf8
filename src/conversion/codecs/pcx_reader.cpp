#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "coding/bgr_triple.h"
#include "conversion/codecs/black_and_white.h"
#include "conversion/codecs/pcx_codec.h"
#include "coding/pcx_header.h"
#include "coding/pcx_run_length.h"
#include "platform/errors.h"
#include "platform/guarded_read.h"
#include "platform/picture_limits.h"
#include "platform/read_warnings.h"

namespace vantrel {

namespace {

constexpr int64_t kPaletteSize = 768;
constexpr const char* kPaletteMissing = "the file ends before its 256-colour palette";

// A colour index of up to 4 bits: packed in one plane, or one bit in each of up to 4 planes.
bool IndexesPalette16(const TPcxHeader& h) {
    return h.Is(1, 2) || h.Is(1, 4) || (h.BitsPerPlane == 1 && h.Planes >= 2 && h.Planes <= 4);
}
// Three 8-bit planes are red, green and blue; a fourth (alpha, as some writers add) is ignored.
bool TrueColour(const TPcxHeader& h) { return h.Is(3, 8) || h.Is(4, 8); }
bool Supported(const TPcxHeader& h) { return h.Is(1, 8) || h.Is(1, 1) || TrueColour(h) || IndexesPalette16(h); }
bool HasPalette256(const TPcxHeader& h) { return h.Is(1, 8); }

TBgrTriple Palette16Colour(const TPcxHeader& h, int index) {
    const uint8_t* rgb = &h.Palette16[3 * static_cast<size_t>(index)];
    return TBgrTriple{rgb[2], rgb[1], rgb[0]};
}

// True when the byte before the 256-colour palette at paletteStart is the palette's marker.
bool PaletteMarked(TStream& stream, int64_t paletteStart) {
    uint8_t marker = 0;
    stream.SetPosition(paletteStart - 1);
    return stream.Read(&marker, 1) == 1 && marker == kPcxPaletteMarker;
}

// Raises EInvalidGraphic, saying why, for a header this reader does not read in a file of the
// given size.
void RequireReadable(const TPcxHeader& h, int64_t size) {
    if (h.Manufacturer != 10) throw EInvalidGraphic("not a PCX file: its first byte is not 10");
    if (h.Encoding > 1) throw EInvalidGraphic("unknown encoding " + std::to_string(h.Encoding));
    if (!Supported(h)) {
        throw EInvalidGraphic(std::to_string(h.Planes) + " planes of " + std::to_string(h.BitsPerPlane) +
                              " bits are not read");
    }
    if (h.Width <= 0 || h.Height <= 0) throw EInvalidGraphic("the picture's window is empty");
    if (!h.RowHoldsWidth()) throw EInvalidGraphic("the rows are shorter than the picture's width");
    if (size < kPcxHeaderSize + (HasPalette256(h) ? kPaletteSize : 0)) {
        throw EInvalidGraphic(kPaletteMissing);
    }
}

// One-plane bitmaps take the first two colours of the header, unless the writer left them
// black: then they are black and white.
void SetOneBitColours(TBitmap& bitmap, const TPcxHeader& h) {
    if (std::all_of(h.Palette16.begin(), h.Palette16.begin() + 6, [](uint8_t v) { return v == 0; })) {
        return SetBlackAndWhiteColors(bitmap);
    }
    RGBQUAD colours[2];
    for (int i = 0; i < 2; ++i) {
        const TBgrTriple c = Palette16Colour(h, i);
        colours[i] = RGBQUAD{c.Blue, c.Green, c.Red, 0};
    }
    bitmap.SetColors(colours);
}

void PutColour(uint8_t* row, int x, const TBgrTriple& c) {
    row[3 * x] = c.Blue;
    row[3 * x + 1] = c.Green;
    row[3 * x + 2] = c.Red;
}

void DecodeRow(const TPcxHeader& h, const std::array<TBgrTriple, 256>& palette256, const std::vector<uint8_t>& planes,
               uint8_t* row) {
    const uint8_t* p0 = planes.data();
    const int64_t bpl = h.BytesPerLine;
    for (int x = 0; x < h.Width; ++x) {
        if (h.Is(1, 8)) {
            PutColour(row, x, palette256[p0[x]]);
        } else if (TrueColour(h)) {
            PutColour(row, x, TBgrTriple{p0[2 * bpl + x], p0[bpl + x], p0[x]});
        } else {
            PutColour(row, x, Palette16Colour(h, PcxPixelIndex(h, p0, x)));
        }
    }
}

bool ReadPcx(TStream& stream, TBitmap& bitmap, int64_t size, bool infoOnly) {
    const int64_t start = stream.Position();
    uint8_t headerBytes[kPcxHeaderSize];
    if (size < kPcxHeaderSize || stream.Read(headerBytes, kPcxHeaderSize) != kPcxHeaderSize) {
        throw EInvalidGraphic("the file ends inside its 128-byte header");
    }
    const TPcxHeader h = *ParsePcxHeader(headerBytes);
    RequireReadable(h, size);
    std::array<TBgrTriple, 256> palette256{};
    if (HasPalette256(h)) {
        uint8_t raw[kPaletteSize];
        stream.SetPosition(start + size - kPaletteSize);
        if (stream.Read(raw, kPaletteSize) != kPaletteSize) throw EInvalidGraphic(kPaletteMissing);
        for (int i = 0; i < 256; ++i) palette256[i] = TBgrTriple{raw[3 * i + 2], raw[3 * i + 1], raw[3 * i]};
        // Writers put the byte 12 before the palette: without it the file was most likely cut
        // short, and the colours read are pixel data.
        if (!PaletteMarked(stream, start + size - kPaletteSize)) NoteReadCutShort();
        stream.SetPosition(start + kPcxHeaderSize);
    }
    const bool oneBit = h.Is(1, 1);
    RequirePictureBytes(h.Width, h.Height, oneBit ? 1 : 24);
    // The data needs at most two bytes for every byte of the picture.
    const int64_t dataBytes = std::min(size - kPcxHeaderSize, 2 * h.RowBytes() * h.Height + 2);
    std::vector<uint8_t> data(static_cast<size_t>(dataBytes));
    data.resize(static_cast<size_t>(std::max<int64_t>(0, stream.Read(data.data(), dataBytes))));
    if (infoOnly) return true;
    bitmap.SetSize(1, 1);
    bitmap.SetPixelFormat(oneBit ? pf1bit : pf24bit);
    if (oneBit) SetOneBitColours(bitmap, h);
    bitmap.SetSize(h.Width, h.Height);
    TPcxRowDecoder decoder(data, h.Encoding == 1);
    std::vector<uint8_t> planes(static_cast<size_t>(h.RowBytes()));
    for (int y = 0; y < h.Height; ++y) {
        decoder.DecodePlaneRows(planes, h.BytesPerLine);
        if (oneBit) {
            std::copy_n(planes.data(), (h.Width + 7) / 8, bitmap.ScanLine(y));
        } else {
            DecodeRow(h, palette256, planes, bitmap.ScanLine(y));
        }
    }
    if (decoder.PlanesCleared() || decoder.ReadPastEnd()) NoteReadCutShort();
    return true;
}

}  // namespace

bool ReadPcxStream(TStream& stream, TBitmap& bitmap, int64_t size, bool infoOnly) {
    return GuardedRead([&] { return ReadPcx(stream, bitmap, size, infoOnly); });
}

}  // namespace vantrel
