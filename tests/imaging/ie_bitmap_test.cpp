/*
 * Checks how TIEBitmap stores its pixels. It covers row lengths per format, bottom-up rows, the
 * size limit, and whether pixels live in memory, a temporary file or a platform TBitmap. It also
 * covers the life of the alpha channel, copying with Assign and AssignImage, and handing storage
 * over with MoveStorageTo. The file-backed tests run in a temporary-folder fixture whose Files()
 * lists the temporary files, so they can check that exactly one appears and that it is gone once
 * the bitmap is destroyed.
 */
#include "imaging/model/ie_bitmap.h"

#include <gtest/gtest.h>

#include <cstring>

#include "imaging/temp_folder_fixture.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {
namespace {

using BitmapFileTest = testing::TempFolderTest;

TEST(IEBitmap, NewBitmapIsEmptyAndRowLengthsFollowTheFormat) {
    TIEBitmap bitmap;
    // A default bitmap has no pixels, format ieNull and location ieFile. Allocating 100 by 100 at
    // 24 bits gives 300-byte rows in memory.
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_EQ(bitmap.GetPixelFormat(), ieNull);
    EXPECT_EQ(bitmap.Location(), ieFile);
    bitmap.Allocate(100, 100, ie24RGB);
    EXPECT_EQ(bitmap.GetRowLen(), 300);
    EXPECT_EQ(bitmap.Location(), ieMemory);

    struct Case {
        TIEPixelFormat format;
        int width;
        int rowLen;
    };
    // Rows are padded to 4 bytes. One pixel of up to 4 bytes takes 4, one 48-bit pixel takes 6
    // rounded to 8, and 33 one-bit pixels take 5 bytes rounded to 8. Only ie8p has a 256-entry
    // palette.
    for (const Case c : {Case{ie1g, 1, 4}, Case{ie8p, 1, 4}, Case{ie8g, 1, 4}, Case{ie16g, 1, 4}, Case{ie24RGB, 1, 4},
                         Case{ie32f, 1, 4}, Case{ieCMYK, 1, 4}, Case{ieCIELab, 1, 4}, Case{ieRGB48, 1, 8},
                         Case{ie1g, 33, 8}}) {
        TIEBitmap sized(c.width, 1, c.format);
        EXPECT_EQ(sized.GetRowLen(), c.rowLen) << int{c.format};
        EXPECT_EQ(sized.GetPaletteLength(), c.format == ie8p ? 256 : 0);
    }
}

TEST(IEBitmap, MemoryRowsAreBottomUpAndAlignedTo32Bytes) {
    TIEBitmap bitmap(3, 4, ie8g);
    // Rows run bottom-up. The last row starts the block on a 32-byte boundary, and row 0 sits 3
    // rows of 4 bytes above it.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(bitmap.GetScanLine(3)) % 32, 0u);
    EXPECT_EQ(bitmap.GetScanLine(0), bitmap.GetScanLine(3) + 3 * 4);
}

TEST(IEBitmap, TooLargePicturesRaiseAndLeaveTheBitmapAsItWas) {
    TIEBitmap bitmap(10, 10, ie8g);
    bitmap.Fill(7);
    uint8_t* row = bitmap.GetScanLine(0);
    // A 100000 by 100000 24-bit picture is refused before anything is freed, so the old width, row
    // pointer and pixels survive, and an empty bitmap stays empty.
    EXPECT_THROW(bitmap.Allocate(100000, 100000, ie24RGB), EPictureTooLarge);
    EXPECT_EQ(bitmap.GetWidth(), 10);
    EXPECT_EQ(bitmap.GetScanLine(0), row);
    EXPECT_EQ(bitmap.GetPixel8(9, 9), 7);
    TIEBitmap empty;
    EXPECT_THROW(empty.Allocate(100000, 100000, ie24RGB), EPictureTooLarge);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(IEBitmap, AllocateKeepsPixelsForTheSameSizeAndDropsTheAlphaChannelOtherwise) {
    TIEBitmap bitmap(4, 4, ie8g);
    bitmap.Fill(9);
    bitmap.GetAlphaChannel();
    // The same size and format keeps pixels and alpha channel; a new width drops the alpha
    // channel.
    bitmap.Allocate(4, 4, ie8g);
    EXPECT_EQ(bitmap.GetPixel8(3, 3), 9);
    EXPECT_TRUE(bitmap.HasAlphaChannel());
    bitmap.Allocate(5, 4, ie8g);
    EXPECT_FALSE(bitmap.HasAlphaChannel());
}

TEST(IEBitmap, AnImageOfExactlyTheThresholdKeepsItsLocation) {
    TIEBitmap bitmap;
    bitmap.MemoryThreshold = 400;
    // 13 pixels of 3 bytes make 39, padded to 40, times 10 rows is 400. A picture equal to the
    // threshold stays in a file, so memory needs a size above it.
    bitmap.Allocate(13, 10, ie24RGB);  // rows of 40 bytes: 400 in all
    EXPECT_EQ(bitmap.Location(), ieFile);
}

TEST_F(BitmapFileTest, ZeroThresholdKeepsThePixelsInOneTemporaryFile) {
    std::string name;
    {
        TIEBitmap bitmap;
        bitmap.MemoryThreshold = 0;
        bitmap.Allocate(50, 40, ie24RGB);
        ASSERT_EQ(bitmap.Location(), ieFile);
        // The pixels go to exactly one temporary file, named with the IMG- prefix and 16
        // characters long.
        ASSERT_EQ(Files().size(), 1u);
        name = Files()[0].filename().string();
        EXPECT_EQ(name.substr(0, 4), "IMG-");
        EXPECT_EQ(name.size(), 16u);
        std::memset(bitmap.GetScanLine(7), 0xAB, 150);
        // Fetching rows far apart can remap the file view, yet the bytes written to row 7 must
        // still read back.
        bitmap.GetScanLine(3);
        bitmap.GetScanLine(39);
        EXPECT_EQ(bitmap.GetScanLine(7)[149], 0xAB);
        // Kept rows stay valid while others are fetched.
        uint8_t* kept = bitmap.GetScanLineKeep(7);
        bitmap.GetScanLine(0)[0] = 1;
        bitmap.GetScanLine(1);
        EXPECT_EQ(kept[0], 0xAB);
        // Releasing the kept row leaves one view, and row 0's change persisted in the file.
        bitmap.ReleaseKeptScanLine(0);
        EXPECT_EQ(bitmap.FileBuffer().ViewCount(), 1);
        EXPECT_EQ(bitmap.GetScanLine(0)[0], 1);
    }
    // Destroying the bitmap deletes its temporary file.
    EXPECT_TRUE(Files().empty());
}

TEST_F(BitmapFileTest, AssignCopiesBetweenLocationsWithAlphaAndPalette) {
    TIEBitmap source;
    source.MemoryThreshold = 0;
    source.Allocate(20, 10, ie8p);
    source.Fill(3);
    source.SetPaletteEntry(3, 0x112233);
    source.SetAlpha(1, 1, 17);
    source.DitherMethod = 0;
    // Assign is tried into a file-backed and a memory-backed copy. Each must carry the pixels, the
    // palette entry, alpha (with 255 elsewhere) and DitherMethod, and the source's Access must
    // read 3.
    for (int threshold : {0, 1 << 20}) {
        TIEBitmap copy;
        copy.MemoryThreshold = threshold;
        copy.Assign(source);
        EXPECT_EQ(copy.Location(), threshold == 0 ? ieFile : ieMemory);
        EXPECT_EQ(copy.GetPixel8(19, 9), 3);
        TBGRPixel color;
        copy.GetPaletteEntry(3, color);
        EXPECT_EQ(color.Packed(), 0x112233u);
        EXPECT_EQ(copy.GetAlpha(1, 1), 17);
        EXPECT_EQ(copy.GetAlpha(2, 1), 255);
        EXPECT_EQ(copy.DitherMethod, 0);
        EXPECT_EQ(source.Access, 3);
    }
    TIEBitmap withoutAlpha(20, 10, ie8g), target(1, 1, ie8g);
    target.GetAlphaChannel();
    // AssignImage keeps the target's existing alpha channel, resized to 20 wide. Assign from a
    // source without alpha removes the channel.
    target.AssignImage(withoutAlpha);
    EXPECT_TRUE(target.HasAlphaChannel());
    EXPECT_EQ(target.GetAlphaChannel()->GetWidth(), 20);
    target.Assign(withoutAlpha);
    EXPECT_FALSE(target.HasAlphaChannel());
}

TEST(IEBitmap, AlphaChannelIsCreatedOpaqueAndFull) {
    TIEBitmap bitmap(6, 5, ie24RGB);
    EXPECT_FALSE(bitmap.HasAlphaChannel());
    // The channel is created as 8-bit grey of the picture's size, filled with 255, marked Full,
    // and without an alpha channel of its own.
    TIEBitmap* alpha = bitmap.GetAlphaChannel();
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->GetPixelFormat(), ie8g);
    EXPECT_EQ(alpha->GetWidth(), 6);
    EXPECT_EQ(alpha->GetHeight(), 5);
    EXPECT_TRUE(alpha->Full());
    EXPECT_TRUE(alpha->IsAlphaChannel());
    EXPECT_EQ(alpha->GetAlphaChannel(), nullptr);
    EXPECT_EQ(alpha->GetPixel8(5, 4), 255);
    bitmap.RemoveAlphaChannel();
    EXPECT_FALSE(bitmap.HasAlphaChannel());
}

TEST(IEBitmap, MoveStorageToHandsEverythingOver) {
    TIEBitmap source(8, 2, ie8g), dest(3, 3, ie24RGB);
    source.Fill(5);
    source.GetAlphaChannel();
    // The source ends empty, ieNull and pending reallocation; dest gets the size, pixels and alpha
    // channel.
    source.MoveStorageTo(dest);
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(source.GetPixelFormat(), ieNull);
    EXPECT_TRUE(source.ReallocPending());
    EXPECT_EQ(dest.GetWidth(), 8);
    EXPECT_EQ(dest.GetPixel8(7, 1), 5);
    EXPECT_TRUE(dest.HasAlphaChannel());
}

TEST(IEBitmap, TBitmapLocation) {
    TIEBitmap gray16(3, 2, ie16g);
    for (int x = 0; x < 3; ++x) gray16.SetPixel16(x, 1, static_cast<uint16_t>(0x1234 * (x + 1)));
    // GetTBitmap moves the pixels into a platform bitmap and turns 16-bit grey into 8-bit by
    // keeping the high byte. 0x1234 gives 0x12, and 0x1234 * 3 = 0x369C gives 0x36.
    TBitmap* tbitmap = gray16.GetTBitmap();
    EXPECT_EQ(gray16.Location(), ieTBitmap);
    EXPECT_EQ(tbitmap->PixelFormat(), pf8bit);
    EXPECT_EQ(gray16.GetPixelFormat(), ie8g);
    EXPECT_EQ(gray16.GetPixel8(0, 1), 0x12);  // the high byte
    EXPECT_EQ(gray16.GetPixel8(2, 1), 0x36);

    // Float, CMYK, 48-bit and CIELab pictures are refused with EInvalidArgument and stay in memory
    // unchanged.
    for (TIEPixelFormat format : {ie32f, ieCMYK, ieRGB48, ieCIELab}) {
        TIEBitmap refused(2, 2, format);
        refused.Fill(0);
        EXPECT_THROW(refused.SetLocation(ieTBitmap), EInvalidArgument);
        EXPECT_EQ(refused.GetWidth(), 2);  // nothing moved
        EXPECT_EQ(refused.Location(), ieMemory);
    }
    try {
        TIEBitmap floats(1, 1, ie32f);
        floats.SetLocation(ieTBitmap);
    } catch (const EInvalidArgument& e) {
        EXPECT_STREQ(e.what(), "ie32f pixel format not allowed when Location=ieTBitmap");
    }
}

TEST(IEBitmap, EncapsulatedTBitmapsStayTheCallersAndOtherLayoutsAreConverted) {
    TBitmap platform;
    platform.SetPixelFormat(pf24bit);
    platform.SetSize(4, 3);
    platform.ScanLine(0)[0] = 200;
    {
        TIEBitmap bitmap;
        // The wrapped platform bitmap is used in place and stays the caller's: FreeImage and the
        // wrapper's destruction leave it at width 4.
        bitmap.EncapsulateTBitmap(&platform, true);
        EXPECT_EQ(bitmap.GetPixelFormat(), ie24RGB);
        EXPECT_EQ(bitmap.Location(), ieTBitmap);
        EXPECT_TRUE(bitmap.TBitmapExternal());
        EXPECT_EQ(bitmap.GetScanLine(0)[0], 200);
        bitmap.FreeImage(true);
    }
    EXPECT_EQ(platform.Width(), 4);

    TBitmap words;
    words.SetPixelFormat(pf16bit);
    words.SetSize(2, 1);
    words.ScanLine(0)[0] = 0xFF;
    words.ScanLine(0)[1] = 0xFF;
    TIEBitmap wrapped;
    // A 16-bit platform bitmap is converted in place to 24 bits, and its all-ones pixel comes out
    // with red 255.
    wrapped.EncapsulateTBitmap(&words, true);
    EXPECT_EQ(wrapped.GetPixelFormat(), ie24RGB);
    EXPECT_EQ(words.PixelFormat(), pf24bit);
    EXPECT_EQ(wrapped.GetPixelRGB(0, 0).r, 255);
}

}  // namespace
}  // namespace vantrel
