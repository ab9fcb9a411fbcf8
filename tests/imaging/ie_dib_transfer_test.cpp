/*
 * Checks conversion between TIEBitmap and packed DIB bytes in both directions. It covers bit
 * fields, palettes, YUV layouts and malformed headers, plus drawing a DIB into a TIEDibbitmap and
 * copying platform bitmaps. The Dib helper builds a 40-byte info header from the given fields, so
 * each test hand-crafts its input bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "coding/little_endian.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_dib_bitmap.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging/proc/ie_dib_transfer.h"
#include "imaging/proc/ie_flip.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "ppm_exchange.h"

namespace vantrel {
namespace {

// A 40-byte info header followed by extra bytes.
std::vector<uint8_t> Dib(int width, int height, int bits, uint32_t compression, uint32_t colorsUsed,
                         const std::vector<uint8_t>& rest) {
    std::vector<uint8_t> dib;
    // The fields follow in order: header size, width, height, one plane, bits per pixel,
    // compression, three zero fields, colours used and a final zero.
    AppendLE32(dib, 40);
    AppendLE32(dib, static_cast<uint32_t>(width));
    AppendLE32(dib, static_cast<uint32_t>(height));
    AppendLE16(dib, 1);
    AppendLE16(dib, static_cast<uint16_t>(bits));
    AppendLE32(dib, compression);
    for (int i = 0; i < 3; ++i) AppendLE32(dib, 0);
    AppendLE32(dib, colorsUsed);
    AppendLE32(dib, 0);
    dib.insert(dib.end(), rest.begin(), rest.end());
    return dib;
}

TEST(IEDibTransfer, RoundTripsEveryWrittenFormatAndRectangles) {
    auto scene = testing::TestScene(13, 6);
    // Only ie1g reads back in its own format. Grey and palette pictures are compared after
    // converting the original to 24-bit.
    for (const TIEPixelFormat format : {ie24RGB, ie8g, ie1g, ie8p}) {
        TIEBitmap picture;
        picture.Assign(*scene);
        picture.DitherMethod = 0;
        picture.SetPixelFormat(format);
        const std::vector<uint8_t> dib = IEBitmapToPackedDIB(picture, 0, 0, 0, 0);
        TIEBitmap back;
        IEDIBToBitmap(dib, back);
        if (format == ie1g) {
            EXPECT_TRUE(IEBitmapsEqual(back, picture));
        } else {
            picture.SetPixelFormat(ie24RGB);
            EXPECT_TRUE(IEBitmapsEqual(back, picture)) << int{format};
        }
    }
    for (const TIEPixelFormat format : {ie24RGB, ie1g}) {
        TIEBitmap picture, part, expected(5, 3, format);
        picture.Assign(*scene);
        picture.DitherMethod = 0;
        picture.SetPixelFormat(format);
        // The rectangle is x1, y1, x2, y2, with width x2 - x1 and height y2 - y1, so (7,2)-(12,5)
        // is 5 by 3, like the CopyRectTo from (7,2).
        picture.CopyRectTo(expected, 7, 2, 0, 0, 5, 3);
        IEDIBToBitmap(IEBitmapToPackedDIB(picture, 7, 2, 12, 5), part);
        EXPECT_TRUE(IEBitmapsEqual(part, expected)) << int{format};
    }
    TIEBitmap cmyk(4, 4, ieCMYK);
    // (1,1)-(3,4) gives a header width of 2 and height of 3, and CMYK is written at 24 bits.
    const std::vector<uint8_t> part = IEBitmapToPackedDIB(cmyk, 1, 1, 3, 4);
    EXPECT_EQ(GetLE32(&part[4]), 2u);
    EXPECT_EQ(GetLE32(&part[8]), 3u);
    EXPECT_EQ(GetLE16(&part[14]), 24);
}

TEST(IEDibTransfer, BitFieldsAndPaletteBounds) {
    std::vector<uint8_t> rest;
    // Compression 3 reads three masks after the header. The pixel 0xFFFF fills every field, and
    // each comes out at the top of its byte with the low bits zero: 248, 252, 248. The return
    // value is the bit count.
    for (const uint32_t mask : {0xF800u, 0x07E0u, 0x001Fu}) AppendLE32(rest, mask);
    rest.insert(rest.end(), {0xFF, 0xFF, 0, 0});
    TIEBitmap bitmap;
    EXPECT_EQ(IEDIBToBitmap(Dib(1, 1, 16, 3, 0, rest), bitmap), 16);
    EXPECT_EQ(bitmap.GetPixel24(0, 0), (TBGRPixel{248, 252, 248}));

    // Two colours declared, an index beyond them reads as black.
    const std::vector<uint8_t> palette = {10, 20, 30, 0, 40, 50, 60, 0, 1, 7, 0, 0};
    // Each palette entry takes 4 bytes, its first three in TBGRPixel order, so index 1 gives
    // {40,50,60}.
    EXPECT_EQ(IEDIBToBitmap(Dib(2, 1, 8, 0, 2, palette), bitmap), 8);
    EXPECT_EQ(bitmap.GetPixel24(0, 0), (TBGRPixel{40, 50, 60}));
    EXPECT_EQ(bitmap.GetPixel24(1, 0), TBGRPixel{});
}

TEST(IEDibTransfer, HostileHeadersFailClearlyAndLeaveTheDestination) {
    const std::vector<std::vector<uint8_t>> cases = {
        {1, 2, 3},                                              // short header
        Dib(4, 4, 24, 0, 0, {}),                                // no pixels
        Dib(100000, 100000, 24, 0, 0, std::vector<uint8_t>(64)),  // beyond the picture limits
        Dib(-3, 4, 24, 0, 0, std::vector<uint8_t>(64)),         // negative width
        Dib(2, 2, 8, 0, 0x40000000, std::vector<uint8_t>(64)),  // colour table larger than the data
        Dib(2, 2, 7, 0, 0, std::vector<uint8_t>(64)),           // bits per pixel
        Dib(2, 2, 16, 0x32315659 + 1, 0, std::vector<uint8_t>(64)),  // unknown FOURCC
        Dib(2, 2, 8, 1, 0, std::vector<uint8_t>(1100)),         // run-length data
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        TIEBitmap dest(3, 3, ie8g);
        // Each case must throw Error before touching dest, which keeps its width of 3.
        EXPECT_THROW(IEDIBToBitmap(cases[i], dest), Error) << i;
        EXPECT_EQ(dest.GetWidth(), 3);
    }
}

TEST(IEDibTransfer, YuvLayouts) {
    // Luma runs from 16 for black to 235 for white, with 128 as neutral chroma.
    EXPECT_EQ(IEYUVToRGB(235, 128, 128), (TBGRPixel{255, 255, 255}));
    EXPECT_EQ(IEYUVToRGB(16, 128, 128), TBGRPixel{});
    auto fourcc = [](const char* code) { return GetLE32(reinterpret_cast<const uint8_t*>(code)); };
    TIEBitmap bitmap;
    // Two pixels share one chroma pair, each with its own luma: 16 gives black and 235 gives
    // white.
    IEDIBToBitmap(Dib(2, 1, 16, fourcc("YUY2"), 0, {16, 128, 235, 128}), bitmap);
    EXPECT_EQ(bitmap.GetPixel24(0, 0), TBGRPixel{});
    EXPECT_EQ(bitmap.GetPixel24(1, 0), (TBGRPixel{255, 255, 255}));
    // The block is the 2 by 2 luma plane, then one U and one V byte. Luma 235 at (0,0) is white
    // and luma 16 at (0,1) is black.
    IEDIBToBitmap(Dib(2, 2, 12, fourcc("I420"), 0, {235, 16, 16, 235, 128, 128}), bitmap);
    EXPECT_EQ(bitmap.GetPixel24(0, 0), (TBGRPixel{255, 255, 255}));
    EXPECT_EQ(bitmap.GetPixel24(0, 1), TBGRPixel{});
    IEDIBToBitmap(Dib(8, 1, 12, fourcc("Y41P"), 0, {128, 235, 128, 235, 128, 235, 128, 235, 16, 16, 16, 16}), bitmap);
    EXPECT_EQ(bitmap.GetPixel24(3, 0), (TBGRPixel{255, 255, 255}));
    EXPECT_EQ(bitmap.GetPixel24(4, 0), TBGRPixel{});
}

TEST(IEDibTransfer, DrawsIntoADibSection) {
    TIEBitmap bits(10, 3, ie1g);
    bits.Fill(0);
    IESetBit(bits.GetScanLine(2), 9, true);
    TIEDibbitmap section;
    // The return value is the bit count, 1. The section stays 1-bit, with the bit set at column 9
    // of row 2.
    EXPECT_EQ(IEDrawDIBToDibbitmap(IEBitmapToPackedDIB(bits, 0, 0, 0, 0), section), 1);
    ASSERT_EQ(section.GetBitCount(), 1);
    EXPECT_TRUE(IEGetBit(section.GetScanLine(2), 9));
}

TEST(IEDibTransfer, PlatformBitmapCopies) {
    TBitmap source;
    source.SetPixelFormat(pf8bit);
    TBitmap empty;
    // Even an unsized source gives the target its format and a width of 1.
    IECopyTBitmap(source, empty);
    EXPECT_EQ(empty.Width(), 1);
    EXPECT_EQ(empty.PixelFormat(), pf8bit);
    source.SetSize(3, 2);
    source.ScanLine(1)[2] = 77;
    const auto clone = IECloneTBitmap(source);
    EXPECT_EQ(clone->Width(), 3);
    EXPECT_EQ(clone->ScanLine(1)[2], 77);
}

}  // namespace
}  // namespace vantrel
