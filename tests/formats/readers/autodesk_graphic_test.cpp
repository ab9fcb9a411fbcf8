/*
 * Tests TAutodeskGraphic on a built 3 × 2 cel: its palette levels come out multiplied by four and
 * its rows top first, a file one byte short raises EInvalidGraphic, and a file whose first two
 * bytes hold 0x9118 instead of 0x9119 is refused by AcceptsStream and by loading.
 */
#include "formats/readers/autodesk_graphic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/readers/bitmap_pixels.h"
#include "platform/errors.h"
#include "platform/stream.h"

namespace vantrel {
namespace {

// A 3 x 2 cel: palette entry i holds levels (i, 63 - i, i / 2); pixels 0, 1, 63 / 2, 3, 4.
std::string CelFile(uint16_t magic = 0x9119) {
    std::string file(32, '\0');
    // The magic is stored low byte first.
    file[0] = char(magic & 0xFF);
    file[1] = char(magic >> 8);
    file[2] = 3;
    file[4] = 2;
    file[10] = 8;
    // 256 entries of three levels, each below 64, follow the 32-byte header.
    for (int i = 0; i < 256; ++i) {
        file += char(i % 64);
        file += char(63 - i % 64);
        file += char(i % 64 / 2);
    }
    // Six index bytes, one per pixel, in row order.
    return file + std::string("\x00\x01\x3F\x02\x03\x04", 6);
}

TEST(AutodeskGraphic, ScalesTheSixBitPaletteAndReadsRowsTopFirst) {
    const std::string file = CelFile();
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    EXPECT_TRUE(TAutodeskGraphic::AcceptsStream(stream));
    TAutodeskGraphic graphic;
    graphic.LoadFromStream(stream);
    ASSERT_EQ(graphic.PixelFormat(), pf8bit);
    const auto pixels = testing::PixelsOf(graphic);
    // Entry 0 holds levels (0, 63, 0), and four times each gives (0, 252, 0).
    EXPECT_EQ(pixels[0], (testing::TRgba{0, 252, 0, 255}));
    // Pixel 2 uses entry 63, (63, 0, 31), which becomes (252, 0, 124).
    EXPECT_EQ(pixels[2], (testing::TRgba{252, 0, 124, 255}));
    // The last pixel uses entry 4, (4, 59, 2), which becomes (16, 236, 8).
    EXPECT_EQ(pixels[5], (testing::TRgba{16, 236, 8, 255}));

    // Dropping the last pixel byte leaves the picture data short.
    const std::string cut = file.substr(0, file.size() - 1);
    TReadOnlyMemoryStream cutStream(cut.data(), static_cast<int64_t>(cut.size()));
    EXPECT_THROW(graphic.LoadFromStream(cutStream), EInvalidGraphic);
    const std::string other = CelFile(0x9118);
    TReadOnlyMemoryStream otherStream(other.data(), static_cast<int64_t>(other.size()));
    EXPECT_FALSE(TAutodeskGraphic::AcceptsStream(otherStream));
    EXPECT_THROW(graphic.LoadFromStream(otherStream), EInvalidGraphic);
}

}  // namespace
}  // namespace vantrel
