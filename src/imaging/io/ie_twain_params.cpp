/*
 * Holds scanner settings and their reset values; the destructor writes release lines to an
 * optional log file before resetting.
 */
#include "imaging/io/ie_twain_params.h"

#include <fstream>

#include "platform/date_time_format.h"

namespace vantrel {

namespace {

void WriteLog(const std::string& message) {
    // No log name opens no file; otherwise each message reopens the file for appending, after the
    // date and time.
    if (IETWainLogName.empty()) return;
    std::ofstream log(IETWainLogName, std::ios::app);
    log << DateToStr() << ' ' << TimeToStr() << " : " << message << '\n';
}

}  // namespace

// Running Reset here replaces the in-class defaults with the values that depend on ownerIsView_.
TIETWainParams::TIETWainParams(bool ownerIsView) : ownerIsView_(ownerIsView) { Reset(); }

TIETWainParams::~TIETWainParams() {
    ReleaseConnection();
    Reset();
}

// ConnectionState is left as it is.
void TIETWainParams::Reset() {
    ownedBlocks_.clear();
    for (TIEDoubleList* list : {&XResolutionCaps, &YResolutionCaps, &ContrastCaps, &BrightnessCaps, &ThresholdCaps,
                                &RotationCaps, &HighlightCaps, &ShadowCaps}) {
        list->Clear();
    }
    for (TIEIntegerList* list : {&PixelTypeCaps, &BitDepthCaps, &PaperSizeCaps, &OrientationCaps}) list->Clear();
    Gamma = 2.2;
    VisibleDialog = true;
    ShowSettingsOnly = false;
    ModalDialog = false;
    AcquireFrameUnits = 0;
    AcquireFrame = {};
    // These three follow the owner: true for a view component, false otherwise.
    ProgressIndicators = AutoFeed = AutoScan = ownerIsView_;
    DuplexEnabled = AutoBrightness = AutoDeskew = AutoBorderDetection = AutoRotate = false;
    Units = XScaling = YScaling = 1;
    Compression = PageCount = 0;
    Margins = {};
    SourceName.clear();
    ProductName.clear();
    Manufacturer.clear();
    ProductFamily.clear();
    LastError = 0;
    FileTransferName.clear();
}

// No source manager or proxy window is ever loaded here, so releasing only logs.
void TIETWainParams::ReleaseConnection() {
    WriteLog("IETW_UnloadSourceManager");
    WriteLog("DestroyProxyWindow");
    WriteLog("  DestroyProxyWindow : not destroyed, for future uses");
    WriteLog("  IETW_UnloadSourceManager not Unloaded, for future uses");
}

}  // namespace vantrel
