/*
 * Tests loading pictures from files through LoadImageFile and LoadImageToQxDIB, each in the
 * fixture's fresh folder with scripted message boxes. They cover how a reader is chosen: by
 * extension regardless of case, otherwise by content. They check that a failed load leaves the
 * target bitmap empty, that TIFF and camera raw go through the imaging library, and that large
 * metafiles are scaled down. Finally, they check that pictures too large to hold are refused with
 * one message box outside a batch and silently inside one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/iparams.h"
#include "conversion/load_image.h"
#include "conversion/output_format_writers.h"
#include "conversion/run_context.h"
#include "engine/fast_dib.h"
#include "mainroad_fixture.h"
#include "platform/file_paths.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile.h"
#include "platform/picture_limits.h"

namespace vantrel::testing {
namespace {

using LoaderTest = MainRoadTest;

TEST_F(LoaderTest, ChoosesTheReaderByExtensionWithoutRegardToCase) {
    TIParams params;
    ASSERT_TRUE(WriteJpegFile(*SolidBitmap(9, 5), (Folder() / "PHOTO.JPG").string(), params));
    TBitmap bitmap;
    // Passing params lets the loader report the picture's size back, checked through params.Width
    // below.
    ASSERT_TRUE(LoadImageFile((Folder() / "PHOTO.JPG").string(), bitmap, &params));
    EXPECT_EQ(bitmap.Width(), 9);
    EXPECT_EQ(bitmap.Height(), 5);
    EXPECT_EQ(params.Width, 9);
    ASSERT_TRUE(LoadImageFile(WritePpm("p.PPM", 3, 2), bitmap, nullptr));
    EXPECT_EQ(bitmap.Width(), 3);
}

TEST_F(LoaderTest, AFailedReadLeavesNoPictureBehind) {
    TBitmap bitmap;
    ASSERT_TRUE(LoadImageFile(WritePpm("good.ppm", 4, 4), bitmap, nullptr));
    const std::string ppmData = ReadBytes((Folder() / "good.ppm").string());
    for (const std::string name : {"bad.png", "bad.gif", "bad.jpg", "bad.pcx", "bad.tga", "bad.bmp", "bad.ico",
                                   "bad.wmf", "bad.wbmp", "bad.pgm", "bad.unknown"}) {
        // The good file is loaded first each time so the bitmap is not empty; the Empty check
        // below then shows that the failed load cleared it rather than leaving it untouched.
        ASSERT_TRUE(LoadImageFile((Folder() / "good.ppm").string(), bitmap, nullptr));
        EXPECT_FALSE(LoadImageFile(WriteBytes(name, "not a picture at all"), bitmap, nullptr)) << name;
        EXPECT_TRUE(bitmap.Empty()) << name;
    }
    // A missing file fails as well, and neither it nor any bad file above raises a message box.
    EXPECT_FALSE(LoadImageFile((Folder() / "missing.ppm").string(), bitmap, nullptr));
    EXPECT_TRUE(Boxes().Boxes().empty());
}

// TIFF and camera raw files are read through the imaging library; a file it cannot read (a
// bare TIFF header, a raw file of garbage) is a failed load, not an error.
TEST_F(LoaderTest, ImagingFormatsAreReadThroughTheImagingLibrary) {
    TIParams params;
    ASSERT_TRUE(WriteTiffFile(*SolidBitmap(7, 4), (Folder() / "good.tif").string(), params));
    TBitmap bitmap;
    ASSERT_TRUE(LoadImageFile((Folder() / "good.tif").string(), bitmap, nullptr));
    EXPECT_EQ(bitmap.Width(), 7);
    EXPECT_EQ(bitmap.Height(), 4);
    // Only the four-byte little-endian TIFF header with nothing after it: the imaging library
    // cannot read it, so the load returns false.
    EXPECT_FALSE(LoadImageFile(WriteBytes("a.tif", std::string("II*\0", 4)), bitmap, nullptr));
    EXPECT_TRUE(bitmap.Empty());
    // Three bytes of text under a raw extension are not a raw file either.
    EXPECT_FALSE(LoadImageFile(WriteBytes("a.NEF", "raw"), bitmap, nullptr));
    EXPECT_TRUE(bitmap.Empty());
}

TEST_F(LoaderTest, OnlyWholeCameraRawExtensionsCount) {
    TBitmap bitmap;
    // Extensions that only begin or end like a raw one (.cr, .nefx, .r), no extension and a bare
    // dot are not raw, and loading them as garbage still fails.
    for (const std::string name : {"x.cr", "noextension", "x.", "x.nefx", "x.r"}) {
        EXPECT_FALSE(IsCameraRawExtension(ExtractFileExt(name))) << name;
        EXPECT_FALSE(LoadImageFile(WriteBytes(name, "garbage"), bitmap, nullptr)) << name;
    }
    EXPECT_TRUE(IsCameraRawExtension(".Cr2"));
    EXPECT_FALSE(IsCameraRawExtension(""));
    EXPECT_FALSE(IsCameraRawExtension(";"));
}

// An SGI picture (a format only the picture format classes read) under another extension.
TEST_F(LoaderTest, OtherExtensionsGoThroughThePictureClassesByContent) {
    // Magic 474, uncompressed, a byte per sample, two dimensions, 6 x 3, one channel; then the rows.
    std::string sgi("\x01\xDA\x00\x01\x00\x02\x00\x06\x00\x03\x00\x01", 12);
    // 500 zero bytes pad the 12-byte header out to SGI's 512-byte header: 12 + 500 = 512; then 6 x
    // 3 samples of 0x50 follow.
    sgi.append(500, '\0').append(6 * 3, '\x50');
    TBitmap bitmap;
    // .jfif names no reader, so the file is read by its content.
    ASSERT_TRUE(LoadImageFile(WriteBytes("b.jfif", sgi), bitmap, nullptr));
    EXPECT_EQ(bitmap.Width(), 6);
    EXPECT_EQ(bitmap.Height(), 3);
    // One grey channel comes out as 24 bits, so the first byte of row 1 is the sample value 0x50.
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    EXPECT_EQ(bitmap.ScanLine(1)[0], 0x50);
}

TEST_F(LoaderTest, LargeMetafilesAreScaledToFit) {
    TMetafile metafile;
    metafile.SetEnhanced(true);
    // 5600 x 1400 logical units is four to one; the load comes out at 2799 x 699, about half each
    // side and one pixel short.
    metafile.SetSize(5600, 1400);
    TMetafileCanvas(metafile).StretchDraw(TRect{0, 0, 5600, 1400}, *SolidBitmap(8, 2));
    metafile.SaveToFile(Folder() / "wide.emf");
    TBitmap bitmap;
    ASSERT_TRUE(LoadImageFile((Folder() / "wide.emf").string(), bitmap, nullptr));
    EXPECT_EQ(bitmap.Width(), 2799);
    EXPECT_EQ(bitmap.Height(), 699);
}

TEST_F(LoaderTest, PicturesTooLargeForTrueColourFailWithOneBoxUnlessBusy) {
    // A 64 x 64 PBM at one bit per pixel: 64 / 8 = 8 bytes a row, 512 bytes of pixels.
    const std::string pbm = WriteBytes("big.pbm", std::string("P4\n64 64\n").append(64 * 8, '\0'));
    TBitmap bitmap;
    {
        const TPictureLimitsScope small(PictureLimits{.maxBytes = 4096});  // the 1-bit picture fits, 24 bits do not
        EXPECT_FALSE(LoadImageFile(pbm, bitmap, nullptr));
        // Outside a batch the refusal shows exactly one box.
        EXPECT_EQ(Boxes().Boxes().size(), 1u);
        // The same limits in a batch run context: the second refusal adds no box.
        const TRunScope batch(TRunContext{CurrentPictureLimits(), true});
        EXPECT_FALSE(LoadImageFile(pbm, bitmap, nullptr));
    }
    // Once both scopes end, the default limits return and the same file loads; the box count is
    // still one.
    EXPECT_EQ(Boxes().Boxes().size(), 1u);
    EXPECT_TRUE(LoadImageFile(pbm, bitmap, nullptr));
}

// A small file declaring a huge picture is refused by its reader; outside a batch the user
// learns the size, not only that the file did not load. A merely damaged file gets no such box.
TEST_F(LoaderTest, FilesDeclaringTooLargeAPictureSayTheirSize) {
    // 100000 x 100000 declared over only 1000 bytes of data, so the reader refuses it by its
    // declared size, not by a short read.
    const std::string bomb = WriteBytes("bomb.pgm", std::string("P5\n100000 100000\n255\n").append(1000, '\0'));
    // The header stops before the maximum value: the file is damaged, not too large, so no box is
    // shown.
    const std::string damaged = WriteBytes("damaged.pgm", "P5\n5 5\n");
    TBitmap bitmap;
    EXPECT_FALSE(LoadImageFile(damaged, bitmap, nullptr));
    EXPECT_TRUE(Boxes().Boxes().empty());
    EXPECT_FALSE(LoadImageFile(bomb, bitmap, nullptr));
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    // rfind at position 0 checks that the box text starts with the size.
    EXPECT_EQ(Boxes().Boxes()[0].text.rfind("Picture too large: 100000 x 100000", 0), 0u) << Boxes().Boxes()[0].text;
    const TRunScope batch(TRunContext{PictureLimits{}, true});
    EXPECT_FALSE(LoadImageFile(bomb, bitmap, nullptr));
    EXPECT_EQ(Boxes().Boxes().size(), 1u);
}

TEST_F(LoaderTest, BitmapsAndQxDibsConvertBothWays) {
    TQxDIB dib;
    // A 5 x 3 pixmap of red 10, green 20, blue 30.
    ASSERT_TRUE(LoadImageToQxDIB(WritePpm("c.ppm", 5, 3, {10, 20, 30}), dib, nullptr));
    EXPECT_EQ(dib.BitCount(), 24);
    EXPECT_EQ(dib.Width(), 5);
    TBitmap bitmap;
    QxDIBToBitmap(dib, bitmap);
    ASSERT_EQ(bitmap.Width(), 5);
    const uint8_t* row = bitmap.ScanLine(2);
    // Bitmap rows hold blue, green, red, so the pixel reads 30, 20, 10.
    EXPECT_EQ((std::vector<uint8_t>{row[0], row[1], row[2]}), (std::vector<uint8_t>{30, 20, 10}));
    EXPECT_FALSE(LoadImageToQxDIB((Folder() / "none.ppm").string(), dib, nullptr));
}

}  // namespace
}  // namespace vantrel::testing
