/*
 * Checks CreateIconFromBitmap and WriteIconToStream. SolidBitmap makes the pictures, which are
 * turned into icons with settings from TIParams and then either inspected through the icon's mask
 * or written to bytes by IconFile. The byte tests check the file layout for each colour code, and
 * the oracle tests pipe the same bytes through ImageMagick and netpbm to compare what those tools
 * read. The last two tests cover a null icon and a stream that stops taking bytes.
 */
#include "conversion/icon_file.h"

#include <gtest/gtest.h>

#include <sstream>

#include "conversion/codecs/codec_fixtures.h"
#include "conversion/codecs/codec_test_support.h"
#include "coding/little_endian.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

std::unique_ptr<TBitmap> SolidBitmap(int width, int height, PlatformColor color) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(width, height);
    bitmap->Canvas().Brush.Color = color;
    bitmap->Canvas().FillRect(Rect(0, 0, width, height));
    return bitmap;
}

bool MaskBit(const IconImage& icon, int x, int y) {
    const DibSection& mask = *icon.mask;
    // A positive biHeight means the rows are stored bottom-up, so y = 0 maps to the last stored
    // row.
    const int row = mask.info.bmiHeader.biHeight > 0 ? mask.Rows() - 1 - y : y;
    // Each row packs 8 pixels per byte, with the leftmost in the top bit: x = 10 reads byte 1
    // shifted right by 7 - 2 = 5. A set bit is what the tests treat as transparent.
    return (mask.bits[static_cast<size_t>(row * mask.Stride() + x / 8)] >> (7 - x % 8)) & 1;
}

TEST(IconFile, PictureIsShrunkAndCentredOnTransparentGround) {
    TIParams params;
    params.IconTransparentColor = RGB(0, 255, 0);
    const struct {
        int width, height;
        TRect drawn;  // where the picture lies in the 32 x 32 icon
    } cases[] = {{100, 50, Rect(0, 8, 32, 24)}, {10, 6, Rect(11, 13, 21, 19)}};
    for (const auto& c : cases) {
        auto picture = SolidBitmap(c.width, c.height, RGB(200, 10, 10));
        const auto icon = CreateIconFromBitmap(*picture, params);
        ASSERT_TRUE(icon && icon->Handle());
        EXPECT_EQ(icon->Width(), 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool inside = x >= c.drawn.Left && x < c.drawn.Right && y >= c.drawn.Top && y < c.drawn.Bottom;
                ASSERT_EQ(MaskBit(*icon->Handle(), x, y), !inside) << c.width << ": " << x << "," << y;
            }
        }
    }
}

TEST(IconFile, PixelsOfTheTransparentColourBecomeTransparent) {
    TIParams params;
    params.IconTransparentColor = RGB(0, 255, 0);
    auto picture = SolidBitmap(32, 32, RGB(200, 10, 10));
    picture->Canvas().Brush.Color = RGB(0, 255, 0);
    picture->Canvas().FillRect(Rect(0, 0, 4, 4));
    const auto icon = CreateIconFromBitmap(*picture, params);
    // The 32 x 32 picture matches the icon size, so (1, 1) lies inside the green corner and (10,
    // 10) lies on red.
    EXPECT_TRUE(MaskBit(*icon->Handle(), 1, 1));
    EXPECT_FALSE(MaskBit(*icon->Handle(), 10, 10));
}

// The picture is half as tall as the icon and has no white in it, so only the bands above and
// below the centred picture are masked.
std::vector<uint8_t> IconFile(int size, int32_t code, bool writeLength = false) {
    TIParams params;
    params.IconWidth = size;
    params.IconHeight = size;
    params.IconTransparentColor = RGB(255, 255, 255);
    auto picture = SolidBitmap(size, size / 2, RGB(30, 60, 200));
    const auto icon = CreateIconFromBitmap(*picture, params);
    TMemoryStream out;
    EXPECT_TRUE(WriteIconToStream(out, icon->Handle(), writeLength, code));
    return out.Data();
}

TEST(IconFile, LayoutAtEveryDepth) {
    const struct {
        int32_t code;
        int bits;
        int tableBytes;
    } cases[] = {{2, 1, 8}, {16, 4, 64}, {256, 8, 1024}, {160, 16, 0}, {240, 24, 0}, {320, 32, 0}};
    for (const auto& c : cases) {
        const auto file = IconFile(32, c.code);
        // Rows are padded to 4 bytes: at 24 bits a row takes 96 bytes, 3072 for all 32 rows, and
        // at 1 bit it takes 4 bytes, 128 in all. The mask uses 1 bit per pixel, which is 4 bytes
        // per row.
        const int64_t colourBytes = (32 * c.bits + 31) / 32 * 4 * 32;
        const int64_t maskBytes = 4 * 32;
        // The file starts with 22 bytes of header and one directory entry, followed by a 40-byte
        // info header, the table, the colour bits and the mask.
        ASSERT_EQ(static_cast<int64_t>(file.size()), 22 + 40 + c.tableBytes + colourBytes + maskBytes) << c.code;
        EXPECT_EQ(GetLE16(file.data() + 2), 1);
        EXPECT_EQ(GetLE16(file.data() + 4), 1);
        EXPECT_EQ(file[6], 32);
        EXPECT_EQ(GetLE16(file.data() + 8), c.bits);
        EXPECT_EQ(GetLE32(file.data() + 14), file.size() - 22);
        EXPECT_EQ(GetLE32(file.data() + 18), 22u);
        // The height in the info header counts the colour image and the mask image together.
        EXPECT_EQ(static_cast<int32_t>(GetLE32(file.data() + 22 + 8)), 64);  // doubled height
        EXPECT_EQ(GetLE16(file.data() + 22 + 14), c.bits);
    }
    const auto withLength = IconFile(32, 240, true);
    EXPECT_EQ(GetLE32(withLength.data()), withLength.size() - 4);
    // A width of 256 does not fit the one-byte width field, which then holds 0.
    EXPECT_EQ(IconFile(256, 240)[6], 0);
}

TEST(IconFile, ImageMagickAndNetpbmReadTheIcon) {
    // Code 160 is checked by the netpbm-only test below.
    for (int32_t code : {16, 256, 240, 320}) {
        const auto file = IconFile(32, code);
        const auto described = RunFilter("identify -format '%w %h\\n' ico:-", file);
        ASSERT_TRUE(described.has_value()) << code;
        EXPECT_EQ(AsText(*described), "32 32\n") << code;
        // The picture's colour (exact at 24 and 32 bits, the nearest default colour below)
        // fills the middle rows; the rows above and below are transparent.
        const auto pam = RunFilter("winicontopam | pamtable", file);
        ASSERT_TRUE(pam.has_value()) << code;
        const std::string table = AsText(*pam);
        const std::string colour = code == 240 || code == 320 ? " 30  60 200 255" : code == 256 ? " 51  51 204 255" : "  0   0 255 255";
        EXPECT_NE(table.find(colour), std::string::npos) << code;
        EXPECT_NE(table.find("  0   0   0   0"), std::string::npos) << code;
    }
}

// Other programs show a 32-bit icon by its alpha bytes: opaque over the picture, transparent
// around it, as the mask says.
TEST(IconFile, ThirtyTwoBitIconCarriesTheMaskAsAlpha) {
    VANTREL_REQUIRE_ORACLE(HasTool("convert"), "ImageMagick");
    const auto rgba = RunFilter("convert ico:- -depth 8 rgba:-", IconFile(32, 320));
    ASSERT_TRUE(rgba.has_value());
    ASSERT_EQ(rgba->size(), 32u * 32u * 4u);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const uint8_t* pixel = rgba->data() + 4 * (32 * y + x);
            const bool picture = y >= 8 && y < 24;
            ASSERT_EQ(pixel[3], picture ? 255 : 0) << x << "," << y;
            if (picture) {
                ASSERT_EQ(std::vector<int>(pixel, pixel + 3), (std::vector<int>{30, 60, 200})) << x << "," << y;
            }
        }
    }
}

// ImageMagick 6 refuses every 16-bit icon, one in the standard layout too (it looks for a
// colour table of 65536 entries); netpbm reads the program's 16-bit icons with their mask.
TEST(IconFile, SixteenBitIconReadsInNetpbm) {
    VANTREL_REQUIRE_ORACLE(HasTool("winicontopam"), "netpbm");
    const auto pam = RunFilter("winicontopam | pamtable", IconFile(32, 160));
    ASSERT_TRUE(pam.has_value());
    const std::string table = AsText(*pam);
    EXPECT_NE(table.find("  0   0   0   0"), std::string::npos);
    // The first opaque pixel: the picture's colour within 5-bit steps.
    const size_t opaque = table.find(" 255|");
    ASSERT_NE(opaque, std::string::npos);
    // The 12 characters before the first opaque alpha column hold the red, green and blue columns
    // of that pixel.
    std::istringstream colour(table.substr(opaque - 12, 12));
    int red = 0, green = 0, blue = 0;
    colour >> red >> green >> blue;
    // A tolerance of 8 allows for one 5-bit step, since 256 / 32 = 8.
    EXPECT_NEAR(red, 30, 8);
    EXPECT_NEAR(green, 60, 8);
    EXPECT_NEAR(blue, 200, 8);
}

TEST(IconFile, MissingIconWritesNothing) {
    TMemoryStream out;
    EXPECT_FALSE(WriteIconToStream(out, nullptr, false, 240));
    EXPECT_EQ(out.Size(), 0);
}

TEST(IconFile, ShortWriteIsReported) {
    TIParams params;
    auto picture = SolidBitmap(40, 40, RGB(1, 2, 3));
    const auto icon = CreateIconFromBitmap(*picture, params);
    testing::TLimitedStream out(100);
    // The write must report failure once the stream stops accepting bytes.
    EXPECT_FALSE(WriteIconToStream(out, icon->Handle(), false, 240));
}

}  // namespace
}  // namespace vantrel
