/*
 * Builds bit-field BMP files in memory with different header sizes, pixel sizes, masks and row
 * orders. Each is loaded with LoadImageFile and compared with the decoding of ImageMagick, netpbm
 * or both, which are independent command-line tools; the test is skipped when they are missing.
 * Field fills each pixel channel from its mask, BitFieldFile lays out the file headers, masks and
 * padded rows, and the parameterized test checks every channel against each chosen tool within one
 * step.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "conversion/codecs/output_picture.h"
#include "conversion/load_image.h"
#include "bitmap_difference.h"
#include "platform/graphics/bitmap.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel::testing {
namespace {

// Red, green, blue and alpha masks.
using Masks = std::array<uint32_t, 4>;

// The independent decoders that read a layout right: netpbm misplaces the masks stored after
// a 40-byte header and reads no field wider than 8 bits; ImageMagick widens 4-bit fields a
// step short.
enum Oracles { kImageMagick = 1, kNetpbm = 2, kBoth = 3 };

// One file layout. The oracles bit set selects which tools its output is compared with.
struct BitFieldBmp {
    const char* name;
    int headerSize;  // 40 stores the three masks after the header; 108 and 124 inside it
    int bitCount;
    Masks masks;
    bool topDown;
    int oracles = kBoth;
};

// Google Test prints a parameter through this, so failures name the layout.
void PrintTo(const BitFieldBmp& layout, std::ostream* out) { *out << layout.name; }

// 301 columns, as the rows of 16-bit pixels then end in padding.
constexpr int kWidth = 301;
constexpr int kHeight = 6;

// Writes the low size bytes of value, least significant first, as BMP stores its numbers.
void PutLE(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

// One channel of a pattern that reaches every value of every field width across the picture.
uint32_t Field(int x, int y, int channel, uint32_t mask) {
    // A zero mask, such as the alpha of k555, leaves its channel empty.
    if (mask == 0) return 0;
    // The channel value is an 8-bit number varying with x, y and channel. For x = 10, y = 0,
    // channel 0 it is 30.
    const uint32_t value = static_cast<uint32_t>(x * (channel + 3) + y * 37 + channel * 91) & 0xFF;
    const int width = std::popcount(mask);
    // The value keeps its top bits for narrower fields: with mask 0x7C00 (5 bits at bit 10), 30 >>
    // 3 = 3 shifted up by 10 gives 0xC00. A field wider than 8 bits gets the 8-bit value unshifted
    // in its low bits.
    return ((value >> (8 - std::min(width, 8))) << std::countr_zero(mask)) & mask;
}

std::string BitFieldFile(const BitFieldBmp& c) {
    // Rows are padded to 4 bytes. 301 pixels at 16 bits is 602 bytes, rounded up to 604. At 32
    // bits it is 1204 bytes with no padding.
    const int rowBytes = (kWidth * c.bitCount + 31) / 32 * 4;
    // A 40-byte header is followed by three 4-byte masks, so the pixels start at 14 + 40 + 12 =
    // 66. For 108 and 124 they start at 122 and 138.
    const int masksAfterHeader = c.headerSize == 40 ? 12 : 0;
    const uint32_t pixelOffset = 14 + c.headerSize + masksAfterHeader;
    std::string bytes = "BM";
    PutLE(bytes, pixelOffset + rowBytes * kHeight, 4);
    PutLE(bytes, 0, 4);
    PutLE(bytes, pixelOffset, 4);
    PutLE(bytes, c.headerSize, 4);
    PutLE(bytes, kWidth, 4);
    // A negative height marks a top-down file, stored as its two's-complement bytes.
    PutLE(bytes, static_cast<uint32_t>(c.topDown ? -kHeight : kHeight), 4);
    PutLE(bytes, 1, 2);
    PutLE(bytes, c.bitCount, 2);
    PutLE(bytes, 3, 4);  // bit fields
    PutLE(bytes, rowBytes * kHeight, 4);
    // Horizontal and vertical resolution, in pixels per metre.
    PutLE(bytes, 2835, 4);
    PutLE(bytes, 2835, 4);
    PutLE(bytes, 0, 4);  // colours used
    PutLE(bytes, 0, 4);  // important colours
    // A 40-byte header stores only the red, green and blue masks. The larger headers also hold the
    // alpha mask.
    for (int i = 0; i < (c.headerSize == 40 ? 3 : 4); ++i) PutLE(bytes, c.masks[i], 4);
    // The fields so far with the four masks and the colour space take 60 bytes of the header, so
    // the rest is zero: 48 bytes for 108 and 64 for 124.
    if (c.headerSize > 40) {
        PutLE(bytes, 0x73524742, 4);  // sRGB
        bytes.append(static_cast<size_t>(c.headerSize - 60), '\0');
    }
    for (int i = 0; i < kHeight; ++i) {
        // Bottom-up files store the last picture row first.
        const int y = c.topDown ? i : kHeight - 1 - i;
        const size_t start = bytes.size();
        for (int x = 0; x < kWidth; ++x) {
            uint32_t pixel = 0;
            for (int channel = 0; channel < 4; ++channel) pixel |= Field(x, y, channel, c.masks[channel]);
            // Each pixel takes 2 or 4 bytes, by its bit count.
            PutLE(bytes, pixel, c.bitCount / 8);
        }
        // Pads the row from its data length up to rowBytes.
        bytes.append(start + rowBytes - bytes.size(), '\0');
    }
    return bytes;
}

class BmpBitFields : public ::testing::TestWithParam<BitFieldBmp> {};

// Each decoder scales a field to eight bits in its own way, by one step at most.
TEST_P(BmpBitFields, LoadAsImageMagickAndNetpbmDecodeThem) {
    VANTREL_REQUIRE_ORACLE(HasTool("convert") && HasTool("bmptopnm") && HasTool("pnmdepth"), "ImageMagick or netpbm");
    const TempFolder folder;
    const std::string file = (folder / "fields.bmp").string();
    WriteFileBytes(file, BitFieldFile(GetParam()));
    TBitmap loaded;
    ASSERT_TRUE(LoadImageFile(file, loaded, nullptr));
    // The picture as the writers take it.
    const std::unique_ptr<TBitmap> trueColour = TrueColourPictureOf(loaded);
    TBitmap& bitmap = trueColour ? *trueColour : loaded;
    ASSERT_EQ(bitmap.Width(), kWidth);
    ASSERT_EQ(bitmap.Height(), kHeight);
    // ImageMagick drops alpha and writes 8-bit PPM. netpbm's output is scaled to a maximum of 255,
    // with its messages discarded.
    const std::pair<int, std::string> oracles[] = {
        {kImageMagick, "convert '" + file + "' -alpha off -depth 8 ppm:-"},
        {kNetpbm, "bmptopnm '" + file + "' 2>/dev/null | pnmdepth 255"}};
    for (const auto& [which, oracle] : oracles) {
        if ((GetParam().oracles & which) == 0) continue;
        SCOPED_TRACE(oracle);
        // A failed tool gives empty output, which the width check then reports.
        const NetpbmPicture expected = ParseNetpbm(ToolOutput(oracle).value_or(""));
        ASSERT_EQ(expected.width, kWidth);
        // Decoders scale a field to 8 bits each in their own way, so one step of difference per
        // channel is allowed.
        EXPECT_LE(WorstChannelDifference(bitmap, expected), 1);
    }
}

// Masks in the order red, green, blue, alpha.
constexpr Masks k555{0x7C00, 0x03E0, 0x001F, 0};
constexpr Masks k565{0xF800, 0x07E0, 0x001F, 0};
constexpr Masks k1555{0x7C00, 0x03E0, 0x001F, 0x8000};
constexpr Masks k4444{0x0F00, 0x00F0, 0x000F, 0xF000};
constexpr Masks k888{0xFF0000, 0x00FF00, 0x0000FF, 0};
constexpr Masks k8888{0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000};
constexpr Masks k101010{0x3FF00000, 0x000FFC00, 0x000003FF, 0};

// Layouts that one tool decodes wrongly, as the Oracles comment gives, are compared with the other
// tool only. Each instance is named after its layout.
INSTANTIATE_TEST_SUITE_P(Layouts, BmpBitFields,
                         ::testing::Values(BitFieldBmp{"h40_555", 40, 16, k555, false},
                                           BitFieldBmp{"h40_565_top_down", 40, 16, k565, true, kImageMagick},
                                           BitFieldBmp{"h40_888", 40, 32, k888, false},
                                           BitFieldBmp{"h108_555_top_down", 108, 16, k555, true},
                                           BitFieldBmp{"h108_1555", 108, 16, k1555, false},
                                           BitFieldBmp{"h108_8888", 108, 32, k8888, false},
                                           BitFieldBmp{"h124_555", 124, 16, k555, false},
                                           BitFieldBmp{"h124_565", 124, 16, k565, false},
                                           BitFieldBmp{"h124_4444", 124, 16, k4444, true, kNetpbm},
                                           BitFieldBmp{"h124_888_top_down", 124, 32, k888, true},
                                           BitFieldBmp{"h124_8888", 124, 32, k8888, false},
                                           BitFieldBmp{"h124_101010", 124, 32, k101010, false, kImageMagick}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::testing
