/*
 * Tests the run-length decoders DecodeRle8 and DecodeRle4, which expand a compressed byte stream
 * into the palette indices of a bitmap that is already sized. Decode sizes a fresh bitmap, passes
 * the bytes to the decoder chosen by depth and flattens the result with IndicesOf, so each case is
 * just input bytes and the expected 4 x 3 index list. Pixels the stream never reaches keep the
 * zero of new memory, which is how cut runs, lost deltas and early ends show up. Further tests
 * cover the depth check, decoding a compressed section during LoadFromHandle, and a cross-check
 * against files written by ImageMagick.
 */
#include "engine/dib_rle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using Bytes = std::vector<uint8_t>;

// The indices of every pixel, memory row 0 first.
std::vector<int> IndicesOf(const TQxDIB& dib) {
    std::vector<int> indices;
    for (int row = 0; row < dib.Rows; ++row) {
        // Columns run inside rows, so list position 4 is memory row 1, column 0.
        for (int col = 0; col < dib.Width(); ++col) indices.push_back(dib.GetPixelIndex(row, col));
    }
    return indices;
}

std::vector<int> Decode(int bpp, const Bytes& data, int width = 4, int height = 3) {
    TQxDIB dib;
    dib.SetSize(width, height, bpp);
    // Any depth other than 8 goes to DecodeRle4.
    bpp == 8 ? DecodeRle8(data, dib) : DecodeRle4(data, dib);
    return IndicesOf(dib);
}

struct RleCase {
    const char* name;
    int bpp;
    Bytes data;
    std::vector<int> indices;  // 4 x 3 bitmap, memory row 0 first
};

TEST(DecodeRle, RunsLiteralsEscapesAndDeltas) {
    // First case traced: {2,7} writes two 7s, {1,8} one 8, {0,0} moves to memory row 1, {4,5}
    // fills that row and {0,1} ends the bitmap. In the literal case the 0 after 1, 2, 3 pads the
    // literal to an even length; {0,2,1,1} moves one column and one row, so the 6 lands at
    // position 5.
    const RleCase cases[] = {
        {"runs and end of line", 8, {2, 7, 1, 8, 0, 0, 4, 5, 0, 1},
         {7, 7, 8, 0, 5, 5, 5, 5, 0, 0, 0, 0}},
        {"literal padded to a word", 8, {0, 3, 1, 2, 3, 0, 1, 9, 0, 1},
         {1, 2, 3, 9, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"delta right and up", 8, {0, 2, 1, 1, 1, 6, 0, 1},
         {0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0}},
        {"4-bit runs alternate nibbles", 4, {3, 0x12, 0, 0, 4, 0x34, 0, 1},
         {1, 2, 1, 0, 3, 4, 3, 4, 0, 0, 0, 0}},
        {"4-bit literal from a low nibble", 4, {1, 0x50, 0, 3, 0x67, 0x80, 0, 1},
         {5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"end of bitmap stops", 8, {1, 4, 0, 1, 1, 5}, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const RleCase& c : cases) {
        EXPECT_EQ(Decode(c.bpp, c.data), c.indices) << c.name;
    }
}

// Hostile data must stay inside the bitmap and the input, and end.
TEST(DecodeRle, HostileDataStaysInsideTheBitmapAndTheInput) {
    // A run of 255 writes only four columns, and later runs that start past the row end write
    // nothing; once a delta or end of line leaves the bitmap, nothing more is written; a literal
    // stops at the shorter of the row and the data.
    const RleCase cases[] = {
        {"run past the row end is cut", 8, {255, 3, 1, 4}, {3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"delta past the right edge", 8, {0, 2, 255, 0, 2, 6}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"delta past the last row", 8, {0, 2, 0, 255, 2, 6, 0, 0, 2, 6}, std::vector<int>(12, 0)},
        {"literal longer than the data", 8, {0, 200, 1, 2}, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"literal longer than the row", 8, {0, 6, 1, 2, 3, 4, 5, 6, 2, 9},
         {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"end of line beyond the rows", 8, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1}, std::vector<int>(12, 0)},
        {"truncated escape", 8, {0}, std::vector<int>(12, 0)},
        {"truncated delta", 8, {0, 2, 1}, std::vector<int>(12, 0)},
        {"no end of bitmap", 8, {4, 1, 4, 2, 4, 3, 4, 4, 4, 5}, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"4-bit odd literal past the data", 4, {0, 255, 0x12}, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"4-bit run past the row end", 4, {255, 0xAB}, {10, 11, 10, 11, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"empty input", 4, {}, std::vector<int>(12, 0)},
    };
    for (const RleCase& c : cases) {
        EXPECT_EQ(Decode(c.bpp, c.data), c.indices) << c.name;
    }
}

TEST(DecodeRle, RefusesABitmapOfAnotherDepth) {
    TQxDIB dib;
    dib.SetSize(4, 4, 24);
    // A 24-bit target and a never-sized one are both refused.
    EXPECT_THROW(DecodeRle8(Bytes{1, 1}, dib), EInvalidGraphic);
    TQxDIB unsized;
    EXPECT_THROW(DecodeRle4(Bytes{1, 1}, unsized), EInvalidGraphic);
}

TEST(DecodeRle, CompressedSectionsLoadThroughTheirHandle) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biBitCount = 8;
    info.bmiHeader.biCompression = BI_RLE8;
    // RGBQUAD fields run blue, green, red, reserved, so entry 4 is red 60, green 50, blue 40; the
    // TRGBTriple below uses the same blue-first order.
    info.bmiColors[4] = RGBQUAD{40, 50, 60, 0};
    const BitmapHandle section = CreateDIBSection(info);
    const Bytes data{0, 0, 3, 4, 0, 1};  // rows are 4 bytes: the data fits
    // The compressed stream goes into the section's pixel storage, and LoadFromHandle has to
    // decode it from there.
    std::copy(data.begin(), data.end(), section->bits.begin());
    TQxDIB dib;
    dib.LoadFromHandle(section);
    // After loading, the bitmap holds plain indices: {0,0} leaves memory row 0 empty and {3,4}
    // fills row 1 with three 4s.
    EXPECT_EQ(dib.Info.bmiHeader.biCompression, BI_RGB);
    EXPECT_EQ(IndicesOf(dib), (std::vector<int>{0, 0, 0, 4, 4, 4}));
    TRGBTriple color;
    dib.GetPixelColor(1, 1, color);
    EXPECT_EQ(color, (TRGBTriple{40, 50, 60}));
}

// Cross-check: ImageMagick writes a run-length BMP and reads it back to a pixel map; our
// decoder must give the same colours.
uint32_t Le32(const Bytes& bytes, size_t at) {
    // Assembles a little-endian 32-bit value; the top byte is widened to uint32_t before the
    // 24-bit shift so the shift stays unsigned. There is no bounds check, so the caller must make
    // sure all four bytes exist.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

TEST(DecodeRle, MatchesImageMagickOnItsOwnRunLengthFiles) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("/usr/bin/convert"), "ImageMagick");
    const testing::TempFolder folder;
    const auto bmpPath = folder / "rle8.bmp";
    // A fixed seed and at most 60 colours give a paletted image that the bmp3 writer stores
    // run-length compressed.
    ASSERT_TRUE(testing::RunTool("/usr/bin/convert -size 37x9 plasma:fractal -seed 7 -colors 60 "
                                 "-type Palette -compress RLE bmp3:" + bmpPath.string()));
    std::ifstream file(bmpPath, std::ios::binary);
    const Bytes bmp{std::istreambuf_iterator<char>(file), {}};
    // A BMP starts with a 14-byte file header and a 40-byte info header, so these 54 bytes must
    // exist before offset 30 (biCompression) and offset 10 (the pixel data offset) can be read.
    ASSERT_GT(bmp.size(), 54u);
    ASSERT_EQ(Le32(bmp, 30), BI_RLE8);
    const std::string ppm = testing::ToolOutput("/usr/bin/convert " + bmpPath.string() + " -depth 8 ppm:-").value_or("");
    // rfind with a start of 0 matches only at the front, so this checks that the PPM begins with
    // exactly this header.
    ASSERT_EQ(ppm.rfind("P6\n37 9\n255\n", 0), 0u);
    // The RGB pixels are the last 37 x 9 x 3 = 999 bytes.
    const size_t pixelsAt = ppm.size() - 37 * 9 * 3;

    BITMAPINFO info{};
    std::memcpy(&info.bmiHeader, bmp.data() + 14, 40);
    // A biClrUsed of 0 means a full 256-entry table for 8 bits.
    const uint32_t colors = info.bmiHeader.biClrUsed ? info.bmiHeader.biClrUsed : 256;
    // The colour table follows the two headers at byte 54, four bytes per entry.
    std::memcpy(static_cast<void*>(info.bmiColors), bmp.data() + 54, colors * 4);
    TQxDIB dib;
    dib.SetSizeFromInfo(info);
    DecodeRle8(std::span(bmp).subspan(Le32(bmp, 10)), dib);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 37; ++x) {
            TRGBTriple color;
            dib.GetPixelColor(8 - y, x, color);  // the file is bottom-up, the pixel map top-down
            const auto* rgb = reinterpret_cast<const uint8_t*>(ppm.data() + pixelsAt + (y * 37 + x) * 3);
            // PPM stores red, green, blue; the triple takes them blue first.
            ASSERT_EQ(color, (TRGBTriple{rgb[2], rgb[1], rgb[0]})) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace vantrel
