/*
 * Tests ConvertRowBits and CopyBits. ConvertRowBits turns a row of pixels from one bit depth to
 * another through an optional palette or colour lookup, and returns the number of bytes it wrote.
 * CopyBits copies a run of bits into a row and leaves the neighbouring bits alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "coding/bit_rows.h"

namespace vantrel {
namespace {

TEST(ConvertRowBits, IndexesBitsNibblesAndColours) {
    const std::array<uint8_t, 3> indexes = {1, 0, 1};
    std::array<uint8_t, 4> bits{};
    // Three indexes packed at one bit each give 1, 0, 1 in the top bits: 10100000 is 160, and one
    // byte is written.
    EXPECT_EQ(ConvertRowBits(indexes.data(), bits.data(), 8, {}, {}, 3, 1), 1);
    EXPECT_EQ(bits[0], 160);

    const std::vector<TBgrTriple> palette = {{1, 2, 3}, {4, 5, 6}};
    std::array<uint8_t, 9> colours{};
    const uint8_t nibbles[2] = {0x10, 0xF0};  // 1, 0, 15 (beyond the palette: black)
    // Nibbles are read high half first, so 0x10 and 0xF0 give 1, 0, 15; three pixels of three
    // bytes each return 9.
    EXPECT_EQ(ConvertRowBits(nibbles, colours.data(), 4, {}, palette, 3, 24), 9);
    EXPECT_EQ(colours, (std::array<uint8_t, 9>{4, 5, 6, 1, 2, 3, 0, 0, 0}));

    const uint8_t pixels[8] = {10, 20, 30, 99, 40, 50, 60, 99};  // 32-bit source
    std::array<uint8_t, 2> indexed{};
    const ColorIndexLookup byRed = [](uint32_t color) { return static_cast<int>(color >> 16); };
    // At 24 bits per source pixel the first pixel is the bytes 10, 20, 30, and the lookup's color
    // >> 16 yields 30, the third byte.
    EXPECT_EQ(ConvertRowBits(pixels, indexed.data(), 24, byRed, {}, 2, 8), 2);
    EXPECT_EQ(indexed[0], 30);
    std::array<uint8_t, 6> copied{};
    // Going from 32 to 24 bits drops each pixel's fourth byte, 99, so the second pixel's first
    // byte, 40, lands at index 3 of 6.
    EXPECT_EQ(ConvertRowBits(pixels, copied.data(), 32, {}, {}, 2, 24), 6);
    EXPECT_EQ(copied[3], 40);
}

// Bits are palette indexes like nibbles and bytes; only a 1-bit row without a palette is black
// and white.
TEST(ConvertRowBits, OneBitRowsTakeThePaletteColours) {
    const uint8_t bits[1] = {0x40};  // 0, 1, 0
    const std::vector<TBgrTriple> whiteFirst = {{255, 255, 255}, {0, 0, 0}};
    const std::vector<TBgrTriple> greenYellow = {{0, 128, 0}, {0, 255, 255}};
    const struct {
        std::vector<TBgrTriple> palette;
        std::array<uint8_t, 9> colours;
    } cases[] = {
        {whiteFirst, {255, 255, 255, 0, 0, 0, 255, 255, 255}},
        {greenYellow, {0, 128, 0, 0, 255, 255, 0, 128, 0}},
        {{}, {0, 0, 0, 255, 255, 255, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        std::array<uint8_t, 9> colours{};
        // The same bits 0, 1, 0 go through each palette; only the empty palette falls back to
        // black for 0 and white for 1.
        EXPECT_EQ(ConvertRowBits(bits, colours.data(), 1, {}, c.palette, 3, 24), 9);
        EXPECT_EQ(colours, c.colours) << c.palette.size() << " colours";
    }
}

TEST(CopyBits, RunAtOddOffsetsKeepsTheOtherBits) {
    const std::array<uint8_t, 3> source = {0xFF, 0xFF, 0xFF};
    std::array<uint8_t, 3> dest = {0, 0, 0};
    CopyBits(dest.data(), source.data(), 3, 5, 10);
    // Bits are counted from the top bit of the first byte: 0x1F holds bits 3 to 7 and 0xF8 holds
    // bits 8 to 12, ten bits in all.
    EXPECT_EQ(dest, (std::array<uint8_t, 3>{0x1F, 0xF8, 0x00}));  // bits 3..12 only
}

}  // namespace
}  // namespace vantrel
