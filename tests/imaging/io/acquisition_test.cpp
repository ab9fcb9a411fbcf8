/*
 * Tests the scanner and capture parameter objects without a device. TWAIN parameters are checked
 * for their defaults, their Reset, and the log written on destruction. WIA progress and event
 * callbacks are checked, along with DirectShow notify settings and name tables. The last test
 * covers how TZozozUdIO takes an acquired bitmap unless its handler claims it.
 */
#include <gtest/gtest.h>

#include "imaging/io/ie_direct_show.h"
#include "imaging/io/ie_twain_params.h"
#include "imaging/io/ie_wia.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "support/scoped_value.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

// These are the default values after construction or Reset. ProgressIndicators, AutoFeed and
// AutoScan follow ownerIsView, and every other field has a fixed value.
void ExpectResetValues(const TIETWainParams& p, bool ownerIsView) {
    EXPECT_DOUBLE_EQ(p.Gamma, 2.2);
    EXPECT_EQ(std::make_tuple(p.VisibleDialog, p.ShowSettingsOnly, p.ModalDialog, p.AcquireFrameUnits),
              std::make_tuple(true, false, false, 0));
    EXPECT_EQ(p.AcquireFrame, (std::array<int32_t, 4>{}));
    EXPECT_EQ(std::make_tuple(p.ProgressIndicators, p.AutoFeed, p.AutoScan),
              std::make_tuple(ownerIsView, ownerIsView, ownerIsView));
    EXPECT_FALSE(p.DuplexEnabled || p.AutoBrightness || p.AutoDeskew || p.AutoBorderDetection || p.AutoRotate);
    EXPECT_EQ(std::make_tuple(p.Units, p.XScaling, p.YScaling, p.Compression, p.PageCount),
              std::make_tuple(1, 1, 1, 0, 0));
    EXPECT_EQ(p.Margins, (std::array<int32_t, 4>{}));
    EXPECT_TRUE(p.SourceName.empty() && p.ProductName.empty() && p.Manufacturer.empty() && p.ProductFamily.empty() &&
                p.FileTransferName.empty());
    EXPECT_EQ(p.LastError, 0);
    EXPECT_EQ(p.XResolutionCaps.Count(), 0);
    EXPECT_EQ(p.PixelTypeCaps.Count(), 0);
    EXPECT_EQ(p.PixelTypeCaps.CurrentValue, 0);
    EXPECT_EQ(p.ConnectionState, 0);
}

TEST(Acquisition, ScannerParametersResetTable) {
    for (const bool ownerIsView : {false, true}) {
        SCOPED_TRACE(ownerIsView);
        TIETWainParams params(ownerIsView);
        ExpectResetValues(params, ownerIsView);
        // Every group of fields is changed, including both capability lists, so that Reset must
        // restore each of them.
        params.Gamma = 1.0;
        params.AutoRotate = true;
        params.Units = 4;
        params.Margins[2] = 9;
        params.SourceName = "flatbed";
        const double dpi = 300;
        const int32_t pixelType = 2;
        params.XResolutionCaps.Add(&dpi);
        params.PixelTypeCaps.Add(&pixelType);
        params.PixelTypeCaps.CurrentValue = 2;
        params.Reset();
        ExpectResetValues(params, ownerIsView);
    }
    // TZozozUdIO's own parameters get the defaults of ownerIsView false.
    EXPECT_FALSE(TZozozUdIO().TWainParams().ProgressIndicators);
}

TEST(Acquisition, ReleaseLogIsWrittenOnlyWithALogName) {
    testing::TempFolder folder;
    const auto log = folder / "scanner.log";
    { TIETWainParams quiet; }
    EXPECT_FALSE(std::filesystem::exists(log));
    {
        // The log name holds only inside this block, and the destructor of logged writes the
        // release lines.
        const testing::ScopedValue<std::string> logName(IETWainLogName, log.string());
        TIETWainParams logged;
    }
    const std::string text = testing::ReadFileBytes(log);
    EXPECT_NE(text.find(" : IETW_UnloadSourceManager\n"), std::string::npos);
    EXPECT_NE(text.find(" :   DestroyProxyWindow : not destroyed, for future uses\n"), std::string::npos);
    EXPECT_NE(text.find(" :   IETW_UnloadSourceManager not Unloaded, for future uses\n"), std::string::npos);
}

TEST(Acquisition, WiaAndCaptureObjectsStayInert) {
    TZozozUdIO io;
    TIEWia& wia = io.GetWIAParams();
    // The same WIA object is returned on every call.
    EXPECT_EQ(&wia, &io.GetWIAParams());
    EXPECT_FALSE(wia.HasDeviceManager());
    EXPECT_TRUE(wia.TakePicture);
    EXPECT_FALSE(wia.DeleteTakenPicture);
    // Progress reports return true until the owning io has Aborting set, and then return false.
    EXPECT_TRUE(wia.OnProgress(wia, 50));
    io.Aborting = true;
    EXPECT_FALSE(wia.OnProgress(wia, 60));

    int updates = 0;
    wia.OnItemsTreeUpdated = [&](TIEWia&) { ++updates; };
    TWiaEventCallBack callback(&wia);
    // The first identifier sets LastEvent to 3 and calls OnItemsTreeUpdated once. The second
    // returns 0 too but leaves the count at one.
    EXPECT_EQ(callback.ImageEventCallback("{1d22a559-e14f-11d2-b326-00c04f68ce61}"), 0);
    EXPECT_EQ(wia.LastEvent, 3);
    EXPECT_EQ(callback.ImageEventCallback("{00000000-0000-0000-0000-000000000000}"), 0);
    EXPECT_EQ(updates, 1);

    TIEDirectShow& capture = io.GetDShowParams();
    // The handle and the two message values are stored. EventMessage then holds
    // kIEDirectShowEventMessage.
    capture.SetNotifyWindow(77, kIEDirectShowNewFrameMessage, kIEDirectShowEventMessage);
    EXPECT_EQ(capture.NotifyWindow, 77u);
    EXPECT_EQ(capture.EventMessage, 8026u);
    // No graph has been built, so the state stays 0.
    EXPECT_FALSE(capture.IsGraphBuilt());
    EXPECT_EQ(capture.GetGraphState(), 0);
    EXPECT_EQ(kIEDirectShowSubtypeNames[14], "MJPG");
    EXPECT_EQ(kIEDirectShowVideoStandardNames.back(), "PAL_N_COMBO");
}

TEST(Acquisition, AcquiredPictureBecomesTheComponentsUnlessHandled) {
    TZozozUdIO io;
    TIEBitmap scanned(12, 9, ie24RGB);
    TIOParamsVals scannedParams;
    scannedParams.SetDpiX(300);
    bool handle = true;
    // When the handler sets handled to true, the component keeps its empty bitmap. When it sets
    // false, the picture and its parameters are copied in, so the width becomes 12 and DpiX 300.
    io.OnAcquireBitmap = [&](TZozozUdIO&, TIEBitmap&, bool& handled) { handled = handle; };
    io.AcquireBitmap(scanned, scannedParams);
    EXPECT_EQ(io.IEBitmap()->GetWidth(), 0);
    handle = false;
    io.AcquireBitmap(scanned, scannedParams);
    EXPECT_EQ(io.IEBitmap()->GetWidth(), 12);
    EXPECT_EQ(io.Params().DpiX, 300);
    io.AcquireCount = 3;
    io.ResetAcquireCount();
    EXPECT_EQ(io.AcquireCount, 0);
}

}  // namespace
}  // namespace vantrel
