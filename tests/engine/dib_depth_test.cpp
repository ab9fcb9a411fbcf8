/*
 * Tests ConvertDIBBitDepth, which rewrites a TQxDIB at another of the bit counts 1, 4, 8, 16, 24
 * and 32, and the size check of ConvertDIBPixels. MakeRow builds a source whose rows all hold the
 * same pixels, with palette entries 0, 1, 9 and 15 set at palette depths, and ColorsOf reads row 0
 * back as triples. The cases pin down each depth pair's rules: how 5-bit channels widen, how
 * palette targets build their table in first-seen order and where overflow colours go, and that
 * the result is BI_RGB. They also check that row order survives and that narrowed rows write no
 * bytes past their pixels.
 */
#include "engine/dib_depth.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bit_field_info.h"
#include "platform/errors.h"
#include "platform/gdi/dib_bits.h"

namespace vantrel {
namespace {

// One row of source pixels: indices for palette depths, words at 16 and 32 bits, pixel colour
// values at 24 bits.
std::unique_ptr<TQxDIB> MakeRow(int bpp, const std::vector<uint32_t>& pixels, int height = 1) {
    auto owner = std::make_unique<TQxDIB>();
    TQxDIB& dib = *owner;
    // The width is the number of pixel values given.
    dib.SetSize(static_cast<int>(pixels.size()), height, bpp);
    if (bpp <= 8) {  // at 16 and 32 bits the first slots hold the channel masks
        dib.Colors()[0] = RGBQUAD{10, 20, 30, 0};
        dib.Colors()[1] = RGBQUAD{0x08, 0x10, 0xF8, 0};
        dib.Colors()[9] = RGBQUAD{1, 2, 3, 0};
        dib.Colors()[15] = RGBQUAD{200, 100, 50, 0};
    }
    for (int row = 0; row < dib.Rows; ++row) {
        for (int col = 0; col < dib.Width(); ++col) {
            const uint32_t value = pixels[col];
            switch (bpp) {
                case 16: dib.Pixels16(row)[col] = static_cast<uint16_t>(value); break;
                case 24: dib.Pixels24(row)[col] = ToTriple(value); break;
                case 32: dib.Pixels32(row)[col] = value; break;
                // Depths 1, 4 and 8 store the value as a palette index.
                default: dib.SetPixelIndex(row, col, static_cast<uint8_t>(value));
            }
        }
    }
    return owner;
}

std::vector<TRGBTriple> ColorsOf(const TQxDIB& dib) {
    std::vector<TRGBTriple> colors(dib.Width());
    for (int col = 0; col < dib.Width(); ++col) dib.GetPixelColor(0, col, colors[col]);
    return colors;
}

// One conversion: source and target depth, the source pixels, the expected indices for palette
// targets, and the expected colours.
struct DepthCase {
    int from, to;
    std::vector<uint32_t> source;
    std::vector<uint8_t> indices;  // palette targets only
    std::vector<TRGBTriple> colors;
};

TEST(ConvertDIBBitDepth, EveryPairOfDepthsGivesTheRulesValues) {
    const TRGBTriple entry1{8, 16, 248}, entry15{200, 100, 50}, white{255, 255, 255};
    const TRGBTriple a{1, 2, 3}, b{4, 5, 6};
    // The 4-to-16 case shows the read-back replication: 200 narrows to 25 and reads back as 25 <<
    // 3 | 25 >> 2 = 206, 100 gives 99, and 50 gives 49. In 24 to 16, green 0x80 narrows to 16 and
    // reads back as 132. In 16 to 32, a channel of 1 widens to 1 << 3 | 7 = 15.
    const DepthCase cases[] = {
        {1, 4, {1, 0}, {1, 0}, {entry1, {10, 20, 30}}},
        {1, 8, {1}, {1}, {entry1}},
        {1, 16, {1}, {}, {{8, 16, 255}}},  // narrowed to 5 bits, read back by replication
        {1, 24, {1}, {}, {entry1}},
        {1, 32, {1}, {}, {entry1}},
        {4, 1, {1, 0}, {1, 0}, {entry1, {10, 20, 30}}},
        {4, 8, {9}, {9}, {a}},
        {4, 16, {15}, {}, {{206, 99, 49}}},
        {4, 24, {15}, {}, {entry15}},
        {4, 32, {15}, {}, {entry15}},
        {8, 1, {1}, {1}, {entry1}},
        {8, 4, {9}, {9}, {a}},
        {8, 16, {9}, {}, {{0, 0, 0}}},
        {8, 24, {15}, {}, {entry15}},
        {8, 32, {9}, {}, {a}},
        // 16-bit pixels widen with ones: 0 becomes 7, 31 becomes 255.
        {16, 1, {0x0000, 0x7FFF}, {0, 1}, {{7, 7, 7}, white}},
        {16, 4, {0x0000, 0x7FFF, 0x0000}, {0, 1, 0}, {{0, 0, 0}, white, {0, 0, 0}}},
        {16, 8, {0x0000, 0x7FFF}, {0, 1}, {{7, 7, 7}, white}},
        {16, 24, {0x0000, 0x7FFF, 0x7C00}, {}, {{7, 7, 7}, white, {7, 7, 255}}},
        {16, 32, {0x0000, 0x0001}, {}, {{0, 0, 0}, {15, 7, 7}}},
        {24, 1, {0x030201, 0x060504, 0x030201}, {0, 1, 0}, {a, b, a}},
        {24, 4, {0x030201, 0x060504, 0x030201}, {0, 1, 0}, {a, b, a}},
        {24, 8, {0x060504, 0x030201}, {0, 1}, {b, a}},
        {24, 16, {0x0780FF}, {}, {{255, 132, 0}}},
        {24, 32, {0x030201}, {}, {a}},
        // 32 to 1 compares whole words; 32 to 4 and 8 key on bytes 0 to 2.
        {32, 1, {0xFF030201, 0x00030201}, {0, 1}, {a, a}},
        {32, 4, {0xFF030201, 0x00030201}, {0, 0}, {a, a}},
        {32, 8, {0xFF030201, 0x00060504}, {0, 1}, {a, b}},
        {32, 16, {0x00FF8007}, {}, {{0, 132, 255}}},
        {32, 24, {0x77030201}, {}, {a}},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        const auto dibOwner = MakeRow(c.from, c.source);
        TQxDIB& dib = *dibOwner;
        ConvertDIBBitDepth(dib, c.to);
        ASSERT_EQ(dib.BitCount(), c.to);
        // Every target, bit-field sources included, ends up uncompressed.
        EXPECT_EQ(dib.Info.bmiHeader.biCompression, BI_RGB);
        EXPECT_EQ(ColorsOf(dib), c.colors);
        for (size_t col = 0; col < c.indices.size(); ++col) {
            EXPECT_EQ(dib.GetPixelIndex(0, int(col)), c.indices[col]) << "column " << col;
        }
        if (c.to <= 8) {  // the section received the table too
            RGBQUAD sectionTable[2];
            // The table is read back through the bitmap's device context, so it must match the
            // bitmap's own Colors().
            ASSERT_EQ(GetDIBColorTable(*dib.DC, 0, 2, sectionTable), 2);
            EXPECT_EQ(std::memcmp(sectionTable, dib.Colors(), sizeof sectionTable), 0);
        }
    }
}

TEST(ConvertDIBBitDepth, ThirtyTwoToFourStoresTheWholeWordAsTheEntry) {
    const auto dibOwner = MakeRow(32, {0xFF030201});
    TQxDIB& dib = *dibOwner;
    ConvertDIBBitDepth(dib, 4);
    // From 32 bits, the palette entry keeps the whole word, alpha byte included.
    EXPECT_EQ(dib.Colors()[0].rgbReserved, 0xFF);
}

TEST(ConvertDIBBitDepth, BitField565SourceWidensEachField) {
    TQxDIB dib;
    dib.SetSizeFromInfo(BitFieldInfo(2, 1, 16, 0xF800, 0x07E0, 0x001F));
    dib.Pixels16(0)[0] = 0x0000;
    dib.Pixels16(0)[1] = 0xFFFF;
    ConvertDIBBitDepth(dib, 24);
    // With 565 masks, the 5-bit fields widen 0 to 7 and the 6-bit green widens 0 to 3, while all
    // ones give 255.
    EXPECT_EQ(dib.Pixels24(0)[0], (TRGBTriple{7, 3, 7}));
    EXPECT_EQ(dib.Pixels24(0)[1], (TRGBTriple{255, 255, 255}));
}

TEST(ConvertDIBBitDepth, SameDepthLeavesTheBitmapUntouched) {
    const auto dibOwner = MakeRow(24, {0x010203});
    TQxDIB& dib = *dibOwner;
    uint8_t* const bits = dib.Bits;
    ConvertDIBBitDepth(dib, 24);
    // An unchanged Bits pointer shows that no new buffer was made.
    EXPECT_EQ(dib.Bits, bits);
}

TEST(ConvertDIBBitDepth, RowOrderIsKept) {
    // A height of 2 is bottom-up and -2 top-down; the sign must survive, and row 1 keeps entry 9's
    // colour.
    for (int height : {2, -2}) {
        const auto dibOwner = MakeRow(8, {1, 1}, height);
        TQxDIB& dib = *dibOwner;
        dib.SetPixelIndex(1, 0, 9);
        ConvertDIBBitDepth(dib, 24);
        EXPECT_EQ(dib.Info.bmiHeader.biHeight, height);
        EXPECT_EQ(dib.Pixels24(1)[0], (TRGBTriple{1, 2, 3}));
    }
}

TEST(ConvertDIBBitDepth, FirstSeenPaletteKeepsTheFirstColoursAndParksTheRest) {
    std::vector<uint32_t> colors(300);
    // 300 distinct colours, so the table fills up: 256 at 8 bits, 16 at 4 bits.
    for (uint32_t i = 0; i < colors.size(); ++i) colors[i] = i * 0x010101 + 0x100;
    for (int to : {8, 4}) {
        SCOPED_TRACE(to);
        const auto dibOwner = MakeRow(24, colors);
        TQxDIB& dib = *dibOwner;
        ConvertDIBBitDepth(dib, to);
        const int kept = 1 << to;
        for (int col = 0; col < 300; ++col) {
            // Colours past the full table go to index 0 at 8 bits and to index 15 at 4 bits.
            const int expected = col < kept ? col : (to == 8 ? 0 : 15);
            ASSERT_EQ(dib.GetPixelIndex(0, col), expected) << col;
        }
        for (int i = 0; i < kept; ++i) {
            ASSERT_EQ(dib.Colors()[i].rgbBlue, ToTriple(colors[i]).rgbtBlue);
            ASSERT_EQ(dib.Colors()[i].rgbGreen, ToTriple(colors[i]).rgbtGreen);
        }
    }
}

TEST(ConvertDIBBitDepth, SixteenToEightParksOverflowAt255) {
    std::vector<uint32_t> words(260);
    for (uint32_t i = 0; i < words.size(); ++i) words[i] = i;
    const auto dibOwner = MakeRow(16, words);
    TQxDIB& dib = *dibOwner;
    ConvertDIBBitDepth(dib, 8);
    // Words 0 to 259 are 260 colours, and every one past the 255th is parked at index 255.
    EXPECT_EQ(dib.GetPixelIndex(0, 255), 255);
    EXPECT_EQ(dib.GetPixelIndex(0, 259), 255);
    EXPECT_EQ(dib.GetPixelIndex(0, 100), 100);
}

TEST(ConvertDIBBitDepth, SingleColourTwoColourRuleRepeatsTheFirstEntry) {
    for (int from : {16, 24, 32}) {
        SCOPED_TRACE(from);
        const auto dibOwner = MakeRow(from, {0x3, 0x3, 0x3});
        TQxDIB& dib = *dibOwner;
        ConvertDIBBitDepth(dib, 1);
        // A single colour fills both entries of the 1-bit table, and every pixel reads back alike.
        EXPECT_EQ(std::memcmp(&dib.Colors()[0], &dib.Colors()[1], sizeof(RGBQUAD)), 0);
        TRGBTriple first, last;
        dib.GetPixelColor(0, 0, first);
        dib.GetPixelColor(0, 2, last);
        EXPECT_EQ(first, last);
    }
}

// Narrowed rows write exactly the bytes their pixels need and start at their own row.
struct RowBytesCase {
    // One narrowing: depths and width, the value in every source pixel, the expected last byte of
    // each row, and the number of bytes the pixels use.
    int from, to, width;
    uint32_t pixel;       // every source pixel
    uint8_t lastByte;     // expected last written byte of each target row
    int writtenBytes;
};

TEST(ConvertDIBBitDepth, NarrowedRowsWriteOnlyTheirOwnBytes) {
    // Thirteen 1-bit pixels take 8 + 5 bits, so the second byte is 0xF8. Fifteen nibbles of 9
    // leave the eighth byte at 0x90. In the 24-bit case, row 0's second colour at column 9 sets
    // bit 6 of byte 1, giving 0x40.
    const RowBytesCase cases[] = {
        {4, 1, 13, 1, 0xF8, 2},      // 13 one-bits: 8 + 5, low 3 bits clear
        {8, 4, 15, 9, 0x90, 8},      // 15 nibbles: the last byte's low nibble stays 0
        {8, 1, 9, 1, 0x80, 2},
        {24, 1, 10, 0x010203, 0x00, 2},
    };
    for (const RowBytesCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        // Three equal rows, so a row written from the wrong start shows up in the later rows.
        const auto dibOwner = MakeRow(c.from, std::vector<uint32_t>(c.width, c.pixel), 3);
        TQxDIB& dib = *dibOwner;
        if (c.from == 24) dib.Pixels24(0)[9] = ToTriple(0x0A0B0C);  // a second colour
        ConvertDIBBitDepth(dib, c.to);
        for (int row = 0; row < dib.Rows; ++row) {
            const uint8_t* line = dib.Scanlines[row];
            EXPECT_EQ(line[c.writtenBytes - 1], row == 0 && c.from == 24 ? 0x40 : c.lastByte);
            // Each row's bytes after the used ones must be zero up to Stride.
            for (int i = c.writtenBytes; i < dib.Stride; ++i) EXPECT_EQ(line[i], 0) << i;
        }
    }
}

TEST(ConvertDIBBitDepth, AnUnknownDepthIsRefusedAndTheBitmapKept) {
    const auto dibOwner = MakeRow(24, {0x010203});
    TQxDIB& dib = *dibOwner;
    uint8_t* const bits = dib.Bits;
    // Depth 12 throws EInvalidGraphic, and both the buffer and the bit count stay as they were.
    EXPECT_THROW(ConvertDIBBitDepth(dib, 12), EInvalidGraphic);
    EXPECT_EQ(dib.Bits, bits);
    EXPECT_EQ(dib.BitCount(), 24);
}

TEST(ConvertDIBPixels, MismatchedSizesAreRefused) {
    const auto smallOwner = MakeRow(24, {1, 2});
    TQxDIB& small = *smallOwner;
    const auto largeOwner = MakeRow(24, {1, 2, 3});
    TQxDIB& large = *largeOwner;
    // Widths 2 and 3 differ, so the pixel copy throws EInvalidGraphic.
    EXPECT_THROW(ConvertDIBPixels(small, large), EInvalidGraphic);
}

}  // namespace
}  // namespace vantrel
