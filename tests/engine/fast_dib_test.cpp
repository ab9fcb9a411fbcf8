/*
 * Tests TQxDIB, a bitmap whose row layout, pixel format and memory source are set by SetSize,
 * SetSizeEx or SetSizeFromInfo. Pixel access goes through Scanlines, one pointer per memory row:
 * GetPixelIndex and GetPixelColor decode the stored bits, and SetPixelIndex and SetPixelColor
 * encode them for the bitmap's depth. Memory comes either from a section that also carries a DC
 * and a handle, or from the heap. The flags OwnsBits, OwnsHandle and OwnsDC record which of these
 * the object holds, and MakeCopy, TakeOver and LoadFromHandle duplicate or move them. Free helpers
 * for channels, clamps, palettes, the clipboard and processor details are checked too.
 */
#include "engine/fast_dib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "bit_field_info.h"
#include "engine/cpu_features.h"
#include "engine/gray_palette.h"
#include "platform/clipboard.h"
#include "platform/errors.h"
#include "platform/gdi/dib_bits.h"

namespace vantrel {
namespace {

struct LayoutCase {
    // stride is the byte length of a row rounded up to a multiple of four; gap is the padding
    // after the last pixel of a row.
    int width, height, bpp, stride, gap;
};

TEST(TQxDIBLayout, StrideAndGapFollowTheRowRule) {
    // For 10 pixels at 24 bits a row needs 30 bytes, rounded to 32 with a gap of 2; 33 one-bit
    // pixels need 5 bytes, rounded to 8 with a gap of 3; a height of -4 gives 4 rows.
    const LayoutCase cases[] = {
        {10, 10, 24, 32, 2}, {33, 1, 1, 8, 3},   {9, 2, 4, 8, 3},   {5, 3, 8, 8, 3},
        {3, 1, 16, 8, 2},    {7, 2, 32, 28, 0},  {1, 1, 1, 4, 3},   {8, -4, 4, 4, 0},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << "@" << c.bpp);
        TQxDIB dib;
        dib.SetSize(c.width, c.height, c.bpp);
        EXPECT_EQ(dib.Stride, c.stride);
        EXPECT_EQ(dib.Gap, c.gap);
        // A negative height keeps its sign in the header, while Rows holds its size.
        EXPECT_EQ(dib.Rows, std::abs(c.height));
        EXPECT_EQ(dib.Info.bmiHeader.biHeight, c.height);
        EXPECT_EQ(dib.Info.bmiHeader.biSizeImage, uint32_t(dib.Rows * c.stride));
        ASSERT_EQ(dib.Scanlines.size(), size_t(dib.Rows));
        // Scanlines follow memory order, one stride apart, whatever the sign of the height.
        for (int row = 0; row < dib.Rows; ++row) EXPECT_EQ(dib.Scanlines[row], dib.Bits + row * c.stride);
        // New pixel memory is zero-filled.
        for (uint32_t i = 0; i < dib.Info.bmiHeader.biSizeImage; ++i) ASSERT_EQ(dib.Bits[i], 0);
    }
}

TEST(TQxDIBLayout, SectionModeHasContextAndHandlePlainModeOwnsHeapMemory) {
    TQxDIB section;
    section.SetSize(4, 4, 24);
    // By default SetSize makes a section, so the pixels belong to the section's handle and
    // OwnsBits stays false.
    EXPECT_TRUE(section.DC && section.Handle && section.OwnsDC && section.OwnsHandle);
    EXPECT_FALSE(section.OwnsBits);
    EXPECT_EQ(section.Bits, section.Handle->bits.data());
    EXPECT_EQ(section.DC->Bitmap(), section.Handle);

    TQxDIB plain;
    // This must be cleared before SetSize to get heap memory instead.
    plain.UseDIBSection = false;
    plain.SetSize(4, 4, 24);
    EXPECT_FALSE(plain.DC || plain.Handle);
    EXPECT_TRUE(plain.OwnsBits);
    ASSERT_NE(plain.Bits, nullptr);
}

TEST(TQxDIBLayout, ResizingToTheSameFormatKeepsPixelsAndHandles) {
    TQxDIB dib;
    dib.SetSize(6, 5, 24);
    dib.SetPixelColor(2, 3, 0x123456);
    const BitmapHandle handle = dib.Handle;
    // Same width, height and depth: the handle and the pixels stay.
    dib.SetSize(6, 5, 24);
    EXPECT_EQ(dib.Handle, handle);
    TRGBTriple color;
    dib.GetPixelColor(2, 3, color);
    EXPECT_EQ(ToPixelColor(color), 0x123456u);
    dib.SetSize(6, -5, 24);  // another row order is a new bitmap
    EXPECT_NE(dib.Handle, handle);
}

TEST(TQxDIBLayout, CallerMemoryIsUsedAsGiven) {
    std::vector<uint8_t> memory(16 * 2, 0xAB);
    TQxDIB dib;
    // 5 pixels at 24 bits need 15 bytes, so rows are 16 bytes apart in the caller's buffer.
    dib.SetSizeEx(memory.data(), 5, 2, 24, 0, 0, 0);
    EXPECT_EQ(dib.Bits, memory.data());
    EXPECT_EQ(dib.Scanlines[1], memory.data() + 16);
}

TEST(TQxDIBLayout, InvalidFormatsAndHugeSizesFailBeforeAllocating) {
    TQxDIB dib;
    // 12 bits is not an accepted depth; 100000 x 100000 pixels at 4 bytes each is 40 billion
    // bytes, refused as too large.
    EXPECT_THROW(dib.SetSize(10, 10, 12), EInvalidGraphic);
    EXPECT_THROW(dib.SetSize(0, 10, 24), EInvalidGraphic);
    EXPECT_THROW(dib.SetSize(100000, 100000, 32), EPictureTooLarge);
    EXPECT_THROW(dib.SetSizeEx(nullptr, 4, 4, 16, 8, 8, 8), EInvalidGraphic);
    // None of the failures leaves memory or scanlines behind.
    EXPECT_EQ(dib.Bits, nullptr);
    EXPECT_TRUE(dib.Scanlines.empty());
}

TEST(TQxDIBFormat, SixteenBitsArePlain555WithMasksWritten) {
    TQxDIB dib;
    dib.SetSize(2, 2, 16);
    // Without a field block, 16 bits are stored as 5-5-5 under BI_RGB, yet ChannelMask still
    // reports the masks.
    EXPECT_EQ(dib.Info.bmiHeader.biCompression, BI_RGB);
    EXPECT_EQ(dib.ChannelMask(0), 0x7C00u);
    EXPECT_EQ(dib.ChannelMask(1), 0x03E0u);
    EXPECT_EQ(dib.ChannelMask(2), 0x001Fu);
    EXPECT_EQ(dib.GreenShl, 5);
    EXPECT_EQ(dib.RedShl, 10);
    // BlueShr 3 reduces a byte-wide blue to its 5 bits.
    EXPECT_EQ(dib.BlueShr, 3);
}

TEST(TQxDIBFormat, BitFieldBlockGivesChannelWidthsFromItsMasks) {
    TQxDIB dib;
    // Masks 0xF800, 0x07E0 and 0x001F are 5-6-5: green's 6 bits sit at shift 5, red's at 11, and
    // GreenShr is 8 - 6 = 2.
    dib.SetSizeFromInfo(BitFieldInfo(3, 2, 16, 0xF800, 0x07E0, 0x001F));
    EXPECT_EQ(dib.RedBits, 5);
    EXPECT_EQ(dib.GreenBits, 6);
    EXPECT_EQ(dib.BlueBits, 5);
    EXPECT_EQ(dib.GreenShl, 5);
    EXPECT_EQ(dib.RedShl, 11);
    EXPECT_EQ(dib.GreenShr, 2);
    EXPECT_EQ(dib.Info.bmiHeader.biCompression, BI_BITFIELDS);

    dib.Pixels16(0)[0] = 0xF800;
    TRGBTriple color;
    dib.GetPixelColor(0, 0, color);
    // The all-red word reads back as red 255; TRGBTriple holds blue, green, red.
    EXPECT_EQ(color, (TRGBTriple{0, 0, 255}));
    dib.SetPixelColor(0, 1, 0x00FF00);
    // Pure green fills all six green bits.
    EXPECT_EQ(dib.Pixels16(0)[1], 0x07E0);
}

TEST(TQxDIBFormat, HostileMasksAreRefused) {
    TQxDIB dib;
    // Overlapping masks wider than 16 bits are refused.
    EXPECT_THROW(dib.SetSizeFromInfo(BitFieldInfo(3, 2, 16, 0xFFFFFFFF, 0xFFFF0000, 0)),
                 EInvalidGraphic);
    EXPECT_EQ(dib.Info.bmiHeader.biWidth, 0);  // unchanged
}

struct ColorCase {
    int bpp;
    uint32_t raw;  // stored pixel (word, or bytes blue, green, red[, x])
    TRGBTriple color;
};

// Each field is widened to 8 bits by repeating its top bits: 0x0210 holds red 0, green 16 and blue
// 16, and 16 in 5 bits (10000) becomes 10000100, which is 132.
TEST(TQxDIBPixels, ReadingEveryDirectDepthExpandsByBitReplication) {
    const ColorCase cases[] = {
        {16, 0x7FFF, {255, 255, 255}}, {16, 0x0000, {0, 0, 0}},     {16, 0x001F, {255, 0, 0}},
        {16, 0x0210, {132, 132, 0}},   {24, 0x030201, {1, 2, 3}},   {32, 0xFF030201, {1, 2, 3}},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bpp << " bits, " << std::hex << c.raw);
        TQxDIB dib;
        dib.SetSize(2, 1, c.bpp);
        // Copies the raw value's first bpp/8 bytes in memory into pixel 1 of row 0, which starts
        // bpp/8 bytes into the row.
        std::memcpy(dib.Scanlines[0] + c.bpp / 8, &c.raw, c.bpp / 8);
        TRGBTriple color;
        dib.GetPixelColor(0, 1, color);
        EXPECT_EQ(color, c.color);
    }
}

TEST(TQxDIBPixels, WritingTruncatesIntoFieldsAndKeepsByteThreeOfPlain32) {
    TQxDIB dib16;
    dib16.SetSize(1, 1, 16);
    dib16.SetPixelColor(0, 0, 0xFF8007);  // red 255, green 128, blue 7
    // Each channel is truncated to 5 bits: 255 to 31, 128 to 16, 7 to 0.
    EXPECT_EQ(dib16.Pixels16(0)[0], (31 << 10) | (16 << 5) | 0);

    TQxDIB dib32;
    dib32.SetSize(1, 1, 32);
    dib32.Bits[3] = 0x77;
    dib32.SetPixelColor(0, 0, 0x112233);
    // Only the low three bytes change; byte 3 keeps 0x77.
    EXPECT_EQ(dib32.Pixels32(0)[0], 0x77112233u);
}

TEST(TQxDIBPixels, PaletteIndicesChangeOnlyTheirOwnBits) {
    TQxDIB dib4;
    dib4.SetSize(3, 1, 4);
    dib4.Bits[0] = 0xAB;
    // In 4 bits, pixel 0 is the high nibble and pixel 1 the low one, so 0xAB becomes 0xA5.
    dib4.SetPixelIndex(0, 1, 0x5);
    EXPECT_EQ(dib4.Bits[0], 0xA5);
    EXPECT_EQ(dib4.GetPixelIndex(0, 0), 0xA);
    dib4.SetPixelIndex(0, 0, 0x3);
    EXPECT_EQ(dib4.Bits[0], 0x35);

    TQxDIB dib1;
    dib1.SetSize(10, 1, 1);
    dib1.SetPixelIndex(0, 0, 1);
    dib1.SetPixelIndex(0, 9, 1);
    // In 1 bit, pixel 0 is bit 7 of byte 0 and pixel 9 is bit 6 of byte 1.
    EXPECT_EQ(dib1.Bits[0], 0x80);
    EXPECT_EQ(dib1.Bits[1], 0x40);
    EXPECT_EQ(dib1.GetPixelIndex(0, 9), 1);
    EXPECT_EQ(dib1.GetPixelIndex(0, 8), 0);

    TQxDIB dib24;
    dib24.SetSize(1, 1, 24);
    // A direct-colour bitmap reports index 0.
    EXPECT_EQ(dib24.GetPixelIndex(0, 0), 0);
}

TEST(TQxDIBPixels, PaletteColorsWriteTheNearestEntryFirstOfEqualsWins) {
    TQxDIB dib;
    dib.SetSize(2, 1, 4);
    // RGBQUAD puts blue first, so entries 0 to 15 are blues 0 to 240.
    for (int i = 0; i < 16; ++i) dib.Colors()[i] = RGBQUAD{uint8_t(i * 16), 0, 0, 0};
    dib.Colors()[3] = RGBQUAD{100, 100, 100, 0};
    dib.Colors()[7] = RGBQUAD{100, 100, 100, 0};
    dib.SetPixelColor(0, 1, 0xFF646464);  // bits 24-31 are ignored
    // Entries 3 and 7 tie for the grey, and the lower index wins.
    EXPECT_EQ(dib.GetPixelIndex(0, 1), 3);
    // The second argument is the last index searched: with 15, entry 15 (blue 240) is nearest to
    // blue 0xEF, while with 2 the grey entry 3 is out of reach and entry 2, the nearest of blues
    // 0, 16 and 32, wins.
    EXPECT_EQ(NearestPaletteIndex(dib.Colors(), 15, 0x000000), 0);
    EXPECT_EQ(NearestPaletteIndex(dib.Colors(), 15, 0x0000EF), 15);
    EXPECT_EQ(NearestPaletteIndex(dib.Colors(), 2, 0x646464), 2);
}

TEST(TQxDIBHelpers, ChannelExpansionAndClamps) {
    struct {
        int value, bits, expanded;
    } const cases[] = {{1, 1, 255}, {0, 1, 0},   {2, 2, 170},  {5, 3, 182},  {9, 4, 153},
                       {31, 5, 255}, {1, 5, 8},  {63, 6, 255}, {32, 6, 130}, {127, 7, 255},
                       {200, 8, 200}, {300, 9, 300}};
    // Bit replication: 5 in 3 bits (101) becomes 10110110, 182; 1 in 5 bits becomes 8; 8 and 9
    // bits pass through unchanged.
    for (const auto& c : cases) EXPECT_EQ(ExpandChannel(c.value, c.bits), c.expanded) << c.value << "/" << c.bits;
    EXPECT_EQ(ClampByte(-3), 0);
    EXPECT_EQ(ClampByte(300), 255);
    EXPECT_EQ(ClampRange(7, 1, 5), 5);
    EXPECT_EQ(ClampRange(-7, 1, 5), 1);
    TRGBTriple bgr;
    ColorToBGR(0x00332211, bgr);
    // The colour's low byte lands last in the blue-first triple.
    EXPECT_EQ(bgr, (TRGBTriple{0x33, 0x22, 0x11}));
}

TEST(TQxDIBCopy, MakeCopyAndTakeOver) {
    TQxDIB source;
    source.SetSize(3, -2, 8);
    source.Colors()[5] = RGBQUAD{1, 2, 3, 0};
    source.SetPixelIndex(1, 2, 5);

    TQxDIB copy;
    // true copies the pixels and the colour table as well as the format, including the negative
    // height.
    copy.MakeCopy(source, true);
    EXPECT_EQ(copy.Info.bmiHeader.biHeight, -2);
    EXPECT_EQ(copy.GetPixelIndex(1, 2), 5);
    EXPECT_EQ(copy.Colors()[5].rgbRed, 3);
    EXPECT_NE(copy.Bits, source.Bits);

    TQxDIB empty;
    // false copies only the format, so the pixel stays 0.
    empty.MakeCopy(source, false);
    EXPECT_EQ(empty.GetPixelIndex(1, 2), 0);

    TQxDIB target;
    target.BackColor = 0x123;
    target.SetSize(1, 1, 24);
    uint8_t* const pixels = source.Bits;
    // TakeOver moves the source's pixels and handles across without copying them, keeps the
    // target's own BackColor and leaves the source empty.
    target.TakeOver(source);
    EXPECT_EQ(target.Bits, pixels);
    EXPECT_EQ(target.GetPixelIndex(1, 2), 5);
    EXPECT_TRUE(target.DC && target.OwnsHandle);
    EXPECT_EQ(target.BackColor, 0x123u);
    EXPECT_EQ(source.Bits, nullptr);
    EXPECT_FALSE(source.DC || source.Handle || source.OwnsBits);
    target.TakeOver(target);  // taking over itself keeps everything
    EXPECT_EQ(target.GetPixelIndex(1, 2), 5);
}

TEST(TQxDIBCopy, CopyIntoABitmapOfAnotherSizeReallocates) {
    TQxDIB large;
    large.SetSize(40, 30, 24);
    large.SetPixelColor(29, 39, 0x00ABCDEF);
    for (const auto& [width, height, bpp] : {std::tuple{2, 2, 24}, std::tuple{40, 30, 8}}) {
        TQxDIB target;
        target.SetSize(width, height, bpp);
        // A smaller target and a target of another depth are both reallocated to the source's size
        // and format.
        target.MakeCopy(large, true);
        ASSERT_EQ(target.Rows, 30);
        EXPECT_EQ(target.Info.bmiHeader.biSizeImage, large.Info.bmiHeader.biSizeImage);
        EXPECT_EQ(target.Handle->bits.size(), large.Handle->bits.size());
        TRGBTriple corner;
        target.GetPixelColor(29, 39, corner);
        EXPECT_EQ(ToPixelColor(corner), ToPixelColor(TRGBTriple{0xEF, 0xCD, 0xAB}));
    }
}

TEST(TQxDIBCopy, HandOverKeepsTheSectionAliveForItsNewOwner) {
    BitmapHandle handed;
    {
        TQxDIB image;
        image.SetSize(2, 2, 24);
        image.SetPixelColor(1, 1, 0xABCDEF);
        auto copy = std::make_unique<TQxDIB>();
        copy->MakeCopy(image, true);
        // Clearing OwnsHandle before the copy is destroyed leaves the handle loadable after both
        // bitmaps are gone.
        copy->OwnsHandle = false;
        handed = copy->Handle;
    }
    TQxDIB loaded;
    loaded.LoadFromHandle(handed);
    TRGBTriple color;
    loaded.GetPixelColor(1, 1, color);
    EXPECT_EQ(ToPixelColor(color), 0xABCDEFu);
}

TEST(TQxDIBCopy, FailedLoadFlagOnANeverSizedBitmapFreesNothing) {
    auto dib = std::make_unique<TQxDIB>();
    // OwnsBits is set with no memory, so destruction must cope with a null Bits.
    dib->OwnsBits = true;
    dib.reset();  // must not crash
}

TEST(TQxDIBLoad, PaletteSectionBringsItsColorTable) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biBitCount = 8;
    info.bmiColors[9] = RGBQUAD{10, 20, 30, 0};
    const BitmapHandle section = CreateDIBSection(info);
    section->bits[1] = 9;
    TQxDIB dib;
    dib.LoadFromHandle(section);
    EXPECT_EQ(dib.GetPixelIndex(0, 1), 9);
    TRGBTriple color;
    dib.GetPixelColor(0, 1, color);
    EXPECT_EQ(color, (TRGBTriple{10, 20, 30}));
    // The table reached the bitmap's own section too.
    BITMAPINFO fromSection{};
    // Reading zero lines fetches only the header and colour table of the bitmap's own section.
    GetDIBits(dib.Handle, 0, 0, {}, fromSection);
    EXPECT_EQ(fromSection.bmiColors[9].rgbRed, 30);
    // A null handle is refused.
    EXPECT_THROW(dib.LoadFromHandle(nullptr), EInvalidGraphic);
}

TEST(TQxDIBLoad, ReloadingFromItsOwnHandleKeepsThePixels) {
    TQxDIB dib;
    dib.SetSize(3, 3, 24);
    dib.SetPixelColor(2, 2, 0x010203);
    // Loading from the handle it already holds must keep the pixels.
    dib.LoadFromHandle(dib.Handle);
    TRGBTriple color;
    dib.GetPixelColor(2, 2, color);
    EXPECT_EQ(ToPixelColor(color), 0x010203u);
}

TEST(TQxDIBClipboard, PacksHeaderTableOrMasksThenPixels) {
    const struct {
        int bpp;
        size_t headerBytes;
    } cases[] = {{8, 1064}, {4, 104}, {1, 48}, {24, 40}, {32, 40}};
    for (const auto& c : cases) {
        TQxDIB dib;
        dib.SetSize(3, 2, c.bpp);
        dib.Colors()[1] = RGBQUAD{1, 2, 3, 0};
        dib.Bits[0] = 0x5A;
        dib.CopyToClipboard();
        const auto block = CurrentClipboard().GetData(CF_DIB);
        ASSERT_TRUE(block) << c.bpp;
        ASSERT_EQ(block->size(), c.headerBytes + dib.Info.bmiHeader.biSizeImage) << c.bpp;
        EXPECT_EQ(std::memcmp(block->data(), &dib.Info, c.headerBytes), 0);
        // The pixels follow the header directly, starting with byte 0x5A.
        EXPECT_EQ((*block)[c.headerBytes], 0x5A);
    }
    TQxDIB fields;
    fields.SetSizeEx(nullptr, 2, 2, 16, 5, 6, 5);
    fields.CopyToClipboard();
    // A 16-bit field layout adds 12 mask bytes to the 40-byte header, and the 2 x 2 pixels take
    // two 4-byte rows.
    EXPECT_EQ(CurrentClipboard().GetData(CF_DIB)->size(), 52u + 8);
}

TEST(TQxDIBModule, GreyPaletteProcessorAndScreen) {
    const TLogicalPalette& grey = GrayPalette();
    ASSERT_EQ(grey.Entries.size(), 256u);
    // Each grey entry i holds i, i, i.
    EXPECT_EQ(grey.Entries[77], (PALETTEENTRY{77, 77, 77, 0}));
    EXPECT_GE(CpuDescription().Count, 1);
#if defined(__x86_64__)
    EXPECT_EQ(std::strlen(CpuDescription().Vendor), 12u);
    // SSE2 is part of the x86-64 base instruction set.
    EXPECT_TRUE(CpuDescription().Features & cfSSE2);
#endif
    EXPECT_EQ(DetectGreenBits565(), 6);
    TQxDIB screen;
    screen.SetSize(2, 2, 0);
    // A depth of 0 yields a 24-bit bitmap.
    EXPECT_EQ(screen.BitCount(), 24);
}

}  // namespace
}  // namespace vantrel
