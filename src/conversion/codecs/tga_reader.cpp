/*
 * Decodes a TGA file into a 1-bit or 24-bit TBitmap. ReadTga reads the 18-byte header, checks its
 * type and depth, skips the image ID and builds a 256-entry palette. It then loads the pixel data
 * into memory, and TTgaPixelReader hands out raw or run-length decoded rows. Depth 1 rows are
 * copied as bits; other depths are decoded to blue, green and red by DecodeColourRow. Each row is
 * placed by the header's vertical order and mirrored when stored right to left. ReadTgaStream
 * wraps the read in GuardedRead.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "conversion/codecs/bit_routines.h"
#include "coding/buffered_reader.h"
#include "coding/little_endian.h"
#include "coding/tga_header.h"
#include "coding/tga_run_length.h"
#include "conversion/codecs/tga_codec.h"
#include "platform/errors.h"
#include "platform/guarded_read.h"
#include "platform/picture_limits.h"
#include "platform/read_warnings.h"

namespace vantrel {

namespace {

// Raises EInvalidGraphic, saying why, for a header of a type or depth this reader does not read.
void RequireAcceptable(const TTgaHeader& h) {
    // Types 1 to 3 are colour-mapped, true-colour and grey; 9 to 11 are their run-length forms.
    const bool knownType = (h.ImageType >= 1 && h.ImageType <= 3) || (h.ImageType >= 9 && h.ImageType <= 11);
    if (!knownType) throw EInvalidGraphic("unknown image type " + std::to_string(h.ImageType));
    const bool knownDepth = h.Depth == 1 || h.Depth == 4 || h.Depth == 8 || h.Depth == 16 || h.Depth == 24 || h.Depth == 32;
    if (!knownDepth) throw EInvalidGraphic(std::to_string(h.Depth) + " bits per pixel are not read");
}

// A colour from a map entry or pixel of 2, 3 or 4 bytes.
TBgrTriple ColourOf(const uint8_t* p, int bytes) {
    // Two bytes hold five bits per channel; three or four bytes are taken as blue, green, red, and
    // any fourth byte is ignored.
    if (bytes == 2) return TgaFiveBitColour(GetLE16(p));
    return TBgrTriple{p[0], p[1], p[2]};
}

using Palette = std::array<TBgrTriple, 256>;

Palette ReadPalette(TBufferedReader& reader, const TTgaHeader& h) {
    Palette palette;
    for (int i = 0; i < 256; ++i) {
        // The default for a missing map splits the index bits 2 for blue, 3 for green and 3 for
        // red, each spread over 0..255; index 0 gives blue 60, green 28, red 28.
        palette[i] = TBgrTriple{static_cast<uint8_t>((i & 3) * 64 + 60), static_cast<uint8_t>(((i >> 2) & 7) * 32 + 28),
                                static_cast<uint8_t>((i >> 5) * 32 + 28)};
    }
    if (h.ColorMapType == 1) {
        const int entryBytes = h.MapEntryBytes();
        const bool readable = h.MapEntrySize == 15 || h.MapEntrySize == 16 || h.MapEntrySize == 24 || h.MapEntrySize == 32;
        // The map is read whole even when its entries go unused, so the pixel data is read from
        // after it.
        std::vector<uint8_t> map(static_cast<size_t>(entryBytes) * h.MapLength);
        reader.ReadOrZero(map.data(), static_cast<int64_t>(map.size()));
        // A map of another entry size is passed over by its length and leaves the default.
        for (int i = 0; readable && i < h.MapLength && h.FirstMapIndex + i < 256; ++i) {
            palette[h.FirstMapIndex + i] = ColourOf(map.data() + i * entryBytes, entryBytes);
        }
    } else if (h.Depth == 8) {
        // Without a map, 8-bit pixels are grey levels and 1-bit pixels black and white.
        for (int i = 0; i < 256; ++i) palette[i] = TBgrTriple{uint8_t(i), uint8_t(i), uint8_t(i)};
    } else if (h.Depth == 1) {
        palette[0] = TBgrTriple{0, 0, 0};
        palette[1] = TBgrTriple{255, 255, 255};
    }
    return palette;
}

// The pixel data: the rest of the stream, but no more than the picture can use (run-length
// packets at worst double the stored bytes).
std::vector<uint8_t> ReadPixelData(TBufferedReader& reader, const TTgaHeader& h) {
    constexpr int64_t kChunk = int64_t{1} << 16;
    // RowBytes 300 over 100 rows allows 60000 bytes, read in one chunk. Larger pictures grow the
    // buffer 64 KiB at a time, so a short file never gets the full allocation.
    const int64_t most = 2 * h.RowBytes() * h.Height;
    std::vector<uint8_t> data;
    while (static_cast<int64_t>(data.size()) < most) {
        const size_t at = data.size();
        const int64_t wanted = std::min(kChunk, most - static_cast<int64_t>(at));
        data.resize(at + static_cast<size_t>(wanted));
        const int64_t got = reader.ReadBytes(data.data() + at, wanted);
        data.resize(at + static_cast<size_t>(got));
        // A short read ends the data there, and the vector is trimmed to what arrived.
        if (got < wanted) break;
    }
    return data;
}

void MirrorBits(uint8_t* row, int width) {
    // Width 5 swaps bits 0 and 4, then 1 and 3, and leaves bit 2 in place.
    for (int x = 0; x < width / 2; ++x) {
        const bool left = GetBitInRow(row, x);
        SetBitInRow(row, x, GetBitInRow(row, width - 1 - x));
        SetBitInRow(row, width - 1 - x, left);
    }
}

void MirrorPixels(uint8_t* row, int width) {
    for (int x = 0; x < width / 2; ++x) std::swap_ranges(row + 3 * x, row + 3 * x + 3, row + 3 * (width - 1 - x));
}

// Turns the stored bytes of a row into blue, green, red pixels.
void DecodeColourRow(const TTgaHeader& h, const Palette& palette, const uint8_t* stored, uint8_t* dest) {
    for (int x = 0; x < h.Width; ++x) {
        TBgrTriple c;
        switch (h.Depth) {
            // Two pixels per byte, high nibble first: x 0 takes bits 7..4 and x 1 bits 3..0.
            case 4: c = palette[(stored[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F]; break;
            case 8: c = palette[stored[x]]; break;
            // Sixteen-bit pixels are read as grey or as five-bit colour, depending on h.Grey().
            case 16: c = TgaSixteenBitColour(stored + 2 * x, h.Grey()); break;
            default: c = ColourOf(stored + x * h.PixelBytes(), h.PixelBytes()); break;
        }
        dest[3 * x] = c.Blue;
        dest[3 * x + 1] = c.Green;
        dest[3 * x + 2] = c.Red;
    }
}

bool ReadTga(TStream& stream, TBitmap& bitmap, bool infoOnly) {
    TBufferedReader reader(stream);
    uint8_t headerBytes[kTgaHeaderSize];
    if (reader.ReadBytes(headerBytes, kTgaHeaderSize) != kTgaHeaderSize) {
        throw EInvalidGraphic("the file ends inside its 18-byte header");
    }
    const TTgaHeader h = *ParseTgaHeader(headerBytes);
    RequireAcceptable(h);
    // Info needs only the checked header, so the bitmap is left untouched.
    if (infoOnly) return true;
    const bool oneBit = h.Depth == 1;
    // The returned size is not kept; the call serves its check of width and height against the
    // picture limit.
    RequirePictureBytes(h.Width, h.Height, oneBit ? 1 : 24);
    reader.Skip(h.IdLength);
    const Palette palette = ReadPalette(reader, h);
    bitmap.SetSize(1, 1);
    bitmap.SetPixelFormat(oneBit ? pf1bit : pf24bit);
    if (oneBit) {
        // A 1-bit picture takes its two colours from palette entries 0 and 1, whether these come
        // from the file's map or the black and white default.
        const RGBQUAD colors[2] = {{palette[0].Blue, palette[0].Green, palette[0].Red, 0},
                                   {palette[1].Blue, palette[1].Green, palette[1].Red, 0}};
        bitmap.SetColors(colors);
    }
    bitmap.SetSize(h.Width, h.Height);
    const std::vector<uint8_t> data = ReadPixelData(reader, h);
    TTgaPixelReader pixels(data, h.PixelBytes(), h.RunLength());
    std::vector<uint8_t> stored(static_cast<size_t>(h.RowBytes()));
    // Units per row as the pixel reader counts them: stored row bytes over bytes per pixel.
    const size_t rowUnits = stored.size() / static_cast<size_t>(h.PixelBytes());
    int i = 0;
    for (; i < h.Height && !pixels.Exhausted(); ++i) {
        // Rows run bottom-up unless the header marks them top-down, so by default row i lands at
        // Height - 1 - i.
        uint8_t* row = bitmap.ScanLine(h.TopDown() ? i : h.Height - 1 - i);
        // The pixel reader keeps its place from row to row, and what the data cannot supply is
        // filled with zeros.
        pixels.ReadOrZero(stored.data(), rowUnits);
        if (oneBit) {
            std::copy(stored.begin(), stored.end(), row);
            if (h.RightToLeft()) MirrorBits(row, h.Width);
        } else {
            DecodeColourRow(h, palette, stored.data(), row);
            if (h.RightToLeft()) MirrorPixels(row, h.Width);
        }
    }
    // A picture cut short still returns true; rows never reached keep whatever SetSize left in
    // them.
    if (i < h.Height || reader.CameShort() || pixels.ReadPastEnd()) NoteReadCutShort();
    return true;
}

}  // namespace

bool ReadTgaStream(TStream& stream, TBitmap& bitmap, bool infoOnly) {
    return GuardedRead([&] { return ReadTga(stream, bitmap, infoOnly); });
}

}  // namespace vantrel
