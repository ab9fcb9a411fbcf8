/*
 * Tests the I/O parameter set: its defaults with and without an owner, setters that keep related
 * fields equal, the resets that clear loaded data, and Assign. FakeOwner stands in for the owner:
 * it hands out a picture whose size the parameters read and records the resolutions they push to a
 * view. AddExifMarker builds an APP1 marker whose payload starts with the Exif signature, so the
 * reset test can tell the first and second Exif markers apart.
 */
#include "imaging/io/io_params_vals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "coding/lzw_hooks.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"

namespace vantrel {
namespace {

class FakeOwner : public TIOParamsOwner {
public:
    // A null picture is the default, which the owner-less checks do not rely on.
    TIEBitmap* ParamsOwnerPicture() override { return picture; }
    void PassDpiXToView(int32_t value) override { viewDpiX = value; }
    void PassDpiYToView(int32_t value) override { viewDpiY = value; }

    TIEBitmap* picture = nullptr;
    int32_t viewDpiX = 0;
    int32_t viewDpiY = 0;
};

void AddExifMarker(TIEMarkerList& markers, const std::string& tail) {
    const std::string payload = std::string("Exif\0\0", 6) + tail;
    // The payload is the six-byte Exif signature, with its two zero bytes, followed by the tail.
    markers.AddMarker(kJpegMarkerApp1, reinterpret_cast<const uint8_t*>(payload.data()),
                      static_cast<uint16_t>(payload.size()));
}

TEST(TIOParamsValsTest, DefaultsWithAndWithoutOwner) {
    TIOParamsVals alone;
    EXPECT_EQ(alone.DpiX, 0);
    EXPECT_EQ(alone.Width, 0);
    EXPECT_EQ(alone.BitsPerSample, 8);
    EXPECT_EQ(alone.SamplesPerPixel, 3);
    EXPECT_EQ(alone.TIFFPageNumber, -1);
    EXPECT_EQ(alone.TIFFOrientation, 1);
    EXPECT_EQ(alone.GIFVersion, "GIF89a");
    EXPECT_EQ(alone.JPEGQuality, 80);
    EXPECT_EQ(alone.PSTitle, "No Title");
    EXPECT_EQ(alone.PDFPaperHeight, 842);
    EXPECT_DOUBLE_EQ(alone.RAWGamma, 0.6);
    // Only the first icon size and bit count are set; the remaining entries stay zero.
    EXPECT_EQ(alone.IcoSizes[0], (std::array<int32_t, 2>{64, 64}));
    EXPECT_EQ(alone.IcoSizes[1], (std::array<int32_t, 2>{0, 0}));
    EXPECT_EQ(alone.IcoBitCounts[0], 8);
    EXPECT_EQ(alone.IcoBitCounts[1], 0);
    EXPECT_EQ(alone.IcoBackground, (TBGRPixel{255, 255, 255}));
    EXPECT_EQ(alone.EXIFExposureMode, -1);
    EXPECT_DOUBLE_EQ(alone.EXIFDigitalZoomRatio, -1.0);
    using namespace std::chrono;
    // Counts whole UTC days since the epoch named in the code, which is how TGADate stores today.
    const double daysSince1899 =
        double((floor<days>(system_clock::now()) - sys_days{1899y / December / 30}).count());
    // One day of tolerance covers local time being on another day than UTC.
    EXPECT_NEAR(alone.TGADate, daysSince1899, 1.0);  // today, in local time
    EXPECT_EQ(alone.InputICC(), nullptr);
    EXPECT_EQ(alone.OutputICC(), nullptr);

    FakeOwner owner;
    TIEBitmap picture(40, 30, ie24RGB);
    owner.picture = &picture;
    // An owned set takes its size from the owner's picture and pushes the default resolution to
    // the owner's view.
    TIOParamsVals owned(&owner);
    EXPECT_EQ(owned.Width, 40);
    EXPECT_EQ(owned.Height, 30);
    EXPECT_EQ(owned.DpiX, IEDefaultResolution().X);
    EXPECT_EQ(owner.viewDpiY, IEDefaultResolution().Y);
}

TEST(TIOParamsValsTest, DefaultsCopyTheInstalledLzwHooks) {
    // The hook is global, so its value is saved to restore after the check.
    const TTiffLzwDecoder keptHook = TiffLzwDecodeHook;
    TiffLzwDecodeHook = [](std::span<const uint8_t>, int32_t, void*&) -> const uint8_t* { return nullptr; };
    TIOParamsVals params;
    // The defaults copy whichever hook is installed when the parameters are built.
    EXPECT_EQ(params.TIFFLZWDecompress, TiffLzwDecodeHook);
    EXPECT_EQ(params.GIFLZWCompress, GifLzwEncodeHook);
    TiffLzwDecodeHook = keptHook;
}

TEST(TIOParamsValsTest, SettersKeepTheirFieldsTogether) {
    TIOParamsVals params;
    params.SetImageIndex(3);
    // SetImageIndex writes one value into all six per-format indexes.
    for (int32_t index : {params.ImageIndex, params.TIFFImageIndex, params.GIFImageIndex, params.DcxImageIndex,
                          params.IcoImageIndex, params.CurImageIndex})
        EXPECT_EQ(index, 3);
    params.SetImageCount(5);
    // SetImageCount sets four counts to 5 each, summing to 20.
    EXPECT_EQ(params.TIFFImageCount + params.GIFImageCount + params.AVIFrameCount + params.ImageCount, 20);
    // The two orientation setters mirror each other both ways.
    params.SetEXIFOrientation(6);
    EXPECT_EQ(params.TIFFOrientation, 6);
    params.SetTIFFOrientation(8);
    EXPECT_EQ(params.EXIFOrientation, 8);
    // 299.9 is truncated to 299 for DpiX, and the stored Exif value is truncated too.
    params.SetEXIFXResolution(299.9);
    EXPECT_EQ(params.DpiX, 299);
    EXPECT_DOUBLE_EQ(params.EXIFXResolution, 299.0);
    // A resolution too large for int32 clamps to INT32_MAX.
    params.SetEXIFYResolution(1e12);
    EXPECT_EQ(params.DpiY, INT32_MAX);
    params.SetLoadThumbnail(true);
    EXPECT_TRUE(params.GetThumbnail && params.JPEGGetExifThumbnail);
    params.SetEXIFReferenceBlackWhite(5, 255.0);
    // Indexes outside the table are ignored on write and read back as 0.
    params.SetEXIFReferenceBlackWhite(6, 1.0);  // outside: ignored
    EXPECT_DOUBLE_EQ(params.GetEXIFReferenceBlackWhite(5), 255.0);
    EXPECT_DOUBLE_EQ(params.GetEXIFReferenceBlackWhite(6), 0.0);
}

TEST(TIOParamsValsTest, ResetEXIFClearsTheBlockAndTheFirstExifMarker) {
    TIOParamsVals params;
    params.JPEGMarkerList.AddMarker(kJpegMarkerApp0, reinterpret_cast<const uint8_t*>("JFIF"), 4);
    AddExifMarker(params.JPEGMarkerList, "first");
    AddExifMarker(params.JPEGMarkerList, "second");
    params.EXIFHasData = true;
    params.EXIFMake = "Maker";
    params.EXIFExposureMode = 2;
    params.EXIFDigitalZoomRatio = 2.0;
    params.EXIFGPSLatitude = {1, 2, 3};
    params.EXIFXPTitle = u"title";
    params.EXIFMakerNote.Data().Write("\1\0", 2);
    // Makes the thumbnail exist so the reset must drop it.
    params.GetEXIFThumbnail();
    params.ResetEXIF();
    EXPECT_FALSE(params.EXIFHasData);
    EXPECT_TRUE(params.EXIFMake.empty());
    EXPECT_EQ(params.EXIFExposureMode, -1);
    EXPECT_DOUBLE_EQ(params.EXIFDigitalZoomRatio, -1.0);
    EXPECT_EQ(params.EXIFGPSLatitude[2], 0.0);
    EXPECT_TRUE(params.EXIFXPTitle.empty());
    EXPECT_EQ(params.EXIFMakerNote.Data().Size(), 0);
    EXPECT_EQ(params.EXIFThumbnail(), nullptr);
    // Only the first Exif APP1 is removed: APP0 stays at 0 and the second Exif marker moves to 1.
    ASSERT_EQ(params.JPEGMarkerList.GetCount(), 2);
    EXPECT_EQ(params.JPEGMarkerList.GetMarkerType(0), kJpegMarkerApp0);
    // Skipping the six signature bytes leaves the tail.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(params.JPEGMarkerList.GetMarkerData(1)) + 6, 6), "second");
}

TEST(TIOParamsValsTest, ResetForLoadKeepsSaveOptions) {
    TIOParamsVals params;
    params.JPEGQuality = 55;
    params.TIFFCompression = ioTIFF_LZW;
    params.PDFTitle = "Report";
    params.TIFFDocumentName = "scan";
    params.XMPPacket = "<x/>";
    params.IPTCInfoList.AddItem(2, 5, reinterpret_cast<const uint8_t*>("t"), 1);
    params.GetInputICC();
    params.GetImagingAnnot();
    // Save options survive, while metadata from the last load, the input ICC profile and the
    // annotations are cleared.
    params.ResetForLoad();
    EXPECT_EQ(params.JPEGQuality, 55);
    EXPECT_EQ(params.TIFFCompression, ioTIFF_LZW);
    EXPECT_EQ(params.PDFTitle, "Report");
    EXPECT_TRUE(params.TIFFDocumentName.empty());
    EXPECT_TRUE(params.XMPPacket.empty());
    EXPECT_EQ(params.IPTCInfoList.GetCount(), 0);
    EXPECT_EQ(params.InputICC(), nullptr);
    EXPECT_EQ(params.ImagingAnnot(), nullptr);
}

TEST(TIOParamsValsTest, AssignCopiesAllButTheKeptFields) {
    FakeOwner owner;
    TIOParamsVals source, target(&owner);
    source.SetDpiX(150);
    source.SetImageIndex(2);
    source.EXIFMake = "Maker";
    source.EXIFGPSLongitude = {10, 20, 30};
    source.ColorMap = {TBGRPixel{1, 2, 3}};
    source.ColorMapCount = 1;
    source.IcoSizes[1] = {32, 32};
    source.PNGTextKeys.Add("Title");
    source.EXIFMakerNote.Data().Write("\0\0", 2);
    source.NativePixelFormat = true;
    source.JPEGWarningCount = 4;
    source.JPEGGetExifThumbnail = true;
    source.GetOutputICC();
    target.GetImagingAnnot();
    target.GetEXIFThumbnail().Allocate(2, 2, ie24RGB);
    target.JPEGWarningCount = 1;

    // Assign keeps the target's Owner and passes DpiX to the owner's view.
    target.Assign(source);
    EXPECT_EQ(target.Owner, &owner);
    EXPECT_EQ(target.DpiX, 150);
    EXPECT_EQ(owner.viewDpiX, 150);
    // SetImageIndex on the source reaches the GIF index of the target.
    EXPECT_EQ(target.GIFImageIndex, 2);
    EXPECT_EQ(target.EXIFMake, "Maker");
    EXPECT_EQ(target.EXIFGPSLongitude[2], 30.0);
    EXPECT_EQ(target.ColorMap, source.ColorMap);
    EXPECT_EQ(target.IcoSizes[1], (std::array<int32_t, 2>{32, 32}));
    EXPECT_EQ(target.PNGTextKeys.Count(), 1);
    EXPECT_EQ(target.EXIFMakerNote.Data().Size(), 2);
    // GetThumbnail comes out true from a source whose JPEGGetExifThumbnail is set.
    EXPECT_TRUE(target.GetThumbnail);
    // NativePixelFormat and the warning count are not copied; the target keeps its own.
    EXPECT_FALSE(target.NativePixelFormat);
    EXPECT_EQ(target.JPEGWarningCount, 1);
    // The annotations go because the source has none.
    EXPECT_EQ(target.ImagingAnnot(), nullptr);
    // The source has no Exif thumbnail, so the target's 2 by 2 one survives, while the output ICC
    // profile is copied.
    ASSERT_NE(target.EXIFThumbnail(), nullptr);  // the source has none: kept
    EXPECT_EQ(target.EXIFThumbnail()->GetWidth(), 2);
    ASSERT_NE(target.OutputICC(), nullptr);
}

}  // namespace
}  // namespace vantrel
