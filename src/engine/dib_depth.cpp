#include "engine/dib_depth.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/errors.h"

namespace vantrel {

namespace {

bool IsPaletteDepth(int bpp) {
    return bpp <= 8;
}

// Widening by filling with ones: ((c + 1) shl (8 - n)) - 1, kept to 8 bits.
uint8_t WidenWithOnes(uint32_t channel, int width) {
    if (width >= 8) return static_cast<uint8_t>(channel);
    return static_cast<uint8_t>(((channel + 1) << (8 - width)) - 1);
}

// The channels of a 16- or 32-bit pixel, each widened with ones; bits above a channel's
// width fall away.
TRGBTriple WidenFields(const TQxDIB& src, uint32_t pixel) {
    return TRGBTriple{WidenWithOnes(pixel & (src.ChannelMask(2) & 0xFF), src.BlueBits),
                      WidenWithOnes(pixel >> src.GreenShl, src.GreenBits),
                      WidenWithOnes(pixel >> src.RedShl, src.RedBits)};
}

RGBQUAD ToQuad(const TRGBTriple& color) {
    return RGBQUAD{color.rgbtBlue, color.rgbtGreen, color.rgbtRed, 0};
}

// A 16-bit word, the three bytes of a 24-bit pixel (blue lowest), or a 32-bit word.
uint32_t SourceWord(const TQxDIB& src, int32_t row, int32_t col) {
    switch (src.BitCount()) {
        case 16: return src.Pixels16(row)[col];
        case 24: return ToPixelColor(src.Pixels24(row)[col]);
        default: {
            uint32_t value;
            std::memcpy(&value, src.Scanlines[row] + 4 * col, 4);
            return value;
        }
    }
}

// The colour of a 16-, 24- or 32-bit source pixel for a direct-colour target.
TRGBTriple SourceColor(const TQxDIB& src, uint32_t word) {
    return src.BitCount() == 24 ? ToTriple(word) : WidenFields(src, word);
}

// A direct-colour target stores a colour as a 24-bit pixel, or narrowed by truncation into
// its fields (blue at bit 0).
uint32_t EncodeDirect(const TQxDIB& dst, const TRGBTriple& color) {
    if (dst.BitCount() == 24) return ToPixelColor(color);
    return (uint32_t{color.rgbtRed} >> dst.RedShr) << dst.RedShl |
           (uint32_t{color.rgbtGreen} >> dst.GreenShr) << dst.GreenShl |
           (uint32_t{color.rgbtBlue} >> dst.BlueShr);
}

// A plain 32-bit target receives bytes 0 to 2 (byte 3 keeps its value); a bit-field one the
// whole word.
void PutDirect(TQxDIB& dst, int32_t row, int32_t col, uint32_t value) {
    switch (dst.BitCount()) {
        case 16: dst.Pixels16(row)[col] = static_cast<uint16_t>(value); break;
        case 24: dst.Pixels24(row)[col] = ToTriple(value); break;
        default:
            std::memcpy(dst.Scanlines[row] + 4 * col, &value,
                        dst.Info.bmiHeader.biCompression == BI_BITFIELDS ? 4 : 3);
    }
}

template <class Visit>
void ForEachPixel(const TQxDIB& dib, Visit visit) {
    for (int32_t row = 0; row < dib.Rows; ++row) {
        for (int32_t col = 0; col < dib.Width(); ++col) visit(row, col);
    }
}

void CopyColorTable(const TQxDIB& src, TQxDIB& dst, int entries) {
    std::copy_n(src.Colors(), entries, dst.Colors());
}

// Palette to palette: each index is kept, cut to the target's width.
void PaletteToPalette(const TQxDIB& src, TQxDIB& dst) {
    const auto mask = static_cast<uint8_t>((1 << dst.BitCount()) - 1);
    ForEachPixel(src, [&](int32_t row, int32_t col) {
        dst.SetPixelIndex(row, col, src.GetPixelIndex(row, col) & mask);
    });
    CopyColorTable(src, dst, 1 << std::min(src.BitCount(), dst.BitCount()));
}

// Palette to direct colour: each entry's colour, encoded once per index.
void PaletteToDirect(const TQxDIB& src, TQxDIB& dst) {
    std::vector<uint32_t> encoded(size_t{1} << src.BitCount());
    for (size_t i = 0; i < encoded.size(); ++i) {
        const RGBQUAD& entry = src.Colors()[i];
        encoded[i] = EncodeDirect(dst, TRGBTriple{entry.rgbBlue, entry.rgbGreen, entry.rgbRed});
    }
    ForEachPixel(src, [&](int32_t row, int32_t col) {
        PutDirect(dst, row, col, encoded[src.GetPixelIndex(row, col)]);
    });
}

// Direct colour to direct colour; 16-bit sources through a table of every value, in which
// the value 0 stays 0 for 32-bit targets.
void DirectToDirect(const TQxDIB& src, TQxDIB& dst) {
    if (src.BitCount() == 16) {
        std::vector<uint32_t> table(65536);
        for (uint32_t value = 0; value < table.size(); ++value) {
            table[value] = EncodeDirect(dst, WidenFields(src, value));
        }
        if (dst.BitCount() == 32) table[0] = 0;
        ForEachPixel(src, [&](int32_t row, int32_t col) {
            PutDirect(dst, row, col, table[src.Pixels16(row)[col]]);
        });
        return;
    }
    ForEachPixel(src, [&](int32_t row, int32_t col) {
        PutDirect(dst, row, col, EncodeDirect(dst, SourceColor(src, SourceWord(src, row, col))));
    });
}

// The colour-table entry that a direct-colour pixel gives a palette target.
RGBQUAD PaletteEntryOf(const TQxDIB& src, int targetBpp, int32_t row, int32_t col) {
    const uint32_t word = SourceWord(src, row, col);
    if (src.BitCount() == 16 && targetBpp == 4) {  // bit replication of the fields
        TRGBTriple color;
        src.GetPixelColor(row, col, color);
        return ToQuad(color);
    }
    if (src.BitCount() == 32 && targetBpp == 4) {  // the 32-bit value itself
        RGBQUAD entry;
        std::memcpy(static_cast<void*>(&entry), &word, 4);
        return entry;
    }
    return ToQuad(SourceColor(src, word));
}

// Two colours: A is the first pixel in memory, B the first that differs (A again for a
// picture of one colour); a pixel equal to B becomes 1, any other 0. 32-bit pixels compare as
// whole words.
void TwoColorRule(const TQxDIB& src, TQxDIB& dst) {
    const uint32_t first = SourceWord(src, 0, 0);
    int32_t otherRow = 0, otherCol = 0;
    bool found = false;
    for (int32_t row = 0; row < src.Rows && !found; ++row) {
        for (int32_t col = 0; col < src.Width() && !found; ++col) {
            if (SourceWord(src, row, col) != first) otherRow = row, otherCol = col, found = true;
        }
    }
    const uint32_t second = SourceWord(src, otherRow, otherCol);
    dst.Colors()[0] = PaletteEntryOf(src, 1, 0, 0);
    dst.Colors()[1] = PaletteEntryOf(src, 1, otherRow, otherCol);
    ForEachPixel(src, [&](int32_t row, int32_t col) {
        dst.SetPixelIndex(row, col, SourceWord(src, row, col) == second ? 1 : 0);
    });
}

// Palette of first-seen colours: each new value takes the next free index while there is
// one; values that find none take the overflow index.
void FirstSeenPalette(const TQxDIB& src, TQxDIB& dst) {
    const bool key24 = src.BitCount() != 16;
    const size_t keys = key24 ? size_t{1} << 24 : size_t{1} << 16;
    const int capacity = 1 << dst.BitCount();
    const uint8_t overflow = dst.BitCount() == 4 ? 15 : src.BitCount() == 16 ? 255 : 0;
    std::vector<uint8_t> indexOf(keys);
    std::vector<bool> hasIndex(keys);
    int taken = 0;
    ForEachPixel(src, [&](int32_t row, int32_t col) {
        const uint32_t key = SourceWord(src, row, col) & (key24 ? 0xFFFFFF : 0xFFFF);
        if (!hasIndex[key] && taken < capacity) {
            hasIndex[key] = true;
            indexOf[key] = static_cast<uint8_t>(taken);
            dst.Colors()[taken++] = PaletteEntryOf(src, dst.BitCount(), row, col);
        }
        dst.SetPixelIndex(row, col, hasIndex[key] ? indexOf[key] : overflow);
    });
}

}  // namespace

void ConvertDIBPixels(const TQxDIB& src, TQxDIB& dst) {
    if (src.Width() != dst.Width() || src.Rows != dst.Rows || src.Scanlines.empty()) {
        throw EInvalidGraphic("Bitmaps of different sizes cannot be converted");
    }
    const int from = src.BitCount();
    const int to = dst.BitCount();
    if (from == to) {
        std::memcpy(dst.Bits, src.Bits, dst.Info.bmiHeader.biSizeImage);
        return;
    }
    if (IsPaletteDepth(from)) {
        IsPaletteDepth(to) ? PaletteToPalette(src, dst) : PaletteToDirect(src, dst);
    } else if (!IsPaletteDepth(to)) {
        DirectToDirect(src, dst);
    } else {
        to == 1 ? TwoColorRule(src, dst) : FirstSeenPalette(src, dst);
    }
    if (IsPaletteDepth(to)) dst.UpdateColorTable();
}

void ConvertDIBBitDepth(TQxDIB& dib, int bits) {
    if (bits == dib.BitCount()) return;
    TQxDIB converted;
    converted.SetSize(dib.Width(), dib.Info.bmiHeader.biHeight, bits);
    ConvertDIBPixels(dib, converted);
    dib.TakeOver(converted);
}

}  // namespace vantrel
