/*
 * Tests the GIF engine's stream helpers and TDIBWriter. The helpers compute row sizes and bit
 * depths, write and read length-prefixed sub-blocks ended by a zero byte, and convert colour table
 * entries. The writer lays out pixel rows and a colour table in memory, and FlushToBitmap copies
 * them into a TBitmap.
 */
#include <gtest/gtest.h>

#include "engine/gif/dib_writer.h"
#include "engine/gif/gif_exception.h"
#include "engine/gif/gif_stream_routines.h"

namespace vantrel {
namespace {

TEST(GifStreamRoutines, RowBytesAndBitCounts) {
    // 5 pixels x 24 bits = 120 bits, rounded up to 128 for 32-bit alignment, gives 16 bytes; 9
    // one-bit pixels align to 16 bits, 2 bytes.
    EXPECT_EQ(AlignedRowBytes(5, 24, 32), 16);
    EXPECT_EQ(AlignedRowBytes(3, 8, 32), 4);
    EXPECT_EQ(AlignedRowBytes(9, 1, 8), 2);
    // The smallest depth that can number the colours: 5 colours need 3 bits, 257 need 9, and 0
    // gives 0.
    const std::pair<int64_t, int> bits[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {256, 8}, {257, 9}};
    for (auto [colors, expected] : bits) EXPECT_EQ(BitsPerPixelForColors(colors), expected) << colors;
}

TEST(GifStreamRoutines, SubBlocksRoundTrip) {
    TMemoryStream stream;
    WriteSubBlocks(stream, {std::string(300, 'x'), "", "ab"});
    const auto& bytes = stream.Data();
    // 300 bytes split into blocks of 255 and 45, the empty string writes nothing, "ab" is one
    // block, and a zero ends the list.
    ASSERT_EQ(bytes.size(), 1 + 255 + 1 + 45 + 1 + 2 + 1u);
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[256], 45);
    EXPECT_EQ(bytes.back(), 0);
    stream.SetPosition(0);
    std::vector<std::string> strings = {"old"};
    ReadSubBlocks(stream, strings);
    // Reading replaces the old contents and gives one string per block, not one per string
    // written.
    EXPECT_EQ(strings, (std::vector<std::string>{std::string(255, 'x'), std::string(45, 'x'), "ab"}));
}

TEST(GifStreamRoutines, EndOfStreamEndsAListButNotABlock) {
    const uint8_t noTerminator[] = {2, 'a', 'b'};
    TReadOnlyMemoryStream whole(noTerminator, sizeof noTerminator);
    std::vector<std::string> strings;
    ReadSubBlocks(whole, strings);
    EXPECT_EQ(strings, std::vector<std::string>{"ab"});
    // A byte read at the end of the stream returns 0 instead of throwing.
    EXPECT_EQ(StreamReadByte(whole), 0);

    const uint8_t cut[] = {5, 'a', 'b'};
    TReadOnlyMemoryStream shortBlock(cut, sizeof cut);
    // A block whose length byte promises more than the stream holds is an error.
    EXPECT_THROW(ReadSubBlocks(shortBlock, strings), GIFException);
    try {
        TReadOnlyMemoryStream empty(cut, 0);
        StreamReadExact(empty, strings.data(), 1);
        FAIL();
    } catch (const EInvalidGraphic& error) {
        EXPECT_STREQ(error.what(), "Premature end of data");
    }
}

TEST(GifStreamRoutines, SwapRedBlueMakesColourTableEntries) {
    uint8_t entries[] = {1, 2, 3, 4, 10, 20, 30, 40};
    SwapRedBlue(entries, 2);
    // Bytes 0 and 2 of each 4-byte entry swap and byte 3 becomes 0.
    EXPECT_EQ(std::vector<uint8_t>(entries, entries + 8), (std::vector<uint8_t>{3, 2, 1, 0, 30, 20, 10, 0}));
}

TEST(DIBWriter, LaysOutRowsBottomUpWithItsPalette) {
    TBitmap target;
    TLogicalPalette palette;
    for (int i = 0; i < 16; ++i) palette.Entries.push_back({static_cast<uint8_t>(i * 16), 0, 255, 0});
    TDIBWriter writer(target, pf8bit, 3, 2, &palette);
    uint8_t* top = writer.RowAddress(0);
    uint8_t* bottom = writer.RowAddress(1);
    // One 8-bit row of 3 pixels is padded to 4 bytes, and row 0 sits above row 1 in memory.
    EXPECT_EQ(top - bottom, 4);  // row 0 is the second row in memory
    EXPECT_EQ(writer.PixelBitsSize(), 8);
    // 40 header bytes plus 256 four-byte entries.
    EXPECT_EQ(writer.InfoSize(), 1064);
    const uint32_t important = writer.InfoBlock().bmiHeader.biClrImportant;  // a packed field
    EXPECT_EQ(important, 16u);
    // Palette entries hold red, green, blue, so entry 3 gives red 48 and blue 255; entries beyond
    // the palette's 16 are zero.
    EXPECT_EQ(writer.InfoBlock().bmiColors[3].rgbRed, 48);
    EXPECT_EQ(writer.InfoBlock().bmiColors[3].rgbBlue, 255);
    EXPECT_EQ(writer.InfoBlock().bmiColors[16].rgbBlue, 0);
    // Rows past the height are refused.
    EXPECT_THROW(writer.RowAddress(2), EInvalidGraphicOperation);
    top[0] = 5;
    bottom[2] = 15;
    writer.FlushToBitmap();
    ASSERT_EQ(target.PixelFormat(), pf8bit);
    ASSERT_EQ(target.Width(), 3);
    EXPECT_EQ(target.ScanLine(0)[0], 5);
    EXPECT_EQ(target.ScanLine(1)[2], 15);
    EXPECT_EQ(target.Colors()[5].rgbRed, 80);
}

TEST(DIBWriter, RefusesBadFormatsAndSizesAndLeavesUnwrittenTargetsAlone) {
    TBitmap target;
    target.SetSize(7, 7);
    EXPECT_THROW(TDIBWriter(target, pf4bit, 3, 2, nullptr), GIFException);
    EXPECT_THROW(TDIBWriter(target, pf24bit, 0, 2, nullptr), GIFException);
    TDIBWriter wide(target, pf24bit, 5, 1, nullptr);
    // A 24-bit writer reports no info size, and flushing before any row was asked for leaves the
    // target as it was.
    EXPECT_EQ(wide.InfoSize(), 0);
    wide.FlushToBitmap();
    EXPECT_EQ(target.Width(), 7);
    wide.RowAddress(0);
    // Asking for a row allocates the pixels: 5 x 3 = 15 bytes, padded to 16.
    EXPECT_EQ(wide.PixelBitsSize(), 16);
    TDIBWriter huge(target, pf24bit, 1 << 20, 1 << 20, nullptr);
    // The huge size is refused only when the pixels are first needed, not at construction.
    EXPECT_THROW(huge.RowAddress(0), EPictureTooLarge);
}

}  // namespace
}  // namespace vantrel
