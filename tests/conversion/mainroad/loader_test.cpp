#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/iparams.h"
#include "conversion/load_image.h"
#include "conversion/loader_hooks.h"
#include "conversion/output_format_writers.h"
#include "conversion/run_context.h"
#include "engine/fast_dib.h"
#include "mainroad_fixture.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile.h"
#include "platform/picture_limits.h"

namespace vantrel::testing {
namespace {

// Runs without the hooks the modules install, and puts them back afterwards.
class LoaderTest : public MainRoadTest {
protected:
    void SetUp() override {
        MainRoadTest::SetUp();
        LoaderHooks() = TLoaderHooks{};
    }
    void TearDown() override {
        LoaderHooks() = installedHooks;
        CurrentPictureLimits() = PictureLimits{};
        MainRoadTest::TearDown();
    }
    // Installs TIFF and raw hooks that record the files they are asked for and load nothing.
    void RecordImagingCalls() {
        LoaderHooks().LoadTiff = [this](const std::string& name, TBitmap&) { return imagingCalls.push_back(name), true; };
        LoaderHooks().LoadRaw = [this](const std::string& name, TBitmap&) { return imagingCalls.push_back(name), true; };
    }
    std::vector<std::string> imagingCalls;
    const TLoaderHooks installedHooks = LoaderHooks();
};

TEST_F(LoaderTest, ChoosesTheReaderByExtensionWithoutRegardToCase) {
    TIParams params;
    ASSERT_TRUE(WriteJpegFile(*SolidBitmap(9, 5), (Folder() / "PHOTO.JPG").string(), params));
    TBitmap bitmap;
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
        ASSERT_TRUE(LoadImageFile((Folder() / "good.ppm").string(), bitmap, nullptr));
        EXPECT_FALSE(LoadImageFile(WriteBytes(name, "not a picture at all"), bitmap, nullptr)) << name;
        EXPECT_TRUE(bitmap.Empty()) << name;
    }
    EXPECT_FALSE(LoadImageFile((Folder() / "missing.ppm").string(), bitmap, nullptr));
    EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(LoaderTest, ImagingFormatsFailClearlyUntilTheirReaderIsInstalled) {
    TBitmap bitmap;
    EXPECT_THROW(LoadImageFile(WriteBytes("a.tif", "II*\0"), bitmap, nullptr), EInvalidGraphic);
    EXPECT_THROW(LoadImageFile(WriteBytes("a.NEF", "raw"), bitmap, nullptr), EInvalidGraphic);
    RecordImagingCalls();
    // The hooks answered true but left no picture: still a failed load.
    EXPECT_FALSE(LoadImageFile((Folder() / "a.tif").string(), bitmap, nullptr));
    EXPECT_FALSE(LoadImageFile((Folder() / "a.NEF").string(), bitmap, nullptr));
    EXPECT_EQ(imagingCalls.size(), 2u);
}

TEST_F(LoaderTest, OnlyWholeCameraRawExtensionsCount) {
    RecordImagingCalls();
    TBitmap bitmap;
    for (const std::string name : {"x.cr", "noextension", "x.", "x.nefx", "x.r"}) {
        EXPECT_FALSE(LoadImageFile(WriteBytes(name, "garbage"), bitmap, nullptr)) << name;
    }
    EXPECT_TRUE(imagingCalls.empty());
    EXPECT_TRUE(IsCameraRawExtension(".Cr2"));
    EXPECT_FALSE(IsCameraRawExtension(""));
    EXPECT_FALSE(IsCameraRawExtension(";"));
}

TEST_F(LoaderTest, OtherExtensionsGoThroughThePictureClassesByContent) {
    std::vector<std::string> asked;
    LoaderHooks().FindReaderForFile = [&](const std::string& name) -> std::unique_ptr<TGraphic> {
        asked.push_back(name);
        return std::make_unique<TBitmap>();
    };
    SolidBitmap(6, 3)->SaveToFile(Folder() / "b.jfif");
    TBitmap bitmap;
    ASSERT_TRUE(LoadImageFile((Folder() / "b.jfif").string(), bitmap, nullptr));
    EXPECT_EQ(bitmap.Width(), 6);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(LoaderTest, LargeMetafilesAreScaledToFit) {
    TMetafile metafile;
    metafile.SetEnhanced(true);
    metafile.SetSize(5600, 1400);
    TMetafileCanvas(metafile).StretchDraw(TRect{0, 0, 5600, 1400}, *SolidBitmap(8, 2));
    metafile.SaveToFile(Folder() / "wide.emf");
    TBitmap bitmap;
    ASSERT_TRUE(LoadImageFile((Folder() / "wide.emf").string(), bitmap, nullptr));
    EXPECT_EQ(bitmap.Width(), 2799);
    EXPECT_EQ(bitmap.Height(), 699);
}

TEST_F(LoaderTest, PicturesTooLargeForTrueColourFailWithOneBoxUnlessBusy) {
    const std::string pbm = WriteBytes("big.pbm", "P4\n64 64\n" + std::string(64 * 8, '\0'));
    CurrentPictureLimits().maxBytes = 4096;  // the 1-bit picture fits, 24 bits do not
    TBitmap bitmap;
    EXPECT_FALSE(LoadImageFile(pbm, bitmap, nullptr));
    EXPECT_EQ(Boxes().Boxes().size(), 1u);
    {
        const TRunScope batch(TRunContext{CurrentPictureLimits(), true});
        EXPECT_FALSE(LoadImageFile(pbm, bitmap, nullptr));
    }
    EXPECT_EQ(Boxes().Boxes().size(), 1u);
    CurrentPictureLimits() = PictureLimits{};
    EXPECT_TRUE(LoadImageFile(pbm, bitmap, nullptr));
}

// A small file declaring a huge picture is refused by its reader; outside a batch the user
// learns the size, not only that the file did not load. A merely damaged file gets no such box.
TEST_F(LoaderTest, FilesDeclaringTooLargeAPictureSayTheirSize) {
    const std::string bomb = WriteBytes("bomb.pgm", "P5\n100000 100000\n255\n" + std::string(1000, '\0'));
    const std::string damaged = WriteBytes("damaged.pgm", "P5\n5 5\n");
    TBitmap bitmap;
    EXPECT_FALSE(LoadImageFile(damaged, bitmap, nullptr));
    EXPECT_TRUE(Boxes().Boxes().empty());
    EXPECT_FALSE(LoadImageFile(bomb, bitmap, nullptr));
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    EXPECT_EQ(Boxes().Boxes()[0].text.rfind("Picture too large: 100000 x 100000", 0), 0u) << Boxes().Boxes()[0].text;
    const TRunScope batch(TRunContext{PictureLimits{}, true});
    EXPECT_FALSE(LoadImageFile(bomb, bitmap, nullptr));
    EXPECT_EQ(Boxes().Boxes().size(), 1u);
}

TEST_F(LoaderTest, BitmapsAndQxDibsConvertBothWays) {
    TQxDIB dib;
    ASSERT_TRUE(LoadImageToQxDIB(WritePpm("c.ppm", 5, 3, {10, 20, 30}), dib, nullptr));
    EXPECT_EQ(dib.BitCount(), 24);
    EXPECT_EQ(dib.Width(), 5);
    TBitmap bitmap;
    QxDIBToBitmap(dib, bitmap);
    ASSERT_EQ(bitmap.Width(), 5);
    const uint8_t* row = bitmap.ScanLine(2);
    EXPECT_EQ((std::vector<uint8_t>{row[0], row[1], row[2]}), (std::vector<uint8_t>{30, 20, 10}));
    EXPECT_FALSE(LoadImageToQxDIB((Folder() / "none.ppm").string(), dib, nullptr));
}

}  // namespace
}  // namespace vantrel::testing
