/*
 * Tests TIcon's reading, drawing and saving. Some tests have ImageMagick convert write an icon,
 * decode a chosen image of it to a PPM, and compare that with the colour bitmap TIcon read. Others
 * build icon files byte by byte with ByteWriter: 32-bit images with no mask, and a one-image 8-bit
 * file whose fields each case damages. Drawing tests paint icons over a known background on a
 * TBitmap canvas to check the mask and alpha paths. The convert-based tests are guarded by
 * VANTREL_REQUIRE_ORACLE.
 */
#include "platform/graphics/icon.h"

#include <gtest/gtest.h>

#include "graphics_test_support.h"
#include "platform/gdi/dib_pixels.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/byte_writer.h"
#include "platform/stream.h"

namespace vantrel {
namespace {

using test::Pixels;

// Any exception the loader throws passes straight to the caller; the damaged-file test relies on
// this.
TIcon LoadIcon(const std::vector<uint8_t>& bytes) {
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    TIcon icon;
    icon.LoadFromStream(stream);
    return icon;
}

TEST(Icon, ReadsTheLargestImageThatAnIndependentEncoderWrites) {
    VANTREL_REQUIRE_ORACLE(test::HasTool("convert"), "ImageMagick convert");
    struct Case {
        const char* makeIcon;  // ImageMagick arguments before the output file
        const char* image;     // the image index the reader should take
        int bitCount;
    };
    // The first case writes two images resized to 16 and 20 pixels, and index [1] names the
    // 20-pixel one; the palette cases hold two colours (1 bit) or three colours (4 bits).
    const Case cases[] = {
        {"-size 20x12 gradient:red-blue -define icon:auto-resize=16,20", "[1]", 32},
        {"-size 7x5 xc:red -fill blue -draw 'point 1,1' -type palette", "", 1},
        {"-size 7x5 xc:red -fill blue -draw 'point 1,1' -fill lime -draw 'point 2,2' -type palette", "", 4},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.makeIcon);
        const auto ico = folder / "foreign.ico";
        ASSERT_TRUE(test::RunTool(std::string("convert ") + c.makeIcon + " ico:" + ico.string()));
        // With alpha off the oracle PPM holds bare colours, which can be compared with the colour
        // bitmap's pixels.
        ASSERT_TRUE(test::RunTool("convert '" + ico.string() + c.image + "' -alpha off ppm:" +
                                  (folder / "oracle.ppm").string()));
        TIcon icon;
        icon.LoadFromFile(ico);
        // The colour bitmap must keep the depth convert chose for the image that was read.
        EXPECT_EQ(icon.Handle()->color->BitCount(), c.bitCount);
        EXPECT_EQ(test::PixelsOf(*icon.Handle()->color), test::ReadPpm(folder / "oracle.ppm"));
    }
}

// Two 32-bit images (16 and 24 pixels square) whose data ends after the colours: no mask,
// as several icon editors write them. The alpha varies across each image.
std::vector<uint8_t> IconWithoutMasks() {
    constexpr int kSides[] = {16, 24};
    ByteWriter out;
    // Header: reserved 0, type 1 for an icon, two images.
    out.U16(0);
    out.U16(1);
    out.U16(2);
    // The first image starts after the 6-byte header and two 16-byte directory entries, at 38.
    uint32_t offset = 6 + 2 * 16;
    for (const int side : kSides) {
        // A 40-byte header plus 4 bytes per pixel, with no mask rows: 16 gives 1064, so the
        // 24-pixel image starts at 38 + 1064 = 1102.
        const uint32_t size = 40 + side * side * 4;
        // Width goes in the low byte and height in the next; 16 gives 0x1010.
        out.U32(static_cast<uint32_t>(side) * 0x101);  // width, height, no colour count, reserved
        out.U16(1);
        out.U16(32);
        out.U32(size);
        out.U32(offset);
        offset += size;
    }
    for (const int side : kSides) {
        // The header height is 2 * side because icon headers count colour and mask rows together,
        // even when no mask follows.
        for (const uint32_t value : {40u, static_cast<uint32_t>(side), static_cast<uint32_t>(2 * side)}) out.U32(value);
        out.U16(1);
        out.U16(32);
        // Compression, image size, two resolutions, colours used and colours important, all zero.
        for (int i = 0; i < 6; ++i) out.U32(0);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Blue, green, red and alpha, with products truncated to a byte; alpha is 255
                // where x % 3 != 0, and otherwise x * 20, so column 0 is fully transparent and
                // column 3 has alpha 60.
                out.U8(static_cast<uint8_t>(x * 37));
                out.U8(static_cast<uint8_t>(y * 51));
                out.U8(static_cast<uint8_t>(x * y * 7));
                out.U8(static_cast<uint8_t>(x % 3 != 0 ? 255 : x * 20));
            }
        }
    }
    return out.Data();
}

TEST(Icon, ThirtyTwoBitImagesWithoutMaskShowByTheirAlpha) {
    VANTREL_REQUIRE_ORACLE(test::HasTool("convert"), "ImageMagick convert");
    test::TempFolder folder;
    const auto ico = folder / "no-mask.ico";
    const std::vector<uint8_t> bytes = IconWithoutMasks();
    ::vantrel::testing::WriteFileBytes(ico, std::string(bytes.begin(), bytes.end()));
    // Index [1] is the 24-pixel image, which the reader should pick.
    ASSERT_TRUE(test::RunTool("convert '" + ico.string() + "[1]' -alpha off ppm:" + (folder / "oracle.ppm").string()));
    TIcon icon;
    icon.LoadFromFile(ico);
    EXPECT_EQ(test::PixelsOf(*icon.Handle()->color), test::ReadPpm(folder / "oracle.ppm"));

    // The pixel at the top-left corner is transparent, its right neighbour opaque.
    TBitmap target;
    // The target matches the 24-pixel image TIcon chose.
    target.SetSize(24, 24);
    target.Canvas().Brush.Color = RGB(0, 0, 200);
    target.Canvas().FillRect(Rect(0, 0, 24, 24));
    target.Canvas().Draw(0, 0, icon);
    const Pixels drawn = test::PixelsOf(*target.Handle());
    // Column 0 has alpha 0, so the background shows.
    EXPECT_EQ(drawn.colors[0], RGB(0, 0, 200));
    // Column 1 has alpha 255, so its colour lands unchanged.
    EXPECT_EQ(drawn.colors[1], test::PixelsOf(*icon.Handle()->color).colors[1]);
}

// Builds a bottom-up DIB section of this size and depth, with every other header field zero.
BitmapHandle Section(int width, int height, int bits) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = static_cast<uint16_t>(bits);
    info.bmiColors[1] = RGBQUAD{255, 255, 255, 0};
    return CreateDIBSection(info);
}

TEST(Icon, DrawsThroughItsMaskOrItsAlpha) {
    const PlatformColor background = RGB(0, 0, 200);
    const PlatformColor red = RGB(255, 0, 0);
    BitmapHandle color = Section(2, 1, 24);
    BitmapHandle mask = Section(2, 1, 1);
    DibPixels::Of(*color)->Set(0, 0, red);
    // Mask bit 1 XORs the colour onto the background; 200 blue and 255 green share no bits, so the
    // result equals background | green.
    DibPixels::Of(*color)->Set(1, 0, RGB(0, 255, 0));  // shows through the mask by exclusive or
    DibPixels::Of(*mask)->Put(1, 0, 1);
    BitmapHandle alphaColor = Section(2, 1, 32);
    DibPixels::Of(*alphaColor)->Set(0, 0, red);
    // Byte 3 is the alpha of pixel 0 in the 32-bit layout: fully opaque.
    alphaColor->bits[3] = 255;
    DibPixels::Of(*alphaColor)->Set(1, 0, red);
    // Alpha 51 of 255 gives red 255 * 0.2 = 51 and blue 200 * 0.8 = 160, the expected RGB(51, 0,
    // 160).
    alphaColor->bits[7] = 51;  // a fifth opaque

    // Each 2-pixel image is stretched to 4 pixels, so each source pixel fills two targets. The
    // alpha case uses the same mask, yet its pixel 1 blends rather than XORs.
    const std::pair<BitmapHandle, Pixels> cases[] = {
        {color, {4, 1, {red, red, background | RGB(0, 255, 0), background | RGB(0, 255, 0)}}},
        {alphaColor, {4, 1, {red, red, RGB(51, 0, 160), RGB(51, 0, 160)}}},
    };
    for (const auto& [image, expected] : cases) {
        TIcon icon;
        icon.SetHandle(CreateIconIndirect(image, mask));
        TBitmap target;
        target.SetSize(4, 1);
        target.Canvas().Brush.Color = background;
        target.Canvas().FillRect(Rect(0, 0, 4, 1));
        target.Canvas().StretchDraw(Rect(0, 0, 4, 1), icon);
        EXPECT_EQ(test::PixelsOf(*target.Handle()), expected);
    }
}

// An icon file of one 1 x 1 image at 8 bits, its parts open to damage.
struct IconParts {
    uint16_t type = 1;
    uint16_t count = 1;
    // A 40-byte header, a two-entry palette (8), one padded pixel row (4) and one mask row (4): 56
    // bytes.
    uint32_t imageSize = 40 + 8 + 4 + 4;
    // The 6-byte header plus one 16-byte entry.
    uint32_t imageOffset = 22;
    int32_t width = 1;
    // Two rows: the colour row and the mask row.
    int32_t height = 2;
    uint32_t colorsUsed = 2;
    // SIZE_MAX keeps every byte; smaller values truncate the file.
    size_t keepBytes = SIZE_MAX;
    bool png = false;

    std::vector<uint8_t> Bytes() const {
        ByteWriter out;
        out.U16(0);
        out.U16(type);
        out.U16(count);
        // At most one entry is written whatever count says, so count 500 leaves the directory
        // short.
        for (uint16_t i = 0; i < std::min<uint16_t>(count, 1); ++i) {
            out.U32(0x00000101);  // 1 x 1, no colour count, reserved
            out.U16(1);
            out.U16(8);
            out.U32(imageSize);
            out.U32(imageOffset);
        }
        if (png) {
            out.Bytes(std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
        } else {
            for (const uint32_t value : {40u, static_cast<uint32_t>(width), static_cast<uint32_t>(height)}) out.U32(value);
            out.U16(1);
            out.U16(8);
            for (const uint32_t value : {0u, 0u, 0u, 0u, colorsUsed, 0u}) out.U32(value);
            // Palette entries are stored as blue, green, red, reserved, so 0x0000FF reads as
            // RGB(0, 0, 255).
            out.U32(0x0000FF);  // blue
            out.U32(0xFFFFFF);
            out.U32(0);  // pixel: index 0, padded
            out.U32(0);  // mask row: opaque
        }
        std::vector<uint8_t> bytes = out.Data();
        // For example 22 + 40 + 8 + 4 = 74 keeps the pixel row but drops the mask row.
        bytes.resize(std::min(bytes.size(), keepBytes));
        return bytes;
    }
};

TEST(Icon, ReadsAWellFormedFileAndRejectsDamagedOnes) {
    const TIcon icon = LoadIcon(IconParts{}.Bytes());
    EXPECT_EQ(test::PixelsOf(*icon.Handle()->color), (Pixels{1, 1, {RGB(0, 0, 255)}}));

    const std::pair<const char*, IconParts> cases[] = {
        {"cursor type", {.type = 2}},
        {"no images", {.count = 0}},
        {"directory cut short", {.count = 500}},
        {"image offset past the file", {.imageOffset = 0x7FFFFFF0}},
        {"huge image", {.width = 1 << 30, .height = 1 << 30}},
        {"single row", {.height = 1}},
        {"top-down image", {.height = -2}},
        {"colour-table count past the image", {.colorsUsed = 0x40000000}},
        {"mask missing", {.keepBytes = 22 + 40 + 8 + 4}},
        {"header cut short", {.keepBytes = 30}},
        {"only a PNG image", {.png = true}},
    };
    // Each case changes one field of the good file, so the throw comes from that field.
    for (const auto& [name, parts] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(LoadIcon(parts.Bytes()), EInvalidGraphic);
    }
}

TEST(Icon, CannotBeSavedByTheIconClass) {
    TMemoryStream stream;
    // Even a well-formed icon that loaded must refuse to save.
    EXPECT_THROW(LoadIcon(IconParts{}.Bytes()).SaveToStream(stream), EInvalidGraphicOperation);
}

}  // namespace
}  // namespace vantrel
