#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/model/ie_list.h"

namespace vantrel {

// The text file the scanner connection's log lines are appended to; empty: no log.
inline std::string IETWainLogName;

// Scanner parameters a component carries. Nothing acquires on this system, so the connection
// stays unloaded and only the values and their reset matter.
class TIETWainParams {
public:
    // ownerIsView: the owner is a view component, which shows progress and feeds automatically.
    explicit TIETWainParams(bool ownerIsView = false);
    // Releases the scanner connection (writing the log lines), then resets.
    ~TIETWainParams();
    TIETWainParams(const TIETWainParams&) = delete;
    TIETWainParams& operator=(const TIETWainParams&) = delete;

    // Frees the owned blocks, clears the capability lists and sets every value below to its
    // reset value.
    void Reset();

    // Capability value lists.
    TIEDoubleList XResolutionCaps, YResolutionCaps, ContrastCaps, BrightnessCaps, ThresholdCaps, RotationCaps,
        HighlightCaps, ShadowCaps;
    TIEIntegerList PixelTypeCaps, BitDepthCaps, PaperSizeCaps, OrientationCaps;

    double Gamma = 2.2;
    bool VisibleDialog = true;
    bool ShowSettingsOnly = false;
    bool ModalDialog = false;
    int32_t AcquireFrameUnits = 0;
    std::array<int32_t, 4> AcquireFrame{};
    bool ProgressIndicators = false;
    bool AutoFeed = false;
    bool AutoScan = false;
    bool DuplexEnabled = false;
    bool AutoBrightness = false;
    bool AutoDeskew = false;
    bool AutoBorderDetection = false;
    bool AutoRotate = false;
    int32_t Units = 1;
    int32_t XScaling = 1;
    int32_t YScaling = 1;
    int32_t Compression = 0;
    int32_t PageCount = 0;
    std::array<int32_t, 4> Margins{};
    std::string SourceName;
    std::string ProductName;
    std::string Manufacturer;
    std::string ProductFamily;
    int32_t LastError = 0;
    std::string FileTransferName;

    // The scanner connection: 0 while no source manager is loaded.
    int32_t ConnectionState = 0;

private:
    void ReleaseConnection();

    bool ownerIsView_;
    std::vector<std::vector<uint8_t>> ownedBlocks_;
};

}  // namespace vantrel
