/*
 * Tests the low-level bit and pixel helpers: bit addressing within a row, CopyBits against a
 * bit-by-bit model, nearest-palette lookup, scanline sizing, byte swapping, and a stream write
 * whose failure flag stays set.
 */
#include "conversion/codecs/bit_routines.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vantrel {
namespace {

TEST(BitRoutines, BitsAreNumberedFromTheMostSignificantBit) {
    std::array<uint8_t, 2> row{};
    SetBitInRow(row.data(), 0, true);
    SetBitInRow(row.data(), 9, true);
    // Bit 0 is mask 0x80 of byte 0 and bit 8 is mask 0x80 of byte 1, so bit 9 is mask 0x40 of byte
    // 1.
    EXPECT_EQ(row[0], 0x80);
    EXPECT_EQ(row[1], 0x40);
    EXPECT_TRUE(GetBitInRow(row.data(), 9));
    EXPECT_FALSE(GetBitInRow(row.data(), 8));
    SetBitInRow(row.data(), 0, false);
    EXPECT_EQ(row[0], 0x00);
}

struct CopyBitsCase {
    // Offsets and run length, all counted in bits from the start of the row.
    int64_t destBit, sourceBit, count;
};

// Compares CopyBits with a bit-by-bit model over runs that start and end inside and across bytes.
TEST(BitRoutines, CopyBitsChangesOnlyTheRun) {
    const std::array<uint8_t, 4> source{0b10110010, 0b01101100, 0b11110000, 0b00001111};
    // {0, 7, 2} reads across a source byte boundary, {31, 0, 1} writes only the very last bit, and
    // {4, 4, 0} is an empty run that must change nothing.
    for (const CopyBitsCase c : {CopyBitsCase{0, 7, 2}, CopyBitsCase{3, 3, 20}, CopyBitsCase{8, 0, 24},
                                 CopyBitsCase{5, 1, 17}, CopyBitsCase{0, 0, 32}, CopyBitsCase{31, 0, 1},
                                 CopyBitsCase{4, 4, 0}}) {
        // Three fills show that bits outside the run are kept, whether they were clear, set or
        // mixed.
        for (const uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x5A}}) {
            std::array<uint8_t, 4> dest;
            dest.fill(fill);
            std::array<uint8_t, 4> expected = dest;
            for (int64_t i = 0; i < c.count; ++i) {
                SetBitInRow(expected.data(), c.destBit + i, GetBitInRow(source.data(), c.sourceBit + i));
            }
            CopyBits(dest.data(), source.data(), c.destBit, c.sourceBit, c.count);
            EXPECT_EQ(dest, expected) << c.destBit << " " << c.sourceBit << " " << c.count << " fill " << int(fill);
        }
    }
}

TEST(BitRoutines, NearestColourTakesTheFirstOfEqualDistances) {
    const std::vector<TBgrTriple> palette{MakeRGB(0, 0, 0), MakeRGB(200, 10, 10), MakeRGB(10, 10, 200),
                                         MakeRGB(200, 10, 10)};
    EXPECT_EQ(palette[1].Red, 200);
    EXPECT_EQ(palette[1].Blue, 10);
    // The colour argument is 0xRRGGBB. Indices 1 and 3 match exactly, and the lower index wins.
    EXPECT_EQ(FindNearestColorIndex(palette, 0xC00A0A), 1);  // exact red, also at index 3
    EXPECT_EQ(FindNearestColorIndex(palette, 0x0A0AC0), 2);  // blue in the low byte
    EXPECT_EQ(FindNearestColorIndex(palette, 0x696969), 1);  // equally far from 1, 2 and 3
    // An empty palette answers 0 rather than failing.
    EXPECT_EQ(FindNearestColorIndex({}, 0x123456), 0);
}

TEST(BitRoutines, RowAndByteOrderHelpers) {
    // Rows are rounded up to a multiple of 4 bytes. 33 one-bit pixels need 5 bytes, padded to 8.
    // One 24-bit pixel needs 3 bytes, padded to 4. Five 24-bit pixels need 15 bytes, padded to 16.
    EXPECT_EQ(ScanlineBytes(33, 1), 8);
    EXPECT_EQ(ScanlineBytes(1, 24), 4);
    EXPECT_EQ(ScanlineBytes(5, 24), 16);
    EXPECT_EQ(SwapDWord(0x11223344u), 0x44332211u);
    EXPECT_EQ(SwapWord(0x1122u), 0x2211u);
    // Only the low 24 bits are compared; the top byte is ignored.
    EXPECT_TRUE(SameRGB(0xFF123456u, 0x00123456u));
    EXPECT_FALSE(SameRGB(0x123456u, 0x123457u));

    std::array<uint8_t, 7> row{1, 2, 3, 4, 5, 6, 7};
    // With a count of 2, only the first two 3-byte pixels swap bytes 0 and 2; the seventh byte is
    // untouched.
    SwapRedBlueRow(row.data(), 2);
    EXPECT_EQ(row, (std::array<uint8_t, 7>{3, 2, 1, 6, 5, 4, 7}));
}

TEST(BitRoutines, SafeStreamWriteRecordsAShortWriteAndKeepsIt) {
    const uint8_t bytes[3] = {1, 2, 3};
    TMemoryStream memory;
    bool failed = false;
    SafeStreamWrite(memory, failed, bytes, 3);
    EXPECT_FALSE(failed);
    EXPECT_EQ(memory.Size(), 3);

    TReadOnlyMemoryStream readOnly(bytes, 3);
    SafeStreamWrite(readOnly, failed, bytes, 3);
    // The flag only ever goes from false to true. After the read-only stream refuses the write, a
    // later good write to memory leaves it true.
    EXPECT_TRUE(failed);
    SafeStreamWrite(memory, failed, bytes, 3);
    EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace vantrel
